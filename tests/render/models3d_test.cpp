// The real 3D renderer: every baked model loads and draws, animations drive joints by name, the
// camera puts things where world_to_screen says, blend modes and fog land on the right pixels, and
// 3D keeps its place between 2D draws. With VEL_RENDER_SHOTS set, the contact sheet of every
// model and of the heroine in each animation is saved there as models3d_sheet.png.
#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>

#include "../tools/assetgen/models_table.h"
#include "render_support.h"

using namespace render_test;

namespace {

constexpr const char* HEROINE = "Vel/3D_models/Player/tess_02h_animation_05.mv1";
constexpr Vec3 TITLE_EYE{0, 20, -150};
// 27 degrees in radians, the full angle from the top of the picture to the bottom.
constexpr float TITLE_FOV = 0.4712389f;

// A tiny glTF binary writer for fixtures: buffers of floats, bytes and indices behind accessors.
struct Glb {
    // Both arrays exist from the start because add takes its indices from their sizes.
    nlohmann::json doc = {{"asset", {{"version", "2.0"}}}, {"bufferViews", nlohmann::json::array()},
                          {"accessors", nlohmann::json::array()}};
    std::vector<uint8_t> bin;

    // Appends the data to the one shared buffer and describes it with a buffer view and an
    // accessor, whose index it returns for use in meshes and samplers. The component argument is
    // glTF's code for the number type: 5126 float, 5123 unsigned short, 5121 unsigned byte.
    // Padding comes first, so that the recorded offset is a multiple of four whatever was added
    // before.
    int add(const void* data, size_t bytes, int component, size_t count, const char* type) {
        while (bin.size() % 4) bin.push_back(0);
        doc["bufferViews"].push_back({{"buffer", 0}, {"byteOffset", bin.size()}, {"byteLength", bytes}});
        bin.insert(bin.end(), static_cast<const uint8_t*>(data), static_cast<const uint8_t*>(data) + bytes);
        doc["accessors"].push_back({{"bufferView", doc["bufferViews"].size() - 1}, {"componentType", component},
                                    {"count", count}, {"type", type}});
        return static_cast<int>(doc["accessors"].size()) - 1;
    }
    // Here per is the number of floats in one element: 12 floats with per 3 make 4 vertices. The
    // length of v should be a multiple of it, as the division drops a remainder.
    int floats(const std::vector<float>& v, int per, const char* type) {
        int a = add(v.data(), v.size() * 4, 5126, v.size() / static_cast<size_t>(per), type);
        // Single floats are the key times of an animation, and glTF wants their range stated; for
        // times 0 and 1 the maximum is 1.
        if (per == 1) doc["accessors"][static_cast<size_t>(a)]["max"] = {*std::max_element(v.begin(), v.end())};
        return a;
    }
    // Call this last, since it pads and measures what has been added. The binary data is padded
    // before its length goes into the JSON, and the JSON is padded with spaces, which a parser
    // ignores, before its own length is written.
    void save(const std::filesystem::path& path) {
        while (bin.size() % 4) bin.push_back(0);
        doc["buffers"] = {{{"byteLength", bin.size()}}};
        std::string text = doc.dump();
        while (text.size() % 4) text.push_back(' ');
        std::vector<uint8_t> out;
        // Writes the low byte first whatever machine runs the test, as the format asks: 258 comes
        // out as 2, 1, 0, 0.
        auto u32 = [&out](uint32_t v) {
            for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
        };
        out.insert(out.end(), {'g', 'l', 'T', 'F'});
        u32(2);
        // The whole file: a 12-byte header, then two chunks with 8 bytes of length and type before
        // each. With 1000 bytes of JSON and 188 of data that is 12 + 8 + 1000 + 8 + 188 = 1216.
        u32(static_cast<uint32_t>(12 + 8 + text.size() + 8 + bin.size()));
        u32(static_cast<uint32_t>(text.size()));
        u32(0x4E4F534Au);
        out.insert(out.end(), text.begin(), text.end());
        u32(static_cast<uint32_t>(bin.size()));
        u32(0x004E4942u);
        out.insert(out.end(), bin.begin(), bin.end());
        std::filesystem::create_directories(path.parent_path());
        // The stream is a temporary, so it is flushed and closed at the end of this statement and
        // the file can be loaded as soon as save returns.
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
    }
};

// A 10 x 2 strip along +x facing -z, bound to the joint "arm"; "root" is a separate joint. With
// `plate` the strip is instead a 1 x 1 square centred on the origin without a skin, textured with
// white.png, the image's top left corner at its top left.
void write_strip_model(const std::filesystem::path& path, bool plate) {
    Glb g;
    // Corners run bottom left, top left, top right, bottom right. The normals, texture
    // coordinates, joints and weights below follow the same order.
    std::vector<float> pos = plate ? std::vector<float>{-0.5f, -0.5f, 0, -0.5f, 0.5f, 0, 0.5f, 0.5f, 0, 0.5f, -0.5f, 0}
                                   : std::vector<float>{0, -1, 0, 0, 1, 0, 10, 1, 0, 10, -1, 0};
    std::vector<float> nrm = {0, 0, -1, 0, 0, -1, 0, 0, -1, 0, 0, -1};
    const uint16_t idx[6] = {0, 1, 2, 0, 2, 3};  // clockwise seen from -z: the front
    // A braced list is evaluated from left to right, so the positions become accessor 0, which the
    // next two lines address by number.
    nlohmann::json attrs = {{"POSITION", g.floats(pos, 3, "VEC3")}, {"NORMAL", g.floats(nrm, 3, "VEC3")}};
    g.doc["accessors"][0]["min"] = {-0.5, -1, 0};
    g.doc["accessors"][0]["max"] = {10, 1, 0};
    nlohmann::json nodes = nlohmann::json::array();
    if (plate) {
        // Image coordinates run downwards: the bottom left corner takes (0, 1) and the top left
        // (0, 0), which keeps the picture upright.
        attrs["TEXCOORD_0"] = g.floats({0, 1, 0, 0, 1, 0, 1, 1}, 2, "VEC2");
        // Read from the unpacked store, so the store has to be unpacked before a plate can be
        // written.
        std::ifstream in(store_root() / "Vel/img/white.png", std::ios::binary);
        std::vector<char> png((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        while (g.bin.size() % 4) g.bin.push_back(0);
        // The picture gets a buffer view but no accessor, so from here the two counts differ: the
        // plate's indices end up as accessor 3 over view 4. That is why add takes the view number
        // from the view array and not from the accessor count.
        g.doc["bufferViews"].push_back({{"buffer", 0}, {"byteOffset", g.bin.size()}, {"byteLength", png.size()}});
        g.bin.insert(g.bin.end(), png.begin(), png.end());
        g.doc["images"] = {{{"bufferView", g.doc["bufferViews"].size() - 1}, {"mimeType", "image/png"}}};
        g.doc["textures"] = {{{"source", 0}}};
    } else {
        // Each vertex names four joints and gives the first all the weight. That first one is
        // joint 1 of the skin, which is node 1, "arm". Neither joint has a transform and the skin
        // lists no inverse bind matrices, which glTF takes as identity, so at rest the vertices
        // stay where the positions put them.
        const uint8_t joints[16] = {1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0};
        std::vector<float> weights = {1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0};
        attrs["JOINTS_0"] = g.add(joints, sizeof joints, 5121, 4, "VEC4");
        attrs["WEIGHTS_0"] = g.floats(weights, 4, "VEC4");
        nodes = {{{"name", "root"}}, {{"name", "arm"}}};
        g.doc["skins"] = {{{"joints", {0, 1}}}};
    }
    int indices = g.add(idx, sizeof idx, 5123, 6, "SCALAR");
    g.doc["meshes"] = {{{"primitives", {{{"attributes", attrs}, {"indices", indices}, {"material", 0}}}}}};
    nlohmann::json mesh_node = {{"name", "strip"}, {"mesh", 0}};
    if (!plate) mesh_node["skin"] = 0;
    // The mesh node goes in last so that the joints keep nodes 0 and 1, the numbers the skin
    // lists.
    nodes.push_back(mesh_node);
    g.doc["nodes"] = nodes;
    g.doc["materials"] = {{{"pbrMetallicRoughness", {{"baseColorFactor", {1, 1, 1, 1}}}}}};
    if (plate) g.doc["materials"][0]["pbrMetallicRoughness"]["baseColorTexture"] = {{"index", 0}};
    g.save(path);
}

// A 1 x 1 square facing -z in red whose far cut, a square of the same size in green, stands in for
// it below `below` of the picture's height; `far_mesh` is the mesh the file names as the far cut.
// The green square names a blue one in turn as its own far cut when `next_below` is given.
void write_far_cut_plate(const std::filesystem::path& path, int far_mesh, double below, double next_below = 0) {
    Glb g;
    std::vector<float> pos = {-0.5f, -0.5f, 0, -0.5f, 0.5f, 0, 0.5f, 0.5f, 0, 0.5f, -0.5f, 0};
    const uint16_t idx[6] = {0, 1, 2, 0, 2, 3};
    int p = g.floats(pos, 3, "VEC3");
    g.doc["accessors"][static_cast<size_t>(p)]["min"] = {-0.5, -0.5, 0};
    g.doc["accessors"][static_cast<size_t>(p)]["max"] = {0.5, 0.5, 0};
    int i = g.add(idx, sizeof idx, 5123, 6, "SCALAR");
    auto square = [&](int material) {
        return nlohmann::json{{"primitives", {{{"attributes", {{"POSITION", p}}}, {"indices", i}, {"material", material}}}}};
    };
    g.doc["meshes"] = {square(0), square(1), square(2)};
    g.doc["meshes"][0]["extras"] = {{"far", {{"mesh", far_mesh}, {"below", below}}}};
    if (next_below > 0) g.doc["meshes"][1]["extras"] = {{"far", {{"mesh", 2}, {"below", next_below}}}};
    g.doc["nodes"] = {{{"name", "plate"}, {"mesh", 0}}};
    g.doc["materials"] = {{{"pbrMetallicRoughness", {{"baseColorFactor", {1, 0, 0, 1}}}}},
                          {{"pbrMetallicRoughness", {{"baseColorFactor", {0, 1, 0, 1}}}}},
                          {{"pbrMetallicRoughness", {{"baseColorFactor", {0, 0, 1, 1}}}}}};
    g.save(path);
}

// The same two joints in the other order, "arm" turned a quarter turn about z (+x onto +y).
void write_strip_animation(const std::filesystem::path& path) {
    Glb g;
    // A quaternion holds the sine and cosine of half the angle: for 90 degrees both are those of
    // 45 degrees, the square root of a half, giving (0, 0, s, s).
    float s = std::sqrt(0.5f);
    int times = g.floats({0, 1}, 1, "SCALAR");
    // The same turn stands at both keys, so the pose is fully turned at whatever time in the clip
    // a test picks.
    int turns = g.floats({0, 0, s, s, 0, 0, s, s}, 4, "VEC4");
    // "arm" is node 0 here but node 1 in the strip. Matching joints by number would turn "root",
    // which moves no vertex, and the test would notice.
    g.doc["nodes"] = {{{"name", "arm"}}, {{"name", "root"}}};
    g.doc["animations"] = {{{"samplers", {{{"input", times}, {"output", turns}}}},
                            {"channels", {{{"sampler", 0}, {"target", {{"node", 0}, {"path", "rotation"}}}}}}}};
    g.save(path);
}

// Every 3D test starts from the default camera, plain drawing, lighting off, no fog, on black.
void fresh_3d(int r = 0, int g = 0, int b = 0) {
    // Call this before setting a camera, light or fog of your own, because it puts them back.
    // Settings kept on a model, such as its material blend or scroll, are not touched.
    fresh_frame(r, g, b);
    set_use_lighting(false);
    set_fog(false);
    set_depth_test(true);
    set_depth_write(true);
    delete_all_extra_lights();
    set_light_direction(Vec3(0, 0, 1));
    set_light_enabled(true);
}

// Adds up the differences of the three channels and ignores alpha. Over black, (8, 8, 8) sums to
// 24 and does not count, while (9, 9, 9) does.
bool lit(Rgba p, Rgba background) { return std::abs(p.r - background.r) + std::abs(p.g - background.g) + std::abs(p.b - background.b) > 24; }

// While blob is counting, x and y hold sums; only its last step turns them into the centre.
struct Blob {
    int count = 0;
    double x = 0, y = 0;
};

// The pixels that differ from the background inside a rectangle, and their centre.
Blob blob(const Picture& p, int x0, int y0, int x1, int y1, Rgba background) {
    // The right and bottom limits are exclusive. With nothing lit the centre stays at (0, 0), so
    // check the count before trusting it.
    Blob b;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            if (lit(p.at(x, y), background)) {
                ++b.count;
                b.x += x;
                b.y += y;
            }
    if (b.count) b.x /= b.count, b.y /= b.count;
    return b;
}

class Models3D : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        unpack_baked_store(VEL_STORE);
        write_strip_model(store_root() / "Vel/fixture/strip.glb", false);
        write_strip_animation(store_root() / "Vel/fixture/strip_turn.glb");
        write_strip_model(store_root() / "Vel/fixture/plate.glb", true);
        write_far_cut_plate(store_root() / "Vel/fixture/far_cut.glb", 1, 0.1);
        write_far_cut_plate(store_root() / "Vel/fixture/far_cut_missing.glb", 7, 0.1);
        write_far_cut_plate(store_root() / "Vel/fixture/far_cut_never.glb", 1, 0);
        write_far_cut_plate(store_root() / "Vel/fixture/far_cut_chain.glb", 1, 0.1, 0.05);
        write_far_cut_plate(store_root() / "Vel/fixture/far_cut_chain_wider.glb", 1, 0.1, 0.3);
    }
    void TearDown() override { delete_all_models(); }
};

// ---------------------------------------------------------------------------------------------
// Loading and animation
// ---------------------------------------------------------------------------------------------

TEST_F(Models3D, EveryStoreModelLoadsWithTheMaterialsTheGameAddresses) {
    for (const bake::ModelEntry& e : bake::MODEL_TABLE) {
        SCOPED_TRACE(e.path);
        int m = load_model(e.path);
        ASSERT_GE(m, 0);
        // A model may have more materials than the table says, but not fewer, since the table's
        // count is what has to be addressable.
        EXPECT_GE(get_material_count(m), e.materials);
        float lo[3], hi[3];
        // A null anim_of marks a drawable model. Bounds must be found for those and refused for
        // files that hold only an animation.
        EXPECT_EQ(kit_model_bounds(m, lo, hi), e.anim_of == nullptr) << "drawable models have a mesh, animation files none";
        delete_model(m);
    }
}

TEST_F(Models3D, EveryHeroineAnimationAttachesToHerModelWithALength) {
    int base = load_model(HEROINE);
    ASSERT_GE(base, 0);
    for (const bake::ModelEntry& e : bake::MODEL_TABLE) {
        // The null check has to come first, as a std::string cannot be built from a null pointer.
        // The string makes this a comparison of text, not of addresses.
        if (!e.anim_of || std::string(e.anim_of) != HEROINE) continue;
        SCOPED_TRACE(e.path);
        int source = load_model(e.path);
        // Each animation gets its own copy of her model, so attachments do not pile up on one and
        // influence the next.
        int slot = duplicate_model(base);
        int attach = attach_animation(slot, 0, source);
        ASSERT_GE(attach, 0);
        EXPECT_GT(get_animation_total_time(slot, attach), 0.0f);
    }
}

TEST_F(Models3D, AnAnimationFromAnotherFileDrivesJointsByName) {
    int strip = load_model("Vel/fixture/strip.glb");
    int turn = load_model("Vel/fixture/strip_turn.glb");
    ASSERT_GE(strip, 0);
    ASSERT_GE(turn, 0);
    set_model_position(strip, Vec3(640, 360, 0));
    // At 20 times its size the strip covers x 640 to 840 and y 340 to 380 on screen, so (740, 360)
    // lies on it and (640, 260) above it. Turned up, it covers y 160 to 360 around x = 640 and the
    // two points change roles.
    set_model_scale(strip, Vec3(20));
    const Rgba black{0, 0, 0, 0};

    fresh_3d();
    draw_model(strip);
    Picture rest = picture();
    EXPECT_TRUE(lit(rest.at(740, 360), black)) << "at rest the strip runs right";
    EXPECT_FALSE(lit(rest.at(640, 260), black));

    int attach = attach_animation(strip, 0, turn);
    ASSERT_GE(attach, 0);
    // The clip lasts one second in its file and 60 here, so animation time counts sixtieths of a
    // second. The 30 set next is its middle.
    EXPECT_FLOAT_EQ(get_animation_total_time(strip, attach), 60.0f);
    set_animation_time(strip, attach, 30);
    fresh_3d();
    draw_model(strip);
    Picture turned = picture();
    EXPECT_TRUE(lit(turned.at(640, 260), black)) << "the joint named arm turned the strip up";
    EXPECT_FALSE(lit(turned.at(740, 360), black));

    detach_animation(strip, attach);
    fresh_3d();
    draw_model(strip);
    EXPECT_TRUE(lit(picture().at(740, 360), black)) << "detached, the strip rests again";
}

// ---------------------------------------------------------------------------------------------
// Camera
// ---------------------------------------------------------------------------------------------

TEST_F(Models3D, DefaultCameraMapsThePlaneZeroOneToOne) {
    set_draw_target(SCREEN_BACK);
    const Vec3 points[] = {{0, 0, 0}, {640, 360, 0}, {100, 620, 0}, {1279, 1, 0}, {320.5f, 700.25f, 0}};
    for (Vec3 p : points) {
        Vec3 s = world_to_screen(p);
        EXPECT_NEAR(s.x, p.x, 0.05f);
        // World y points up and screen y down: the point (100, 620, 0) lands on (100, 100). The
        // last point has fractions, to show that the result is not rounded to whole pixels.
        EXPECT_NEAR(s.y, 720 - p.y, 0.05f);
        EXPECT_GT(s.z, 0.0f);
        EXPECT_LT(s.z, 1.0f);
    }
    EXPECT_LT(world_to_screen(Vec3(640, 360, -1000)).z, 0.0f) << "behind the camera";
    // What is drawn lands where world_to_screen says.
    int white = load_image("Vel/img/white.png");
    fresh_3d();
    // Ten units at z = 0 are ten pixels, so it should fill columns and rows 95 to 104, whose mean
    // index is 99.5.
    draw_billboard_3d(Vec3(100, 620, 0), 0.5f, 0.5f, 10, 0, white, false);
    Picture p = picture();
    Blob b = blob(p, 0, 0, 1280, 720, {0, 0, 0, 0});
    EXPECT_NEAR(b.x, 99.5, 1.0);
    EXPECT_NEAR(b.y, 99.5, 1.0);
    // Ten by ten pixels. The slack of 12 lets one row or column of ten fall in or out at the edge.
    EXPECT_NEAR(b.count, 100, 12);
    delete_image(white);
}

// A billboard magnified ten times: bilinear, its quadrants blend across their seams; read nearest
// (set_bilinear_3d off), every pixel is one of the image's four colours.
TEST_F(Models3D, BillboardsReadNearestWhenBilinearIsOffFor3D) {
    int q = load_image("Vel/img/quadrants.png");
    ASSERT_GE(q, 0);
    auto blended_pixels = [&](bool bilinear) {
        fresh_3d();
        set_bilinear_3d(bilinear);
        draw_billboard_3d(Vec3(640, 360, 0), 0.5f, 0.5f, 160, 0, q, false);
        set_bilinear_3d(true);
        Picture p = picture();
        const Rgba pure[] = {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {255, 255, 255, 255}};
        int blended = 0;
        for (int y = 282; y < 438; ++y)
            for (int x = 562; x < 718; ++x) {
                bool one = false;
                for (Rgba c : pure) one = one || near(p.at(x, y), c, 2);
                blended += one ? 0 : 1;
            }
        return blended;
    };
    EXPECT_GT(blended_pixels(true), 500);
    EXPECT_EQ(blended_pixels(false), 0);
    delete_image(q);
}

TEST_F(Models3D, TitleCameraShowsAModelWhereWorldToScreenPutsIt) {
    int orb = load_model("Vel/3D_models/Object/sphere_pend.mv1");
    ASSERT_GE(orb, 0);
    fresh_3d();
    // These follow fresh_3d because it brings back the default camera. Both the drawing and the
    // world_to_screen call below have to see the same one.
    set_camera_near_far(1, 10000);
    set_camera_perspective(TITLE_FOV);
    set_camera_position_target(TITLE_EYE, Vec3(0, 0, 0));
    set_use_lighting(true);
    const Vec3 at(25, 8, 0);
    set_model_position(orb, at);
    set_model_scale(orb, Vec3(5));
    draw_model(orb);
    Vec3 want = world_to_screen(at);
    EXPECT_GT(want.x, 700) << "+x is to the right";
    EXPECT_LT(want.y, 360) << "+y is up";
    Picture p = picture();
    Blob b = blob(p, 0, 0, 1280, 720, {0, 0, 0, 0});
    // An empty blob has its centre at (0, 0), so this has to hold before the centre means
    // anything.
    ASSERT_GT(b.count, 500);
    EXPECT_NEAR(b.x, want.x, 2.0);
    EXPECT_NEAR(b.y, want.y, 2.0);
    // A sphere of radius 5 at distance d covers about pi (5 f / d)^2 pixels, f = 360 / tan(fov / 2).
    float d = glm::length(at - TITLE_EYE), f = 360 / std::tan(TITLE_FOV / 2);
    // With these numbers d is about 152.5 and f about 1499.5, so the ball's radius is about 49
    // pixels and its area about 7590, give or take a tenth.
    EXPECT_NEAR(b.count, 3.14159 * std::pow(5 * f / d, 2), 0.1 * 3.14159 * std::pow(5 * f / d, 2));
    keep_for_eyes("models3d_title_camera");
}

TEST_F(Models3D, SingleSidedFacesShowFromTheFrontOnly) {
    int tile = load_model("Vel/3D_models/Floor/floor_003.mv1");  // faces +y
    ASSERT_GE(tile, 0);
    set_model_scale(tile, Vec3(30));
    const Rgba black{0, 0, 0, 0};
    // The two eyes mirror each other across the floor, so only the side facing the camera differs.
    // The camera looks at the origin, so the tile's middle falls on the centre pixel in both.
    struct Case {
        const char* what;
        Vec3 eye;
        bool seen;
    } cases[] = {{"from above", {0, 60, -60}, true}, {"from below", {0, -60, -60}, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fresh_3d();
        set_camera_position_target(c.eye, Vec3(0, 0, 0));
        draw_model(tile);
        EXPECT_EQ(lit(picture().at(640, 360), black), c.seen);
    }
}

// ---------------------------------------------------------------------------------------------
// Blending, fog, order
// ---------------------------------------------------------------------------------------------

struct Blend3DCase {
    const char* what;
    int material_mode, material_param;  // the plate's material 0
    int draw_mode, draw_param;           // the draw blend in force
    Color4 diffuse;
    float opacity;
    Rgba want;                           // over (100, 100, 100)
};

// The colour is diffuse times 255, then blended. Half alpha on red: 204 x 128/255 + 100 x 127/255
// = 152. Adding gives 204 + 100, held at 255, and 102 + 100 = 202. Subtracting gives 100 - 51 =
// 49, and 100 - 102 stops at 0. White added at a quarter opacity gives 100 + 64 = 164.
const Blend3DCase BLEND_CASES[] = {
    {"opaque", BLEND_NONE, 255, BLEND_NONE, 255, {0.8f, 0.4f, 0.2f, 1}, 1, {204, 102, 51, 0}},
    {"material alpha half", BLEND_ALPHA, 128, BLEND_NONE, 255, {0.8f, 0.4f, 0.2f, 1}, 1, {152, 101, 76, 0}},
    {"opacity half", BLEND_NONE, 255, BLEND_NONE, 255, {0.8f, 0.4f, 0.2f, 1}, 0.5f, {152, 101, 76, 0}},
    {"material add", BLEND_ADD, 255, BLEND_NONE, 255, {0.8f, 0.4f, 0.2f, 1}, 1, {255, 202, 151, 0}},
    {"material sub", BLEND_SUB, 255, BLEND_NONE, 255, {0.2f, 0.4f, 0.8f, 1}, 1, {49, 0, 0, 0}},
    {"draw blend add when the material has none", BLEND_NONE, 255, BLEND_ADD, 128, {0.8f, 0.4f, 0.2f, 1}, 1, {202, 151, 126, 0}},
    {"material mode wins over the draw blend", BLEND_ALPHA, 255, BLEND_ADD, 255, {0.8f, 0.4f, 0.2f, 1}, 1, {204, 102, 51, 0}},
    {"add scaled by opacity", BLEND_ADD, 255, BLEND_NONE, 255, {1, 1, 1, 1}, 0.25f, {164, 164, 164, 0}},
};

TEST_F(Models3D, MaterialBlendModesOpacityAndDrawBlendOnPixels) {
    int plate = load_model("Vel/fixture/plate.glb");
    ASSERT_GE(plate, 0);
    fresh_3d(100, 100, 100);
    int n = 0;
    for (const Blend3DCase& c : BLEND_CASES) {
        // One model serves all the cases in a single frame, so each draw has to use the settings
        // as they stand when it is called. Plates are 40 wide and 60 apart, which leaves a gap of
        // 20 between neighbours.
        set_model_position(plate, Vec3(50 + 60 * n, 600, 0));
        set_model_scale(plate, Vec3(40));
        set_material_blend(plate, 0, c.material_mode, c.material_param);
        set_material_diffuse(plate, 0, c.diffuse);
        set_model_opacity(plate, c.opacity);
        set_draw_blend(c.draw_mode, c.draw_param);
        draw_model(plate);
        ++n;
    }
    Picture p = picture();
    n = 0;
    for (const Blend3DCase& c : BLEND_CASES) {
        SCOPED_TRACE(c.what);
        EXPECT_TRUE(near(p.at(50 + 60 * n, 120), c.want, 3));
        // Thirty to the right of a centre is the middle of the gap: the first plate ends at 70,
        // the next begins at 90, and 80 is sampled.
        EXPECT_TRUE(near(p.at(50 + 60 * n + 30, 120), {100, 100, 100, 0})) << "nothing spills beside it";
        ++n;
    }
    keep_for_eyes("models3d_blend");
}

TEST_F(Models3D, AnImageReplacesATextureSlotAndScrolls) {
    int plate = load_model("Vel/fixture/plate.glb");
    int quadrants = load_image("Vel/img/quadrants.png");  // red, green / blue, white
    ASSERT_GE(plate, 0);
    set_model_position(plate, Vec3(640, 360, 0));
    set_model_scale(plate, Vec3(200));
    set_model_texture(plate, 0, quadrants);
    struct Case {
        const char* what;
        float scroll_u;
        // Scrolling by 0.5 moves the sample at the top left from u = 0.25 to 0.75, red to green.
        // At the bottom right 0.75 becomes 1.25, which wraps round to 0.25, so white becomes blue;
        // without the wrap this second point would fail.
        Rgba top_left, bottom_right;
    } cases[] = {{"as painted", 0, {255, 0, 0, 0}, {255, 255, 255, 0}}, {"scrolled half a turn", 0.5f, {0, 255, 0, 0}, {0, 0, 255, 0}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        set_model_texture_scroll(plate, 0, c.scroll_u, 0);
        fresh_3d();
        draw_model(plate);
        Picture p = picture();
        // The plate spans x 540 to 740 and y 260 to 460, so the two samples sit in the middle of
        // their quarters, far from the seams.
        EXPECT_TRUE(near(p.at(590, 310), c.top_left));
        EXPECT_TRUE(near(p.at(690, 410), c.bottom_right));
    }
    delete_image(quadrants);
}

TEST_F(Models3D, AnOutlineRingsAClosedModelInBlack) {
    int orb = load_model("Vel/3D_models/Object/sphere_pend.mv1");  // radius 1
    ASSERT_GE(orb, 0);
    set_model_position(orb, Vec3(640, 360, 0));
    set_model_scale(orb, Vec3(100));
    // Width 0 goes first to show that the sampled point is bare background without an outline. The
    // width grows with the model: 0.1 at scale 100 is 10 pixels.
    for (float width : {0.0f, 0.1f}) {
        SCOPED_TRACE(width);
        set_material_outline(orb, 0, width);
        fresh_3d(100, 100, 100);
        draw_model(orb);
        Picture p = picture();
        EXPECT_FALSE(near(p.at(640, 360), {0, 0, 0, 0}, 30)) << "the ball itself";
        // 105 pixels out: beyond the ball (100), inside the outline (110).
        EXPECT_TRUE(near(p.at(745, 360), width > 0 ? Rgba{0, 0, 0, 0} : Rgba{100, 100, 100, 0}, 3));
    }
}

// Neighbouring parts whose materials look alike are drawn together; recoloured apart at run time,
// each must show its own colour again. The sphere enemy's trim (1) and dark parts (2) lie side by
// side and start alike.
TEST_F(Models3D, RecolouringOneOfTwoAlikeNeighbouringMaterialsShowsOnItsOwnPart) {
    int enemy = load_model("Vel/3D_models/Enemies/Sphere/Enemy_sphere01.mv1");
    ASSERT_GE(enemy, 0);
    set_model_position(enemy, Vec3(640, 360, 0));
    set_model_scale(enemy, Vec3(250));
    set_model_rotation(enemy, Vec3(0.4f, 2.7f, 0));
    auto draw = [&](int blue_material) {
        for (int i = 1; i <= 2; ++i) set_material_diffuse(enemy, i, i == blue_material ? Color4(0, 0, 1, 1) : Color4(1, 1, 1, 1));
        fresh_3d(100, 100, 100);
        draw_model(enemy);
        return picture();
    };
    Picture alike = draw(0), trim_blue = draw(1), dark_blue = draw(2);
    keep_for_eyes("models3d_alike_parts");
    Difference trim = compare(alike, trim_blue, 4), dark = compare(alike, dark_blue, 4), apart = compare(trim_blue, dark_blue, 4);
    EXPECT_GT(trim.off, 500) << "the trim turns blue";
    EXPECT_GT(dark.off, 500) << "the dark parts turn blue";
    EXPECT_GT(apart.off, 1000) << "each on its own pixels";
}

// Under the default camera a square of side s at z 0 spans a rest sphere of 0.707 s, so with the
// far cut below a tenth of the picture's height it stands in under s = 51. A far cut the file
// names wrongly, or with no share, is never drawn.
// Shares: 60 is above 0.1 of the picture's height, 40 between 0.1 and 0.05, 15 below 0.05.
TEST_F(Models3D, AFarCutStandsInForAModelOnlyWhileItIsSmallOnScreen) {
    struct Case {
        const char* file;
        float side;
        Rgba seen;
    };
    const Rgba red{255, 0, 0, 0}, green{0, 255, 0, 0}, blue{0, 0, 255, 0};
    const Case cases[] = {
        {"Vel/fixture/far_cut.glb", 60, red},
        {"Vel/fixture/far_cut.glb", 40, green},
        {"Vel/fixture/far_cut.glb", 15, green},
        {"Vel/fixture/far_cut_missing.glb", 40, red},
        {"Vel/fixture/far_cut_never.glb", 40, red},
        {"Vel/fixture/far_cut_chain.glb", 60, red},
        {"Vel/fixture/far_cut_chain.glb", 40, green},
        {"Vel/fixture/far_cut_chain.glb", 15, blue},
        // A next cut for a wider share than the cut naming it ends the chain there.
        {"Vel/fixture/far_cut_chain_wider.glb", 15, green},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " at " + std::to_string(c.side));
        int plate = load_model(c.file);
        ASSERT_GE(plate, 0);
        fresh_3d();
        set_model_position(plate, Vec3(640, 360, 0));
        set_model_scale(plate, Vec3(c.side));
        draw_model(plate);
        Picture p = picture();
        EXPECT_TRUE(near(p.at(640, 360), c.seen, 2));
        EXPECT_GT(blob(p, 560, 280, 720, 440, {0, 0, 0, 0}).count, static_cast<int>(c.side * c.side * 0.8f)) << "drawn whole";
        delete_model(plate);
    }
}

TEST_F(Models3D, DrawBrightAndDiffuseScaleTintAModel) {
    int plate = load_model("Vel/fixture/plate.glb");
    fresh_3d();
    set_model_position(plate, Vec3(640, 360, 0));
    set_model_scale(plate, Vec3(40));
    set_model_diffuse_scale(plate, Color4(1, 0.5f, 1, 1));
    set_draw_bright(255, 255, 128);
    draw_model(plate);
    // Each tint shows in its own channel: the diffuse scale halves green, the draw brightness
    // halves blue, and red stays full.
    EXPECT_TRUE(near(picture().at(640, 360), {255, 128, 128, 0}, 2));
}

TEST_F(Models3D, LinearFogPullsModelsAndBillboardsToTheFogColourAndFadesAdditiveOnes) {
    int plate = load_model("Vel/fixture/plate.glb");
    int white = load_image("Vel/img/white.png");
    fresh_3d(100, 100, 100);
    // The default camera sits 623.5 in front of the plane z = 0: half way through this fog.
    set_fog(true);
    set_fog_color(0, 0, 255);
    // Half way in means (623.5 - 523.5) / 200 = 0.5, so white turns into (128, 128, 255). The
    // plate at x = 200 is 440 off the middle and 763 from the eye in a straight line, beyond the
    // fog's end. Expecting half fog there requires the fog to go by depth along the view, not by
    // distance.
    set_fog_start_end(523.5f, 723.5f);
    set_model_position(plate, Vec3(200, 360, 0));
    set_model_scale(plate, Vec3(40));
    draw_model(plate);
    draw_billboard_3d(Vec3(400, 360, 0), 0.5f, 0.5f, 40, 0, white, false);
    // The material keeps its blend from draw to draw, so it is set back to none before the next
    // plate.
    set_material_blend(plate, 0, BLEND_ADD, 255);
    set_model_position(plate, Vec3(600, 360, 0));
    draw_model(plate);
    set_material_blend(plate, 0, BLEND_NONE, 255);
    // At z = -200 the plate is 423.5 from the camera, before the fog begins at 523.5.
    set_model_position(plate, Vec3(800, 360, -200));  // nearer than the fog start: clear
    draw_model(plate);
    set_fog(false);
    set_model_position(plate, Vec3(1000, 360, 0));
    draw_model(plate);
    Picture p = picture();
    EXPECT_TRUE(near(p.at(200, 360), {128, 128, 255, 0}, 3)) << "model half in the fog";
    EXPECT_TRUE(near(p.at(400, 360), {128, 128, 255, 0}, 3)) << "billboard half in the fog";
    // Fog takes away half the light the plate adds: 100 + 128 = 228 in all three channels. Mixing
    // in the fog colour would have pushed blue higher than the others.
    EXPECT_TRUE(near(p.at(600, 360), {228, 228, 228, 0}, 3)) << "additive light fades, it does not turn blue";
    // Off the plane z = 0 world units are no longer pixels; this plate is pushed out from the
    // middle, so its place has to be asked for.
    Vec3 near_plate = world_to_screen(Vec3(800, 360, -200));
    EXPECT_TRUE(near(p.at(static_cast<int>(near_plate.x), static_cast<int>(near_plate.y)), {255, 255, 255, 0}, 2))
        << "nearer than the fog start";
    EXPECT_TRUE(near(p.at(1000, 360), {255, 255, 255, 0}, 2)) << "fog off";
    keep_for_eyes("models3d_fog");
    delete_image(white);
}

TEST_F(Models3D, ThreeDKeepsItsPlaceBetweenTwoDDraws) {
    int white = load_image("Vel/img/white.png");
    fresh_3d();
    draw_box(600, 300, 680, 420, get_color(255, 0, 0), true);
    set_draw_bright(0, 255, 0);
    draw_billboard_3d(Vec3(640, 360, 0), 0.5f, 0.5f, 40, 0, white, false);
    // Put back before the second box, so that only the billboard is tinted.
    set_draw_bright(255, 255, 255);
    draw_box(635, 355, 645, 365, get_color(0, 0, 255), true);
    Picture p = picture();
    // The red box spans x 600 to 680, the billboard 620 to 660 and the blue box 635 to 645, so
    // 610, 625 and 640 each fall where a different one is on top.
    EXPECT_TRUE(near(p.at(610, 360), {255, 0, 0, 0}));
    EXPECT_TRUE(near(p.at(625, 360), {0, 255, 0, 0})) << "the billboard covers the box drawn before it";
    EXPECT_TRUE(near(p.at(640, 360), {0, 0, 255, 0})) << "and lies under the box drawn after it";
    delete_image(white);
}

TEST_F(Models3D, ThousandsOfBillboardsAndCapsulesTakeAFewDrawCalls) {
    int white = load_image("Vel/img/white.png");
    fresh_3d();
    // Flushes what is still waiting, so that the count taken next covers only the draws of this
    // test. The second flip sends the batches out before the count is read again.
    flip_screen();
    int64_t before = kit_gl_draw_calls_3d_batch();
    set_draw_blend(BLEND_ADD, 200);
    for (int i = 0; i < 2000; ++i)
        draw_billboard_3d(Vec3(i % 1280, (i * 7) % 720, i % 50), 0.5f, 0.5f, 16, i * 0.01f, white, true);
    set_draw_material(Color4(0, 0, 0, 1), Color4(0), Color4(0), Color4(1, 0.5f, 0, 1), 0);
    for (int i = 0; i < 200; ++i)
        draw_capsule_3d(Vec3(i * 6, 100, 0), Vec3(i * 6 + 20, 140, 0), 5, 1, get_color(255, 255, 255), 0, true);
    flip_screen();
    // One call for the 2000 billboards, which share an image and a blend mode, and one for the 200
    // capsules. A batch broken by position, depth or angle would go far beyond that.
    EXPECT_LE(kit_gl_draw_calls_3d_batch() - before, 2);
    delete_image(white);
}

TEST_F(Models3D, CapsulesAreLitByTheDrawMaterialAndClosed) {
    fresh_3d();
    set_use_lighting(true);
    set_light_direction(Vec3(0, 0, -1));  // shines at the camera: the side it sees is dark
    // A glow: every term but the emissive zero, the diffuse's alpha too.
    set_draw_material(Color4(0), Color4(0), Color4(0), Color4(0, 0, 0.5f, 1), 0);
    draw_capsule_3d(Vec3(400, 360, 0), Vec3(500, 360, 0), 30, 4, get_color(255, 255, 255), 0, true);
    set_draw_material(Color4(1, 1, 1, 1), Color4(0), Color4(0, 0, 0, 1), Color4(0, 0, 0.5f, 1), 0);
    set_light_direction(Vec3(0, 0, 1));  // shines from behind the camera: the side it sees is lit
    // The light, the material and the light switch change between capsules, and the picture is
    // read only at the end, so each capsule must keep the state it was drawn with.
    draw_capsule_3d(Vec3(800, 360, 0), Vec3(900, 360, 0), 30, 4, get_color(255, 0, 0), 0, true);
    set_light_enabled(false);
    draw_capsule_3d(Vec3(800, 160, 0), Vec3(900, 160, 0), 30, 4, get_color(255, 0, 0), 0, true);
    set_light_enabled(true);
    Picture p = picture();
    EXPECT_TRUE(near(p.at(450, 360), {0, 0, 128, 0}, 3)) << "emissive only";
    // Red is the colour argument times the white material, fully lit; blue is the emissive half,
    // 128.
    EXPECT_TRUE(near(p.at(850, 360), {255, 0, 128, 0}, 6)) << "diffuse argument times the material, plus emissive";
    EXPECT_TRUE(near(p.at(850, 560), {0, 0, 128, 0}, 3)) << "the default light off";
    // This point is 60 pixels above the axis of a capsule with radius 30.
    EXPECT_TRUE(near(p.at(450, 300), {0, 0, 0, 0})) << "no bigger than its radius";
}

// ---------------------------------------------------------------------------------------------
// Contact sheet: every model and the heroine in each animation at its mid-point
// ---------------------------------------------------------------------------------------------

constexpr int CELL = 160, COLUMNS = 10;

// The sheet's width is fixed at COLUMNS cells and only rows are added, so resizing rgba leaves
// earlier pixels where they were.
struct Sheet {
    int cells = 0;
    std::vector<uint8_t> rgba;
};

// Frames the model's rest box from the front left and above (from inside for models seen from
// within), draws it and copies the picture's middle square into the next cell.
bool shoot_cell(Sheet* sheet, int model, bool inside) {
    float lo[3], hi[3];
    // A model without a mesh uses up no cell.
    if (!kit_model_bounds(model, lo, hi)) return false;
    Vec3 mn(lo[0], lo[1], lo[2]), mx(hi[0], hi[1], hi[2]);
    Vec3 centre = (mn + mx) * 0.5f;
    // Half the box's diagonal. The lower limit keeps the near and far distances, both multiples of
    // it, above zero for a model whose box is a point.
    float radius = std::max(glm::length(mx - mn) * 0.5f, 1e-3f);
    const float fov = 0.6f;
    fresh_3d(40, 40, 48);
    set_use_lighting(true);
    set_light_direction(Vec3(0.5f, -1.0f, 0.8f));
    set_camera_perspective(fov);
    set_camera_near_far(radius * 0.01f, radius * 10);
    // From radius / sin(fov / 2) a ball round the box just touches the top and bottom of the view.
    // For radius 1 that is 1 / sin(0.3) = 3.38, so its far side at 4.38 is well before the far
    // limit of 10.
    Vec3 eye = inside ? centre : centre + glm::normalize(Vec3(-0.6f, 0.45f, -1.0f)) * (radius / std::sin(fov / 2));
    set_camera_position_target(eye, inside ? centre + Vec3(0, 0, 1) : centre);
    set_model_position(model, Vec3(0));
    draw_model(model);
    Picture p = picture();
    Blob b = blob(p, 280, 0, 1000, 720, {40, 40, 48, 0});
    // Rounds up after counting the new cell: with 10 cells filled, (10 + 1 + 9) / 10 gives 2 rows.
    int rows = (sheet->cells + 1 + COLUMNS - 1) / COLUMNS;
    sheet->rgba.resize(static_cast<size_t>(COLUMNS * CELL * rows * CELL * 4), 0);
    int cx = (sheet->cells % COLUMNS) * CELL, cy = (sheet->cells / COLUMNS) * CELL;
    for (int y = 0; y < CELL; ++y)
        for (int x = 0; x < CELL; ++x) {
            // Takes one pixel in every 4.5 from the 720 wide square that starts at x = 280. The
            // last column reads 280 + 715 = 995, still inside it.
            Rgba c = p.at(280 + x * 720 / CELL, y * 720 / CELL);
            uint8_t* o = &sheet->rgba[static_cast<size_t>(((cy + y) * COLUMNS * CELL + cx + x) * 4)];
            o[0] = static_cast<uint8_t>(c.r), o[1] = static_cast<uint8_t>(c.g), o[2] = static_cast<uint8_t>(c.b), o[3] = 255;
        }
    ++sheet->cells;
    // The cell is counted even when too little shows, so a caller that wants another try has to
    // step the count back.
    return b.count > 200;
}

void save_sheet(const Sheet& s) {
    const char* dir = std::getenv("VEL_RENDER_SHOTS");
    // Without the variable the sheet is still built and checked, just not written.
    if (!dir || s.cells == 0) return;
    int rows = (s.cells + COLUMNS - 1) / COLUMNS;
    write_png(std::filesystem::path(dir) / "models3d_sheet.png", COLUMNS * CELL, rows * CELL, [&](int x, int y) {
        const uint8_t* p = &s.rgba[static_cast<size_t>((y * COLUMNS * CELL + x) * 4)];
        // Alpha is forced to full, so cells left unfilled in the last row come out black.
        return Rgba{p[0], p[1], p[2], 255};
    });
}

TEST_F(Models3D, ContactSheetShowsEveryModelAndEveryHeroinePose) {
    Sheet sheet;
    for (const bake::ModelEntry& e : bake::MODEL_TABLE) {
        if (e.anim_of) continue;
        SCOPED_TRACE(e.path);
        int m = load_model(e.path);
        ASSERT_GE(m, 0);
        bool seen = shoot_cell(&sheet, m, false);
        if (!seen) {
            // Gives the cell back so that the view from inside overwrites the empty picture. This
            // relies on the first try having taken one, which it does for a model that has a mesh.
            --sheet.cells;
            seen = shoot_cell(&sheet, m, true);
        }
        EXPECT_TRUE(seen) << "the model shows from outside or from within";
        delete_model(m);
    }
    int base = load_model(HEROINE);
    for (const bake::ModelEntry& e : bake::MODEL_TABLE) {
        if (!e.anim_of || std::string(e.anim_of) != HEROINE) continue;
        SCOPED_TRACE(e.path);
        int source = load_model(e.path);
        int slot = duplicate_model(base);
        int attach = attach_animation(slot, 0, source);
        // Half way through the clip she is in a pose of that animation, which tells the cells
        // apart better than the first frame might.
        set_animation_time(slot, attach, get_animation_total_time(slot, attach) / 2);
        EXPECT_TRUE(shoot_cell(&sheet, slot, false));
        // The copy and its animation go after each cell, while base stays for the next copy and is
        // left to TearDown.
        delete_model(slot);
        delete_model(source);
    }
    save_sheet(sheet);
}

}  // namespace
