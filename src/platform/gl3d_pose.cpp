/*
 * Sampling and blending of skeletal animation. match_channels pairs the channels of an animation
 * with nodes of a target model, and compute_pose reads such a pairing from each attachment as
 * channel_nodes. compute_pose samples every matched channel at the attachment's time, sums the
 * results per node, averages them, then walks the nodes from parent to child to build global
 * matrices and, from those, the skin matrices. The times list of a sampled channel must not be
 * empty.
 */
#include "platform/gl3d_pose.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>

namespace kit {

namespace {

// Index of the key at or before t and the fraction towards the next one.
void find_key(const std::vector<float>& times, float t, size_t* k, float* f) {
    if (t <= times.front()) {
        *k = 0, *f = 0;
        return;
    }
    // At or past the last key the fraction is 0, so the samplers never read a key beyond the end.
    if (t >= times.back()) {
        *k = times.size() - 1, *f = 0;
        return;
    }
    // The first key later than t; the two returns above keep it between 1 and size - 1. With times
    // 0, 0.5, 1 and t = 0.75, hi is 2, k is 1 and f is 0.5.
    size_t hi = static_cast<size_t>(std::upper_bound(times.begin(), times.end(), t) - times.begin());
    *k = hi - 1;
    float span = times[hi] - times[hi - 1];
    *f = span > 0 ? (t - times[hi - 1]) / span : 0;
}

glm::vec3 sample_vec3(const Channel& c, size_t k, float f) {
    glm::vec3 a(c.values[k * 3], c.values[k * 3 + 1], c.values[k * 3 + 2]);
    if (f <= 0 || c.step) return a;
    glm::vec3 b(c.values[k * 3 + 3], c.values[k * 3 + 4], c.values[k * 3 + 5]);
    return glm::mix(a, b, f);
}

glm::quat sample_quat(const Channel& c, size_t k, float f) {
    // Values are stored x, y, z, w, while the glm constructor takes w first.
    auto at = [&](size_t i) { return glm::quat(c.values[i * 4 + 3], c.values[i * 4], c.values[i * 4 + 1], c.values[i * 4 + 2]); };
    glm::quat a = at(k);
    if (f <= 0 || c.step) return glm::normalize(a);
    return glm::normalize(glm::slerp(a, at(k + 1), f));
}

// Running sums for one node, with a count per path so that each path can be averaged or left at
// rest by itself.
struct Blend {
    glm::vec3 translation{0}, scale{0};
    glm::vec4 rotation{0};
    int translations = 0, rotations = 0, scales = 0;
};

}  // namespace

std::vector<int> match_channels(const ModelData& target, const ModelData& source, int anim_index) {
    std::vector<int> out;
    if (anim_index < 0 || anim_index >= static_cast<int>(source.animations.size())) return out;
    for (const Channel& c : source.animations[static_cast<size_t>(anim_index)].channels) {
        int found = -1;
        // Within one model the index is used directly, so unnamed nodes and nodes sharing a name
        // still match.
        if (&target == &source) {
            found = c.node >= 0 && c.node < static_cast<int>(target.nodes.size()) ? c.node : -1;
        } else if (c.node >= 0 && c.node < static_cast<int>(source.nodes.size())) {
            const std::string& name = source.nodes[static_cast<size_t>(c.node)].name;
            for (size_t i = 0; i < target.nodes.size() && found < 0; ++i)
                if (!name.empty() && target.nodes[i].name == name) found = static_cast<int>(i);
        }
        // One entry per channel, matched or not: compute_pose looks up channel i at position i.
        out.push_back(found);
    }
    return out;
}

void compute_pose(const Model& model, Pose* out) {
    const ModelData& d = *model.data;
    // Reused between calls: a frame poses hundreds of models.
    static std::vector<Blend> blends;
    // Clears the sums of the previous call. The buffer is shared by all calls, so two must not run
    // at once.
    blends.assign(d.nodes.size(), Blend{});
    for (const Attachment& a : model.attachments) {
        if (!a.in_use || !a.source || a.anim_index >= static_cast<int>(a.source->animations.size())) continue;
        const Animation& anim = a.source->animations[static_cast<size_t>(a.anim_index)];
        // Time is in frames: 90 becomes 1.5 seconds. Past the end the last pose is held; nothing
        // loops here.
        float t = std::clamp(a.time / ANIMATION_FRAMES_PER_SECOND, 0.0f, anim.seconds);
        for (size_t i = 0; i < anim.channels.size() && i < a.channel_nodes.size(); ++i) {
            int node = a.channel_nodes[i];
            if (node < 0) continue;
            const Channel& c = anim.channels[i];
            size_t k;
            float f;
            find_key(c.times, t, &k, &f);
            Blend& b = blends[static_cast<size_t>(node)];
            if (c.path == ChannelPath::TRANSLATION) {
                b.translation += sample_vec3(c, k, f);
                ++b.translations;
            } else if (c.path == ChannelPath::SCALE) {
                b.scale += sample_vec3(c, k, f);
                ++b.scales;
            } else {
                glm::quat q = sample_quat(c, k, f);
                glm::vec4 v(q.x, q.y, q.z, q.w);
                // Keep blended rotations in one hemisphere so their sum does not cancel out.
                if (glm::dot(v, b.rotation) < 0) v = -v;
                b.rotation += v;
                ++b.rotations;
            }
        }
    }

    out->node_global.assign(d.nodes.size(), glm::mat4(1.0f));
    // node_order must list a parent before its children, as the parent's finished matrix is read
    // below.
    for (int i : d.node_order) {
        const Node& n = d.nodes[static_cast<size_t>(i)];
        const Blend& b = blends[static_cast<size_t>(i)];
        glm::vec3 t = b.translations ? b.translation / float(b.translations) : n.translation;
        glm::vec3 s = b.scales ? b.scale / float(b.scales) : n.scale;
        glm::quat r = n.rotation;
        if (b.rotations && glm::length(b.rotation) > 0) {
            // Normalising the sum takes the place of dividing by the count.
            glm::vec4 v = glm::normalize(b.rotation);
            r = glm::quat(v.w, v.x, v.y, v.z);
        }
        glm::mat4 local = glm::translate(glm::mat4(1.0f), t) * glm::mat4_cast(r) * glm::scale(glm::mat4(1.0f), s);
        out->node_global[static_cast<size_t>(i)] = n.parent >= 0 ? out->node_global[static_cast<size_t>(n.parent)] * local : local;
    }
    out->skin.resize(d.skin_joints.size());
    for (size_t j = 0; j < d.skin_joints.size(); ++j) {
        int node = d.skin_joints[j];
        // A joint naming no valid node gets the identity in place of a node transform.
        glm::mat4 g = node >= 0 && node < static_cast<int>(d.nodes.size()) ? out->node_global[static_cast<size_t>(node)] : glm::mat4(1.0f);
        out->skin[j] = g * d.inverse_bind[j];
    }
}

}  // namespace kit
