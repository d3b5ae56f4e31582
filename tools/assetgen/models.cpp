#include "bake.h"

namespace bake {
void bake_models(Store&) {}
}  // namespace bake
