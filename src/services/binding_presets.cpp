#include "services/binding_presets.h"

namespace {

// Scan codes of the layout (names as in the key-name table).
enum LayoutKey {
    SC_W = 0x11, SC_A = 0x1E, SC_S = 0x1F, SC_D = 0x20, SC_E = 0x12, SC_P = 0x19, SC_J = 0x24, SC_K = 0x25,
    SC_L = 0x26, SC_SPACE = 0x39, SC_L_SHIFT = 0x2A, SC_LEFT = 0xCB, SC_RIGHT = 0xCD, SC_UP = 0xC8, SC_DOWN = 0xD0,
};

constexpr Binding key(int scan_code) { return Binding{-1, KIND_KEY, scan_code, 0}; }

}  // namespace

// In the order of the bindings: move left, right, forward, back; camera left, right, up, down;
// rod, shot, jump, dash / evade, manual aim, cheese, pause.
const KeyConfig KEYBOARD_KEY_CONFIG = {{
    key(SC_A), key(SC_D), key(SC_W), key(SC_S), key(SC_LEFT), key(SC_RIGHT), key(SC_UP), key(SC_DOWN),
    key(SC_J), key(SC_K), key(SC_SPACE), key(SC_L_SHIFT), key(SC_L), key(SC_E), key(SC_P),
}};

const BindingPreset BINDING_PRESETS[BINDING_PRESET_COUNT] = {
    {"キーボード配置にする / USE KEYBOARD LAYOUT", &KEYBOARD_KEY_CONFIG},
    {"パッドの初期設定に戻す / RESTORE PAD DEFAULTS", &DEFAULT_KEY_CONFIG},
};
