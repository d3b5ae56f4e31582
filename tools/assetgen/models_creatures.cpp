// Animated enemies: spider (walk file), bee and fly (wing files), fish (its own swim).
#include <cmath>
#include <string>

#include "models_builders.h"
#include "models_enemy_kit.h"
#include "models_rig.h"

namespace bake::mdl {

namespace {

// Spider, facing +z, its left on -x. Legs 1 (front) to 4 (back).
constexpr JointDef SPIDER_JOINTS[] = {
    {"root", "", 0, 0, 0},           {"body", "root", 0, 0.05f, 0.25f}, {"abdomen", "root", 0, 0.15f, -0.2f},
    {"legL1", "body", -0.26f, 0, 0.42f}, {"kneeL1", "legL1", -0.72f, 0.42f, 0.62f},
    {"legL2", "body", -0.3f, 0, 0.28f},  {"kneeL2", "legL2", -0.8f, 0.45f, 0.35f},
    {"legL3", "body", -0.3f, 0, 0.14f},  {"kneeL3", "legL3", -0.8f, 0.45f, 0.02f},
    {"legL4", "body", -0.26f, 0, 0.0f},  {"kneeL4", "legL4", -0.72f, 0.42f, -0.3f},
    {"legR1", "body", 0.26f, 0, 0.42f},  {"kneeR1", "legR1", 0.72f, 0.42f, 0.62f},
    {"legR2", "body", 0.3f, 0, 0.28f},   {"kneeR2", "legR2", 0.8f, 0.45f, 0.35f},
    {"legR3", "body", 0.3f, 0, 0.14f},   {"kneeR3", "legR3", 0.8f, 0.45f, 0.02f},
    {"legR4", "body", 0.26f, 0, 0.0f},   {"kneeR4", "legR4", 0.72f, 0.42f, -0.3f},
};

// Joints store their rest position relative to the parent, so summing up the chain until the
// parent is negative gives the place in model space. This holds for the rest pose alone, as turns
// are not applied. A negative k gives the origin.
vec3 joint_pos(const std::vector<gltf::Joint>& j, int k) {
    vec3 p(0);
    for (; k >= 0; k = j[static_cast<size_t>(k)].parent) p += j[static_cast<size_t>(k)].rest;
    return p;
}

void spider_shape(Model& m, Detail d, const std::vector<gltf::Joint>& jt) {
    int body = joint_of(jt, "body"), abdomen = joint_of(jt, "abdomen");
    Brush b;
    sphere(m, b.mat(ENEMY_BODY).bone(abdomen).at(T(0, 0.15f, -0.42f) * S(1.0f, 0.85f, 1.2f)).soft(), 0.52f, d(10), d(14));
    sphere(m, b.mat(ENEMY_BODY).bone(body).at(T(0, 0.05f, 0.3f)).soft(), 0.33f, d(8), d(12));
    for (int i = 0; i < 3; ++i)
        box(m, b.mat(ENEMY_ACCENT).col(rgb(0xffc94a)).bone(abdomen).at(T(0, 0.58f, -0.2f - 0.22f * float(i))), {-0.16f, 0, -0.05f}, {0.16f, 0.04f, 0.05f});
    for (int i = 0; i < 4; ++i) {
        float x = (i % 2 ? 0.08f : 0.17f) * (i < 2 ? -1.0f : 1.0f), y = i % 2 ? 0.22f : 0.14f;
        sphere(m, b.mat(ENEMY_GLOW).col(rgb(0xff3355)).bone(body).at(T(x, y, 0.58f)), 0.06f, d(4), d(6));
    }
    for (float x : {-0.09f, 0.09f})
        cylinder(m, b.mat(ENEMY_DARK).col(rgb(0x1c1620)).bone(body).at(T(x, -0.05f, 0.6f) * R(180, 0, 0)), 0.05f, 0.0f, 0.0f, 0.22f, d(5));
    for (const char* side : {"L", "R"})
        for (int i = 1; i <= 4; ++i) {
            std::string leg = std::string("leg") + side + std::to_string(i), knee = std::string("knee") + side + std::to_string(i);
            int jl = joint_of(jt, leg), jk = joint_of(jt, knee);
            vec3 hip = joint_pos(jt, jl), kn = joint_pos(jt, jk);
            vec3 foot = vec3(kn.x * 1.5f, -0.95f, kn.z * 1.35f);
            tube(m, b.mat(ENEMY_DARK).col(rgb(0x2a2233)), {hip, kn}, {0.07f, 0.06f}, d(5), {jl, jl});
            tube(m, b.mat(ENEMY_DARK).col(rgb(0x2a2233)), {kn, foot}, {0.06f, 0.025f}, d(5), {jk, jk});
            sphere(m, b.mat(ENEMY_TRIM).col(rgb(0xf2c14e)).bone(jk).at(T(kn)), 0.08f, d(4), d(6));
        }
}

// Wings: a rounded blade in the xz plane from the root outward along x (side -1 or +1).
void wing(Model& m, Detail d, const Brush& b, float side, float length, float width) {
    std::vector<vec2> blade;
    const int steps = d(8);
    for (int i = 0; i <= steps; ++i) {
        float a = 3.14159265f * float(i) / float(steps);
        blade.push_back({length * 0.5f * (1 - std::cos(a)), width * std::sin(a)});
    }
    blade.push_back({length * 0.5f, -0.02f});
    Brush w = b.at(S(side, 1, 1) * R(90, 0, 0));  // polygon plane xy -> xz
    extrude(m, w, blade, -0.01f, 0.01f);
}

constexpr JointDef BEE_JOINTS[] = {
    {"root", "", 0, 0, 0},          {"head", "root", 0, 0.1f, -0.4f}, {"abdomen", "root", 0, 0, 0.2f},
    {"wingL", "root", 0.2f, 0.32f, 0}, {"wingR", "root", -0.2f, 0.32f, 0},
};

constexpr JointDef FLY_JOINTS[] = {
    {"root", "", 0, 0, 0}, {"wingL", "root", -0.18f, 0.28f, -0.05f}, {"wingR", "root", 0.18f, 0.28f, -0.05f},
};

constexpr JointDef FISH_JOINTS[] = {
    {"root", "", 0, 0, 0},          {"head", "root", 0, 0, 0.3f},      {"tail1", "root", 0, 0, -0.2f},
    {"tail2", "tail1", 0, 0, -0.6f}, {"fin", "tail2", 0, 0, -0.9f},
};

// A body of revolution along z: profile (radius, z) from the back to the front.
void body_along_z(Model& m, const Brush& b, std::vector<vec2> prof, int segments, float flatten = 1.0f) {
    // The turn maps the lathe's y to +z, so radii are paired with real z values, listed in rising
    // order as the callers do. Flattening comes after the turn and narrows x only.
    lathe(m, b.at(S(flatten, 1, 1) * R(90, 0, 0)), prof, segments);
}

}  // namespace

Model build_spider(int variant) {
    std::vector<gltf::Joint> jt = make_joints(SPIDER_JOINTS);
    if (variant == 0) {
        Model m = enemy_model("spider03b", true);
        m.joints = jt;
        return with_far_cut(m, [&jt](Model& into, Detail d) { spider_shape(into, d, jt); });
    }
    // Alternating tetrapod gait, 24 frames: each leg swings and lifts half a cycle apart from its neighbour.
    return animation_file("spider03b_walk", jt, sample_animation(jt, "walk", 24, 1, [](Pose& p, float, float ph) {
        for (int i = 1; i <= 4; ++i)
            for (int s = 0; s < 2; ++s) {
                float off = ((i + s) % 2) * 0.5f;
                float swing = wave(ph, 1, off) * 22.0f, lift = std::fmax(0.0f, wave(ph, 1, off + 0.25f)) * 25.0f;
                std::string side = s ? "R" : "L";
                p.r("leg" + side + std::to_string(i), 0, s ? -swing : swing, s ? lift : -lift);
                p.r("knee" + side + std::to_string(i), 0, 0, (s ? -1.0f : 1.0f) * lift * 0.6f);
            }
        p.t("root", {0, 0.04f * wave(ph, 2), 0});
        p.r("abdomen", 4.0f * wave(ph, 2), 3.0f * wave(ph), 0);
    }));
}

Model build_bee(int variant) {
    std::vector<gltf::Joint> jt = make_joints(BEE_JOINTS);
    if (variant == 1) {
        // Wings beat twice per 4 frames (the game steps 0.99 frames per frame); the abdomen pulses.
        return animation_file("bee01_motion", jt, sample_animation(jt, "fly", 4, 0.5f, [](Pose& p, float, float ph) {
            float beat = wave(ph, 2) * 45.0f;
            p.r("wingL", 0, 0, beat);
            p.r("wingR", 0, 0, -beat);
            p.r("abdomen", 6.0f * wave(ph), 0, 0);
        }));
    }
    // The bee faces -z: its steering keeps its back to the way it points.
    Model base = enemy_model("bee01", false);
    base.joints = jt;
    base.materials[ENEMY_ACCENT].blend = true;
    base.materials[ENEMY_ACCENT].double_sided = true;
    base.materials[ENEMY_ACCENT].base = vec4(1, 1, 1, 0.6f);
    int head = joint_of(jt, "head"), abd = joint_of(jt, "abdomen");
    return with_far_cut(base, [&](Model& m, Detail d) {
        Brush b;
        sphere(m, b.mat(ENEMY_BODY).col(rgb(0xe0a23a)).soft(), 0.36f, d(8), d(10));
        for (int i = 0; i < 4; ++i) {
            float z0 = 0.15f + 0.22f * float(i), z1 = z0 + 0.22f;
            float r0 = 0.42f * std::sin(3.14159f * (0.15f + 0.8f * float(i) / 4.0f)), r1 = 0.42f * std::sin(3.14159f * (0.15f + 0.8f * float(i + 1) / 4.0f));
            Brush band = b.bone(abd).mat(i % 2 ? ENEMY_TRIM : ENEMY_BODY).col(i % 2 ? rgb(0x2a2020) : rgb(0xffcf3a));
            body_along_z(m, band.at(T(0, -0.05f, 0)), {{r0, z0}, {r1, z1}}, d(10));
        }
        body_along_z(m, b.bone(abd).mat(ENEMY_DARK).col(rgb(0x2a2020)).at(T(0, -0.05f, 0)), {{0.12f, 1.03f}, {0.0f, 1.25f}}, d(6));
        sphere(m, b.bone(abd).mat(ENEMY_GLOW).col(rgb(0xff6a5a)).at(T(0, -0.05f, 1.25f)), 0.04f, d(4), d(6));
        sphere(m, b.bone(head).mat(ENEMY_BODY).col(rgb(0xffcf3a)).at(T(0, 0.12f, -0.55f)).soft(), 0.28f, d(8), d(10));
        for (float x : {-0.18f, 0.18f}) {
            sphere(m, b.bone(head).mat(ENEMY_DARK).col(rgb(0x3a2440)).at(T(x, 0.16f, -0.68f) * S(0.7f, 1.0f, 0.7f)).soft(), 0.14f, d(6), d(8));
            tube(m, b.bone(head).mat(ENEMY_TRIM).col(rgb(0x2a2020)), {{x * 0.5f, 0.36f, -0.62f}, {x * 1.2f, 0.62f, -0.8f}, {x * 1.6f, 0.7f, -0.95f}}, {0.02f, 0.02f, 0.04f}, d(4));
        }
        for (int i = 0; i < 3; ++i)
            for (float s : {-1.0f, 1.0f})
                tube(m, b.mat(ENEMY_TRIM).col(rgb(0x2a2020)), {{s * 0.15f, -0.25f, -0.1f + 0.15f * float(i)}, {s * 0.35f, -0.5f, -0.05f + 0.18f * float(i)}, {s * 0.4f, -0.8f, 0.05f * float(i)}}, {0.03f, 0.025f, 0.02f}, d(4));
        Brush wings = b.mat(ENEMY_ACCENT).col(rgb(0xd8f4ff));
        wing(m, d, wings.bone(joint_of(jt, "wingL")).at(T(0.2f, 0.32f, 0) * R(0, -25, 10)), 1.0f, 0.9f, 0.3f);
        wing(m, d, wings.bone(joint_of(jt, "wingR")).at(T(-0.2f, 0.32f, 0) * R(0, 25, -10)), -1.0f, 0.9f, 0.3f);
    });
}

Model build_fly(int variant) {
    std::vector<gltf::Joint> jt = make_joints(FLY_JOINTS);
    if (variant == 1) {
        // The game steps this at a quarter frame per frame: one beat every eight game frames.
        return animation_file("fly_motion", jt, sample_animation(jt, "buzz", 2, 0.25f, [](Pose& p, float, float ph) {
            float beat = std::cos(ph * 6.28318f) * 40.0f;
            p.r("wingL", 0, 0, -beat);
            p.r("wingR", 0, 0, beat);
        }));
    }
    Model base = enemy_model("fly", false);
    base.joints = jt;
    base.materials[ENEMY_ACCENT].blend = true;
    base.materials[ENEMY_ACCENT].double_sided = true;
    base.materials[ENEMY_ACCENT].base = vec4(1, 1, 1, 0.55f);
    return with_far_cut(base, [&jt](Model& m, Detail d) {
        Brush b;
        sphere(m, b.mat(ENEMY_BODY).col(rgb(0x2f6f78)).at(T(0, 0.05f, 0.05f) * S(1, 0.9f, 1.1f)).soft(), 0.34f, d(8), d(10));
        body_along_z(m, b.mat(ENEMY_BODY).col(rgb(0x3d8a8f)), {{0.05f, -0.95f}, {0.3f, -0.6f}, {0.32f, -0.3f}, {0.2f, -0.1f}}, d(10));
        for (int i = 0; i < 3; ++i) box(m, b.mat(ENEMY_TRIM).col(rgb(0x1d2a30)).at(T(0, 0, -0.35f - 0.17f * float(i))), {-0.3f, 0.18f, -0.03f}, {0.3f, 0.26f, 0.03f});
        sphere(m, b.mat(ENEMY_DARK).col(rgb(0x1d2a30)).at(T(0, 0.02f, 0.42f)).soft(), 0.2f, d(6), d(8));
        for (float x : {-0.2f, 0.2f}) sphere(m, b.mat(ENEMY_GLOW).col(rgb(0xe8304a)).at(T(x, 0.1f, 0.5f)).soft(), 0.19f, d(8), d(10));
        for (int i = 0; i < 3; ++i)
            for (float s : {-1.0f, 1.0f})
                tube(m, b.mat(ENEMY_DARK).col(rgb(0x1d2a30)), {{s * 0.12f, -0.2f, 0.2f - 0.15f * float(i)}, {s * 0.4f, -0.35f, 0.25f - 0.2f * float(i)}, {s * 0.45f, -0.75f, 0.2f - 0.25f * float(i)}}, {0.03f, 0.025f, 0.02f}, d(4));
        Brush wings = b.mat(ENEMY_ACCENT).col(rgb(0xe0ecff));
        wing(m, d, wings.bone(joint_of(jt, "wingL")).at(T(-0.18f, 0.28f, -0.05f) * R(0, -35, -15)), -1.0f, 0.95f, 0.28f);
        wing(m, d, wings.bone(joint_of(jt, "wingR")).at(T(0.18f, 0.28f, -0.05f) * R(0, 35, 15)), 1.0f, 0.95f, 0.28f);
    });
}

Model build_fish(int) {
    std::vector<gltf::Joint> jt = make_joints(FISH_JOINTS);
    Model base = enemy_model("fish01b", false);
    base.joints = jt;
    int head = joint_of(jt, "head"), t1 = joint_of(jt, "tail1"), t2 = joint_of(jt, "tail2"), fin = joint_of(jt, "fin");
    Model fish = with_far_cut(base, [=](Model& m, Detail d) {
        Brush b;
        // Body along z in four skinned pieces, flattened sideways; nose at +z.
        body_along_z(m, b.bone(fin).col(rgb(0xff8a4a)), {{0.06f, -0.95f}, {0.12f, -0.7f}}, d(10), 0.6f);
        body_along_z(m, b.bone(t2).col(rgb(0xff7a3d)), {{0.12f, -0.7f}, {0.26f, -0.2f}}, d(10), 0.6f);
        body_along_z(m, b.bone(t1).col(rgb(0xff6a35)), {{0.26f, -0.2f}, {0.4f, 0.25f}}, d(10), 0.6f);
        body_along_z(m, b.bone(head).col(rgb(0xff915a)), {{0.4f, 0.25f}, {0.36f, 0.6f}, {0.2f, 0.85f}, {0.0f, 0.95f}}, d(10), 0.6f);
        for (int i = 0; i < 3; ++i)
            sphere(m, b.bone(i == 0 ? head : t1).mat(ENEMY_ACCENT).col(rgb(0xfff4e8)).at(T(0, 0.28f, 0.3f - 0.3f * float(i)) * S(0.7f, 0.25f, 1.0f)), 0.18f, d(4), d(8));
        for (float x : {-0.2f, 0.2f}) {
            sphere(m, b.bone(head).mat(ENEMY_TRIM).col(rgb(0xffffff)).at(T(x, 0.1f, 0.6f)), 0.09f, d(6), d(8));
            sphere(m, b.bone(head).mat(ENEMY_DARK).col(rgb(0x101018)).at(T(x * 1.22f, 0.1f, 0.63f)), 0.05f, d(4), d(6));
        }
        // Fins: a forked tail, a dorsal sail and two side fins, all gold.
        Brush gold = b.mat(ENEMY_GLOW).col(rgb(0xffd34a));
        extrude(m, gold.bone(fin).at(T(0, 0, -0.9f) * R(0, 90, 0)), {{0, 0}, {0.5f, 0.45f}, {0.35f, 0.05f}, {0.5f, -0.45f}}, -0.02f, 0.02f);
        extrude(m, gold.bone(t1).at(R(0, 90, 0)), {{-0.35f, 0.3f}, {0.25f, 0.35f}, {-0.1f, 0.7f}}, -0.02f, 0.02f);
        for (float s : {-1.0f, 1.0f})
            extrude(m, gold.bone(head).at(T(s * 0.22f, -0.12f, 0.35f) * R(0, 90, 0) * R(s * 30.0f, 0, 0)), {{0, 0}, {-0.3f, -0.12f}, {-0.25f, 0.1f}}, -0.015f, 0.015f);
    });
    // Its own swim, 40 frames: a wave that grows toward the tail.
    fish.animations.push_back(sample_animation(jt, "swim", 40, 2, [](Pose& p, float, float ph) {
        p.r("head", 0, 6.0f * wave(ph), 0);
        p.r("tail1", 0, -10.0f * wave(ph, 1, 0.15f), 0);
        p.r("tail2", 0, -16.0f * wave(ph, 1, 0.3f), 0);
        p.r("fin", 0, -22.0f * wave(ph, 1, 0.45f), 0);
        p.r("root", 5.0f * wave(ph, 1, 0.25f), 0, 0);
    }));
    return fish;
}

}  // namespace bake::mdl
