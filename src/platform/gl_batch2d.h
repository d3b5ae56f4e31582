// The 2D batcher: every 2D draw of a frame lands in one vertex buffer as triangles, split into
// runs by texture, blend and filtering, and goes to the GL in a handful of draw calls when the
// state would change order (another target, a filter, a clear, a flip, a 3D draw). Flushing it
// flushes the 3D batch too (gl3d_batch.h): at most one of the two holds anything at a time.
#pragma once

#include <cstdint>

#include "platform/gl_blend.h"
#include "platform/images.h"

namespace kit {

// How the fragment shader reads a texel's alpha.
enum TexelMode : uint8_t {
    TEXEL_STRAIGHT = 0,       // the image's own alpha, colour not yet multiplied by it
    TEXEL_OPAQUE = 1,         // alpha ignored: drawn as if fully opaque
    TEXEL_PREMULTIPLIED = 2,  // a render target with alpha: colour already multiplied
};

// The current draw bright and blend applied to a colour (0xRRGGBB; white for images).
struct Paint {
    uint8_t r, g, b, a;  // a = the blend mode's opacity
    GlBlend blend;
};
Paint current_paint(uint32_t color);

// How to read an image's texels: its alpha honoured (transparent) or ignored.
uint8_t texel_mode_of(const ImageView& view, bool transparent);

struct Vertex2D {
    float x, y;               // target pixels, top-left origin
    float u, v;
    uint8_t r, g, b, a;       // colour multiplier; a is the opacity
    uint8_t texel_mode;
    uint8_t pad[3];
};

bool batch2d_init();
void batch2d_shutdown();
// Room for `count` vertices (a multiple of 3) drawn into the current draw target. The pointer is
// valid until the next batch2d call.
Vertex2D* batch2d_triangles(uint32_t texture, GlBlend blend, bool bilinear, int count);
void batch2d_flush();
int64_t batch2d_gl_draw_calls();   // glDraw calls issued since start

}  // namespace kit
