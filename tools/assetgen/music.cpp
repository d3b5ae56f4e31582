#include "bake.h"

namespace bake {
void bake_music(Store&) {}
}  // namespace bake
