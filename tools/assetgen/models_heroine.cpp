// The heroine: a small mouse-eared girl in a navy dress and red capelet, holding a crystal rod in her
// right hand. About 13 units tall, origin at the centre of her body, feet at -6.7, facing -z.
#include "models_heroine.h"

#include <cmath>

#include "models_builders.h"
#include "models_rig.h"

namespace bake::mdl {

namespace {

// Builds either the skinned heroine mesh or one of her animation clips, both from the same
// skeleton table. For the mesh, build_heroine makes the joints, then passes one model through a
// chain of part functions that append triangles bound to joints by name. Limbs, rod and tail take
// their positions from the joints through jpos, while the head, torso and cape use fixed
// coordinates that must agree with the table by hand. The rows give positions in model space, not
// offsets from the parent, and each parent stands above its children.
constexpr JointDef JOINTS[] = {
    {"root", "", 0, 0, 0},
    {"hips", "root", 0, -1.5f, 0},
    {"spine", "hips", 0, -0.7f, 0},
    {"chest", "spine", 0, 0.3f, 0},
    {"neck", "chest", 0, 1.15f, 0},
    {"head", "neck", 0, 1.5f, 0},
    {"earL", "head", 0.95f, 4.55f, 0.1f},
    {"earR", "head", -0.95f, 4.55f, 0.1f},
    {"cape", "chest", 0, 1.0f, 0.55f},
    {"tail1", "hips", 0, -2.0f, 0.75f},
    {"tail2", "tail1", 0, -2.4f, 1.5f},
    {"tail3", "tail2", 0, -2.0f, 2.2f},
    {"tail4", "tail3", 0, -1.1f, 2.55f},
    {"armL", "chest", 1.0f, 0.85f, 0},
    {"elbowL", "armL", 1.35f, -0.55f, 0},
    {"handL", "elbowL", 1.6f, -1.75f, 0},
    {"armR", "chest", -1.0f, 0.85f, 0},
    {"elbowR", "armR", -1.35f, -0.55f, 0},
    {"handR", "elbowR", -1.6f, -1.75f, 0},
    {"rod", "handR", -1.6f, -1.75f, -0.05f},
    {"legL", "hips", 0.5f, -1.9f, 0},
    {"kneeL", "legL", 0.55f, -4.2f, 0},
    {"footL", "kneeL", 0.55f, -6.2f, 0},
    {"legR", "hips", -0.5f, -1.9f, 0},
    {"kneeR", "legR", -0.55f, -4.2f, 0},
    {"footR", "kneeR", -0.55f, -6.2f, 0},
};

constexpr uint32_t SKIN = 0xffe3d2, HAIR = 0xbba6e8, HAIR_DARK = 0x9c86d0, EAR = 0xaaa0b8, EAR_IN = 0xffb6cc,
                   DRESS = 0x3347a8, WHITE = 0xfbf8ff, CAPE = 0xe03a50, CAPE_IN = 0x8e1f35, GOLD = 0xf2c14e,
                   BOOT = 0x6e3f2b, EYE = 0x3a1424, IRIS = 0xd8345a, TAIL = 0xe9bccb, WOOD = 0xa8703c;

// The head's centre lies 1.85 above the head joint at y 1.5, so nodding swings the whole head
// about the neck. The hair and face are placed against this ellipsoid.
constexpr vec3 HEAD_C(0, 3.35f, 0);
constexpr vec3 HEAD_R(1.85f, 1.72f, 1.75f);

// The front surface of the face (its -z side) at x, y.
float face_z(float x, float y) {
    // Solves the head's ellipsoid equation for z and takes the negative root: at (0, 3.35) it
    // gives -1.75, at (0.64, 3.05) about -1.61. The clamp turns points outside the outline into 0
    // instead of the root of a negative number. HEAD_C.z is left out because it is 0.
    float u = x / HEAD_R.x, v = (y - HEAD_C.y) / HEAD_R.y;
    return -HEAD_R.z * std::sqrt(std::fmax(0.0f, 1.0f - u * u - v * v));
}

// Adds the rest offsets from the joint up to the root, whose parent index is negative. A plain sum
// gives the model-space position only because the joints rest unrotated.
vec3 jpos(const std::vector<gltf::Joint>& jt, const char* name) {
    vec3 p(0);
    for (int k = joint_of(jt, name); k >= 0; k = jt[static_cast<size_t>(k)].parent) p += jt[static_cast<size_t>(k)].rest;
    return p;
}

void head(Model& m, const Brush& b) {
    sphere(m, b.col(rgb(SKIN)).at(T(HEAD_C) * S(HEAD_R.x, HEAD_R.y, HEAD_R.z)).soft(), 1.0f, 12, 18);
    // Hair: a cap over the crown, a bob behind, bangs over the brow and two side locks.
    std::vector<vec2> cap;
    for (int i = 0; i <= 6; ++i) {
        // The angle climbs from 12 to 90 degrees, so the cap's lower edge is near y 3.74, above
        // the eyes, whose tops are at 3.52.
        float a = glm::radians(12.0f + 78.0f * float(i) / 6.0f);
        cap.push_back({1.97f * std::cos(a), 1.86f * std::sin(a)});
    }
    // The cosine of 90 degrees is not exactly zero in floating point, so the last radius is set to
    // 0 to close the crown in a point.
    cap.back().x = 0;
    lathe(m, b.col(rgb(HAIR)).at(T(HEAD_C)).soft(), cap, 18);
    // Set back by 0.45 and only 1.6 deep, the bob ends at z -1.15 in front and leaves the face,
    // which reaches -1.75, uncovered.
    sphere(m, b.col(rgb(HAIR)).at(T(0, 3.05f, 0.45f) * S(1.97f, 1.95f, 1.6f)).soft(), 1.0f, 10, 16);
    for (int i = -2; i <= 2; ++i) {
        float x = 0.48f * float(i), top = 4.35f, tip = i == 0 ? 3.45f : 3.6f + 0.06f * float(std::abs(i));
        // Both ends follow the face and sit slightly in front of it. At x = 0 the top lies at
        // about z -1.54, inside the cap there (-1.66), so the root is hidden and the tip hangs
        // free below.
        float zt = face_z(x, top) - 0.12f, zb = face_z(x, tip) - 0.1f;
        // For i = -1 the remainder is -1, which still counts as true, so the bangs on both sides
        // of the centre are dark.
        Brush bang = b.col(rgb(i % 2 ? HAIR_DARK : HAIR));
        tri(m, bang, {x - 0.32f, top, zt}, {x + 0.32f, top, zt}, {x, tip, zb});
        // Slopes back from the top edge of the bang to fill the space behind it when seen from
        // above.
        tri(m, bang, {x + 0.32f, top, zt}, {x - 0.32f, top, zt}, {x, top + 0.05f, zt + 0.35f});
    }
    for (float s : {-1.0f, 1.0f})
        tube(m, b.col(rgb(HAIR)), {{s * 1.72f, 4.0f, -0.55f}, {s * 1.86f, 2.7f, -0.72f}, {s * 1.62f, 1.55f, -0.62f}}, {0.34f, 0.3f, 0.12f}, 8);
    // Eyes: a tall dark oval, a ruby iris below, a white glint; blush and a small mouth.
    for (float s : {-1.0f, 1.0f}) {
        // Front is -z, so the layers step towards smaller z: the dark oval ends at z - 0.05, the
        // iris at z - 0.09 and the glint at z - 0.12. Changing one offset can bury a layer in the
        // next.
        float x = s * 0.64f, z = face_z(x, 3.05f);
        sphere(m, b.col(rgb(EYE)).at(T(x, 3.05f, z + 0.05f) * S(0.3f, 0.47f, 0.1f)).soft(), 1.0f, 6, 10);
        sphere(m, b.col(rgb(IRIS)).at(T(x, 2.9f, z - 0.03f) * S(0.22f, 0.27f, 0.06f)).soft(), 1.0f, 6, 10);
        sphere(m, b.col(rgb(0xffffff)).at(T(x - s * 0.09f, 3.22f, z - 0.08f) * S(0.09f, 0.11f, 0.04f)), 1.0f, 4, 6);
        float bx = s * 1.12f;
        sphere(m, b.col(rgb(0xffaab8)).at(T(bx, 2.62f, face_z(bx, 2.62f) + 0.05f) * S(0.26f, 0.12f, 0.06f)), 1.0f, 4, 8);
    }
    sphere(m, b.col(rgb(0xe0506a)).at(T(0, 2.32f, face_z(0, 2.32f) + 0.02f) * S(0.14f, 0.07f, 0.05f)), 1.0f, 4, 6);
}

void ears(Model& m, const Brush& b, const std::vector<gltf::Joint>& jt) {
    for (float s : {-1.0f, 1.0f}) {
        Brush e = b.bone(joint_of(jt, s > 0 ? "earL" : "earR")).at(T(s * 1.5f, 4.95f, 0.15f) * R(0, 0, -s * 22.0f));
        sphere(m, e.col(rgb(EAR)).at(S(1.1f, 1.1f, 0.28f)).soft(), 1.0f, 8, 12);
        // Reaches z -0.30 against -0.28 for the outer ear, so the pink shows only from the front.
        sphere(m, e.col(rgb(EAR_IN)).at(T(0, 0, -0.14f) * S(0.78f, 0.78f, 0.16f)).soft(), 1.0f, 8, 12);
    }
}

void body(Model& m, const Brush& b, const std::vector<gltf::Joint>& jt) {
    Brush hips = b.bone(joint_of(jt, "hips")), spine = b.bone(joint_of(jt, "spine")), chest = b.bone(joint_of(jt, "chest"));
    cylinder(m, b.bone(joint_of(jt, "neck")).col(rgb(SKIN)), 0.3f, 0.3f, 1.0f, 1.75f, 8);
    // The torso is cut into three pieces, each moving rigidly with its own joint. Neighbours share
    // a ring, (0.8, -1.0) between hips and spine and (0.72, 0.0) between spine and chest, and the
    // same 0.8 flattening in z. Change both sides of a seam together or a gap opens.
    lathe(m, hips.col(rgb(DRESS)).at(S(1, 1, 0.8f)), {{0, -1.75f}, {0.85f, -1.75f}, {0.8f, -1.0f}}, 12);
    lathe(m, spine.col(rgb(DRESS)).at(S(1, 1, 0.8f)), {{0.8f, -1.0f}, {0.7f, -0.35f}, {0.72f, 0.0f}}, 12);
    lathe(m, chest.col(rgb(DRESS)).at(S(1, 1, 0.8f)), {{0.72f, 0.0f}, {0.86f, 0.55f}, {0.8f, 0.95f}, {0.42f, 1.2f}, {0, 1.25f}}, 12);
    // Sailor collar, ribbon and buttons.
    lathe(m, chest.col(rgb(WHITE)), {{0.95f, 0.92f}, {0.5f, 1.18f}}, 14);
    for (float s : {-1.0f, 1.0f})
        sphere(m, chest.col(rgb(CAPE)).at(T(s * 0.24f, 0.98f, -0.78f) * R(0, 0, s * 20.0f) * S(0.26f, 0.15f, 0.08f)), 1.0f, 4, 6);
    sphere(m, chest.col(rgb(CAPE)).at(T(0, 0.98f, -0.8f)), 0.1f, 4, 6);
    for (int i = 0; i < 3; ++i) sphere(m, chest.col(rgb(GOLD)).at(T(0, 0.6f - 0.35f * float(i), -0.62f + 0.02f * float(i))), 0.07f, 3, 6);
    // Skirt with a white petticoat seen from below and a golden hem.
    std::vector<vec2> skirt = {{1.72f, -3.3f}, {1.2f, -2.1f}, {0.8f, -0.9f}};
    lathe(m, hips.col(rgb(DRESS)), skirt, 16);
    // Remembers where the petticoat's triangles begin, so that flip turns only those inward and
    // leaves the outer skirt alone. It must be read after the outer skirt is added and before the
    // inner one.
    size_t inner = m.tris.size();
    lathe(m, hips.col(rgb(WHITE)), {{1.68f, -3.3f}, {1.18f, -2.1f}, {0.78f, -0.95f}}, 16);
    flip(m, inner);
    lathe(m, hips.col(rgb(GOLD)), {{1.77f, -3.42f}, {1.72f, -3.3f}}, 16);
    lathe(m, hips.col(rgb(WHITE)), {{1.6f, -3.5f}, {1.77f, -3.42f}}, 16);
}

void cape(Model& m, const Brush& b, const std::vector<gltf::Joint>& jt) {
    Brush c = b.bone(joint_of(jt, "cape"));
    const int n = 8;
    for (int i = 0; i < n; ++i) {
        // Angle 0 is straight behind her (+z), so the cape covers 170 degrees round the back and
        // stays open in front. Strip 0 runs from -85 to -63.75 degrees, and each strip starts at
        // the angle where the last one ended.
        float a0 = glm::radians(-85.0f + 170.0f * float(i) / float(n)), a1 = glm::radians(-85.0f + 170.0f * float(i + 1) / float(n));
        auto top = [](float a) { return vec3(0.95f * std::sin(a), 1.05f, 0.75f * std::cos(a) + 0.05f); };
        auto bot = [](float a) { return vec3(1.55f * std::sin(a), -1.55f, 1.25f * std::cos(a) + 0.1f); };
        quad(m, c.col(rgb(CAPE)), top(a0), bot(a0), bot(a1), top(a1));
        // The same four corners in reverse order form the lining, which gives the cape a different
        // colour inside.
        quad(m, c.col(rgb(CAPE_IN)), top(a1), bot(a1), bot(a0), top(a0));
    }
}

void limbs(Model& m, const Brush& b, const std::vector<gltf::Joint>& jt) {
    for (int side = 0; side < 2; ++side) {
        const char* arm = side ? "armR" : "armL";
        const char* elbow = side ? "elbowR" : "elbowL";
        const char* hand = side ? "handR" : "handL";
        int ja = joint_of(jt, arm), je = joint_of(jt, elbow), jh = joint_of(jt, hand);
        vec3 pa = jpos(jt, arm), pe = jpos(jt, elbow), ph = jpos(jt, hand);
        sphere(m, b.bone(ja).col(rgb(DRESS)).at(T(pa + vec3(0, -0.05f, 0)) * S(0.55f, 0.5f, 0.5f)).soft(), 1.0f, 6, 10);
        tube(m, b.bone(ja).col(rgb(SKIN)), {pa, pe}, {0.25f, 0.23f}, 8);
        // The forearm stops 15 percent short of the hand joint, about 0.18 units, and the hand's
        // 0.3 sphere covers the end.
        tube(m, b.bone(je).col(rgb(SKIN)), {pe, ph + (pe - ph) * 0.15f}, {0.23f, 0.2f}, 8);
        vec3 cuff = ph + (pe - ph) * 0.2f;
        tube(m, b.bone(je).col(rgb(WHITE)), {cuff + (pe - ph) * 0.08f, cuff}, {0.27f, 0.27f}, 8);
        sphere(m, b.bone(jh).col(rgb(SKIN)).at(T(ph)).soft(), 0.3f, 6, 8);

        const char* leg = side ? "legR" : "legL";
        const char* knee = side ? "kneeR" : "kneeL";
        const char* foot = side ? "footR" : "footL";
        int jl = joint_of(jt, leg), jk = joint_of(jt, knee), jf = joint_of(jt, foot);
        vec3 pl = jpos(jt, leg), pk = jpos(jt, knee), pf = jpos(jt, foot);
        tube(m, b.bone(jl).col(rgb(SKIN)), {pl, pk}, {0.4f, 0.32f}, 8);
        tube(m, b.bone(jk).col(rgb(WHITE)), {pk, pf + vec3(0, 0.3f, 0)}, {0.32f, 0.27f}, 8);
        Brush boot = b.bone(jf).col(rgb(BOOT));
        // The sole lies 0.5 below the foot joint, at -6.2 - 0.5 = -6.7. The toe cap's lowest
        // point, -0.2 - 0.3, is level with it.
        box(m, boot, pf + vec3(-0.34f, -0.5f, -0.45f), pf + vec3(0.34f, 0.4f, 0.35f));
        sphere(m, boot.at(T(pf + vec3(0, -0.2f, -0.5f)) * S(0.34f, 0.3f, 0.42f)).soft(), 1.0f, 6, 8);
        lathe(m, boot.col(rgb(GOLD)).at(T(pf)), {{0.36f, 0.38f}, {0.36f, 0.5f}}, 8);
    }
}

void tail(Model& m, const Brush& b, const std::vector<gltf::Joint>& jt) {
    std::vector<vec3> path = {jpos(jt, "tail1"), jpos(jt, "tail2"), jpos(jt, "tail3"), jpos(jt, "tail4")};
    // The tip lies beyond the last joint, so it is bound to tail4 a second time. Path, radii and
    // joints hold five entries each, one per ring; a new point needs all three extended.
    path.push_back(path.back() + vec3(0, 0.9f, 0.05f));
    std::vector<int> joints = {joint_of(jt, "tail1"), joint_of(jt, "tail2"), joint_of(jt, "tail3"), joint_of(jt, "tail4"), joint_of(jt, "tail4")};
    tube(m, b.col(rgb(TAIL)), path, {0.17f, 0.15f, 0.12f, 0.09f, 0.04f}, 6, joints);
}

void rod(Model& m, const Brush& b, const std::vector<gltf::Joint>& jt) {
    vec3 h = jpos(jt, "rod");
    Brush r = b.bone(joint_of(jt, "rod"));
    cylinder(m, r.col(rgb(WOOD)).at(T(h)), 0.12f, 0.13f, -1.65f, 4.9f, 8);
    cylinder(m, r.col(rgb(GOLD)).at(T(h)), 0.2f, 0.2f, -1.8f, -1.6f, 8);
    cylinder(m, r.col(rgb(GOLD)).at(T(h)), 0.14f, 0.3f, 4.8f, 5.2f, 8);
    // The lathe turns about y, so a quarter turn about x makes the ring face front and back. It
    // circles the crystal, which shares its centre 5.75 above the grip.
    lathe(m, r.col(rgb(GOLD)).at(T(h + vec3(0, 5.75f, 0)) * R(90, 0, 0)), {{0.55f, -0.06f}, {0.62f, 0.0f}, {0.55f, 0.06f}, {0.48f, 0.0f}, {0.55f, -0.06f}}, 16);
    octahedron(m, r.mat(1).col(rgb(0x8ff4ff)).at(T(h + vec3(0, 5.75f, 0)) * S(0.38f, 0.58f, 0.38f)));
    for (float s : {-1.0f, 1.0f})
        octahedron(m, r.mat(1).col(rgb(0xfff2a8)).at(T(h + vec3(s * 0.75f, 5.75f, 0)) * S(0.1f, 0.16f, 0.1f)));
}

}  // namespace

std::vector<gltf::Joint> heroine_joints() { return make_joints(JOINTS); }

Model build_heroine(int variant) {
    std::vector<gltf::Joint> jt = heroine_joints();
    // Variants above 0 return a clip without building the mesh; 1 gives the name
    // "tess_02h_animation_05_00_stand". The clip is made from the same joint list as the mesh, so
    // the two agree on the joints.
    if (variant > 0) {
        std::string name = std::string("tess_02h_animation_") + heroine_animation_name(variant);
        return animation_file(name.c_str(), jt, heroine_animation(variant, jt));
    }
    Model m;
    m.name = "tess_02h_animation_05";
    m.joints = jt;
    m.materials.push_back(palette_material("body"));
    m.materials.push_back(glow_material("crystal", vec3(0.35f, 0.6f, 0.65f)));
    Brush b;
    head(m, b.bone(joint_of(jt, "head")));
    ears(m, b, jt);
    body(m, b, jt);
    cape(m, b, jt);
    limbs(m, b, jt);
    tail(m, b, jt);
    rod(m, b, jt);
    return m;
}

}  // namespace bake::mdl
