/*
 * Refreshes the shared keyboard table once a frame and answers key questions from it, so
 * begin_frame must run before them.
 */
#include "services/frame.h"

#include "core/game_state.h"
#include "platform/kit.h"
#include "services/key_config.h"
#include "services/key_names.h"
#include "stage/player.h"

uint8_t g_keys[256];

namespace {
constexpr int INPUT_GATE_FRAMES = 180;
}

bool begin_frame() {
    if (!process_messages()) return false;
    return read_keyboard(g_keys) == 0;
}

bool key_down(int scan_code) { return scan_code >= 0 && scan_code < 256 && g_keys[scan_code] != 0; }

bool escape_down() { return key_down(KEY_ESCAPE); }

bool title_confirm_down() {
    return key_down(KEY_Z) || key_down(KEY_X) || (read_pad() & (PAD_1 | PAD_2)) != 0;
}

void gate_input() {
    // Cleared first, so a closed gate reads as nothing held instead of keeping the last frame's
    // bits.
    g_game.input_held = 0;
    if (g_player.life_state < LIFE_DYING && g_game.scene_frame > INPUT_GATE_FRAMES)
        g_game.input_held = read_logical_input();
}
