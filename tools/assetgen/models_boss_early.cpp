// Bosses of stages 1-3: the giant sphere, the skeleton (head, body, arm bones, hands), the sand worm.
// Boss bodies carry four materials: 0 body, 1 trim, 2 dark, 3 glow (drawn additively by the game).
#include <cmath>

#include "models_boss_kit.h"
#include "models_builders.h"
#include "models_rig.h"

namespace bake::mdl {

namespace {

// Assembles boss meshes from simple primitives and samples their animation clips from small pose
// functions. A builder sets up a Model with its materials, then derives brushes that carry colour,
// material index, bone and transform, and passes them to primitives that append to the model.
// Where a boss has joints, the mesh and its clips are built from the same joint list, and a
// non-zero variant returns a clip before any mesh is made. Material and bone numbers on a brush
// are positions in those lists, so the order in which they are filled matters.
constexpr float PI = 3.14159265359f;
constexpr uint32_t BONE = 0xf2ead8, BONE_SHADE = 0xcdbf9f, SOCKET = 0x241a2c;

// Each row is name, parent and pivot in model space. The mesh code refers to "rings" as bone 1,
// its position here, so a row added in front of it would shift the binding.
constexpr JointDef SPHERE_JOINTS[] = {{"root", "", 0, 0, 0}, {"rings", "root", 0, 0, 0}};
// The jaw pivots near its back end, so the chin at z -2.3 swings while the hinge side hardly
// moves.
constexpr JointDef SKULL_JOINTS[] = {{"root", "", 0, 0, 0}, {"jaw", "root", 0, -0.6f, -0.4f}};
// The pivots of jaw1 and jaw2 are jaw0's turned 120 and 240 degrees about z: 1.1 * sin 120 gives
// 0.95 and 1.1 * cos 120 gives -0.55.
constexpr JointDef WORM_JOINTS[] = {
    {"root", "", 0, 0, 0}, {"jaw0", "root", 0, 1.1f, -1.2f}, {"jaw1", "root", -0.95f, -0.55f, -1.2f}, {"jaw2", "root", 0.95f, -0.55f, -1.2f}};

// A bone: a shaft between two knobs.
void bone(Model& m, const Brush& b, vec3 a, vec3 c, float r) {
    // The shaft thins to 85% towards c, and the knob there is smaller too, so the order of the
    // ends matters. With r = 0.24 the knobs are 0.384 at a and 0.36 at c.
    tube(m, b.col(rgb(BONE)), {a, c}, {r, r * 0.85f}, 6);
    sphere(m, b.col(rgb(BONE_SHADE)).at(T(a)), r * 1.6f, 4, 6);
    sphere(m, b.col(rgb(BONE_SHADE)).at(T(c)), r * 1.5f, 4, 6);
}

}  // namespace

// Callers pick these materials by index through Brush::mat, so the push order is fixed. Joints are
// left for the caller to set. The flower maiden is built on this as well, which is why it sits
// outside the unnamed namespace.
Model boss_model(const char* name) {
    Model m;
    m.name = name;
    m.materials.push_back(palette_material("body"));
    m.materials.push_back(palette_material("trim"));
    m.materials.push_back(palette_material("dark"));
    m.materials.push_back(glow_material("glow", vec3(0.6f, 0.6f, 0.6f)));
    return m;
}

Model build_big_sphere(int variant) {
    std::vector<gltf::Joint> jt = make_joints(SPHERE_JOINTS);
    if (variant == 1)
        return animation_file("Big_sphere_anim_01", jt, sample_animation(jt, "spin", 120, 4, [](Pose& p, float, float ph) {
            // The turn goes from 0 to 360 degrees as ph goes from 0 to 1, so the rings end as they
            // began and the loop does not jump.
            p.r("rings", 8.0f * wave(ph, 2), 360.0f * ph, 0);
        }));
    // Radius 3 about its centre (its roll turns about the centre), face toward +z.
    Model m = boss_model("Big_sphere");
    m.joints = jt;
    Brush b;
    for (int i = 0; i < 8; ++i) {
        std::vector<vec2> band;
        for (int k = 0; k <= 3; ++k) {
            // Each band covers 22.5 degrees of latitude in three steps, from the south pole up:
            // band 0 runs from -90 to -67.5. Its last point is the first point of the next band,
            // so no gap opens between them.
            float a = -PI / 2 + PI * (float(i) + float(k) / 3.0f) / 8.0f;
            band.push_back({3.0f * std::cos(a), 3.0f * std::sin(a)});
        }
        // Bands 3 and 4 meet at the equator and form one pale belt from -22.5 to 22.5 degrees.
        uint32_t c = i == 3 || i == 4 ? rgb(0xf4f1ff) : (i % 2 ? rgb(0x3b49c8) : rgb(0x2c378f));
        lathe(m, b.col(c).soft(), band, 24);
    }
    // The rings start at radius 3.08, just clear of the body's 3, so they stay visible all the way
    // round.
    Brush rings = b.bone(1).mat(3).col(rgb(0x7ff0ff));
    lathe(m, rings, {{3.08f, -0.12f}, {3.18f, 0.0f}, {3.08f, 0.12f}}, 32);
    lathe(m, rings.at(R(0, 0, 90)), {{3.08f, -0.08f}, {3.14f, 0.0f}, {3.08f, 0.08f}}, 32);
    for (float x : {-1.0f, 1.0f}) {
        Brush eye = b.at(T(x, 0.7f, 2.72f));
        sphere(m, eye.mat(1).col(rgb(0xffffff)).at(S(0.62f, 0.8f, 0.35f)).soft(), 1.0f, 8, 10);
        // White, pupil and glint are layered outwards so that none hides the next: their fronts
        // lie at z 3.07, 3.17 and 3.18.
        sphere(m, eye.mat(2).col(rgb(0x14102a)).at(T(0, -0.1f, 0.25f) * S(0.34f, 0.48f, 0.2f)).soft(), 1.0f, 6, 8);
        sphere(m, eye.mat(3).col(rgb(0xffe36a)).at(T(0.1f, 0.05f, 0.4f) * S(0.1f, 0.13f, 0.06f)), 1.0f, 4, 6);
    }
    for (int i = 0; i < 6; ++i) {
        // Read from right to left: move out to the surface, tip from +y to +z, then turn about y.
        // The 30 degree offset puts studs at 30, 90, 150 and so on, leaving the face at 0 free.
        Brush stud = b.mat(1).col(rgb(0xf2c14e)).at(R(0, 60.0f * float(i) + 30.0f, 0) * R(90, 0, 0) * T(0, 3.0f, 0));
        cylinder(m, stud, 0.35f, 0.0f, -0.1f, 0.6f, 6);
    }
    return m;
}

Model build_skull_head(int variant) {
    std::vector<gltf::Joint> jt = make_joints(SKULL_JOINTS);
    // The game steps this head at 1/8 frame per frame: the chatter takes two seconds.
    if (variant == 1)
        return animation_file("gashadokuro_head_03a_animation", jt, sample_animation(jt, "chatter", 16, 1, [](Pose& p, float, float ph) {
            // A negative angle lowers the chin, which points along -z. The jaw drops to -28
            // degrees and shuts twice per clip, and is shut at both ends.
            p.r("jaw", -14.0f * (1.0f - std::cos(ph * 2 * PI * 2)), 0, 0);
            p.r("root", 3.0f * wave(ph), 0, 4.0f * wave(ph, 1, 0.25f));
        }));
    if (variant == 2)
        return animation_file("gashadokuro_head_03a_close", jt, sample_animation(jt, "close", 8, 2, [](Pose& p, float, float) {
            // A constant pose: the jaw is held at its rest angle for the whole clip.
            p.r("jaw", 0, 0, 0);
        }));
    if (variant == 3)
        return animation_file("gashadokuro_head_03a_open", jt, sample_animation(jt, "open", 8, 2, [](Pose& p, float, float ph) {
            p.r("jaw", -32.0f - 3.0f * wave(ph), 0, 0);
        }));
    // A skull of radius about 3 facing -z, centred on its origin (it rolls loose across the field).
    Model m = boss_model("gashadokuro_head_03a");
    m.joints = jt;
    Brush b;
    sphere(m, b.col(rgb(BONE)).at(T(0, 0.5f, 0.25f) * S(2.6f, 2.45f, 2.8f)).soft(), 1.0f, 10, 14);
    sphere(m, b.col(rgb(BONE_SHADE)).at(T(0, -0.6f, -1.3f) * S(1.9f, 1.2f, 1.5f)).soft(), 1.0f, 8, 12);
    for (float x : {-1.0f, 1.0f}) {
        sphere(m, b.mat(2).col(rgb(SOCKET)).at(T(x, 0.45f, -2.05f) * S(0.78f, 0.85f, 0.5f)).soft(), 1.0f, 6, 10);
        sphere(m, b.mat(3).col(rgb(0x5ff8ff)).at(T(x, 0.4f, -2.3f) * S(0.3f, 0.34f, 0.2f)).soft(), 1.0f, 6, 8);
        sphere(m, b.col(rgb(BONE)).at(T(x * 1.55f, -0.45f, -1.55f) * S(0.6f, 0.4f, 0.6f)), 1.0f, 4, 6);
    }
    Brush nose = b.mat(2).col(rgb(SOCKET));
    tri(m, nose, {0, -0.25f, -2.62f}, {-0.28f, -0.75f, -2.5f}, {0.28f, -0.75f, -2.5f});
    for (int i = 0; i < 8; ++i) {
        float x = -0.98f + 0.28f * float(i);
        // The outer teeth are set back to follow the curve of the mouth: the one at x = -0.98 sits
        // about 0.08 behind the middle ones.
        box(m, b.mat(1).col(rgb(0xfffbea)), {x, -1.3f, -2.35f + 0.08f * std::fabs(x)}, {x + 0.22f, -0.95f, -2.2f + 0.08f * std::fabs(x)});
    }
    // Bone 1 is "jaw" in SKULL_JOINTS. Parts bound to it are still placed in model space, not
    // relative to the hinge.
    Brush jaw = b.bone(1);
    box(m, jaw.col(rgb(BONE_SHADE)), {-1.35f, -1.9f, -2.3f}, {1.35f, -1.45f, -0.2f});
    // x is the left edge of each bar, so -1.35 and 1.05 put both flush with the ends of the jaw
    // block.
    for (float x : {-1.35f, 1.05f}) box(m, jaw.col(rgb(BONE_SHADE)), {x, -1.9f, -0.4f}, {x + 0.3f, -0.5f, 0.2f});
    for (int i = 0; i < 8; ++i) {
        float x = -0.98f + 0.28f * float(i);
        // With the jaw at rest these overlap the upper teeth by 0.05 in height, so the closed
        // mouth shows no slit.
        box(m, jaw.mat(1).col(rgb(0xfffbea)), {x, -1.5f, -2.3f}, {x + 0.22f, -1.25f, -2.15f});
    }
    for (int i = 0; i < 5; ++i) {
        Brush crack = b.mat(3).col(rgb(0x5ff8ff)).at(T(0.3f * float(i - 2), 2.7f - 0.1f * float(std::abs(i - 2)), 0.2f * float(i - 2)));
        box(m, crack, {-0.05f, 0, -0.5f}, {0.05f, 0.06f, 0.5f});
    }
    return m;
}

Model build_skeleton_body(int) {
    // Pelvis at the origin on the ground, spine up +y to the neck at 3.33, shoulders at 2.2 and +-1.2.
    Model m;
    m.name = "gashadokuro_body_03a";
    m.materials.push_back(palette_material("bone"));
    // This model has only two materials, so the glow is mat(1) here, not mat(3) as on a
    // boss_model.
    m.materials.push_back(glow_material("soulfire", vec3(0.4f, 0.7f, 0.8f)));
    Brush b;
    lathe(m, b.col(rgb(BONE_SHADE)).at(S(1.3f, 1, 0.8f)), {{0.3f, -0.3f}, {0.9f, 0.0f}, {0.8f, 0.45f}, {0.5f, 0.55f}}, 10);
    for (int i = 0; i < 12; ++i) {
        // Blocks 0.18 tall at a pitch of 0.25 leave gaps of 0.07; the twelfth ends at 3.15 + 0.18
        // = 3.33, the neck.
        float y = 0.4f + 0.25f * float(i);
        box(m, b.col(rgb(i % 2 ? BONE : BONE_SHADE)), {-0.17f, y, 0.1f}, {0.17f, y + 0.18f, 0.42f});
    }
    for (int i = 0; i < 6; ++i) {
        // The third rib is the widest at 1.05, and the cage narrows above and below it.
        float y = 1.2f + 0.24f * float(i), w = 1.05f - 0.04f * float(std::abs(i - 2));
        for (float s : {-1.0f, 1.0f}) {
            std::vector<vec3> rib;
            for (int k = 0; k <= 5; ++k) {
                // The angle stops at 153 degrees, not 180, so a rib leaves the spine at x = 0,
                // swings round to the front and ends short of the breastbone, about 0.48 from the
                // middle for the widest.
                float a = PI * float(k) / 5.0f * 0.85f;
                rib.push_back({s * w * std::sin(a), y - 0.08f * float(k), 0.3f - 0.95f * (1 - std::cos(a)) * 0.55f});
            }
            // One radius for each of the six rib points; change the two counts together.
            tube(m, b.col(rgb(BONE)), rib, {0.07f, 0.08f, 0.08f, 0.08f, 0.07f, 0.06f}, 5);
        }
    }
    box(m, b.col(rgb(BONE)), {-0.12f, 1.1f, -0.72f}, {0.12f, 2.55f, -0.55f});
    for (float s : {-1.0f, 1.0f}) {
        bone(m, b, {s * 0.15f, 2.8f, -0.15f}, {s * 1.2f, 2.25f, 0.0f}, 0.09f);
        sphere(m, b.col(rgb(BONE_SHADE)).at(T(s * 1.2f, 2.2f, 0)), 0.28f, 6, 8);
        bone(m, b, {s * 0.25f, 2.3f, 0.4f}, {s * 0.95f, 1.7f, 0.5f}, 0.07f);  // shoulder blades
    }
    cylinder(m, b.col(rgb(BONE)), 0.16f, 0.14f, 3.0f, 3.4f, 6);
    sphere(m, b.mat(1).col(rgb(0x6ff3ff)).at(T(0, 1.9f, -0.2f) * S(0.5f, 0.65f, 0.4f)).soft(), 1.0f, 6, 8);
    return m;
}

// Variant 0 is the right hand and other values give the left. Every x goes through s, so both
// hands come from one set of numbers.
Model build_skeleton_hand(int variant) {
    // Wrist at the origin, palm down, fingers reaching along -z to about 3.2; the thumb on the
    // hand's inner side (+x for the right hand).
    float s = variant == 0 ? 1.0f : -1.0f;
    Model m;
    m.name = variant == 0 ? "gashadokuro_right_hand_01" : "gashadokuro_left_hand_01";
    m.materials.push_back(palette_material("bone"));
    Brush b;
    box(m, b.col(rgb(BONE_SHADE)), {-0.6f, -0.2f, -0.9f}, {0.6f, 0.25f, 0.1f});
    for (int f = 0; f < 4; ++f) {
        float x = s * (-0.5f + 0.33f * float(f));
        // The growing factors on x fan the fingers out, and the falling y curls the tips down
        // towards the palm side.
        vec3 k0(x, 0.05f, -0.9f), k1(x * 1.1f, 0.1f, -1.9f), k2(x * 1.15f, -0.05f, -2.6f), k3(x * 1.2f, -0.35f, -3.15f);
        // Neighbouring bones share an end point, so their knobs merge into one knuckle: 0.18 and
        // 0.16 at k1.
        bone(m, b, k0, k1, 0.12f);
        bone(m, b, k1, k2, 0.1f);
        tube(m, b.col(rgb(BONE)), {k2, k3}, {0.09f, 0.02f}, 5);
    }
    vec3 t0(s * 0.55f, 0.0f, -0.4f), t1(s * 1.1f, 0.0f, -1.1f), t2(s * 1.3f, -0.2f, -1.7f);
    bone(m, b, t0, t1, 0.13f);
    tube(m, b.col(rgb(BONE)), {t1, t2}, {0.11f, 0.03f}, 5);
    return m;
}

Model build_skeleton_forearm(int variant) {
    // Wrist at the origin, the two bones reaching along -z to the elbow 8.9 away.
    Model m;
    m.name = variant == 0 ? "gashadokuro_right_zenwan_01" : "gashadokuro_left_zenwan_01";
    m.materials.push_back(palette_material("bone"));
    float s = variant == 0 ? 1.0f : -1.0f;
    // The thicker bone lies on the thumb's side, as s has the same sign here as in
    // build_skeleton_hand.
    bone(m, Brush{}, {s * 0.3f, 0, -0.1f}, {s * 0.15f, 0.05f, -8.8f}, 0.24f);
    bone(m, Brush{}, {-s * 0.3f, 0, -0.1f}, {-s * 0.2f, -0.05f, -8.6f}, 0.2f);
    return m;
}

Model build_skeleton_upper_arm(int variant) {
    // Shoulder at the origin, the humerus along -z to the elbow 8.9 away.
    Model m;
    m.name = variant == 0 ? "gashadokuro_right_johwan_01" : "gashadokuro_left_johwan_01";
    m.materials.push_back(palette_material("bone"));
    // All parts are symmetric in x, so left and right differ only in the model's name.
    tube(m, Brush{}.col(rgb(BONE)), {{0, 0, -0.4f}, {0, 0.1f, -4.5f}, {0, 0, -8.5f}}, {0.42f, 0.32f, 0.4f}, 8);
    // The knobs cover both shaft ends: the elbow one spans z -9.44 to -8.36, past the shaft's end
    // at -8.5.
    sphere(m, Brush{}.col(rgb(BONE_SHADE)).soft(), 0.72f, 6, 8);
    sphere(m, Brush{}.col(rgb(BONE_SHADE)).at(T(0, 0, -8.9f) * S(0.8f, 0.6f, 0.6f)).soft(), 0.9f, 6, 8);
    return m;
}

Model build_worm_head(int variant) {
    std::vector<gltf::Joint> jt = make_joints(WORM_JOINTS);
    // Chomping cycles; the game steps 1/8 frame per frame, so these last 64, 48, 32 and 16 frames.
    constexpr const char* NAMES[] = {"", "sandwarm01d_slow", "sandwarm_head02a_middle", "sandwarm_head02a_fast", "sandwarm_head02a_verryfast"};
    // Slot 0 is a filler here and in NAMES, since variant 0 is the mesh. The variant indexes both
    // arrays directly, so it must not exceed 4.
    constexpr float LENGTHS[] = {0, 8, 6, 4, 2};
    if (variant > 0) {
        float len = LENGTHS[variant];
        return animation_file(NAMES[variant], jt, sample_animation(jt, "chomp", len, len / 8.0f, [](Pose& p, float, float ph) {
            // Opens from 0 to 38 degrees at mid-clip and shuts again, so the chomp loops without a
            // jump.
            float open = 38.0f * 0.5f * (1.0f - std::cos(ph * 2 * PI));
            // The top jaw opens about x alone. The others use that axis turned with them: (-0.5,
            // 0.866) is the cosine and sine of 120 degrees, (-0.5, -0.866) of 240.
            p.r("jaw0", open, 0, 0);
            // The side mandibles open about the rim's tangent there (120 and 240 degrees round).
            p.r("jaw1", -open * 0.5f, open * 0.866f, 0);
            p.r("jaw2", -open * 0.5f, -open * 0.866f, 0);
        }));
    }
    // Neck at the origin, the head reaching along -z to a round maw ringed with three mandibles.
    Model m = boss_model("sandwarm_head02a");
    m.joints = jt;
    Brush b;
    const uint32_t SAND = 0xd9a25e, BAND = 0xa8683a;
    for (int i = 0; i < 4; ++i) {
        float z0 = 0.6f - 0.5f * float(i), z1 = z0 - 0.5f, r0 = 1.25f + 0.08f * float(i), r1 = r0 + 0.08f;
        // R(-90, 0, 0) lays the lathe axis along -z, so a profile height of -z0 lands at z0. Each
        // r1 equals the next r0, which joins the four bands into one widening neck.
        lathe(m, b.col(rgb(i % 2 ? BAND : SAND)).at(R(-90, 0, 0)), {{r0, -z0}, {r1, -z1}}, 14);
    }
    // The funnel starts at radius 1.57, where the last band ends, and sinks back to z -0.8 at the
    // centre.
    lathe(m, b.mat(2).col(rgb(0x3a1020)).at(R(-90, 0, 0)), {{1.57f, 1.4f}, {0.6f, 1.0f}, {0.0f, 0.8f}}, 14);
    lathe(m, b.col(rgb(SAND)).at(R(-90, 0, 0)), {{0, -0.6f}, {1.25f, -0.6f}}, 14);
    for (int i = 0; i < 12; ++i) {
        // The half turn about x points the teeth at the middle of the maw; their tips end at
        // radius 0.85.
        Brush tooth = b.mat(1).col(rgb(0xfff3d6)).at(R(0, 0, 30.0f * float(i)) * T(0, 1.35f, -1.35f) * R(180, 0, 0));
        cylinder(m, tooth, 0.13f, 0.0f, 0.0f, 0.5f, 4);
    }
    for (int j = 0; j < 3; ++j) {
        int jj = joint_of(jt, j == 0 ? "jaw0" : (j == 1 ? "jaw1" : "jaw2"));
        // The angle must match the pivots in WORM_JOINTS, or a mandible would swing about another
        // one's hinge.
        Brush jaw = b.bone(jj).col(rgb(BAND)).at(R(0, 0, 120.0f * float(j)) * T(0, 1.25f, -1.2f));
        // The quarter turn about y sends the profile's x along -z, so the blade reaches 1.6
        // forward to z -2.8.
        extrude(m, jaw.at(R(0, 90, 0)), {{0, -0.2f}, {1.3f, 0.05f}, {1.6f, -0.25f}, {0.9f, -0.5f}}, -0.35f, 0.35f);
        cylinder(m, jaw.mat(1).col(rgb(0xfff3d6)).at(T(0, -0.3f, -1.4f) * R(180, 0, 0)), 0.12f, 0.0f, 0.0f, 0.45f, 4);
    }
    for (float x : {-0.55f, 0.55f}) sphere(m, b.mat(3).col(rgb(0xff5030)).at(T(x, 1.3f, -0.5f)), 0.2f, 4, 8);
    for (int i = 0; i < 5; ++i) {
        // The tilt lifts each plate's rear edge, the one towards the neck.
        Brush plate = b.mat(1).col(rgb(0xc0884a)).at(T(0, 1.3f, 0.4f - 0.45f * float(i)) * R(-20, 0, 0));
        box(m, plate, {-0.5f, 0, -0.2f}, {0.5f, 0.18f, 0.2f});
    }
    return m;
}

Model build_worm_body(int) {
    // A ring segment along z (the game turns it along the chain), radius about 1, plated and spiked.
    Model m;
    m.name = "sandwarm_body02a";
    m.materials.push_back(palette_material("segment"));
    Brush b = Brush{}.at(R(90, 0, 0));
    // The profile starts and ends at radius 0, which closes both faces of the segment.
    lathe(m, b.col(rgb(0xd9a25e)), {{0, -0.42f}, {0.92f, -0.42f}, {1.05f, -0.25f}, {1.05f, 0.25f}, {0.92f, 0.42f}, {0, 0.42f}}, 14);
    lathe(m, b.col(rgb(0xa8683a)), {{1.06f, -0.08f}, {1.1f, 0.0f}, {1.06f, 0.08f}}, 14);
    for (int i = -1; i <= 1; ++i) {
        // Starts from a fresh Brush, because b already carries the quarter turn that lays the
        // lathe along z.
        Brush spike = Brush{}.col(rgb(0xfff3d6)).at(R(0, 0, 35.0f * float(i)) * T(0, 1.0f, 0));
        cylinder(m, spike, 0.2f, 0.0f, 0.0f, 0.55f, 5);
    }
    return m;
}

Model build_worm_tail(int) {
    // The wide end at the origin, tapering along +z to a stinger 3.6 away.
    Model m;
    m.name = "sandwarm_tail02a";
    m.materials.push_back(palette_material("tail"));
    Brush b = Brush{}.at(R(90, 0, 0));
    for (int i = 0; i < 5; ++i) {
        float z0 = 0.6f * float(i), z1 = z0 + 0.6f;
        // Each ring ends at the radius where the next begins; the last ends at 1 - 0.17 * 5 =
        // 0.15, the base of the stinger.
        lathe(m, b.col(rgb(i % 2 ? 0xa8683a : 0xd9a25e)), {{1.0f - 0.17f * float(i), z0}, {1.0f - 0.17f * float(i + 1), z1}}, 12);
    }
    // A flat disc that closes the wide end.
    lathe(m, b.col(rgb(0xd9a25e)), {{0, 0}, {1.0f, 0}}, 12);
    lathe(m, b.col(rgb(0x5a2a18)), {{0.15f, 3.0f}, {0.0f, 3.6f}}, 6);
    return m;
}

}  // namespace bake::mdl
