// The look the pause, retry and tutorial pause menus share: a blurred still of the game whose
// opacity falls from 255 to 127, an additive highlight bar and white menu lines.
#pragma once

struct MenuBackdrop {
    int image = -1;
    int alpha = 255;
};

struct MenuLine {
    const char* text;
    int x, y;
};

// Blurs a copy of the picture as it stands now.
MenuBackdrop capture_backdrop();
void release_backdrop(MenuBackdrop* b);
// The still at its current opacity, over the black of a cleared frame.
void draw_backdrop(const MenuBackdrop& b);
// One step of the fall: 8 a frame until it reaches 127.
void fade_backdrop(MenuBackdrop* b);

// The bar behind line `line` (0, 1, 2: y = 297, 337, 377).
void draw_highlight_bar(int line);
void draw_menu_lines(const MenuLine* lines, int count);
// A line centred on x = 640.
int centred_line_x(const char* text);

// The menus' frame counters: +1, and a count above 123 456 starts again from 31 (past every threshold).
void advance_menu_counter(int* counter);
