// Model parts that need none of the material extras are drawn by lean shader builds: whatever the
// material, a part must come out the same, pixel for pixel, as through the general build, and a
// part that does need an extra (a sub-image, fog, a lit back face, a premultiplied picture, a
// nearly clear opaque texture) must still get it.
#include "platform/gl3d_models.h"
#include "render_support.h"

using namespace render_test;

namespace {

constexpr const char* TILE = "Vel/3D_models/Floor/floor_003.mv1";        // 4/3 square facing +y
constexpr const char* PLATE = "Vel/3D_models/Floor/chouhoukei.mv1";      // 4 x 1, both sides, facing +y
constexpr const char* HEROINE = "Vel/3D_models/Player/tess_02h_animation_05.mv1";   // skinned
constexpr const char* HEROINE_WALK = "Vel/3D_models/Player/tess_02h_animation_05_01_walk.mv1";
constexpr const char* ORB = "Vel/3D_models/Object/sphere_pend.mv1";      // radius 1
constexpr float QUARTER = 1.5707964f;

// Each value after OWN is an index into images_, and SetUp, TearDown and the array's size all run
// up to PICTURE_WITH_ALPHA. OWN must stay first and PICTURE_WITH_ALPHA last; a new image goes
// between them and needs its own line in SetUp.
enum Image { OWN, CUTOUT, HALF_ALPHA, QUADRANTS, FLAT_JPEG, FLOOR_GRID, SUB_IMAGE, PICTURE_WITH_ALPHA };
enum Place { FACING, TILTED, BACK_TURNED };
enum Light { UNLIT, SUN_OFF, SUN };   // lighting off; on with the sun off (as in play); on with the sun

// The rows of LOOKS fill these fields by position, and the defaulted ones at the end may be left
// off. A row that wants a late field has to write those before it: the fog row spells out scroll 0
// and outline 0 to reach its true.
struct Look {
    const char* what;
    const char* model;
    Image image;            // what replaces texture slot 0
    Place place;
    Light light;
    int blend;              // material 0's blend mode
    float opacity;
    Color4 diffuse;         // material 0
    float scroll_u = 0;
    float outline = 0;
    bool fog = false;
};

const Color4 WHITE{1, 1, 1, 1}, TINT{0.9f, 0.6f, 0.3f, 1};

// The two faint opacities, 0.0021 and 0.0015, come to 0.54 and 0.38 of one step in an 8-bit
// channel, so they lie on either side of half a step, where rounding decides whether anything
// shows.
const Look LOOKS[] = {
    {"grid floor: opaque texels, additive", TILE, FLOOR_GRID, TILTED, SUN_OFF, BLEND_ADD, 0.7f, WHITE},
    {"opaque photo, tinted", TILE, FLAT_JPEG, TILTED, SUN_OFF, BLEND_NONE, 1, TINT},
    {"opaque texels drawn over at half opacity", TILE, QUADRANTS, TILTED, SUN_OFF, BLEND_ALPHA, 0.5f, WHITE},
    {"opaque texels, unlit, subtractive", TILE, QUADRANTS, FACING, UNLIT, BLEND_SUB, 1, TINT},
    {"opaque texels scrolled past the edge", TILE, QUADRANTS, FACING, SUN_OFF, BLEND_NONE, 1, WHITE, 0.3f},
    {"clear texels are dropped", TILE, CUTOUT, TILTED, SUN_OFF, BLEND_ALPHA, 1, TINT},
    {"half alpha texels, unlit, faded", TILE, HALF_ALPHA, FACING, UNLIT, BLEND_ALPHA, 0.6f, WHITE},
    {"opaque texels at the edge of visibility", TILE, QUADRANTS, FACING, UNLIT, BLEND_ADD, 0.0021f, WHITE},
    {"opaque texels fainter than visible", TILE, QUADRANTS, FACING, SUN_OFF, BLEND_ALPHA, 0.0015f, WHITE},
    {"skinned with its own texture", HEROINE, OWN, FACING, SUN_OFF, BLEND_NONE, 1, WHITE},
    {"skinned with its own texture, unlit, outlined", HEROINE, OWN, FACING, UNLIT, BLEND_NONE, 1, WHITE, 0, 0.05f},
    {"outlined orb", ORB, OWN, FACING, SUN_OFF, BLEND_NONE, 1, TINT, 0, 0.1f},
    {"both sides, seen from behind", PLATE, OWN, BACK_TURNED, SUN_OFF, BLEND_ADD, 1, TINT},
    // Each of these needs the general build.
    {"skinned, lit by the sun", HEROINE, OWN, FACING, SUN, BLEND_NONE, 1, WHITE},
    {"outlined orb lit by the sun", ORB, OWN, TILTED, SUN, BLEND_NONE, 1, TINT, 0, 0.1f},
    {"both sides, lit by the sun from behind", PLATE, OWN, BACK_TURNED, SUN, BLEND_NONE, 1, TINT},
    {"sub-image repeats by hand", TILE, SUB_IMAGE, FACING, SUN_OFF, BLEND_NONE, 1, WHITE, 0.3f},
    {"premultiplied picture", TILE, PICTURE_WITH_ALPHA, FACING, UNLIT, BLEND_ALPHA, 1, WHITE},
    {"fog", TILE, QUADRANTS, TILTED, SUN_OFF, BLEND_NONE, 1, WHITE, 0, 0, true},
};

class ModelPrograms : public ::testing::Test {
protected:
    static void SetUpTestSuite() { unpack_baked_store(VEL_STORE); }
    void SetUp() override {
        images_[CUTOUT] = load_image("Vel/img/cutout.png");
        images_[HALF_ALPHA] = load_image("Vel/img/half_alpha.png");
        images_[QUADRANTS] = load_image("Vel/img/quadrants.png");
        images_[FLAT_JPEG] = load_image("Vel/img/flat.jpg");
        images_[FLOOR_GRID] = load_image("Vel/3D_models/Floor/field_004.png");
        // A texture cut from a larger picture has to repeat at the edges of its own piece, and the
        // look that uses it scrolls by 0.3 so that the tile runs over such an edge.
        images_[SUB_IMAGE] = derive_image(images_[QUADRANTS], 4, 0, 8, 8);   // red and green halves
        // Alpha blending a half-clear image onto a cleared screen that has alpha leaves colours
        // already multiplied by their alpha. The target must go back to SCREEN_BACK afterwards, or
        // the looks would be drawn into this small picture.
        images_[PICTURE_WITH_ALPHA] = make_screen(16, 16, true);
        set_draw_target(images_[PICTURE_WITH_ALPHA]);
        clear_screen();
        set_draw_blend(BLEND_ALPHA, 255);
        draw_image(0, 0, images_[HALF_ALPHA], true);
        set_draw_target(SCREEN_BACK);
        // Starts at CUTOUT because the OWN slot holds no image. A fatal failure in SetUp keeps the
        // test body from running, so no look is compared with a texture that failed to load.
        for (int i = CUTOUT; i <= PICTURE_WITH_ALPHA; ++i) ASSERT_GE(images_[i], 0) << i;
    }
    // The choice of build outlives a test, and the last draw leaves it on the general one, so it
    // is put back here even when an assertion ended the test early.
    void TearDown() override {
        kit::models_lean_programs(true);
        delete_all_models();
        for (int i = CUTOUT; i <= PICTURE_WITH_ALPHA; ++i) delete_image(images_[i]);
    }

    struct Shots {
        Picture look, behind;   // the look alone; then with a tile drawn behind it, showing where it wrote depth
    };

    // Draws the look on grey with the lighting, fog and draw state every case shares.
    Shots draw(const Look& look, int model, bool lean) {
        // The same model comes through here once for each build, so the settings below are written
        // again on each call. The two calls may differ in this switch alone.
        kit::models_lean_programs(lean);
        fresh_frame(60, 60, 60);
        set_depth_test(true);
        set_depth_write(true);
        set_use_lighting(look.light != UNLIT);
        delete_all_extra_lights();
        set_light_enabled(look.light == SUN);
        set_light_direction(Vec3(0.4f, -0.5f, 1));
        set_fog(look.fog);
        set_fog_color(0, 0, 255);
        set_fog_start_end(523.5f, 723.5f);   // the plane z = 0 half way in
        if (look.image != OWN) set_model_texture(model, 0, images_[look.image]);
        set_model_texture_scroll(model, 0, look.scroll_u, 0);
        set_material_blend(model, 0, look.blend, 255);
        set_model_opacity(model, look.opacity);
        set_material_diffuse(model, 0, look.diffuse);
        // Specular, ambient and emissive all have values other than zero, so that a build which
        // mishandles a term in use has something to get wrong.
        set_material_specular(model, 0, Color4(0.5f, 0.5f, 0.5f, 1));
        set_material_ambient(model, 0, Color4(0.6f, 0.6f, 0.6f, 1));
        set_material_emissive(model, 0, Color4(0.1f, 0.05f, 0, 1));
        set_material_outline(model, 0, look.outline);
        // These compare pointers, not text. It works because the rows of LOOKS use the same
        // constants; a path written out in a row might not be recognised as flat.
        bool flat = look.model == TILE || look.model == PLATE;
        set_model_position(model, Vec3(640, flat ? 360 : 300, 0));
        set_model_scale(model, Vec3(flat ? 240 : look.model == ORB ? 150 : 30));
        // Flat models face +y: turned a quarter about x they face the camera.
        float rx = flat ? -QUARTER : 0;
        // With rx at minus a quarter, +y faces the camera, and negating it shows the back. For a
        // model that is not flat rx is 0, so BACK_TURNED would leave it facing as before.
        if (look.place == TILTED) set_model_rotation(model, Vec3(rx + 0.5f, 0.6f, 0));
        else if (look.place == BACK_TURNED) set_model_rotation(model, Vec3(-rx, 0, 0));
        else set_model_rotation(model, Vec3(rx, 0, 0));
        draw_model(model);
        Shots shots{picture(), {}};
        // The tile goes in behind, at z = 300, without clearing the frame. Where the look wrote
        // depth the tile is hidden; where it wrote none the tile draws over it, so a difference in
        // depth becomes a difference in colour. It is loaded afresh so that it carries none of the
        // look's material settings.
        int tile = load_model(TILE);
        set_model_position(tile, Vec3(640, 360, 300));
        set_model_scale(tile, Vec3(600));
        set_model_rotation(tile, Vec3(-QUARTER, 0, 0));
        set_model_texture(tile, 0, images_[QUADRANTS]);
        draw_model(tile);
        delete_model(tile);
        shots.behind = picture();
        return shots;
    }

    int images_[PICTURE_WITH_ALPHA + 1] = {};
};

::testing::AssertionResult same_pixels(const Picture& a, const Picture& b) {
    if (a.width != b.width || a.height != b.height) return ::testing::AssertionFailure() << "sizes differ";
    int differ = 0;
    std::string first;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x) {
            // Alpha is left out of the comparison. The message calls a the lean picture and b the
            // general one, so callers must keep that order.
            Rgba p = a.at(x, y), q = b.at(x, y);
            if (p.r == q.r && p.g == q.g && p.b == q.b) continue;
            if (differ++ == 0)
                first = "(" + std::to_string(x) + "," + std::to_string(y) + "): lean " + std::to_string(p.r) + "," +
                        std::to_string(p.g) + "," + std::to_string(p.b) + " general " + std::to_string(q.r) + "," +
                        std::to_string(q.g) + "," + std::to_string(q.b);
        }
    if (differ == 0) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << differ << " pixels differ, the first at " << first;
}

int changed_pixels(const Picture& p, Rgba background) {
    int n = 0;
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x) n += near(p.at(x, y), background, 0) ? 0 : 1;
    return n;
}

int load_look_model(const Look& look) {
    int m = load_model(look.model);
    // The walk moves her joints off their rest pose, so the skinning has real work to do in both
    // builds. A failed load is handed back untouched for the caller to assert on.
    if (m >= 0 && look.model == HEROINE) {
        int attach = attach_animation(m, 0, load_model(HEROINE_WALK));
        set_animation_time(m, attach, 10);
    }
    return m;
}

// ---------------------------------------------------------------------------------------------

TEST_F(ModelPrograms, EveryLookDrawsTheSameThroughTheLeanAndTheGeneralBuilds) {
    for (const Look& look : LOOKS) {
        SCOPED_TRACE(look.what);
        int model = load_look_model(look);
        ASSERT_GE(model, 0);
        Shots lean = draw(look, model, true);
        Shots general = draw(look, model, false);
        EXPECT_TRUE(same_pixels(lean.look, general.look)) << "the look alone";
        EXPECT_TRUE(same_pixels(lean.behind, general.behind)) << "with a tile behind it";
        // Two blank pictures would also match, so a look must change over 1000 pixels of the grey
        // background. The two nearly invisible looks are excused.
        if (look.opacity >= 0.01f) {
            EXPECT_GT(changed_pixels(general.look, {60, 60, 60, 0}), 1000) << "it shows";
        }
        delete_model(model);
    }
}

}  // namespace
