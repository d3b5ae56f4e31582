/*
 * Runs the key list as a frame loop of its own and changes g_key_config in place, so the list
 * shows a new binding at once. Accepting a binding line enters a second loop, which compares live
 * input with the baseline until something differs. Accepting a preset line replaces the whole
 * table. Leaving by the back line, or by a quit request in the main loop, saves the table; Escape
 * returns without saving it.
 */
#include "menus/key_config_screen.h"

#include <cstdlib>

#include "core/game_state.h"
#include "menus/menu_input.h"
#include "menus/options_backdrop.h"
#include "platform/kit.h"
#include "services/binding_presets.h"
#include "services/binding_text.h"
#include "services/frame.h"
#include "services/key_config.h"
#include "services/scene_name.h"
#include "services/sound_manager.h"
#include "services/text_colors.h"

namespace {

// Cursor lines run through the bindings from 0, then the presets, then the back line. The draw
// positions and the accept branches both rely on this order.
constexpr int LINE_FIRST_PRESET = BINDING_COUNT;                      // then the other presets
constexpr int LINE_BACK = LINE_FIRST_PRESET + BINDING_PRESET_COUNT;   // "BACK TO OPTION MENU"
constexpr int MOVE_DELAY = 8;
constexpr int SELECT_DELAY = 15;
constexpr int OPEN_WAIT_MS = 500;
constexpr int LISTEN_WAIT_MS = 350;
constexpr int FONT_SIZE = 18;
constexpr int MARKER_X = 90;
constexpr int MARKER_X_LISTENING = 470;
constexpr int PAD_BUTTON_DOWN = 128;
constexpr int HAT_CENTRED = -1;
constexpr int HATS = 4;
constexpr int BUTTONS = 32;
constexpr int AXES = 6;
// Real sticks never rest exactly still; a few units of drift must not count as a choice.
constexpr int AXIS_MOVE_MIN = 200;

enum class Listen { BOUND, QUIT };

// Holds the picture as it is for `ms` (the clock moves on; no frame is drawn).
void hold_for(int ms) { wait_frame_end(now_ms() + ms - 17); }

// The index is also what detect_new_binding stores in a binding, so changing the order here would
// change the meaning of bindings already made.
int axis_value(const JoyState& j, int axis) {
    const int axes[AXES] = {j.x, j.y, j.z, j.rx, j.ry, j.rz};
    return axes[axis];
}

void draw_list(int cursor, int marker_x) {
    set_draw_bright(255, 255, 255);
    set_draw_blend(BLEND_NONE, 0);
    uint32_t white = g_text_colors.white;
    uint32_t red = get_color(255, 0, 0);
    draw_string(96, 36, "KEY CONFIG", white);
    for (int i = 0; i < BINDING_COUNT; ++i) {
        int y = 100 + 30 * i;
        uint32_t color = i == cursor ? red : white;
        draw_string(100, y, BINDING_LABELS[i], color);
        draw_string(480, y, binding_text(i).c_str(), color);
    }
    for (int p = 0; p < BINDING_PRESET_COUNT; ++p) {
        int line = LINE_FIRST_PRESET + p;
        draw_string(100, 100 + 30 * line, BINDING_PRESETS[p].label, line == cursor ? red : white);
    }
    draw_string(100, 100 + 30 * LINE_BACK, "BACK TO OPTION MENU", white);
    // Comes to 8 below the line's top, about half of the marker's 15-pixel side: for cursor 0 the
    // side runs from 100 to 115 and the tip is at 108.
    int tip_y = static_cast<int>((cursor + 0.5) * 30 + 100 - 7);
    draw_triangle(marker_x, 100 + 30 * cursor, marker_x, 115 + 30 * cursor, marker_x + 7, tip_y, white, true);
}

// Waits for a new source for the line under the cursor. Escape and a quit request end the
// screen; nothing else does.
Listen listen_for_binding(int cursor) {
    for (;;) {
        if (!begin_frame()) return Listen::QUIT;
        int t0 = now_ms();
        clear_screen();
        draw_options_backdrop();
        read_logical_input();
        // Returns with the backdrop drawn but the frame not yet flipped. The main loop then draws
        // the list, with the new binding, onto this same frame.
        if (detect_new_binding(cursor)) return Listen::BOUND;
        draw_list(cursor, MARKER_X_LISTENING);
        flip_screen();
        // The backdrop scrolls by this counter, so it keeps moving while the screen listens.
        ++g_game.scene_frame;
        if (escape_down()) return Listen::QUIT;
        wait_frame_end(t0);
    }
}

}  // namespace

// Writes straight into g_key_config and returns false, with nothing changed, when the index is out
// of range or no input differs enough.
bool detect_new_binding(int index) {
    if (index < 0 || index >= BINDING_COUNT) return false;
    const InputSnapshot& live = g_input_live;
    const InputSnapshot& base = g_input_baseline;
    Binding& b = g_key_config.bindings[index];
    bool found = false, axis_found = false;
    int best_axis = 0;
    for (int pad = 0; pad < MAX_PADS; ++pad) {
        if (!live.pad_connected[pad]) continue;
        const JoyState& now = live.pads[pad];
        const JoyState& was = base.pads[pad];
        for (int a = 0; a < AXES; ++a) {
            int v = axis_value(now, a);
            // The movement is measured from the baseline, but an axis now at exactly 0 is passed
            // over, so letting go of a stick held at opening does not bind it. From 0 to -600
            // moves 600 and binds the negative side.
            if (std::abs(v - axis_value(was, a)) < AXIS_MOVE_MIN || v == 0) continue;
            // best_axis lives outside the pad loop, so the axis furthest from centre wins across
            // all pads; on a tie the earlier one stays.
            if (axis_found && std::abs(v) <= best_axis) continue;
            b = Binding{pad, a, v < 0 ? -1 : 1, 0};
            best_axis = std::abs(v);
            axis_found = found = true;
        }
        for (int h = 0; h < HATS; ++h) {
            // A hat going back to its centre is not a choice; only a new direction is, and its
            // angle is stored with the hat's number.
            if (now.pov[h] == HAT_CENTRED || now.pov[h] == was.pov[h]) continue;
            b = Binding{pad, KIND_HAT, h, now.pov[h]};
            found = true;
        }
        for (int k = 0; k < BUTTONS; ++k) {
            // Only a fresh press counts: unlike a key, a button held at opening does not bind when
            // released.
            if (now.buttons[k] != PAD_BUTTON_DOWN || was.buttons[k] == PAD_BUTTON_DOWN) continue;
            b.PadNo = pad;
            b.DirectInputType = KIND_BUTTON;
            b.SubInfo0 = k;
            found = true;
        }
    }
    // A key counts when it changed either way, so one held at opening binds when released.
    for (int code = 0; code < 256; ++code) {
        if ((live.keys[code] != 0) == (base.keys[code] != 0)) continue;
        // -1 stands where a pad number would be, as a key belongs to no pad. If several keys
        // changed, the highest code is the one kept.
        b.PadNo = -1;
        b.DirectInputType = KIND_KEY;
        b.SubInfo0 = code;
        found = true;
    }
    return found;
}

SceneResult run_key_config_screen() {
    SceneScope scene("run_key_config_screen");
    g_game.scene_frame = 0;
    set_font_size(FONT_SIZE);
    hold_for(OPEN_WAIT_MS);
    // A confirm still held from the options menu leaves at once, as does a quit request.
    if (!begin_frame() || title_confirm_down()) {
        save_key_config();
        return RESULT_NEXT;
    }
    // Taken once, after the opening wait, and not again before each listening, so every rebinding
    // is compared with the state at opening.
    capture_key_config_baseline();
    int cursor = 0, move_frames = 0, select_frames = 0;
    for (;;) {
        if (!begin_frame()) {
            save_key_config();
            return RESULT_NEXT;
        }
        int t0 = now_ms();
        clear_screen();
        draw_options_backdrop();
        // The delay is tested first, so input is not even read until it has passed. A held
        // direction moves the cursor once every 9 frames, and the first move can come on the tenth
        // frame.
        if (move_frames > MOVE_DELAY && move_menu_cursor(&cursor, LINE_BACK + 1)) move_frames = 0;
        if (select_frames > SELECT_DELAY) {
            // Back does not leave; it puts the cursor on the back line, where an accept then saves
            // and leaves.
            if (menu_back()) {
                request_sound(SOUND_CURSOR);
                cursor = LINE_BACK;
                select_frames = 0;
            } else if (menu_accept() && cursor >= LINE_FIRST_PRESET && cursor < LINE_BACK) {
                // The whole table at once; the list shows it from this frame on.
                play_effect_now(SOUND_CONFIRM);
                g_key_config = *BINDING_PRESETS[cursor - LINE_FIRST_PRESET].config;
                select_frames = 0;
            } else if (menu_accept()) {
                if (cursor == LINE_BACK) {
                    save_key_config();
                    // Played at once because the function returns before play_requested_sound
                    // would be reached.
                    play_effect_now(SOUND_CONFIRM);
                    return RESULT_NEXT;
                }
                play_effect_now(SOUND_CONFIRM);
                // Gives time to let go of the confirm. It was up in the baseline, so if still held
                // it would be taken as the new source at once.
                hold_for(LISTEN_WAIT_MS);
                if (listen_for_binding(cursor) == Listen::QUIT) return RESULT_QUIT;
                request_sound(SOUND_CONFIRM);
                // Both delays start again, so a source that was just bound and is still held does
                // not at once move the cursor or accept a line.
                move_frames = 0;
                select_frames = 0;
            }
        }
        draw_list(cursor, MARKER_X);
        play_requested_sound();
        flip_screen();
        ++g_game.scene_frame;
        if (escape_down()) return RESULT_QUIT;
        wait_frame_end(t0);
        ++move_frames;
        ++select_frames;
    }
}
