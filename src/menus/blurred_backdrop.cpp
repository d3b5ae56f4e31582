/*
 * Draws the shared parts of the menus that lie over a frozen game picture. A menu captures the
 * still once, then each frame fades it and draws it before the bar and the lines, which it would
 * otherwise cover, and releases it at the end. The caller owns the MenuBackdrop; nothing is kept
 * here between calls.
 */
#include "menus/blurred_backdrop.h"

#include "platform/kit.h"
#include "services/fade.h"
#include "services/text_colors.h"

namespace {
// Tested before the step: 255 falls by 8 sixteen times, through 135 to 127, and then stays there.
constexpr int ALPHA_FLOOR = 129;
constexpr int ALPHA_STEP = 8;
constexpr int BAR_LEFT = 420;
constexpr int BAR_RIGHT = 860;
constexpr int BAR_TOP = 297;
constexpr int BAR_HEIGHT = 21;
constexpr int LINE_SPACING = 40;
constexpr int BAR_GLOW = 128;
constexpr int FONT_SIZE = 16;
constexpr int FONT_THICKNESS = 6;
constexpr int SCREEN_CENTRE = 640;
constexpr int COUNTER_LIMIT = 123456;
constexpr int COUNTER_RESTART = 31;
}  // namespace

MenuBackdrop capture_backdrop() { return MenuBackdrop{blurred_screen_copy(), 255}; }

// Clearing the handle keeps the deleted image from being used again through b.
void release_backdrop(MenuBackdrop* b) {
    delete_image(b->image);
    b->image = -1;
}

void draw_backdrop(const MenuBackdrop& b) {
    set_draw_blend(BLEND_ALPHA, b.alpha);
    draw_image(0, 0, b.image, false);
    set_draw_blend(BLEND_NONE, 0);
}

void fade_backdrop(MenuBackdrop* b) {
    if (b->alpha >= ALPHA_FLOOR) b->alpha -= ALPHA_STEP;
}

void draw_highlight_bar(int line) {
    int y = BAR_TOP + LINE_SPACING * line;
    set_draw_blend(BLEND_ADD, BAR_GLOW);
    draw_box(BAR_LEFT, y, BAR_RIGHT, y + BAR_HEIGHT, get_color(255, 255, 255), true);
    set_draw_blend(BLEND_NONE, 0);
}

void draw_menu_lines(const MenuLine* lines, int count) {
    set_font_size(FONT_SIZE, FONT_THICKNESS);
    for (int i = 0; i < count; ++i) draw_string(lines[i].x, lines[i].y, lines[i].text, g_text_colors.white);
}

// Sets the same font as draw_menu_lines first, because the measured width depends on the current
// font.
int centred_line_x(const char* text) {
    set_font_size(FONT_SIZE, FONT_THICKNESS);
    return SCREEN_CENTRE - get_string_width(text) / 2;
}

void advance_menu_counter(int* counter) {
    ++*counter;
    if (*counter > COUNTER_LIMIT) *counter = COUNTER_RESTART;
}
