// The field's walls go as the halves of them that can show: seen from over the floor inside the
// field the halves below the floor are left out, and the picture is the one the whole walls made,
// each the grid tile model stood upright.
#include <string>

#include "stage/camera.h"
#include "stage/field_geometry.h"
#include "stage_play.h"

using namespace render_test;

namespace {

// The walls as they were drawn: the grid tile model turned upright about its middle, whole.
void draw_whole_walls() {
    struct Placement {
        float x, z, rx, rz;
    };
    const float quarter = static_cast<float>(PI / 2);
    const Placement walls[4] = {{FIELD_CENTRE, ARENA_MAX, -quarter, 0},
                                {FIELD_CENTRE, 0, quarter, 0},
                                {0, FIELD_CENTRE, 0, -quarter},
                                {ARENA_MAX, FIELD_CENTRE, 0, quarter}};
    int m = g_scene_assets.floor_model;
    for (const Placement& w : walls) {
        set_model_position(m, Vec3(w.x, 0, w.z));
        set_model_scale(m, Vec3(19200, 0, 19200));
        set_model_rotation(m, Vec3(w.rx, 0, w.rz));
        set_material_blend(m, 0, BLEND_ADD, 255);
        set_model_opacity(m, 1.0f - static_cast<float>(g_game.scene_frame % 30) / 60.0f);
        set_model_texture(m, 0, g_stage_common.floor_textures[0]);
        set_material_diffuse(m, 0, Color4(1, 1, 1, 1));
        draw_model(m);
    }
}

// The floor and the walls seen from eye towards target, drawn either way.
Picture field_edges(Vec3 eye, Vec3 target, bool whole) {
    fresh_frame();
    update_camera();
    set_camera_position_target(eye, target);
    draw_floor_overlay();
    if (whole) draw_whole_walls();
    else draw_arena_walls();
    return picture();
}

class ArenaWallsRender : public testing::Test {
protected:
    static void SetUpTestSuite() { load_stage1_media(); }
};

}  // namespace

TEST_F(ArenaWallsRender, TheHalvesThatCanShowMakeTheWholeWallsPicture) {
    struct View {
        const char* name;
        Vec3 eye, target;
    };
    const View views[] = {
        {"inside, behind the heroine", Vec3(12800, 900, 4000), Vec3(12800, 200, 6000)},
        {"inside, down into a corner", Vec3(1500, 4000, 1500), Vec3(0, -2000, 0)},
        {"outside beyond z = 0, down at its wall", Vec3(12800, 900, -1100), Vec3(12800, -1500, 1500)},
        {"outside beyond x = 0, along the wall at z = 0", Vec3(-900, 700, 3000), Vec3(3000, -800, 0)},
        {"under the floor", Vec3(12800, -400, 12800), Vec3(12800, -200, 25600)},
    };
    setup_stage1_play(2000, 100000);
    int n = 0;
    for (const View& v : views) {
        SCOPED_TRACE(v.name);
        std::string shot = "arena_walls_" + std::to_string(n++);
        Picture halves = field_edges(v.eye, v.target, false);
        keep_for_eyes((shot + "_halves").c_str());
        Picture whole = field_edges(v.eye, v.target, true);
        keep_for_eyes((shot + "_whole").c_str());
        Difference d = compare(halves, whole, 2);
        EXPECT_GT(d.lit, halves.width * halves.height / 8) << "the grid fills much of the view";
        // Only a few pixels along the cut through the middle of a wall may round apart.
        EXPECT_LT(d.off, halves.width * 4) << "worst channel difference " << d.worst;
    }
}
