/*
 * Holds two shared text colours, both zero until create_text_colors runs.
 */
#include "services/text_colors.h"

#include "platform/kit.h"

TextColors g_text_colors;

void create_text_colors() {
    g_text_colors.white = get_color(255, 255, 255);
    g_text_colors.blue = get_color(0, 120, 255);
}
