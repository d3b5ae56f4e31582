// The material layout and the far cut every enemy model shares.
#pragma once

#include <algorithm>
#include <utility>

#include "models_mesh.h"

namespace bake::mdl {

// The plain palette materials side by side, the glow last: parts alike sit together and the
// renderer draws them as one.
enum EnemyMaterial : int { ENEMY_BODY = 0, ENEMY_TRIM = 1, ENEMY_DARK = 2, ENEMY_ACCENT = 3, ENEMY_GLOW = 4 };

// The five enemy materials; with marble, material 0 samples texture 0 (the marble the game swaps in).
Model enemy_model(const char* name, bool marble);

// How finely round shapes are cut: as authored for the model itself, about two thirds of that for
// its cut shown far away, where the authored triangles would each cover a pixel or two.
struct Detail {
    bool far = false;
    int operator()(int segments) const { return far ? std::max(3, (segments * 2 + 1) / 3) : segments; }
};

// Below this share of the picture's height an enemy shows its far cut.
constexpr float ENEMY_FAR_BELOW = 0.12f;

// The model with its shape cut finely, and coarsely as its far cut.
template <class Shape>
Model with_far_cut(Model m, Shape shape) {
    Model far = m;
    shape(m, Detail{});
    shape(far, Detail{true});
    m.far_tris = std::move(far.tris);
    m.far_below = ENEMY_FAR_BELOW;
    return m;
}

}  // namespace bake::mdl
