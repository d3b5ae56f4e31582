#include "stage/keyboard_hint.h"

#include <algorithm>

#include "platform/kit.h"
#include "services/text_colors.h"

KeyboardHint g_keyboard_hint;

namespace {

constexpr int SHOW_FRAMES = 720;      // twelve seconds
constexpr int FADE_FRAMES = 30;
constexpr int FONT_SIZE = 18;
constexpr int PANEL_ALPHA = 160;
constexpr int PANEL_PAD_X = 16;
constexpr int PANEL_PAD_Y = 8;
constexpr int LINE_SPACING = 24;
// Along the bottom edge, below the heroine's feet and between the cheese stock and the FPS.
constexpr int TOP_Y = 666;
constexpr int CENTRE_X = 640;

constexpr const char* LINES[] = {
    "パッドがつながっていません。キーボードで遊ぶには：タイトル → Option → Key config → キーボード配置にする",
    "No game pad connected. To play on the keyboard: title menu → Option → Key config → USE KEYBOARD LAYOUT",
};
constexpr int LINE_COUNT = 2;

// 0..255: in over the first frames, out over the last.
int opacity(int frames) {
    int edge = std::min(frames, SHOW_FRAMES - frames);
    return std::clamp(edge * 255 / FADE_FRAMES, 0, 255);
}

}  // namespace

bool keyboard_hint_needed(const KeyConfig& k, const bool pad_connected[MAX_PADS]) {
    for (int pad = 0; pad < MAX_PADS; ++pad)
        if (pad_connected[pad]) return false;
    for (const Binding& b : k.bindings)
        if (b.DirectInputType == KIND_KEY) return false;
    return true;
}

void arm_keyboard_hint() { g_keyboard_hint.armed = true; }

void draw_keyboard_hint() {
    KeyboardHint& h = g_keyboard_hint;
    if (h.armed) {
        h.armed = false;
        bool pads[MAX_PADS];
        JoyState state;
        for (int pad = 0; pad < MAX_PADS; ++pad) pads[pad] = read_joystick(pad, &state);
        if (!h.shown && keyboard_hint_needed(g_key_config, pads)) {
            h.shown = true;
            h.frames = 0;
        }
    }
    if (h.frames < 0) return;
    // Counted here, not by the stage tick: talk scenes between play frames (the tutorial opens
    // with one) must not use up the time it is seen.
    if (++h.frames >= SHOW_FRAMES) {
        h.frames = -1;
        return;
    }
    int alpha = opacity(h.frames);
    set_font_size(FONT_SIZE);
    int width = 0;
    for (const char* line : LINES) width = std::max(width, get_string_width(line));
    int left = CENTRE_X - width / 2;
    set_draw_bright(255, 255, 255);
    set_draw_blend(BLEND_ALPHA, alpha * PANEL_ALPHA / 255);
    draw_box(left - PANEL_PAD_X, TOP_Y - PANEL_PAD_Y, left + width + PANEL_PAD_X,
             TOP_Y + LINE_SPACING * LINE_COUNT + PANEL_PAD_Y - (LINE_SPACING - FONT_SIZE), get_color(0, 0, 0), true);
    set_draw_blend(BLEND_ALPHA, alpha);
    for (int i = 0; i < LINE_COUNT; ++i)
        draw_string(CENTRE_X - get_string_width(LINES[i]) / 2, TOP_Y + LINE_SPACING * i, LINES[i], g_text_colors.white);
    set_draw_blend(BLEND_NONE, 0);
}
