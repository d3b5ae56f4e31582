// Effect discs: the floor tile's textured square (4/3 units a side, flat in x-z) placed, scaled and
// turned like the tile model, but sent through the kit's 3D batch as one unlit quad. Hundreds of
// rings a frame then cost a handful of draw calls, and a quad that is never culled shows from both
// sides, which the model needed a second copy for.
#include <algorithm>
#include <cmath>

#include "enemies/effect_pools.h"

namespace {

constexpr float HALF_TILE = 2.0f / 3.0f;
// The picture's corners on the square (top left, top right, bottom right, bottom left): its top
// toward +z and its left toward -x. Lying flat it reads upright to a camera looking along +z, so a
// wind arrow's tip points the way it is turned; stood up by -pi/2 about x, as the splashes are, it
// faces that camera with the water pillar's foot at the bottom.
constexpr float CORNERS[4][2] = {{-HALF_TILE, HALF_TILE}, {HALF_TILE, HALF_TILE}, {HALF_TILE, -HALF_TILE},
                                 {-HALF_TILE, -HALF_TILE}};

int channel(float c) { return std::clamp(static_cast<int>(c * 255.0f), 0, 255); }

// Scale, then x, then y, then z, then the move: the order the kit turns a model in.
Vec3 place(Vec3 p, Vec3 scale, Vec3 turn, Vec3 at) {
    p *= scale;
    float c = std::cos(turn.x), s = std::sin(turn.x);
    p = Vec3(p.x, p.y * c - p.z * s, p.y * s + p.z * c);
    c = std::cos(turn.y), s = std::sin(turn.y);
    p = Vec3(p.x * c + p.z * s, p.y, -p.x * s + p.z * c);
    c = std::cos(turn.z), s = std::sin(turn.z);
    p = Vec3(p.x * c - p.y * s, p.x * s + p.y * c, p.z);
    return p + at;
}

}  // namespace

void draw_effect_disc(Vec3 at, Vec3 scale, Vec3 turn, Color4 colour, float opacity, int image, int blend) {
    if (opacity <= 0) return;
    Vec3 c[4];
    for (int i = 0; i < 4; ++i) c[i] = place(Vec3(CORNERS[i][0], 0, CORNERS[i][1]), scale, turn, at);
    set_draw_blend(blend, channel(std::min(opacity, 1.0f)));
    set_draw_bright(channel(colour.r), channel(colour.g), channel(colour.b));
    draw_polygon_3d_image(c[0], c[1], c[2], c[3], image, true);
}
