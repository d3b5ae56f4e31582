#include "bake.h"

namespace bake {
void bake_images(Store&) {}
}  // namespace bake
