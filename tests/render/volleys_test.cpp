// Enemy bullets on screen: volleys of several kinds in flight over the stage-1 field in front of
// the heroine, each bullet a red glow with a white core that stands out from the field behind it.
// With VEL_RENDER_SHOTS set, the picture is saved there as volleys_kinds.png.
#include <algorithm>

#include "core/game_state.h"
#include "enemies/enemy_shots.h"
#include "render_support.h"
#include "screen_points.h"
#include "services/manifests.h"
#include "services/sound_manager.h"
#include "services/stage_manifests.h"
#include "stage/camera.h"
#include "stage/field.h"
#include "stage/player.h"
#include "stage/stage_setup.h"

using namespace render_test;

namespace {

bool inside(Point p) { return p.x >= 8 && p.x < 1272 && p.y >= 8 && p.y < 712; }

// The strongest red over green and blue in a square around a point.

class VolleysRender : public testing::Test {
protected:
    static void SetUpTestSuite() {
        unpack_baked_store(VEL_STORE);
        load_common_images();
        load_common_sounds();
        load_stage_assets_1();
    }

    // Stage 1 in play, the heroine near the south edge looking north along +z.
    void SetUp() override {
        g_game.stage_index = 0;
        reset_stage_state();
        setup_stage1_field();
        g_game.scene_frame = 1000;
        g_player.position[0] = 12800;
        g_player.position[2] = 4000;
        reset_camera_behind();
    }

    // The field, the heroine and the volleys, as the stage frame draws them; the picture is read
    // before the flip.
    static Picture frame() {
        clear_screen();
        update_camera();
        draw_stage1_field();
        update_player();
        update_volleys();
        draw_volleys();
        Picture p = picture();
        flip_screen();
        tick_volley_counters();
        ++g_game.scene_frame;
        return p;
    }

    static void fire(int type, Vec3 at, float yaw, float pitch = 0) {
        Enemy e;
        e.alive = ENEMY_APPEARING;
        e.type = type;
        e.position = at;
        e.yaw = yaw;
        e.pitch = pitch;
        fire_emitter_volley(e);
    }
};

TEST_F(VolleysRender, BulletsOfSeveralKindsGlowRedOverTheField) {
    Picture before = frame();
    fire(104, Vec3(11000, 900, 9000), 0);          // flat ring
    fire(110, Vec3(14600, 900, 9500), 0.2f);       // ground ring, homing along the ground
    fire(120, Vec3(12800, 1400, 11000), 0);        // swirling ring
    fire(107, Vec3(12000, 600, 8000), 0, -0.3f);   // scatter falling from above
    fire(103, Vec3(13600, 700, 7500), 0.1f);       // charged ring, launched on its frame 30
    Picture shot{};
    for (int i = 0; i < 36; ++i) shot = frame();
    keep_for_eyes("volleys_kinds");

    int kinds_seen = 0, checked = 0, red = 0;
    for (const EnemyVolley& v : g_volleys) {
        if (!v.active) continue;
        bool seen = false;
        for (int k = 0; k < v.count; ++k) {
            const EnemyBullet& b = v.bullets[k];
            if (b.state != 2) continue;
            Point p = on_screen(b.position);
            if (!inside(p) || world_to_screen(b.position).z > 1) continue;
            ++checked;
            // Red stands out where the field behind showed none.
            if (redness_near(shot, p, 6) > 60 && redness_near(shot, p, 6) > redness_near(before, p, 6) + 40) {
                ++red;
                seen = true;
            }
        }
        kinds_seen += seen;
    }
    EXPECT_EQ(kinds_seen, 5) << "every volley shows on screen";
    ASSERT_GT(checked, 0);
    EXPECT_GT(red * 10, checked * 9) << red << " of " << checked << " bullets on screen glow red";
}

}  // namespace
