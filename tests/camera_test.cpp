// The stage camera: turning, its limits, the fly-in, the shake, and the boss and talk cameras.
#include <gtest/gtest.h>

#include <cmath>

#include "bosses/boss.h"
#include "core/game_state.h"
#include "platform/kit.h"
#include "services/key_config.h"
#include "stage/camera.h"
#include "stage/player.h"
#include "stage/stage_counters.h"
#include "stage/stage_setup.h"
#include "stage_fixture.h"

namespace {

// Drives the stage camera one update at a time and checks the yaw, pitch, position and shake it
// leaves in the global camera state. The tests write the held buttons, the heroine or a boss entry
// directly, then run frame(), or update_camera() alone where one update is enough. Cases in a loop
// call SetUp again to start afresh, and boss entries changed here are put back to Boss{} by hand
// because g_bosses is shared.
constexpr uint32_t bit(int b) { return 1u << b; }

class CameraTest : public StageFixture {
protected:
    // The camera moves before the counters tick, so an update sees the counters as the previous
    // frame, or the test itself, left them.
    static void frame(uint32_t held) {
        g_game.input_held = held;
        update_camera();
        tick_stage_counters();
    }
};

}  // namespace

TEST_F(CameraTest, PitchStopsWithinOneStepBeyondEachLimit) {
    for (int f = 0; f < 100; ++f) frame(bit(IN_CAM_DOWN));
    // The pitch may pass a limit by up to 0.01 pi, so a band is checked rather than an exact stop;
    // the 1e-9 absorbs rounding from the repeated additions.
    EXPECT_LE(g_camera.pitch, -0.05 * PI + 1e-9);
    EXPECT_GE(g_camera.pitch, -0.06 * PI - 1e-9);
    for (int f = 0; f < 100; ++f) frame(bit(IN_CAM_UP));
    EXPECT_GE(g_camera.pitch, 0.2 * PI - 1e-9);
    EXPECT_LE(g_camera.pitch, 0.21 * PI + 1e-9);
}

TEST_F(CameraTest, YawGrowsWhileHeldAndWrapsOnceReleased) {
    for (int f = 0; f < 150; ++f) frame(bit(IN_CAM_LEFT));
    // 150 frames add 2.25 pi to the starting half turn, giving 2.75 pi.
    EXPECT_NEAR(g_camera.yaw, PI / 2 + 150 * 0.015 * PI, 1e-9);   // past pi, unwrapped
    double held_yaw = g_camera.yaw;
    frame(bit(IN_CAM_LEFT) | bit(IN_CAM_RIGHT));
    EXPECT_NEAR(g_camera.yaw, held_yaw, 1e-12);                    // both: no turn, still unwrapped
    frame(0);
    // Letting go takes off one full turn: 2.75 pi becomes 0.75 pi, back within a half turn either
    // way.
    EXPECT_NEAR(g_camera.yaw, held_yaw - 2 * PI, 1e-9);
    EXPECT_LE(std::fabs(g_camera.yaw), PI);
}

TEST_F(CameraTest, FollowCameraSitsBehindAndAboveTheHeroineAndFliesIn) {
    struct Case {
        int frame;
        float height;   // above the follow height
    };
    // The extra height falls by a sine-squared ease over 180 frames. At frame 90 the sine squared
    // is 0.5, leaving 9000; at 179 about 1.4 is left, so the drop to 0 at 180 shows no jump.
    const Case cases[] = {{0, 18000}, {90, 9000}, {179, 18000 - 18000 * static_cast<float>(std::pow(std::sin(179 * PI / 360), 2))},
                          {180, 0}, {500, 0}};
    for (const Case& c : cases) {
        SetUp();
        g_game.scene_frame = c.frame;
        g_camera.yaw = 0;
        g_player.position[0] = 5000;
        g_player.position[2] = 7000;
        update_camera();
        // Yaw 0 looks along +x, so 1000 behind her changes x and leaves z alone.
        EXPECT_NEAR(g_camera.position[0], 5000 - 1000, 1e-3) << c.frame;
        EXPECT_NEAR(g_camera.position[2], 7000, 1e-3) << c.frame;
        EXPECT_NEAR(g_camera.position[1], 200 + 500 + c.height, 0.05) << c.frame;
    }
}

TEST_F(CameraTest, ShakeRunsElevenFramesAndRestoresThePitchExactly) {
    g_camera.pitch = 0.1;
    start_camera_shake(1.0f);
    int shaking = 0;
    for (int n = 0; n <= 10; ++n) {
        EXPECT_EQ(g_camera.shake_frames, n);
        double before = g_camera.yaw;
        frame(0);
        if (n == 0) {
            // The first frame's sideways jolt is bounded, not fixed: at strength 1 it stays within
            // 0.025 pi either way.
            EXPECT_LE(std::fabs(g_camera.yaw - before), 0.025 * PI + 1e-12);
        }
        shaking += g_camera.shake_active;
    }
    EXPECT_EQ(shaking, 10);   // active after frames 0-9, off after frame 10
    // The pitch to restore is kept as a float, so 0.1 comes back rounded; an exact comparison with
    // the double 0.1 would fail.
    EXPECT_EQ(g_camera.pitch, static_cast<double>(static_cast<float>(0.1)));
    double settled = g_camera.yaw;
    frame(0);
    EXPECT_EQ(g_camera.yaw, settled);   // the yaw keeps its offset, nothing moves any more
}

TEST_F(CameraTest, ANewShakeRestsOnTheAlreadyShakenPitch) {
    g_camera.pitch = 0;
    start_camera_shake(1.0f);
    for (int n = 0; n < 4; ++n) frame(0);
    float shaken = static_cast<float>(g_camera.pitch);
    // The second shake saves the pitch as the first has left it after four frames, so the end
    // value is that shaken pitch and not the original 0.
    start_camera_shake(0.5f);
    for (int n = 0; n < 11; ++n) frame(0);
    EXPECT_EQ(g_camera.pitch, static_cast<double>(shaken));
}

TEST_F(CameraTest, BossEntranceOrbitIsTwiceAsWideInStageSix) {
    struct Case {
        int stage;
        float radius;
    };
    for (const Case& c : {Case{0, 3600}, Case{2, 3600}, Case{5, 7200}}) {
        SetUp();
        g_game.stage_index = c.stage;
        Boss& b = g_bosses[c.stage];
        b.gauge_mode = GAUGE_INTRO;
        // Timer 1 is the entrance's first frame, where the yaw of 2.5 is dropped for a quarter
        // turn plus one step of 0.001 pi.
        b.state_timer = 1;
        b.pos[0] = 12800;
        b.pos[2] = 12800;
        g_camera.yaw = 2.5;
        update_camera();
        EXPECT_NEAR(g_camera.yaw, PI / 2 + 0.001 * PI, 1e-9) << c.stage;   // restarted on the first frame
        EXPECT_FLOAT_EQ(g_camera.position[1], c.radius);
        float dx = g_camera.position[0] - 12800, dz = g_camera.position[2] - 12800;
        EXPECT_NEAR(std::sqrt(dx * dx + dz * dz), c.radius, 0.01);
        b = Boss{};
    }
}

TEST_F(CameraTest, DefeatCameraCirclesAndRisesWhileTheYawFollowsTheView) {
    Boss& b = g_bosses[0];
    b.gauge_mode = GAUGE_DEFEATED;
    b.state_timer = 120;
    b.heading = 0.4;
    b.pos[0] = 10000;
    b.pos[1] = 600;
    b.pos[2] = 14000;
    update_camera();
    // At timer 120 the circle has gone pi/3, less the heading and a quarter turn: about -0.92
    // radians, which puts the camera near x 13858, z 8894.
    double angle = 120 / 360.0 * PI - 0.4 - PI / 2;
    EXPECT_NEAR(g_camera.position[0], 10000 + std::cos(angle) * 6400, 0.01);
    EXPECT_NEAR(g_camera.position[2], 14000 + std::sin(angle) * 6400, 0.01);
    // The height depends on the timer alone, 2700 here; the boss's own height of 600 plays no
    // part.
    EXPECT_FLOAT_EQ(g_camera.position[1], 1500 + 10 * 120);
    double toward = std::atan2(14000 - g_camera.position[2], 10000 - g_camera.position[0]);
    EXPECT_NEAR(g_camera.yaw, toward, 1e-6);
    // The stage-5 wreck (mode 4) leaves the camera where it was.
    b.gauge_mode = GAUGE_WRECKED;
    // A different timer would move a camera that was still circling, so an unchanged x proves it
    // stands still.
    b.state_timer = 400;
    float x = g_camera.position[0];
    update_camera();
    EXPECT_EQ(g_camera.position[0], x);
    b = Boss{};
}

TEST_F(CameraTest, TalkOrbitAndTheResetsBehindTheHeroine) {
    g_camera.yaw = 1.0;
    orbit_field_camera();
    EXPECT_NEAR(g_camera.yaw, 1.0 + 0.0005 * PI, 1e-12);
    EXPECT_FLOAT_EQ(g_camera.position[1], 3000);
    float dx = g_camera.position[0] - 12800, dz = g_camera.position[2] - 12800;
    EXPECT_NEAR(std::sqrt(dx * dx + dz * dz), 6400, 0.01);

    g_camera.pitch = 0.3;
    g_camera.shake_active = 1;
    // The first reset goes back to this saved yaw, the second to a fixed quarter turn.
    g_camera.saved_yaw = -0.7;
    reset_camera_saved_yaw();
    EXPECT_EQ(g_camera.yaw, -0.7);
    EXPECT_EQ(g_camera.pitch, 0);
    EXPECT_EQ(g_camera.shake_active, 0);
    reset_camera_behind();
    EXPECT_EQ(g_camera.yaw, PI / 2);
    // The offset is along -z whatever the yaw.
    EXPECT_FLOAT_EQ(g_camera.position[2], g_player.position[2] - 1000);
    EXPECT_FLOAT_EQ(g_camera.position[1], g_player.position[1] + 500);
}

// The maiden floats thousands of units above the lake: her fight's follow camera draws back and
// looks up so that both she and the heroine's feet stay in the picture; other fights and the
// waves keep the plain view.
TEST_F(CameraTest, AHighBossAndTheHeroineShareTheFollowView) {
    constexpr int MAIDEN_STAGE = 3;
    struct Case {
        int stage;
        bool fighting;
        float boss_y;
        float distance;   // from the heroine to the boss along her view
        bool wide_view;
    };
    const Case cases[] = {{MAIDEN_STAGE, true, 2500, 6000, true}, {MAIDEN_STAGE, true, 3000, 4000, true},
                          {MAIDEN_STAGE, true, 600, 6000, true},  {MAIDEN_STAGE, false, 2500, 6000, false},
                          {0, true, 2500, 6000, false}};
    for (const Case& c : cases) {
        SetUp();
        g_game.stage_index = c.stage;
        Boss& b = g_bosses[c.stage];
        b.active = c.fighting ? 1 : 0;
        b.gauge_mode = GAUGE_FIGHT;
        b.pos[0] = 12800;
        b.pos[1] = c.boss_y;
        b.pos[2] = 6400 + c.distance;
        g_player.position[0] = 12800;
        g_player.position[2] = 6400;
        update_camera();
        SCOPED_TRACE(testing::Message() << "stage " << c.stage << " boss at " << c.boss_y << ", " << c.distance << " away");
        float behind = 6400 - g_camera.position[2];
        if (!c.wide_view) {
            EXPECT_NEAR(behind, 1000, 1e-3);
        } else {
            EXPECT_GT(behind, 1000);
            Vec3 top = world_to_screen(Vec3(12800, c.boss_y + 500, b.pos[2]));
            Vec3 feet = world_to_screen(Vec3(12800, 200, 6400));
            EXPECT_GT(top.y, 0);
            EXPECT_LT(feet.y, 720);
        }
        b = Boss{};
    }
}
