// The 3D batcher: billboards, capsules, spheres, triangles, lines and free quads of a frame land
// in one vertex buffer in world space, split into runs by texture, blend, culling, depth switches
// and primitive, and reach the GL in a few draw calls. Each vertex carries its own material, so
// thousands of differently coloured effects still share a run.
//
// Order with the rest of the kit: recording here first flushes the 2D batch; recording 2D, a
// model draw, a clear, a filter or a flip flushes this batch (batch2d_flush flushes it first).
// A change of camera, target, lights or fog flushes it before the change takes effect.
#pragma once

#include <cstdint>

#include "platform/gl_blend.h"
#include "platform/kit.h"

namespace kit {

struct Vertex3D {
    float x, y, z;
    int16_t nx, ny, nz;     // unit normal, snorm16
    int16_t lit;            // 32767 (1 as snorm16): lit by the scene; 0: the diffuse colour as it is
    float u, v;
    uint8_t diffuse[4];     // rgb; a: opacity
    uint8_t ambient[4];     // rgb; a: texel mode (TexelMode)
    uint8_t specular[4];    // rgb; a: power
    uint8_t emissive[4];    // rgb
};

enum class Primitive3D : uint8_t { TRIANGLES, LINES };

struct Run3DKey {
    uint32_t texture;
    GlBlend blend;
    Primitive3D primitive;
    bool cull;              // closed shapes: back faces hidden
    bool bilinear;
};

bool batch3d_init();
void batch3d_shutdown();
// Room for `count` vertices in the current target with the current camera and depth switches;
// valid until the next batch3d call.
Vertex3D* batch3d_vertices(const Run3DKey& key, int count);
void batch3d_flush();
bool batch3d_pending();
int64_t batch3d_gl_draw_calls();

}  // namespace kit
