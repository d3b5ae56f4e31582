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
// its far cut and a third for its distant cut. Far away the authored triangles would each cover a
// pixel or two, and a software rasteriser shades a whole block of pixels for every one of them.
struct Detail {
    int level = 0;   // 0 as authored, 1 far, 2 distant
    int operator()(int segments) const {
        if (level == 1) return std::max(3, (segments * 2 + 1) / 3);
        if (level == 2) return std::max(3, (segments + 2) / 3);
        return segments;
    }
};

// Below these shares of the picture's height an enemy shows its far cut, then its distant cut.
constexpr float ENEMY_FAR_BELOW = 0.12f;
constexpr float ENEMY_DISTANT_BELOW = 0.05f;

// The model with its shape cut finely, and ever more coarsely as its far and distant cuts.
template <class Shape>
Model with_far_cut(Model m, Shape shape) {
    Model far = m, distant = m;
    shape(m, Detail{});
    shape(far, Detail{1});
    shape(distant, Detail{2});
    m.far_cuts = {{std::move(far.tris), ENEMY_FAR_BELOW}, {std::move(distant.tris), ENEMY_DISTANT_BELOW}};
    return m;
}

}  // namespace bake::mdl
