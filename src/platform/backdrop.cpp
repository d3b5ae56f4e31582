// Backdrops drawn at a reduced size: a far sky and what drifts beneath the floor are soft anyway,
// and on a software rasteriser they cost the most pixels of a frame.
#include <algorithm>

#include "platform/draw_profile.h"
#include "platform/draw_time.h"
#include "platform/gl_batch2d.h"
#include "platform/gl_context.h"
#include "platform/gl_filters.h"
#include "platform/kit.h"
#include "platform/kit_state.h"

namespace kit {

namespace {

struct Backdrop {
    int screen = -1;
    int width = 0, height = 0;
    int outer_target = SCREEN_BACK;
    bool open = false;
};
Backdrop g_backdrop;

// The off-screen picture, made again after a full reload took it or for another size.
int backdrop_screen(int width, int height) {
    int w = 0, h = 0;
    if (!get_image_size(g_backdrop.screen, &w, &h) || w != width || h != height) {
        delete_image(g_backdrop.screen);
        g_backdrop.screen = make_screen(width, height, false);
    }
    return g_backdrop.screen;
}

}  // namespace

}  // namespace kit

using namespace kit;

void begin_reduced_backdrop(int divisor) {
    if (g_backdrop.open || divisor < 1) return;
    TargetInfo outer = gl_target_size(g_draw.target);
    // Of the pixels the target really has: a scaled-down picture makes the backdrop smaller too.
    int screen = backdrop_screen(std::max(outer.pixel_width / divisor, 1), std::max(outer.pixel_height / divisor, 1));
    if (screen < 0) return;
    g_backdrop.outer_target = g_draw.target;
    g_backdrop.open = true;
    // Unlike set_draw_target this keeps the camera: the backdrop is seen from where the scene is.
    g_draw.target = screen;
    clear_screen();
}

void end_reduced_backdrop() {
    if (!g_backdrop.open) return;
    g_backdrop.open = false;
    g_draw.target = g_backdrop.outer_target;
    TargetInfo outer = gl_target_size(g_draw.target);
    // Straight into the target's colour, where it has one without depth: a software rasteriser
    // then stretches in a third of the time a drawn layer takes.
    ImageView view;
    if (image_view(g_backdrop.screen, &view)) {
        DrawSpan span;
        batch2d_flush();
        gl_cover_target(g_draw.target, false);
        if (uint32_t colour = gl_colour_framebuffer(g_draw.target)) {
            ProfiledDraw profiled(DrawKind::FILTER, view.texture);
            if (draw_left_out(DrawKind::FILTER, view.texture) ||
                gl_stretch_texture(view.texture, colour, 0, 0, outer.pixel_width, outer.pixel_height))
                return;
        }
    }
    DrawState keep = g_draw;
    set_draw_blend(BLEND_NONE, 255);
    set_draw_bright(255, 255, 255);
    draw_image_stretched(0, 0, outer.width, outer.height, g_backdrop.screen, false);
    set_draw_blend(keep.blend_mode, keep.blend_param);
    set_draw_bright(keep.bright_r, keep.bright_g, keep.bright_b);
}
