#include "shell/program.h"

#include <cmath>
#include <cstdio>

#include "menus/settings.h"
#include "platform/kit.h"
#include "services/manifests.h"
#include "services/sound_manager.h"
#include "shell/boot_screen.h"
#include "shell/fade.h"
#include "shell/frame.h"
#include "shell/scene_name.h"
#include "shell/game_state.h"
#include "shell/stage_runner.h"
#include "shell/title_background.h"

StartRequest g_start_request;

namespace {

constexpr int IDLE_LIMIT = 10800;
constexpr int PROMPT_HIDDEN_FRAMES = 150;

enum class Next { QUIT, RESTART, STAY };

void configure_kit() {
    set_archive_extension("dat");
    set_graphics_mode(1280, 720, 32, 60);
    set_window_resizable(true);
    set_window_mode(true);
    set_window_title("Velmortane ver1.03");
    set_bilinear_2d(true);
    set_run_in_background(true);
}

// Until the title menu and the story chain exist, a confirm goes straight into stage 1.
Next play_from_title() {
    int result;
    do result = run_stage_1();
    while (result == RESULT_RETRY);
    return result == RESULT_QUIT ? Next::QUIT : Next::RESTART;
}

Next run_start_request() {
    StartRequest r = g_start_request;
    g_start_request = StartRequest{};
    if (r.stage == 1) return play_from_title();
    std::fprintf(stderr, "velmortane: stage %d cannot be started directly yet\n", r.stage);
    return Next::QUIT;
}

// The press-a-button screen over the title background.
Next press_a_button_screen() {
    SceneScope scene("press_a_button_screen");
    for (;;) {
        if (!begin_frame()) return Next::QUIT;
        int t0 = now_ms();
        clear_screen();
        int f = g_game.scene_frame;
        int a = f < PROMPT_HIDDEN_FRAMES ? 0 : static_cast<int>(std::sin(static_cast<float>(f) / 30.0f) * 128 + 128);
        draw_title_background();
        set_draw_blend(BLEND_ALPHA, a);
        draw_image_rotated(640, 480, 1, 0, g_common.title[TITLE_PLZ_PUSH], false);
        set_draw_bright(255, 255, 255);
        draw_fps();
        update_music();
        flip_screen();
        ++g_game.scene_frame;
        if (escape_down()) return Next::QUIT;
        if (g_game.scene_frame > IDLE_LIMIT && fade_out_to_black() == 0) {
            g_game.music_slot = 0;
            reload_all_media();
            return Next::RESTART;
        }
        if (title_confirm_down()) return play_from_title();
        wait_frame_end(t0);
    }
}

void exit_sequence() {
    g_config.window_scale = get_window_scale();
    write_settings();
    kit_end();
}

}  // namespace

int run_program() {
    configure_kit();
    if (kit_init() != 0) return -1;
    if (!asset_store_found()) {
        std::fprintf(stderr,
                     "velmortane: the asset store was not found (looked for %s).\n"
                     "Bake it with: cmake --build build --target assets  (or run ./play, which bakes it)\n",
                     asset_store_searched().c_str());
        kit_end();
        return 1;
    }
    set_draw_target(SCREEN_BACK);
    if (show_boot_screen()) {
        for (;;) {
            g_game.scene_frame = 0;
            reset_game_state();
            setup_title_scene();
            Next next = g_start_request.stage >= 0 ? run_start_request() : press_a_button_screen();
            if (next == Next::QUIT) break;
        }
    }
    exit_sequence();
    return 0;
}
