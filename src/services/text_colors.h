// The two text colours created once at boot.
#pragma once

#include <cstdint>

struct TextColors {
    uint32_t white;
    uint32_t blue;   // the options sound sub-menu
};
extern TextColors g_text_colors;

void create_text_colors();
