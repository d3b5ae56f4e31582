/*
 * Runs the title menu as one loop that draws the background and the panels, moves the cursor, then
 * looks for a confirm, Escape or a long idle wait. A panel's index is also its menu choice, so the
 * selected index is returned as it is. The panel models live from open_panels to close_panels,
 * which every way out of the loop calls.
 */
#include "shell/title_menu.h"

#include <cmath>

#include "core/game_state.h"
#include "core/save_data.h"
#include "platform/kit.h"
#include "services/fade.h"
#include "services/frame.h"
#include "services/key_names.h"
#include "services/manifests.h"
#include "services/scene_name.h"
#include "services/sound_manager.h"
#include "services/trophies.h"
#include "shell/title_background.h"

namespace {

constexpr int PANELS = 5;
constexpr int CURSOR_DELAY = 10;
constexpr int CONFIRM_AFTER = 30;
constexpr int IDLE_LIMIT = 10800;
constexpr const char* PANEL_MODEL = "Vel/3D_models/Floor/chouhoukei.mv1";

// The starting place is the centre of the arc, so the panels fan out from there each time the menu
// opens.
struct MenuPanel {
    int model = -1;
    float x = 640, y = 480, z = 0;
    double angle = 0;
};

MenuPanel g_panels[PANELS];

bool trophy_entry_hidden() { return g_save.trophy_flags[TROPHY_ALL_CLEAR] == 0; }

void open_panels() {
    for (int i = 0; i < PANELS; ++i) {
        MenuPanel& p = g_panels[i];
        delete_model(p.model);
        p = MenuPanel{};
        p.model = load_model(PANEL_MODEL);
        // The menu textures must lie one after another in the order of TitleChoice, or a panel
        // would show another entry's picture.
        set_model_texture(p.model, 0, g_common.title[TITLE_MENU_STORY + i]);
        set_material_blend(p.model, 0, BLEND_ADD);
        set_model_opacity(p.model, 0.9f);
    }
}

void close_panels() {
    for (MenuPanel& p : g_panels) {
        delete_model(p.model);
        p.model = -1;
    }
}

// Each panel eases a tenth of the way to its place on the arc every frame.
void draw_panels(int sel) {
    set_camera_default();
    for (int i = 0; i < PANELS; ++i) {
        MenuPanel& p = g_panels[i];
        // The selected panel has theta 0 and heads for (990, 480, 0); two entries further on,
        // theta is -0.2 PI and the target about (923, 274, -118). From x 640 toward 990, the first
        // frame moves 35 and the next 31.5.
        double theta = -0.1 * PI * (i - sel);
        p.x += (static_cast<float>(640 + 350 * std::cos(theta)) - p.x) / 10;
        p.y += (static_cast<float>(480 + 350 * std::sin(theta)) - p.y) / 10;
        p.z += (static_cast<float>(200 * std::sin(theta)) - p.z) / 10;
        p.angle += (theta - p.angle) / 10;
        // Skipped only after the easing, so the hidden panel still keeps its place and the others
        // leave a gap for it.
        if (i == TITLE_TROPHY && trophy_entry_hidden()) continue;
        set_model_position(p.model, Vec3(p.x, p.y, p.z));
        set_model_scale(p.model, Vec3(100, 100, 100));
        set_model_rotation(p.model, Vec3(-1.0367256f, static_cast<float>(-0.01 * PI * (i - sel)),
                                         static_cast<float>(p.angle / 3)));
        set_material_diffuse(p.model, 0, Color4(1, 1, 1, 1));
        set_model_opacity(p.model, 0.9f);
        set_material_blend(p.model, 0, BLEND_ADD);
        draw_model(p.model);
    }
}

bool move_cursor(int* sel) {
    uint32_t pad = read_pad();
    int step = 0;
    if ((pad & PAD_UP) || key_down(KEY_UP)) step = -1;
    else if ((pad & PAD_DOWN) || key_down(KEY_DOWN)) step = 1;
    if (!step) return false;
    *sel += step;
    request_sound(SOUND_CURSOR);
    play_requested_sound();
    // Until the game has been cleared once, the trophy entry is skipped both ways.
    if (trophy_entry_hidden() && *sel == TITLE_TROPHY) *sel += step;
    // Wrapping after the skip is enough, since it lands on 0 or 4 and never on the trophy entry.
    // With that entry hidden, up from 4 gives 3, then 2.
    if (*sel > 4) *sel = 0;
    if (*sel < 0) *sel = 4;
    return true;
}

}  // namespace

int run_title_menu() {
    SceneScope scene("run_title_menu");
    g_game.scene_frame = 0;
    open_panels();
    int sel = 0, since_move = 0;
    for (;;) {
        if (!begin_frame()) {
            close_panels();
            return TITLE_QUIT;
        }
        int t0 = now_ms();
        hold_title_frame(MENU_REDRAW_PERIOD);
        clear_screen();
        draw_title_background();
        draw_panels(sel);
        // The count restarts at 0 and must pass 10, so the cursor moves at most once in 11 frames.
        if (since_move > CURSOR_DELAY && move_cursor(&sel)) since_move = 0;
        set_draw_blend(BLEND_ADD, 128);
        draw_image(890, 210, g_common.title[TITLE_BAR], true);
        set_draw_blend(BLEND_NONE, 0);

        // Checked after the cursor, so a move and a confirm in the same frame choose the new
        // entry.
        if (g_game.scene_frame > CONFIRM_AFTER && title_confirm_down()) {
            request_sound(SOUND_CONFIRM);
            play_requested_sound();
            close_panels();
            if (sel == TITLE_STORY) fade_out_to_black();
            // The background's point and spot lights are removed here, so they don't shine on the
            // models of the next scene.
            if (sel != TITLE_QUIT) delete_all_extra_lights();
            return sel;
        }
        play_requested_sound();
        update_music();
        set_draw_bright(255, 255, 255);
        draw_fps();
        flip_screen();
        ++since_move;
        ++g_game.scene_frame;
        if (escape_down()) {
            close_panels();
            return TITLE_QUIT;
        }
        // The fade runs only past the limit, which counts from the menu's opening, and only a
        // result of 0 leads to the reset; otherwise the menu goes on and tries again next frame.
        if (g_game.scene_frame > IDLE_LIMIT && fade_out_to_black() == 0) {
            close_panels();
            g_game.music_slot = SLOT_SILENCE;
            reload_all_media();
            return TITLE_IDLE_RESET;
        }
        wait_frame_end(t0);
    }
}
