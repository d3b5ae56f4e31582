// The material layout shared by every enemy model.
#pragma once

#include "models_mesh.h"

namespace bake::mdl {

// The plain palette materials side by side, the glow last: parts alike sit together and the
// renderer draws them as one.
enum EnemyMaterial : int { ENEMY_BODY = 0, ENEMY_TRIM = 1, ENEMY_DARK = 2, ENEMY_ACCENT = 3, ENEMY_GLOW = 4 };

// The five enemy materials; with marble, material 0 samples texture 0 (the marble the game swaps in).
Model enemy_model(const char* name, bool marble);

}  // namespace bake::mdl
