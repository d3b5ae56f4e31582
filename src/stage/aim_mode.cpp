#include "stage/aim_mode.h"

#include "core/game_state.h"
#include "core/settings.h"
#include "services/key_config.h"
#include "stage/player.h"

namespace {
constexpr int TOGGLE_DEBOUNCE = 15;
}

// Hold mode: manual aim only while the button is held. Toggle mode: each press flips it, debounced.
void update_aim_mode() {
    bool aim_held = (g_game.input_held >> IN_AIM) & 1u;
    if (g_config.aim_mode == AIM_HOLD) {
        g_player.aim_auto = !aim_held;
    } else if (g_config.aim_mode == AIM_TOGGLE && aim_held && g_game.aim_toggle_frames > TOGGLE_DEBOUNCE) {
        g_player.aim_auto = !g_player.aim_auto;
        g_game.aim_toggle_frames = 0;
    }
}
