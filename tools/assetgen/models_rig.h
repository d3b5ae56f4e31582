// Skeletons and sampled animations for the model baker.
#pragma once

#include <functional>
#include <initializer_list>
#include <span>
#include <string_view>
#include <vector>

#include "gltf_model.h"
#include "models_mesh.h"

namespace bake::mdl {

// A joint as authored: its rest position in model space and its parent's name ("" for a root).
struct JointDef {
    const char* name;
    const char* parent;
    float x, y, z;
};

std::vector<gltf::Joint> make_joints(std::span<const JointDef> defs);
// Index of a joint by name; a missing name is a builder bug and stops the bake.
int joint_of(const std::vector<gltf::Joint>& joints, std::string_view name);

// One instant of an animation: rotations in degrees (about x, then y, then z) and offsets from rest.
struct Pose {
    const std::vector<gltf::Joint>* joints;
    std::vector<vec3> rot, move;
    void r(std::string_view joint, float x, float y, float z);
    void t(std::string_view joint, vec3 offset);
};

// f(pose, frame, phase) fills the pose at a frame; phase = frame / length.
using PoseFn = std::function<void(Pose&, float frame, float phase)>;

// Samples f every step frames over [0, length] into an animation of every joint.
gltf::Animation sample_animation(const std::vector<gltf::Joint>& joints, const char* name, float length, float step,
                                 const PoseFn& f);

// An animation file: the skeleton and one animation, no mesh.
Model animation_file(const char* name, const std::vector<gltf::Joint>& joints, gltf::Animation anim);

// Eased value through (frame, value) keys; held before the first and after the last.
float key(float frame, std::initializer_list<vec2> keys);
// sin of a full turn at phase p (looping motions).
float wave(float p, float cycles = 1.0f, float offset = 0.0f);

}  // namespace bake::mdl
