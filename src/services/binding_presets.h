// Whole binding sets the key-configuration screen sets in one press: a keyboard layout for
// players without a pad, and the pad defaults back.
#pragma once

#include "services/key_config.h"

struct BindingPreset {
    const char* label;          // its line on the key-configuration screen
    const KeyConfig* config;
};

constexpr int BINDING_PRESET_COUNT = 2;
extern const BindingPreset BINDING_PRESETS[BINDING_PRESET_COUNT];

// Left hand on W A S D with Space and Left Shift under thumb and little finger, right hand on
// J K L and the arrow keys. Z, X and Q stay free: they confirm the retry menu and advance or
// fast-forward talk, which a player swinging the rod must not do by accident.
extern const KeyConfig KEYBOARD_KEY_CONFIG;
