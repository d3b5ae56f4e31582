// Stage 4: the flower maiden, the giant lotus she sits on and the snapping lotus buds.
#include <cmath>
#include <string>

#include "models_boss_kit.h"
#include "models_builders.h"
#include "models_rig.h"

namespace bake::mdl {

namespace {

constexpr float PI = 3.14159265359f;

// Seated, hips at the origin, facing -z, her left on +x; about 10 units from seat to crown as laid
// out here, built at MAIDEN_SIZE times that.
constexpr JointDef MAIDEN_JOINTS[] = {
    {"root", "", 0, 0, 0},           {"spine", "root", 0, 1.2f, 0},      {"chest", "spine", 0, 3.2f, 0},
    {"head", "chest", 0, 5.3f, 0},   {"hair", "head", 0, 7.0f, 1.0f},
    {"armL", "chest", 1.7f, 4.8f, 0}, {"elbowL", "armL", 2.3f, 2.6f, 0}, {"handL", "elbowL", 2.5f, 0.6f, -0.3f},
    {"armR", "chest", -1.7f, 4.8f, 0}, {"elbowR", "armR", -2.3f, 2.6f, 0}, {"handR", "elbowR", -2.5f, 0.6f, -0.3f},
};

// Drawn at 50 times her model, she must read at once on a lotus 500 times its own (3 units
// across, open): at 20 units she stands a thousand high on it, over twice the heroine.
constexpr float MAIDEN_SIZE = 2;

std::vector<gltf::Joint> maiden_joints() {
    std::vector<JointDef> defs(std::begin(MAIDEN_JOINTS), std::end(MAIDEN_JOINTS));
    for (JointDef& d : defs) d.x *= MAIDEN_SIZE, d.y *= MAIDEN_SIZE, d.z *= MAIDEN_SIZE;
    return make_joints(defs);
}

constexpr int PETALS = 10;

// Petal joints round a ring; a petal tilts outward about the ring's tangent where it stands.
std::vector<JointDef> petal_joints(float radius, float height, std::vector<std::string>& names) {
    std::vector<JointDef> defs = {{"root", "", 0, 0, 0}};
    names.clear();
    for (int i = 0; i < PETALS; ++i) names.push_back("petal" + std::to_string(i));
    for (int i = 0; i < PETALS; ++i) {
        float a = 2 * PI * float(i) / float(PETALS);
        defs.push_back({names[static_cast<size_t>(i)].c_str(), "root", radius * std::sin(a), height, radius * std::cos(a)});
    }
    return defs;
}

void tilt_petals(Pose& p, float degrees, float sway_phase) {
    for (int i = 0; i < PETALS; ++i) {
        float a = 2 * PI * float(i) / float(PETALS);
        float d = degrees + 3.0f * wave(sway_phase, 1, float(i) / float(PETALS));
        p.r("petal" + std::to_string(i), d * std::cos(a), 0, -d * std::sin(a));
    }
}

// A petal: a pointed leaf from its base up to height h, bent outward by `open` degrees at rest.
void petal(Model& m, const Brush& b, float angle, float ring, float base_y, float h, float w, float open, uint32_t inner, uint32_t tip) {
    Brush p = b.at(R(0, glm::degrees(angle), 0) * T(0, base_y, ring) * R(open, 0, 0));
    const vec3 root(0, 0, 0), l(-w, h * 0.45f, 0.1f * h), r(w, h * 0.45f, 0.1f * h), top(0, h, 0.05f * h), mid(0, h * 0.5f, 0.18f * h);
    tri(m, p.col(inner), root, r, mid);
    tri(m, p.col(inner), root, mid, l);
    tri(m, p.col(tip), mid, r, top);
    tri(m, p.col(tip), mid, top, l);
    tri(m, p.col(inner), root, l, r);  // back face
    tri(m, p.col(tip), l, top, r);
}

Model flower(const char* name, float scale, float pod_r, float pod_top, bool teeth, uint32_t petal_c, uint32_t tip_c) {
    std::vector<std::string> names;
    std::vector<JointDef> defs = petal_joints(0.5f * scale, 0.35f * scale, names);
    Model m;
    m.name = name;
    m.joints = make_joints(defs);
    gltf::Material mat = palette_material("lotus");
    mat.double_sided = true;
    m.materials.push_back(mat);
    Brush b;
    lathe(m, b.col(rgb(0x3f8f4a)), {{0.12f * scale, -0.6f * scale}, {0.18f * scale, 0}, {0.5f * scale, 0.35f * scale}}, 10);
    lathe(m, b.col(rgb(0xe8d25a)), {{pod_r * scale, 0.3f * scale}, {pod_r * 1.05f * scale, (pod_top - 0.1f) * scale}, {0, pod_top * scale}}, 12);
    for (int i = 0; i < 7; ++i) {
        float a = 2 * PI * float(i) / 7.0f;
        sphere(m, b.col(rgb(0x8a6a20)).at(T(0.3f * pod_r * scale * std::sin(a), (pod_top - 0.01f) * scale, 0.3f * pod_r * scale * std::cos(a))), 0.06f * scale, 3, 5);
    }
    if (teeth)
        for (int i = 0; i < 10; ++i) {
            float a = 2 * PI * float(i) / 10.0f;
            Brush t = b.col(rgb(0xfff8ec)).at(T(pod_r * scale * std::sin(a), (pod_top - 0.1f) * scale, pod_r * scale * std::cos(a)));
            cylinder(m, t, 0.05f * scale, 0.0f, 0.0f, 0.22f * scale, 4);
        }
    for (int i = 0; i < PETALS; ++i) {
        float a = 2 * PI * float(i) / float(PETALS);
        petal(m, b.bone(i + 1), a, 0.5f * scale, 0.35f * scale, 1.5f * scale, 0.42f * scale, 40.0f, petal_c, tip_c);
    }
    for (int i = 0; i < 5; ++i)
        petal(m, b, 2 * PI * (float(i) + 0.5f) / 5.0f, 0.2f * scale, -0.1f * scale, 0.7f * scale, 0.3f * scale, 70.0f, rgb(0x4aa356), rgb(0x6cc070));
    return m;
}

// The four poses of a flower: 1 closed, 2 opening, 3 open, 4 closing. Petals rest at 40 degrees out.
Model flower_pose(const Model& base, const char* file, int variant, float closed, float open, float turn, float length) {
    const char* names[] = {"", "close", "opening", "open", "closing"};
    auto f = [=](Pose& p, float t, float ph) {
        float d = variant == 1 ? closed : variant == 3 ? open
                : variant == 2 ? key(t, {{0, closed}, {turn, open}})
                               : key(t, {{0, open}, {turn, closed}});
        tilt_petals(p, d, ph);
    };
    return animation_file(file, base.joints, sample_animation(base.joints, names[variant], length, 2, f));
}

void maiden_pose(Pose& p, int set, float f) {
    // set: 0 rest, 1 right-hand thrust, 2 guard, 3 seated (hands on lap), 4 arms raised.
    switch (set) {
    case 1:
        p.r("armR", 95 * f, 25 * f, 0);
        p.r("elbowR", 10 * f, 0, 0);
        p.r("chest", -6 * f, 20 * f, 0);
        break;
    case 2:
        p.r("armL", 85 * f, -45 * f, 0);
        p.r("armR", 85 * f, 45 * f, 0);
        p.r("elbowL", 60 * f, 0, 0);
        p.r("elbowR", 60 * f, 0, 0);
        p.r("chest", 12 * f, 0, 0);
        p.r("head", -15 * f, 0, 0);
        break;
    case 3:
        p.r("armL", 35 * f, 0, -8 * f);
        p.r("armR", 35 * f, 0, 8 * f);
        p.r("elbowL", 45 * f, 0, 0);
        p.r("elbowR", 45 * f, 0, 0);
        break;
    case 4:
        p.r("armL", 0, 0, 150 * f);
        p.r("armR", 0, 0, -150 * f);
        p.r("chest", 10 * f, 0, 0);
        p.r("head", 15 * f, 0, 0);
        break;
    default:
        break;
    }
}

struct MaidenClip {
    const char* file;
    int set;
    int stage;  // 0 entering the pose, 1 holding it, 2 leaving it
    float length;
};

constexpr MaidenClip MAIDEN_CLIPS[] = {
    {"alraune01f_wait", 0, 1, 60},          {"alraune01f_right_hand_01", 1, 0, 30}, {"alraune01f_right_hand_02", 1, 1, 60},
    {"alraune01f_right_hand_03", 1, 2, 30}, {"alraune01f_guard_01", 2, 0, 30},      {"alraune01f_guard_02", 2, 1, 60},
    {"alraune01f_guard_03", 2, 2, 30},      {"alraune01f_sitting_01", 3, 0, 30},    {"alraune01f_sitting_02", 3, 1, 60},
    {"alraune01f_banzai_01", 4, 0, 30},     {"alraune01f_banzai_02", 4, 1, 60},     {"alraune01f_banzai_03", 4, 2, 30},
};

}  // namespace

Model build_alraune(int variant) {
    std::vector<gltf::Joint> jt = maiden_joints();
    if (variant > 0) {
        const MaidenClip& c = MAIDEN_CLIPS[variant - 1];
        auto f = [c](Pose& p, float t, float ph) {
            float amount = c.stage == 1 ? 1.0f : c.stage == 0 ? key(t, {{0, 0}, {c.length * 0.8f, 1}}) : key(t, {{0, 1}, {c.length * 0.8f, 0}});
            maiden_pose(p, c.set, amount);
            p.r("spine", 2.0f * wave(ph), 3.0f * wave(ph, 1, 0.25f), 0);
            p.r("hair", 5.0f * wave(ph, 1, 0.1f), 0, 4.0f * wave(ph, 2));
        };
        return animation_file(c.file, jt, sample_animation(jt, c.file, c.length, 2, f));
    }
    Model m = boss_model("alraune01f");
    m.joints = jt;
    Brush b = Brush{}.at(S(MAIDEN_SIZE, MAIDEN_SIZE, MAIDEN_SIZE));
    const uint32_t SKIN = 0xc9f0c0, LEAF = 0x3f9a4a, PETAL = 0xff8fb8, HAIR = 0x6fd08a;
    int spine = joint_of(jt, "spine"), chest = joint_of(jt, "chest"), head = joint_of(jt, "head"), hair = joint_of(jt, "hair");
    // Petal skirt spread on the lotus, a slender body, leafy hair with a glowing blossom.
    for (int i = 0; i < 8; ++i) {
        float a = 360.0f * float(i) / 8.0f;
        Brush p = b.col(rgb(i % 2 ? PETAL : 0xffb6d0)).at(R(0, a, 0) * R(-70, 0, 0));
        extrude(m, p, {{0, 0}, {1.4f, 1.6f}, {0, 4.8f}, {-1.4f, 1.6f}}, -0.08f, 0.08f);
    }
    lathe(m, b.bone(spine).col(rgb(LEAF)), {{0, -0.2f}, {1.3f, 0.0f}, {0.9f, 1.6f}, {0.8f, 3.0f}}, 10);
    lathe(m, b.bone(chest).col(rgb(SKIN)), {{0.8f, 3.0f}, {1.1f, 4.0f}, {1.0f, 4.8f}, {0.4f, 5.3f}, {0, 5.4f}}, 10);
    for (float s : {-1.0f, 1.0f}) sphere(m, b.bone(chest).col(rgb(LEAF)).at(T(s * 0.5f, 4.0f, -0.8f) * S(0.55f, 0.5f, 0.3f)).soft(), 1.0f, 5, 8);
    cylinder(m, b.bone(head).col(rgb(SKIN)), 0.3f, 0.3f, 5.1f, 5.8f, 8);
    sphere(m, b.bone(head).col(rgb(SKIN)).at(T(0, 7.0f, 0) * S(1.35f, 1.45f, 1.35f)).soft(), 1.0f, 10, 12);
    for (float s : {-1.0f, 1.0f}) {
        sphere(m, b.bone(head).mat(2).col(rgb(0x3a1840)).at(T(s * 0.48f, 6.95f, -1.2f) * S(0.22f, 0.32f, 0.1f)).soft(), 1.0f, 5, 8);
        sphere(m, b.bone(head).mat(3).col(rgb(0xffe36a)).at(T(s * 0.45f, 7.0f, -1.28f) * S(0.08f, 0.1f, 0.04f)), 1.0f, 3, 6);
    }
    sphere(m, b.bone(head).col(rgb(HAIR)).at(T(0, 7.4f, 0.3f) * S(1.5f, 1.4f, 1.45f)).soft(), 1.0f, 8, 12);
    for (int i = 0; i < 6; ++i) {
        float a = 360.0f * float(i) / 6.0f + 30.0f;
        Brush leaf = b.bone(hair).col(rgb(i % 2 ? HAIR : LEAF)).at(T(0, 7.2f, 0.6f) * R(0, a, 0) * R(115, 0, 0));
        extrude(m, leaf, {{0, 0}, {0.5f, 1.5f}, {0, 3.6f}, {-0.5f, 1.5f}}, -0.06f, 0.06f);
    }
    for (int i = 0; i < 5; ++i) {
        Brush bloom = b.bone(head).mat(3).col(rgb(0xff6fae)).at(T(0.9f, 8.3f, -0.3f) * R(0, 72.0f * float(i), 0) * R(-60, 0, 0));
        extrude(m, bloom, {{0, 0}, {0.35f, 0.5f}, {0, 1.0f}, {-0.35f, 0.5f}}, -0.04f, 0.04f);
    }
    sphere(m, b.bone(head).mat(3).col(rgb(0xfff0a0)).at(T(0.9f, 8.35f, -0.3f)), 0.22f, 4, 6);
    for (int side = 0; side < 2; ++side) {
        const char* names[3] = {side ? "armR" : "armL", side ? "elbowR" : "elbowL", side ? "handR" : "handL"};
        vec3 pa(side ? -1.7f : 1.7f, 4.8f, 0), pe(side ? -2.3f : 2.3f, 2.6f, 0), ph(side ? -2.5f : 2.5f, 0.6f, -0.3f);
        tube(m, b.bone(joint_of(jt, names[0])).col(rgb(SKIN)), {pa, pe}, {0.3f, 0.26f}, 6);
        tube(m, b.bone(joint_of(jt, names[1])).col(rgb(SKIN)), {pe, ph}, {0.26f, 0.22f}, 6);
        tube(m, b.bone(joint_of(jt, names[1])).col(rgb(LEAF)), {pe + (ph - pe) * 0.55f, pe + (ph - pe) * 0.8f}, {0.3f, 0.3f}, 6);
        sphere(m, b.bone(joint_of(jt, names[2])).col(rgb(SKIN)).at(T(ph)), 0.32f, 5, 6);
    }
    return m;
}

Model build_lotus(int variant) {
    // Hasu02g: the giant lotus, base at the origin, its seat 1 unit up (the maiden sits there).
    Model m = flower("Hasu02g", 1.6f, 0.45f, 0.6f, false, rgb(0xffc2d8), rgb(0xff7fae));
    if (variant == 0) return m;
    constexpr const char* FILES[] = {"", "Hasu02g_close", "Hasu02g_opening", "Hasu02g_open", "Hasu02g_closing"};
    // Opening and closing turn in 60 frames and then hold, so a long stay in either pose reads still.
    return flower_pose(m, FILES[variant], variant, -38.0f, 38.0f, 60.0f, variant % 2 ? 120.0f : 240.0f);
}

Model build_lotus_bud(int variant) {
    // Hasu03d: a lotus bud about 100 units across and 160 tall with a toothed pod; base at the origin.
    Model m = flower("Hasu03d", 100.0f, 0.32f, 0.95f, true, rgb(0xff8fb8), rgb(0xfff0f6));
    if (variant == 0) return m;
    constexpr const char* FILES[] = {"", "Hasu03d_close", "Hasu03d_opening", "Hasu03d_open", "Hasu03d_closing"};
    return flower_pose(m, FILES[variant], variant, -36.0f, 35.0f, 45.0f, 60.0f);
}

}  // namespace bake::mdl
