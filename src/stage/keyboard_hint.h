// The hint for a player whose bindings cannot fire: every binding on a pad and no pad there. A
// new player without a pad would otherwise stand still in the first stage with no word why.
#pragma once

#include "services/key_config.h"

struct KeyboardHint {
    bool armed = false;         // a stage or the tutorial was set up; decide at its first play frame
    bool shown = false;         // once a program run is enough
    int frames = -1;            // frames drawn so far, -1 when not showing
};
extern KeyboardHint g_keyboard_hint;

// True when no binding can fire: no pad is connected and no binding is on the keyboard.
bool keyboard_hint_needed(const KeyConfig& k, const bool pad_connected[MAX_PADS]);

// Stage and tutorial set-up.
void arm_keyboard_hint();
// Every play frame, after the HUD: decides when armed, then draws while the hint runs.
void draw_keyboard_hint();
