// Layers drawn at a reduced size: a far sky, what drifts beneath the floor and soft glowing trails
// are low in detail anyway, and on a software rasteriser they cost the most pixels of a frame.
#include <algorithm>

#include "platform/gl3d_batch.h"
#include "platform/gl_batch2d.h"
#include "platform/gl_context.h"
#include "platform/kit.h"
#include "platform/kit_state.h"

namespace kit {

namespace {

struct ReducedLayer {
    int screen = -1;
    int outer_target = SCREEN_BACK;
    bool open = false;
};
ReducedLayer g_backdrop, g_glow;

// Opens the layer's off-screen picture, made again after a full reload took it or for another
// size: 1/divisor of the pixels the target really has (a scaled-down picture makes it smaller too).
bool open_layer(ReducedLayer& layer, int divisor) {
    if (g_backdrop.open || g_glow.open || divisor < 1) return false;
    TargetInfo outer = gl_target_size(g_draw.target);
    int width = std::max(outer.pixel_width / divisor, 1), height = std::max(outer.pixel_height / divisor, 1);
    int w = 0, h = 0;
    if (!get_image_size(layer.screen, &w, &h) || w != width || h != height) {
        delete_image(layer.screen);
        layer.screen = make_screen(width, height, false);
    }
    if (layer.screen < 0) return false;
    layer.outer_target = g_draw.target;
    layer.open = true;
    // Unlike set_draw_target this keeps the camera: the layer is seen from where the scene is.
    g_draw.target = layer.screen;
    return true;
}

// Closes the layer and stretches it over the whole target with the blend given.
void close_layer(ReducedLayer& layer, int blend) {
    if (!layer.open) return;
    layer.open = false;
    g_draw.target = layer.outer_target;
    TargetInfo outer = gl_target_size(g_draw.target);
    DrawState keep = g_draw;
    set_draw_blend(blend, 255);
    set_draw_bright(255, 255, 255);
    draw_image_stretched(0, 0, outer.width, outer.height, layer.screen, false);
    set_draw_blend(keep.blend_mode, keep.blend_param);
    set_draw_bright(keep.bright_r, keep.bright_g, keep.bright_b);
}

}  // namespace

}  // namespace kit

using namespace kit;

void begin_reduced_backdrop(int divisor) {
    if (open_layer(g_backdrop, divisor)) clear_screen();
}

void end_reduced_backdrop() { close_layer(g_backdrop, BLEND_NONE); }

void begin_reduced_glow(int divisor) {
    int outer = g_draw.target;
    if (!open_layer(g_glow, divisor)) return;
    if (!video_on()) return;
    // The scene's depth must be whole before it is copied.
    batch3d_flush();
    batch2d_flush();
    gl_copy_depth_onto_black(outer, g_glow.screen);
}

void end_reduced_glow() { close_layer(g_glow, BLEND_ADD); }
