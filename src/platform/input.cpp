// Keyboard and pad reads, and the scripted input the runner and tests inject.
#include <algorithm>

#include "platform/input_devices.h"
#include "platform/kit.h"
#include "platform/kit_dev.h"
#include "platform/kit_state.h"

using namespace kit;

namespace {

constexpr int PAD_DIRECTION_THRESHOLD = 500;  // stick deflection that counts as a menu direction

bool valid_pad(int pad) { return pad >= 0 && pad < MAX_PADS; }

// Zeroing alone would leave each hat at angle 0, which reads as held up, so they are set to -1.
void reset_pad_state(JoyState& s) {
    s = JoyState{};
    for (int& p : s.pov) p = -1;
}

}  // namespace

// A key is down when either the real keyboard or the script holds it, and releasing one source
// leaves the other in force.
int read_keyboard(uint8_t keys[256]) {
    for (int i = 0; i < 256; ++i) keys[i] = (g_input.keys[i] || g_input.injected_keys[i]) ? 1 : 0;
    return 0;
}

bool read_joystick(int pad, JoyState* out) {
    if (!valid_pad(pad)) {
        reset_pad_state(*out);
        return false;
    }
    PadSlot& p = g_input.pads[pad];
    // A real pad is polled at the moment of the read; a scripted pad just keeps what was last
    // injected.
    if (p.device) refresh_real_pad(p);
    if (!p.connected) {
        reset_pad_state(*out);
        return false;
    }
    *out = p.state;
    return true;
}

int get_pad_count() {
    int n = 0;
    for (const PadSlot& p : g_input.pads) n += p.connected ? 1 : 0;
    return n;
}

uint32_t read_pad() {
    JoyState s;
    if (!read_joystick(0, &s)) return 0;
    uint32_t bits = 0;
    int pov = s.pov[0];
    // The sectors share their edges, so a diagonal sets two bits: 4500 is both up and right. Up
    // wraps through 0, hence its two ranges.
    bool hat_up = pov >= 0 && (pov <= 4500 || pov >= 31500);
    bool hat_right = pov >= 4500 && pov <= 13500;
    bool hat_down = pov >= 13500 && pov <= 22500;
    bool hat_left = pov >= 22500 && pov <= 31500;
    if (s.y > PAD_DIRECTION_THRESHOLD || hat_down) bits |= PAD_DOWN;
    if (s.x < -PAD_DIRECTION_THRESHOLD || hat_left) bits |= PAD_LEFT;
    if (s.x > PAD_DIRECTION_THRESHOLD || hat_right) bits |= PAD_RIGHT;
    if (s.y < -PAD_DIRECTION_THRESHOLD || hat_up) bits |= PAD_UP;
    // Buttons 0 to 7 shift PAD_1 up to PAD_8; higher buttons have no bit here.
    for (int b = 0; b < 8; ++b)
        if (s.buttons[b] == 128) bits |= PAD_1 << b;
    return bits;
}

// Scripted input.
void kit_inject_key(int scan_code, bool down) {
    if (scan_code >= 0 && scan_code < 256) g_input.injected_keys[scan_code] = down ? 1 : 0;
}

// A slot held by a real device is left alone. Both connecting and disconnecting clear the scripted
// state.
void kit_inject_pad_connect(int pad, bool connected) {
    if (!valid_pad(pad) || g_input.pads[pad].device) return;
    g_input.pads[pad].connected = connected;
    reset_pad_state(g_input.pads[pad].state);
}

// On a real pad this lasts only until the next read_joystick, which rebuilds the state from the
// device.
void kit_inject_pad_button(int pad, int button, bool down) {
    if (!valid_pad(pad) || button < 0 || button >= 32) return;
    g_input.pads[pad].state.buttons[button] = down ? 128 : 0;
}

void kit_inject_pad_axis(int pad, int axis, int value) {
    if (!valid_pad(pad) || axis < 0 || axis > 5) return;
    JoyState& s = g_input.pads[pad].state;
    int* axes[6] = {&s.x, &s.y, &s.z, &s.rx, &s.ry, &s.rz};
    *axes[axis] = std::clamp(value, -1000, 1000);
}

void kit_inject_pad_hat(int pad, int hat, int angle) {
    if (!valid_pad(pad) || hat < 0 || hat > 3) return;
    // Any negative angle means centred; others wrap, so 36000 becomes 0.
    g_input.pads[pad].state.pov[hat] = angle < 0 ? -1 : angle % 36000;
}

void kit_inject_quit() { g_input.quit_requested = true; }

// Scripted pads stay connected, and real keys and real pads are not touched.
void kit_release_all_input() {
    std::fill(std::begin(g_input.injected_keys), std::end(g_input.injected_keys), 0);
    for (PadSlot& p : g_input.pads)
        if (!p.device) reset_pad_state(p.state);
}
