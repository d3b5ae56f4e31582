/*
 * Turns authored joint positions into a parent-relative skeleton and samples pose functions into
 * keyframe tracks. make_joints builds the joint list, whose order gives the indices that joint_of,
 * Pose and the tracks share. For each sampled frame sample_animation hands the callback a zeroed
 * Pose; Pose::r and Pose::t add to it by joint name, so repeated calls on one joint accumulate.
 * key and wave work out values from a frame or a phase, and animation_file wraps the result as a
 * model without a mesh.
 */
#include "models_rig.h"

#include <glm/gtc/quaternion.hpp>

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace bake::mdl {

std::vector<gltf::Joint> make_joints(std::span<const JointDef> defs) {
    std::vector<gltf::Joint> out;
    std::vector<vec3> global;
    for (const JointDef& d : defs) {
        gltf::Joint j;
        j.name = d.name;
        // The search covers just the joints already built, so a parent must be listed before its
        // children or joint_of aborts the bake.
        j.parent = std::string_view(d.parent).empty() ? -1 : joint_of(out, d.parent);
        vec3 g(d.x, d.y, d.z);
        // A parent at (0,5,0) and a child at (0,8,0) give the child a rest of (0,3,0).
        j.rest = j.parent < 0 ? g : g - global[static_cast<size_t>(j.parent)];
        out.push_back(j);
        global.push_back(g);
    }
    return out;
}

int joint_of(const std::vector<gltf::Joint>& joints, std::string_view name) {
    for (size_t i = 0; i < joints.size(); ++i)
        if (joints[i].name == name) return static_cast<int>(i);
    std::fprintf(stderr, "velmortane-bake: no joint named %.*s\n", static_cast<int>(name.size()), name.data());
    std::abort();
}

void Pose::r(std::string_view joint, float x, float y, float z) { rot[static_cast<size_t>(joint_of(*joints, joint))] += vec3(x, y, z); }
void Pose::t(std::string_view joint, vec3 offset) { move[static_cast<size_t>(joint_of(*joints, joint))] += offset; }

gltf::Animation sample_animation(const std::vector<gltf::Joint>& joints, const char* name, float length, float step,
                                 const PoseFn& f) {
    gltf::Animation a;
    a.name = name;
    std::vector<float> frames;
    // Stopping a quarter step early keeps float drift from leaving a sample almost on top of the
    // final one: length 8, step 4 gives 0, 4, 8, and length 10 gives 0, 4, 8, 10.
    for (float fr = 0; fr < length - step * 0.25f; fr += step) frames.push_back(fr);
    frames.push_back(length);
    size_t n = joints.size();
    a.tracks.resize(n);
    std::vector<bool> moves(n, false);
    for (size_t j = 0; j < n; ++j) {
        a.tracks[j].joint = static_cast<int>(j);
        a.tracks[j].frames = frames;
    }
    for (float fr : frames) {
        Pose p{&joints, std::vector<vec3>(n, vec3(0)), std::vector<vec3>(n, vec3(0))};
        f(p, fr, fr / length);
        for (size_t j = 0; j < n; ++j) {
            vec3 r = glm::radians(p.rot[j]);
            glm::quat q = glm::angleAxis(r.z, vec3(0, 0, 1)) * glm::angleAxis(r.y, vec3(0, 1, 0)) * glm::angleAxis(r.x, vec3(1, 0, 0));
            // Keep neighbouring samples in the same hemisphere so interpolation takes the short way.
            if (!a.tracks[j].rotation.empty() && glm::dot(a.tracks[j].rotation.back(), q) < 0) q = -q;
            a.tracks[j].rotation.push_back(q);
            a.tracks[j].translation.push_back(joints[j].rest + p.move[j]);
            if (glm::length(p.move[j]) > 1e-6f) moves[j] = true;
        }
    }
    for (size_t j = 0; j < n; ++j)
        if (!moves[j]) a.tracks[j].translation.clear();
    return a;
}

Model animation_file(const char* name, const std::vector<gltf::Joint>& joints, gltf::Animation anim) {
    Model m;
    m.name = name;
    m.mesh = false;
    m.joints = joints;
    m.animations.push_back(std::move(anim));
    return m;
}

float key(float frame, std::initializer_list<vec2> keys) {
    const vec2* k = keys.begin();
    size_t n = keys.size();
    if (frame <= k[0].x) return k[0].y;
    for (size_t i = 0; i + 1 < n; ++i) {
        if (frame <= k[i + 1].x) {
            // The frame is past k[i].x here, so the divisor is positive even when two keys share a
            // frame.
            float t = (frame - k[i].x) / (k[i + 1].x - k[i].x);
            t = t * t * (3 - 2 * t);
            return k[i].y + (k[i + 1].y - k[i].y) * t;
        }
    }
    return k[n - 1].y;
}

float wave(float p, float cycles, float offset) { return std::sin((p * cycles + offset) * 6.28318530718f); }

}  // namespace bake::mdl
