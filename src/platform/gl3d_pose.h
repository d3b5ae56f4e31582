// Skeletal poses: attached animations sampled at their times, blended, and turned into the
// node transforms and skin matrices a model is drawn with.
#pragma once

#include <vector>

#include <glm/mat4x4.hpp>

#include "platform/models.h"

namespace kit {

// Which node of `target` each channel of the source animation drives, matched by node name
// (-1 where the target has no such node). The source may be the target itself.
std::vector<int> match_channels(const ModelData& target, const ModelData& source, int anim_index);

struct Pose {
    std::vector<glm::mat4> node_global;  // model space, per node
    std::vector<glm::mat4> skin;         // per skin joint: global x inverse bind
};

// The model's pose from its attachments at their current times (frames at 60 per second). Several
// attachments driving the same node are blended with equal weight; undriven nodes keep their rest.
void compute_pose(const Model& model, Pose* out);

}  // namespace kit
