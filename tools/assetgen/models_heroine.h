// The heroine's skeleton and her 22 animations (variants 1..22 of the model table, in its order).
#pragma once

#include <vector>

#include "gltf_model.h"

namespace bake::mdl {

// She faces -z; her left is +x. Joints rest unrotated at the positions of her bind pose.
std::vector<gltf::Joint> heroine_joints();
gltf::Animation heroine_animation(int variant, const std::vector<gltf::Joint>& joints);
const char* heroine_animation_name(int variant);

}  // namespace bake::mdl
