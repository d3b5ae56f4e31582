// Stages 5 and 6: the flying demon fish in slices, its pods and beam; the stone guardian and its pagoda.
#include <cmath>

#include "models_boss_kit.h"
#include "models_builders.h"
#include "models_rig.h"
#include "models_texture.h"

namespace bake::mdl {

namespace {

// Each builder pushes materials into a fresh Model, then adds shapes through a Brush carrying
// transform, colour, bone and material, where a material number is a position in m.materials. For
// the fish head and the guardian, the variant chooses between the mesh and an animation file; both
// start from one joint table, so the bone numbers in mesh and clip agree. For the body slices and
// the pagoda it chooses the piece, while the fin, pod and beam ignore it. Head and slices share
// fish_textured, so their skin and cut flesh match where they meet.
constexpr float PI = 3.14159265359f;
constexpr uint32_t FIN = 0xffb347, FIN_RAY = 0xd9562b, GOLD = 0xf2c14e;

// The jaw has to stay second: build_fish_head binds its jaw shapes to bone 1 by number, not by
// name.
constexpr JointDef FISH_JOINTS[] = {{"root", "", 0, 0, 0}, {"jaw", "root", 0, -0.35f, 0.3f}};
// Positions are in model space, not relative to the parent. elbowL at (2.5, 4.5, 0) is the very
// point where the upper arm tube ends in build_guardian, so a joint moved here needs its shapes
// moved too, or the limb turns about the wrong place.
constexpr JointDef GUARD_JOINTS[] = {
    {"root", "", 0, 0, 0},             {"hips", "root", 0, 3.2f, 0},        {"chest", "hips", 0, 4.6f, 0},
    {"head", "chest", 0, 6.9f, 0},     {"armL", "chest", 2.1f, 6.3f, 0},    {"elbowL", "armL", 2.5f, 4.5f, 0},
    {"fistL", "elbowL", 2.6f, 2.9f, 0}, {"armR", "chest", -2.1f, 6.3f, 0},  {"elbowR", "armR", -2.5f, 4.5f, 0},
    {"fistR", "elbowR", -2.6f, 2.9f, 0}, {"legL", "hips", 0.85f, 3.0f, 0},  {"kneeL", "legL", 0.9f, 1.6f, 0},
    {"footL", "kneeL", 0.9f, 0.35f, 0}, {"legR", "hips", -0.85f, 3.0f, 0}, {"kneeR", "legR", -0.9f, 1.6f, 0},
    {"footR", "kneeR", -0.9f, 0.35f, 0},
};

// A fish body piece along z: profile (radius, z) from front to back, skin and cut faces textured.
void slice(Model& m, float r0, float z0, float r1, float z1, bool front_cut, bool back_cut) {
    // The turn sends the lathe's y axis to -z, so a ring meant for z goes in as -z. The back ring
    // comes first to keep the profile rising, and the 0.8 makes the body narrower than it is tall.
    lathe(m, Brush{}.mat(0).at(R(-90, 0, 0) * S(0.8f, 1, 1)), {{r1, -z1}, {r0, -z0}}, 16);
    auto cut = [&](float r, float z, bool facing_front) {
        // A flat disc is a profile at one height, and the order of its two points decides which
        // way it faces: edge to centre for the front cut, centre to edge for the back cut.
        std::vector<vec2> prof = facing_front ? std::vector<vec2>{{0, -z}, {r, -z}} : std::vector<vec2>{{r, -z}, {0, -z}};
        lathe(m, Brush{}.mat(1).at(R(-90, 0, 0) * S(0.8f, 1, 1)), prof, 16);
    };
    if (front_cut) cut(r0, z0, false);
    if (back_cut) cut(r1, z1, true);
}

// A fan fin in the plane turned by `at`: rays from its root outward.
void fan(Model& m, const Brush& at, float length, float spread, int rays) {
    for (int i = 0; i < rays; ++i) {
        // Spread is in radians, unlike the degrees that R takes, and is centred on the brush's +y.
        // With spread 1.0 and 5 rays, the first ray runs from -0.5 to -0.3 and the last ends at
        // 0.5.
        float a0 = -spread / 2 + spread * float(i) / float(rays), a1 = a0 + spread / float(rays);
        vec2 p0(length * std::sin(a0), length * std::cos(a0)), p1(length * std::sin(a1), length * std::cos(a1));
        // Neighbouring rays share an edge, so the alternating colours are what tells them apart.
        extrude(m, at.col(rgb(i % 2 ? FIN : FIN_RAY)), {{0, 0}, p0, p1}, -0.02f, 0.02f);
    }
}

// Slot numbers refer to the order of m.images: skin reads image 0 and flesh image 1, so the two
// lists must change together. Callers rely on 0 skin, 1 cut flesh and 2 fins, and an added
// material starts at 3.
Model fish_textured(const char* name) {
    Model m;
    m.name = name;
    m.materials.push_back(texture_material("skin", 0));
    m.materials.push_back(texture_material("flesh", 1));
    m.materials.push_back(palette_material("fins"));
    m.images.push_back(scale_texture(0xc8242c, 0xffb08a, 31));
    m.images.push_back(flesh_texture(32));
    return m;
}

// Poses one sample of clip 1 to 4, numbered as the variants of build_guardian. t counts frames and
// drives the keyed moves; ph is the phase within the clip and drives the repeating ones. A
// positive x turn swings a hanging arm toward -z, the way the guardian faces.
void guard_pose(Pose& p, int clip, float t, float ph) {
    switch (clip) {
    case 1:  // wait: a slow heavy breath
        p.r("chest", 2.0f * wave(ph), 4.0f * wave(ph, 1, 0.3f), 0);
        p.r("armL", 5.0f * wave(ph), 0, 10);
        p.r("armR", 5.0f * wave(ph), 0, -10);
        // The added 1 keeps the hips at or below their rest height as long as wave stays within -1
        // to 1, so the breath sinks the body by up to 0.16 and never lifts the feet above their
        // rest height.
        p.t("hips", {0, -0.08f * (1 + wave(ph, 2)), 0});
        break;
    case 2:  // both arms raised
        // The raise takes the first 12 of 40 frames and has no key back down, so the last frame
        // does not meet the first. The small wave on top keeps the raised arms moving. Left and
        // right take opposite z signs to mirror each other.
        p.r("armL", 0, 0, key(t, {{0, 10}, {12, 160}}) + 6.0f * wave(ph, 2));
        p.r("armR", 0, 0, -key(t, {{0, 10}, {12, 160}}) - 6.0f * wave(ph, 2));
        p.r("chest", key(t, {{0, 0}, {12, 12}}), 0, 0);
        p.r("head", key(t, {{0, 0}, {12, 20}}), 0, 0);
        break;
    case 3: {  // two punches: right in the first quarter, left in the third
        // r and l are the reach of each fist, from 0 drawn back to 1 fully out. The right is home
        // at frame 28 and the left leaves at 30, so the punches do not overlap; the last key at 58
        // fits the clip's 60 frames.
        float r = key(t, {{0, 0}, {8, 1}, {15, 1}, {28, 0}}), l = key(t, {{30, 0}, {38, 1}, {45, 1}, {58, 0}});
        p.r("armR", 90 * r, 20 * r, 0);
        // The elbow opens as the arm rises: bent 60 degrees at reach 0, straight at reach 1.
        p.r("elbowR", 60 * (1 - r), 0, 0);
        p.r("armL", 90 * l, -20 * l, 0);
        p.r("elbowL", 60 * (1 - l), 0, 0);
        // The lean uses the sum, so both punches tip the chest the same way; the twist uses the
        // difference, so it turns 25 degrees one way for the right and 25 the other for the left.
        p.r("chest", -8 * (r + l), 25 * (r - l), 0);
        p.r("legL", 20, 0, 0);
        p.r("legR", -15, 0, 0);
        break;
    }
    default:  // guard: forearms crossed before the face, leaning back from the blow
        p.r("armL", 95, -40, 0);
        p.r("armR", 95, 40, 0);
        p.r("elbowL", 70, 0, 0);
        p.r("elbowR", 70, 0, 0);
        p.r("chest", 10.0f + 4.0f * wave(ph), 0, 0);
        p.r("kneeL", -20, 0, 0);
        p.r("kneeR", -20, 0, 0);
        break;
    }
}

}  // namespace

// Variant 1 gives the bite clip; any other value gives the mesh.
Model build_fish_head(int variant) {
    std::vector<gltf::Joint> jt = make_joints(FISH_JOINTS);
    if (variant == 1)
        return animation_file("onikinme02b_00_head_anm", jt, sample_animation(jt, "bite", 24, 2, [](Pose& p, float, float ph) {
            // One minus the cosine starts and ends at rest without a jerk: 0 at phase 0, -32
            // degrees at 0.5 and 0 again at 1, so the clip loops. The negative turn lowers the
            // front of the jaw.
            p.r("jaw", -16.0f * (1 - std::cos(ph * 2 * PI)), 0, 0);
            p.r("root", 3.0f * wave(ph), 0, 2.0f * wave(ph, 1, 0.25f));
        }));
    // The head of the sliced demon fish: faces -z, its cut neck (texture 1) 0.8 behind the origin.
    Model m = fish_textured("onikinme02b_00_head");
    // This lands at index 3, behind the three from fish_textured, which is the number the glowing
    // parts below ask for.
    m.materials.push_back(glow_material("glow", vec3(0.7f, 0.6f, 0.2f)));
    m.joints = jt;
    slice(m, 0.45f, -1.7f, 1.15f, 0.8f, false, true);
    lathe(m, Brush{}.mat(0).at(R(-90, 0, 0) * S(0.8f, 1, 1)), {{0, 1.7f}, {0.45f, 1.7f}}, 16);
    // Shapes made from this brush follow the jaw joint, so the lower teeth drop with it while the
    // upper row stays with the skull.
    Brush jaw = Brush{}.bone(1);
    lathe(m, jaw.mat(0).at(T(0, -0.45f, 0) * R(-90, 0, 0) * S(0.7f, 0.5f, 1)), {{0.7f, -0.3f}, {0.4f, 1.5f}, {0.0f, 1.75f}}, 12);
    // Six teeth per row, x from -0.4 to 0.4 in steps of 0.16. The lower row is drawn in to 0.8 of
    // that to fit the narrower jaw.
    for (int i = 0; i < 6; ++i) {
        float x = -0.4f + 0.16f * float(i);
        cylinder(m, Brush{}.mat(2).col(rgb(0xfff8ec)).at(T(x, -0.25f, -1.3f + 0.1f * std::fabs(x))), 0.06f, 0.0f, 0.0f, -0.3f, 4);
        cylinder(m, jaw.mat(2).col(rgb(0xfff8ec)).at(T(x * 0.8f, -0.5f, -1.2f)), 0.05f, 0.0f, 0.0f, 0.25f, 4);
    }
    for (float s : {-1.0f, 1.0f}) {
        Brush eye = Brush{}.at(T(s * 0.72f, 0.3f, -0.6f) * R(0, s * 70.0f, 0));
        sphere(m, eye.mat(2).col(rgb(0xffd84a)).at(S(0.42f, 0.42f, 0.2f)).soft(), 1.0f, 8, 10);
        sphere(m, eye.mat(2).col(rgb(0x14101a)).at(T(0, 0, -0.12f) * S(0.22f, 0.26f, 0.12f)).soft(), 1.0f, 6, 8);
        sphere(m, eye.mat(3).col(rgb(0xfff4c0)).at(T(0.08f, 0.1f, -0.22f) * S(0.07f)), 1.0f, 3, 5);
        cylinder(m, Brush{}.mat(3).col(rgb(0xff7040)).at(T(s * 0.4f, 0.75f, -0.2f) * R(-30, 0, s * -25.0f)), 0.12f, 0.0f, 0.0f, 0.7f, 5);
    }
    return m;
}

Model build_fish_slice(int variant) {
    // Pieces 1-7 of the body: front face at the origin, reaching back along +z to the next piece.
    constexpr const char* NAMES[] = {"", "onikinme02b_01_mune", "onikinme02b_02_sebire", "onikinme02b_03_sebire",
                                     "onikinme02b_04_siribire", "onikinme02b_05_tsukene", "onikinme02b_06_o", "onikinme02b_07_obire"};
    // Entry n is the front radius of piece n and entry n + 1 its back radius, so neighbours meet
    // without a step: piece 3 tapers from 0.95 to 0.82, where piece 4 begins. The ninth entry is
    // the back of piece 7. Variants must lie in 1 to 7, as nothing here checks the index.
    constexpr float RADIUS[] = {1.13f, 1.13f, 1.05f, 0.95f, 0.82f, 0.66f, 0.48f, 0.3f, 0.2f};
    constexpr float LENGTH[] = {0, 0.71f, 0.82f, 0.82f, 0.71f, 0.65f, 0.71f, 0.4f};
    Model m = fish_textured(NAMES[variant]);
    slice(m, RADIUS[variant], 0, RADIUS[variant + 1], LENGTH[variant], true, true);
    Brush fin = Brush{}.mat(2);
    float mid = LENGTH[variant] * 0.5f;
    // The fan is turned into the upright plane along the body. Its root sits at 0.95 of the front
    // radius, slightly inside the skin, so no gap shows as the piece tapers.
    if (variant == 2 || variant == 3)
        fan(m, fin.at(T(0, RADIUS[variant] * 0.95f, mid) * R(0, 90, 0) * R(0, 0, -60)), 1.2f, 1.6f, 6);
    if (variant == 4) fan(m, fin.at(T(0, -RADIUS[variant] * 0.95f, mid) * R(0, 90, 0) * R(0, 0, 180 + 50)), 0.8f, 1.3f, 5);
    if (variant == 7) {
        // Two fans tilted 35 degrees to either side make the forked tail. Each spans 1.0 radian,
        // about 57 degrees, which leaves some 13 degrees open between them.
        fan(m, fin.at(T(0, 0, 0.35f) * R(0, 90, 0) * R(0, 0, -90 - 35)), 2.4f, 1.0f, 5);
        fan(m, fin.at(T(0, 0, 0.35f) * R(0, 90, 0) * R(0, 0, -90 + 35)), 2.4f, 1.0f, 5);
    }
    return m;
}

Model build_fish_fin(int) {
    // A pectoral fin, its root at the origin, fanning out along -z.
    Model m;
    m.name = "onikinme02e_hire";
    gltf::Material mat = palette_material("fin");
    // Set before the push, since the list keeps its own copy. It lets the thin fin be seen from
    // both sides.
    mat.double_sided = true;
    m.materials.push_back(mat);
    sphere(m, Brush{}.col(rgb(0xc8242c)).at(S(0.3f, 0.25f, 0.35f)), 1.0f, 4, 8);
    fan(m, Brush{}.at(R(-90, 0, 0) * R(0, 0, 180)), 1.3f, 1.2f, 7);
    return m;
}

Model build_cannon(int) {
    // A gun pod: a round turret at the origin, its barrel along -z, muzzle 3 units out.
    Model m;
    m.name = "canon_runcher_01";
    m.materials.push_back(palette_material("pod"));
    m.materials.push_back(glow_material("core", vec3(0.3f, 0.6f, 0.8f)));
    Brush b;
    sphere(m, b.col(rgb(0x3d4a78)).soft(), 0.9f, 8, 12);
    // The turn lays the cylinders along -z, so their heights read as distances in front of the
    // turret's centre; the muzzle ring from 2.6 to 3.0 ends flush with the barrel.
    Brush barrel = b.at(R(-90, 0, 0));
    cylinder(m, barrel.col(rgb(0x2a3152)), 0.36f, 0.3f, 0.3f, 3.0f, 10);
    cylinder(m, barrel.col(rgb(GOLD)), 0.42f, 0.42f, 2.6f, 3.0f, 10);
    cylinder(m, barrel.col(rgb(GOLD)), 0.45f, 0.45f, 0.8f, 1.0f, 10);
    // The core's centre is about 0.67 from the origin, so with radius 0.32 it reaches 0.99 and
    // bulges just out of the 0.9 turret.
    sphere(m, b.mat(1).col(rgb(0x6ff3ff)).at(T(0, 0.5f, 0.45f)), 0.32f, 5, 8);
    // The outer turn comes first in the product, so each fin is placed once above the barrel axis
    // and then carried round it by 120 degrees.
    for (int i = 0; i < 3; ++i) {
        Brush fin = b.col(rgb(0x5a6aa8)).at(R(0, 0, 120.0f * float(i)) * T(0, 0.7f, 0.5f));
        extrude(m, fin.at(R(0, 90, 0)), {{-0.4f, 0}, {0.6f, 0}, {0.9f, 0.6f}}, -0.05f, 0.05f);
    }
    return m;
}

Model build_laser(int) {
    // A unit beam along -z (radius 1, length 1) for the game to stretch: core, sheath and outer glow,
    // material k sampling texture k.
    Model m;
    m.name = "Laser2";
    const char* names[] = {"core", "sheath", "beam"};
    for (int k = 0; k < 3; ++k) {
        gltf::Material mat = texture_material(names[k], k);
        mat.blend = true;
        mat.double_sided = true;
        m.materials.push_back(mat);
    }
    m.images.push_back(beam_texture(0xffffff, 0xffd0f0));
    m.images.push_back(beam_texture(0xff9ad8, 0xff3fa0));
    m.images.push_back(beam_texture(0xc8ffd0, 0x20ff60));
    const float radius[3] = {0.35f, 0.65f, 1.0f};
    // Open tubes, one inside the other, with no end caps. Radius, material, texture and image all
    // share the index k, so a reordering in one list has to be made in the others.
    for (int k = 0; k < 3; ++k) lathe(m, Brush{}.mat(k).at(R(-90, 0, 0)), {{radius[k], 0}, {radius[k], 1}}, 12, 2.0f);
    return m;
}

Model build_guardian(int variant) {
    std::vector<gltf::Joint> jt = make_joints(GUARD_JOINTS);
    // Variants 1 to 4 index both tables and pass on as the clip number of guard_pose, so the three
    // must keep one order. The lengths must also cover the frame keys there. A value above 4 would
    // read past the tables.
    if (variant > 0) {
        constexpr const char* FILES[] = {"", "Ordin01_wait", "Ordin01_banzai", "Ordin01_dbl_punch", "Ordin01_guard"};
        constexpr float LENGTHS[] = {0, 60, 40, 60, 30};
        return animation_file(FILES[variant], jt, sample_animation(jt, FILES[variant], LENGTHS[variant], 2, [variant](Pose& p, float t, float ph) {
            guard_pose(p, variant, t, ph);
        }));
    }
    // The stone guardian: feet at the origin, about 9 units tall, facing -z, one glowing eye.
    Model m = boss_model("Ordin01");
    m.joints = jt;
    Brush b;
    const uint32_t STONE = 0x8d93a8, DARK = 0x5d6278, CAPE = 0x3a4fb0;
    // Looks the bone up by name, so the order of GUARD_JOINTS can change without touching the
    // shapes. Shapes are given in model space and only bound to the joint.
    auto J = [&](const char* n) { return b.bone(joint_of(jt, n)); };
    box(m, J("hips").col(rgb(DARK)), {-1.3f, 2.6f, -0.8f}, {1.3f, 3.6f, 0.8f});
    lathe(m, J("chest").col(rgb(STONE)).at(S(1, 1, 0.7f)), {{1.2f, 3.6f}, {1.9f, 5.2f}, {1.7f, 6.4f}, {0.6f, 6.9f}, {0, 6.95f}}, 8);
    lathe(m, J("chest").mat(1).col(rgb(GOLD)).at(S(1, 1, 0.7f)), {{1.95f, 5.0f}, {1.95f, 5.3f}}, 8);
    // The chest is squeezed to 0.7 in depth, so its widest ring of 1.9 reaches z = -1.33; the
    // lights end at -1.36 to stay in front of the stone.
    for (int i = 0; i < 3; ++i) box(m, J("chest").mat(3).col(rgb(0x6ff3ff)), {-0.7f + 0.5f * float(i), 4.4f, -1.36f}, {-0.5f + 0.5f * float(i), 5.0f, -1.3f});
    Brush head = J("head");
    box(m, head.col(rgb(STONE)), {-0.85f, 6.9f, -0.85f}, {0.85f, 8.5f, 0.85f});
    lathe(m, head.mat(1).col(rgb(GOLD)), {{1.0f, 7.9f}, {1.05f, 8.6f}, {0.6f, 9.2f}, {0, 9.3f}}, 8);
    for (float s : {-1.0f, 1.0f}) cylinder(m, head.mat(1).col(rgb(GOLD)).at(T(s * 0.95f, 8.6f, 0) * R(0, 0, s * -35.0f)), 0.18f, 0.0f, 0.0f, 1.0f, 5);
    // The head's front face is at z = -0.85. The slit stands 0.03 proud of it and the eye further
    // still, so neither is buried in the face.
    box(m, head.mat(2).col(rgb(0x20222c)), {-0.7f, 7.7f, -0.88f}, {0.7f, 7.95f, -0.84f});
    sphere(m, head.mat(3).col(rgb(0x6ff3ff)).at(T(-0.35f, 7.82f, -0.9f) * S(0.22f, 0.12f, 0.06f)), 1.0f, 4, 6);
    extrude(m, head.col(rgb(0xe8e4dc)).at(T(0, 7.6f, -0.86f) * R(0, 180, 0)), {{-0.6f, 0}, {0.6f, 0}, {0.3f, -1.1f}, {0, -1.5f}, {-0.3f, -1.1f}}, -0.1f, 0.1f);
    // s mirrors positions across x: 1 is the left on +x, -1 the right on -x.
    for (int side = 0; side < 2; ++side) {
        float s = side ? -1.0f : 1.0f;
        const char* arm = side ? "armR" : "armL";
        const char* elbow = side ? "elbowR" : "elbowL";
        const char* fist = side ? "fistR" : "fistL";
        sphere(m, J(arm).mat(1).col(rgb(GOLD)).at(T(s * 2.1f, 6.4f, 0) * S(1.0f, 0.7f, 0.9f)), 1.0f, 5, 8);
        tube(m, J(arm).col(rgb(DARK)), {{s * 2.1f, 6.3f, 0}, {s * 2.5f, 4.5f, 0}}, {0.5f, 0.45f}, 6);
        tube(m, J(elbow).col(rgb(STONE)), {{s * 2.5f, 4.5f, 0}, {s * 2.6f, 3.2f, 0}}, {0.55f, 0.6f}, 6);
        // The half width is added after mirroring, so the first corner stays the smaller on both
        // sides: 2.0 to 3.2 on the left, -3.2 to -2.0 on the right. Multiplying whole corners by s
        // would swap them.
        box(m, J(fist).col(rgb(STONE)), {s * 2.6f - 0.6f, 2.2f, -0.6f}, {s * 2.6f + 0.6f, 3.2f, 0.6f});
        // The band is 0.02 larger than the fist all round, because faces lying in the same plane
        // would flicker.
        box(m, J(fist).mat(1).col(rgb(GOLD)), {s * 2.6f - 0.62f, 2.9f, -0.62f}, {s * 2.6f + 0.62f, 3.1f, 0.62f});
        const char* leg = side ? "legR" : "legL";
        const char* knee = side ? "kneeR" : "kneeL";
        const char* foot = side ? "footR" : "footL";
        tube(m, J(leg).col(rgb(DARK)), {{s * 0.85f, 3.0f, 0}, {s * 0.9f, 1.6f, 0}}, {0.6f, 0.5f}, 6);
        tube(m, J(knee).col(rgb(STONE)), {{s * 0.9f, 1.6f, 0}, {s * 0.9f, 0.5f, 0}}, {0.55f, 0.6f}, 6);
        box(m, J(foot).col(rgb(DARK)), {s * 0.9f - 0.55f, 0.0f, -0.9f}, {s * 0.9f + 0.55f, 0.55f, 0.5f});
    }
    // A cape hanging behind.
    Brush cape = J("chest").col(rgb(CAPE));
    // The same four corners are given twice in opposite order, once for each face, which lets the
    // two sides differ in colour. The cape hangs on the chest joint alone and so moves as a stiff
    // sheet.
    quad(m, cape, {-1.7f, 6.4f, 1.05f}, {-2.0f, 2.0f, 1.5f}, {2.0f, 2.0f, 1.5f}, {1.7f, 6.4f, 1.05f});
    quad(m, cape.col(rgb(0x27357a)), {1.7f, 6.4f, 1.05f}, {2.0f, 2.0f, 1.5f}, {-2.0f, 2.0f, 1.5f}, {-1.7f, 6.4f, 1.05f});
    return m;
}

Model build_pagoda(int variant) {
    Model m;
    Brush b;
    if (variant == 0) {
        // The pedestal: a stepped square base with a lotus seat; origin at its working height.
        m.name = "Houtou01_daiza";
        m.materials.push_back(palette_material("stone"));
        box(m, b.col(rgb(0x7b8196)), {-1.1f, -0.35f, -1.1f}, {1.1f, -0.02f, 1.1f});
        box(m, b.col(rgb(0x9aa0b4)), {-0.95f, -0.02f, -0.95f}, {0.95f, 0.06f, 0.95f});
        box(m, b.col(rgb(GOLD)), {-0.82f, 0.06f, -0.82f}, {0.82f, 0.1f, 0.82f});
        lathe(m, b.col(rgb(0xd65a78)), {{0.3f, 0.1f}, {0.55f, 0.16f}, {0.6f, 0.24f}}, 16);
        // One step drawn against the -z face of the base, then repeated at quarter turns for the
        // other three sides.
        for (int i = 0; i < 4; ++i) {
            Brush step = b.col(rgb(0xb8bccb)).at(R(0, 90.0f * float(i), 0));
            box(m, step, {-0.25f, -0.35f, -1.35f}, {0.25f, -0.12f, -1.1f});
        }
        return m;
    }
    if (variant == 1) {
        // The jewel: an open armillary sphere of radius 1 (the guardian sways inside it).
        m.name = "Houtou01_hougyoku";
        m.materials.push_back(palette_material("rings"));
        m.materials.push_back(glow_material("gems", vec3(0.4f, 0.7f, 0.9f)));
        const float tilts[5][3] = {{0, 0, 0}, {90, 0, 0}, {90, 60, 0}, {90, 120, 0}, {0, 0, 0}};
        // The first ring lies flat in a paler gold; the other three are tipped upright by 90
        // degrees and given y angles of 0, 60 and 120.
        for (int i = 0; i < 4; ++i) {
            Brush ring = b.col(rgb(i == 0 ? 0xffd36a : GOLD)).at(R(tilts[i][0], tilts[i][1], tilts[i][2]));
            // The profile repeats its first point to close, giving a solid ring with a diamond
            // section instead of an open band.
            lathe(m, ring, {{0.97f, -0.04f}, {1.02f, 0.0f}, {0.97f, 0.04f}, {0.93f, 0.0f}, {0.97f, -0.04f}}, 32);
        }
        // At height 0.6 a unit sphere has radius 0.8, so these smaller rings lie on the same
        // sphere as the large ones.
        for (float y : {-0.6f, 0.6f}) lathe(m, b.col(rgb(GOLD)).at(T(0, y, 0)), {{0.78f, -0.03f}, {0.82f, 0.0f}, {0.78f, 0.03f}, {0.75f, 0.0f}, {0.78f, -0.03f}}, 24);
        for (int i = 0; i < 6; ++i) {
            // The first four gems go round the equator at quarter turns, so i = 1 lands on (1, 0,
            // 0); 4 and 5 are the top and bottom poles.
            vec3 d = i < 4 ? vec3(std::sin(PI * 0.5f * float(i)), 0, std::cos(PI * 0.5f * float(i))) : vec3(0, i == 4 ? 1.0f : -1.0f, 0);
            octahedron(m, b.mat(1).col(rgb(0x7fe8ff)).at(T(d) * S(0.09f, 0.14f, 0.09f)));
        }
        lathe(m, b.mat(1).col(rgb(0xffe8a0)).at(T(0, 1.02f, 0)), {{0, 0}, {0.12f, 0.08f}, {0.1f, 0.2f}, {0, 0.32f}}, 8);
        return m;
    }
    // The roof: square eaves at half-width 1 sweeping up to a ridge and a spired crown; origin at its pos.
    m.name = "Houtou01_yane";
    gltf::Material mat = palette_material("roof");
    mat.double_sided = true;
    m.materials.push_back(mat);
    // Pairs of half width and height from the eaves inward. Three tiers lie between the four
    // rings, and each tier starts on the ring where the last ended, so the slopes join.
    const float ring[4][2] = {{1.0f, -0.26f}, {0.7f, -0.08f}, {0.36f, 0.06f}, {0.1f, 0.28f}};
    for (int k = 0; k < 3; ++k)
        for (int side = 0; side < 4; ++side) {
            Brush s = b.col(rgb(k == 0 ? 0x2f5d6e : (k == 1 ? 0x3a7286 : 0x2f5d6e))).at(R(0, 90.0f * float(side), 0));
            float a = ring[k][0], ya = ring[k][1], c = ring[k + 1][0], yc = ring[k + 1][1];
            quad(m, s, {-a, ya, -a}, {-c, yc, -c}, {c, yc, -c}, {a, ya, -a});
        }
    for (int side = 0; side < 4; ++side) {
        Brush s = b.col(rgb(GOLD)).at(R(0, 90.0f * float(side), 0));
        // Follows the corner where two slopes meet, using the heights of the ring table plus 0.01
        // to lie on top of the seam. Each side draws one corner and the four turns cover the rest.
        // A change to the ring table has to be repeated here.
        tube(m, s, {{-1.02f, -0.25f, -1.02f}, {-0.7f, -0.07f, -0.7f}, {-0.36f, 0.07f, -0.36f}, {-0.1f, 0.29f, -0.1f}}, {0.025f, 0.025f, 0.02f, 0.02f}, 5);
        quad(m, s.col(rgb(0x8a2f2f)), {-1.0f, -0.26f, -1.0f}, {1.0f, -0.26f, -1.0f}, {1.0f, -0.3f, -1.0f}, {-1.0f, -0.3f, -1.0f});
    }
    cylinder(m, b.col(rgb(GOLD)), 0.05f, 0.04f, 0.28f, 0.72f, 8);
    // Five discs up the spire, shrinking from radius 0.09 to 0.05. The last ends at 0.64, below
    // the spire's top at 0.72, and is still wider than the spire there.
    for (int i = 0; i < 5; ++i) cylinder(m, b.col(rgb(0xffd36a)), 0.09f - 0.01f * float(i), 0.09f - 0.01f * float(i), 0.34f + 0.07f * float(i), 0.36f + 0.07f * float(i), 8);
    lathe(m, b.col(rgb(0x7fe8ff)), {{0, 0.7f}, {0.07f, 0.74f}, {0.05f, 0.8f}, {0, 0.86f}}, 8);
    return m;
}

}  // namespace bake::mdl
