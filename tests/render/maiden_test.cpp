// The stage-4 maiden on screen, driven through the real stage-4 play frame from a boss record set
// up by hand. With VEL_RENDER_SHOTS set, the pictures are saved there as maiden_*.png.
#include <algorithm>
#include <cmath>

#include "bosses/boss.h"
#include "bosses/stage4_boss.h"
#include "core/game_state.h"
#include "core/stage_desc.h"
#include "render_support.h"
#include "screen_points.h"
#include "services/later_stage_manifests.h"
#include "services/manifests.h"
#include "services/sound_manager.h"
#include "services/text_colors.h"
#include "shell/stage_runner.h"
#include "stage/camera.h"
#include "stage/items.h"
#include "stage/player.h"
#include "stage/stage_counters.h"

using namespace render_test;

namespace {

const StageDesc& stage4() { return STAGES[MAIDEN_STAGE_INDEX]; }
constexpr float BODY_DRAW_SCALE = 50;   // her model is drawn at her scale times this

class MaidenRender : public testing::Test {
protected:
    Boss& b = g_bosses[MAIDEN_STAGE_INDEX];

    static void SetUpTestSuite() {
        unpack_baked_store(VEL_STORE);
        create_text_colors();
        load_common_images();
        load_common_sounds();
        stage4().load_assets();
    }

    // Stage 4 at the maiden's entrance, the heroine 6400 in front of the lake's middle, looking at it.
    void SetUp() override {
        setup_stage(stage4());
        g_game.scene_frame = MAIDEN_APPEAR_FRAME;
        g_player.position[0] = g_player.previous_position[0] = 12800;
        g_player.position[2] = g_player.previous_position[2] = 6400;
        g_player.life_frames = 1000;
        g_player.frames_since_hurt = 1000;
        g_items.cheese_cooldown = 1000;
        reset_camera_behind();
    }

    // Frames of play; the last one's picture is read before its flip and kept for a person to look at.
    static Picture play(int frames, const char* shot) {
        Picture p;
        for (int i = 0; i < frames; ++i) {
            bool last = i == frames - 1;
            clear_screen();
            play_frame(stage4());
            if (last) {
                p = picture();
                keep_for_eyes(shot);
            }
            flip_screen();
            tick_stage_counters();
            g_player.hp = 100;   // nothing here is about her taking hits
        }
        return p;
    }
};

int pinkness(Rgba c) { return std::min(c.r - c.g - 30, c.b - c.g - 8); }

// The lotus opened under her, the camera circling: the flower she sits on spreads wide round her,
// and she stands tall enough on it to read at once.
TEST_F(MaidenRender, SheRisesOnAWideOpenLotus) {
    play(1, "maiden_entering");
    ASSERT_EQ(b.state, MAIDEN_INTRO);
    b.state_timer = 149;   // the lotus opens at 150
    Picture p = play(70, "maiden_intro");
    Point at = on_screen(Vec3(b.pos[0], b.pos[1], b.pos[2]));
    int pink = 0;
    for (int y = std::max(0, at.y - 250); y < std::min(720, at.y + 250); ++y)
        for (int x = std::max(0, at.x - 250); x < std::min(1280, at.x + 250); ++x) pink += pinkness(p.at(x, y)) > 0;
    EXPECT_GT(pink, 15000) << "pink lotus pixels round her";

    // Her height on screen, from her model's own box at its draw scale.
    Vec3 lo, hi;
    ASSERT_TRUE(get_model_bounds(b.models[b.pose], &lo, &hi));
    float tall = (hi.y - lo.y) * b.scale * BODY_DRAW_SCALE;
    Vec3 feet = world_to_screen(Vec3(b.pos[0], b.pos[1], b.pos[2]));
    Vec3 crown = world_to_screen(Vec3(b.pos[0], b.pos[1] + tall, b.pos[2]));
    EXPECT_GT(std::hypot(crown.x - feet.x, crown.y - feet.y), 90) << "pixels from her seat to her crown";
}

}  // namespace
