#include "bake.h"

namespace bake {
void bake_sounds(Store&) {}
}  // namespace bake
