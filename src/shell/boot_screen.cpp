#include "shell/boot_screen.h"

#include "core/game_state.h"
#include "core/save_data.h"
#include "core/settings.h"
#include "core/user_folder.h"
#include "platform/kit.h"
#include "services/frame.h"
#include "services/key_config.h"
#include "services/manifests.h"
#include "services/scene_name.h"
#include "services/sound_manager.h"
#include "services/text_colors.h"

namespace {
constexpr int SKIP_AFTER = 30;
constexpr int HOLD_UNTIL = 180;
}  // namespace

bool show_boot_screen() {
    SceneScope scene("show_boot_screen");
    open_user_folder();
    load_settings();
    load_save_data();
    load_key_config();

    set_window_mode(g_config.screen_mode != SCREEN_FULL);
    set_window_scale(g_config.window_scale);

    load_common_images();
    load_common_sounds();
    create_text_colors();

    g_game.scene_frame = 0;
    int a = 0;
    bool skip_held = false;
    for (;;) {
        int t0 = now_ms();
        clear_screen();
        set_draw_bright(255, 255, 255);
        set_draw_blend(BLEND_ALPHA, a < 255 ? a : 255);
        draw_image_rotated(640, 360, 1, 0, g_common.title[TITLE_FICTION], true);
        flip_screen();
        ++g_game.scene_frame;
        a += 4;
        if (g_game.scene_frame > SKIP_AFTER && title_confirm_down()) skip_held = true;
        // The press that skips must be let go first, so it does not reach the title screen.
        if (skip_held && !title_confirm_down()) return true;
        if (escape_down()) return false;
        if (g_game.scene_frame > HOLD_UNTIL) a -= 8;
        // A skip press still held keeps the screen up until it is let go.
        if (a < 0 && !skip_held) return true;
        wait_frame_end(t0);
        if (!begin_frame()) return true;
    }
}
