// GL textures and render targets behind images and the 1280x720 picture.
#pragma once

#include <cstdint>

namespace kit {

// A 2D texture holding w x h RGBA8 pixels, top row first (row 0 of the texture is the image's top).
uint32_t gl_texture_from_rgba(const uint8_t* pixels, int width, int height);
void gl_delete_texture(uint32_t* texture);

// A render target: colour texture plus a depth-stencil buffer for 3D drawn into it. Its texture is
// bottom row first, as GL renders; samplers of it flip v (see ImageView::bottom_up).
struct GlTarget {
    uint32_t framebuffer = 0;
    uint32_t texture = 0;
    uint32_t depth = 0;
    // The colour alone: a software rasteriser takes its fast path for plain copies and stretches
    // only into a framebuffer without depth.
    uint32_t colour_framebuffer = 0;
};
bool gl_create_target(int width, int height, GlTarget* out);  // cleared to transparent black
void gl_delete_target(GlTarget* target);

}  // namespace kit
