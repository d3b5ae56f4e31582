// The material layout shared by the boss bodies.
#pragma once

#include "models_mesh.h"

namespace bake::mdl {

// Materials 0 body, 1 trim, 2 dark (palette) and 3 glow, which the game draws additively.
Model boss_model(const char* name);

}  // namespace bake::mdl
