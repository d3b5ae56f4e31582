#include "menus/options_backdrop.h"

#include "core/game_state.h"
#include "platform/kit.h"
#include "services/manifests.h"

// Two one-pixel rows of the heroine's portrait stretched over the screen make a slow, shifting wash.
void draw_options_backdrop() {
    int portrait = g_common.player_portraits[0];
    int w = 0, h = 0;
    if (!get_image_size(portrait, &w, &h)) return;
    int f = g_game.scene_frame;
    while (f >= 10000) f -= 10000;
    if (f < 0) f = 0;
    int a = derive_image(portrait, 0, f % h, w, 1);
    int b = derive_image(portrait, 0, (f + 500) % h, w, 1);
    set_draw_bright(32, 32, 64);
    set_draw_blend(BLEND_ADD, 255);
    set_bilinear_2d(true);
    draw_image_stretched(0, 0, 1280, 720, a, false);
    draw_image_stretched(-1280, 0, 2560, 720, b, false);
    delete_image(a);
    delete_image(b);
    set_draw_bright(96, 128, 255);
    set_draw_blend(BLEND_ADD, 255);
}
