// The stage-1 boss: appearance and intro, every phase change at its strict threshold, the charge
// cycle, the frenzy, the defeat with its trophy and kill time, TIME UP, and the boss retry.
#include <algorithm>
#include <cmath>
#include <vector>

#include "bosses/boss.h"
#include "bosses/stage1_boss.h"
#include "core/save_data.h"
#include "enemies/effect_pools.h"
#include "enemy_fixture.h"
#include "services/sound_manager.h"
#include "shell/stage_runner.h"
#include "stage/camera.h"
#include "stage/stage_counters.h"
#include "stage/stage_setup.h"
#include "stage/wave_schedules.h"

namespace {

constexpr int APPEAR = 10000;
constexpr float FLOOR_Y = 210;

class BossStage1Test : public EnemyTest {
protected:
    Boss& b = g_bosses[0];

    void SetUp() override {
        EnemyTest::SetUp();
        g_save = SaveData{};
        g_boss_defeated = false;
        clear_boss_strokes();
        clear_effect_pools();
        reset_camera_start();
        b.appear_frame = APPEAR;
        g_player.position[0] = 12800;
        g_player.position[2] = 6400;
        g_sound_log.count = 0;
    }

    // The boss's two steps of a play frame, then the end-of-frame tick.
    static void frame() {
        draw_boss();
        update_boss();
        tick_stage_counters();
    }
    static void frames(int n) {
        for (int i = 0; i < n; ++i) frame();
    }

    // A sphere already fighting in a state, resting on the floor at the centre.
    void fighting(int state, float hp) {
        g_game.scene_frame = APPEAR + 1000;
        b.active = 1;
        b.state = state;
        b.state_timer = b.sub_timer = 0;
        b.gauge_mode = GAUGE_FIGHT;
        b.hp = hp;
        b.hp_max = 2000;
        b.hit_radius = 1500;
        b.speed = 10;
        b.pos[0] = b.pos[2] = 12800;
        b.pos[1] = FLOOR_Y;
    }

    static std::vector<int> groups_of(int pattern) {
        std::vector<int> found;
        for (int i = 0; i < MAX_ENEMY_GROUPS; ++i)
            if (g_enemy_groups[i].in_use && g_enemy_groups[i].pattern == pattern) found.push_back(i);
        return found;
    }
    static const HazardGroup* hazard_of(int pattern) {
        for (const HazardGroup& g : g_hazard_groups)
            if (g.active && g.pattern == pattern) return &g;
        return nullptr;
    }
    static bool played(int id) {
        for (int i = 0; i < std::min(g_sound_log.count, SOUND_LOG_SIZE); ++i)
            if (g_sound_log.ids[i] == id) return true;
        return false;
    }
};

TEST_F(BossStage1Test, EntersOnItsFrameHangsThroughTheIntroThenFightsWithItsMarker) {
    g_game.scene_frame = APPEAR - 1;
    frame();
    EXPECT_EQ(b.active, 0);

    g_game.music_slot = 5;
    frame();   // scene frame 10000
    ASSERT_EQ(b.active, 1);
    EXPECT_EQ(b.state, SPHERE_INTRO);
    EXPECT_EQ(b.gauge_mode, GAUGE_INTRO);
    EXPECT_EQ(b.hp, 2000);
    EXPECT_EQ(b.hp_max, 2000);
    EXPECT_EQ(b.hit_radius, 1500);
    EXPECT_EQ(b.speed, 10);
    EXPECT_EQ(g_game.music_slot, 6);
    EXPECT_TRUE(played(15));
    // Facing the heroine, who stands straight down -z from the centre.
    EXPECT_NEAR(std::cos(-b.heading), 0, 1e-6);
    EXPECT_NEAR(std::sin(-b.heading), -1, 1e-6);

    // The gauge fills through 300 intro frames while the sphere hangs still at 5000.
    frames(299);
    EXPECT_EQ(b.state_timer, 300);
    EXPECT_EQ(b.state, SPHERE_INTRO);
    EXPECT_EQ(b.pos[1], 5000);
    EXPECT_TRUE(groups_of(100).empty());

    g_camera.saved_yaw = 1.0;
    frame();
    EXPECT_EQ(b.state, SPHERE_BOUNCE);
    EXPECT_EQ(b.gauge_mode, GAUGE_FIGHT);
    EXPECT_EQ(groups_of(100).size(), 1u);
    EXPECT_DOUBLE_EQ(g_camera.yaw, 1.0);   // the follow camera's yaw from before the boss
    // The bounce ran in the same frame: it rose before it starts to fall.
    EXPECT_EQ(b.pos[1], 5100);
    frames(200);
    EXPECT_LT(b.pos[1], 5000);
}

TEST_F(BossStage1Test, EachPhaseChangeWaitsForHpStrictlyBelowItsThreshold) {
    struct Case {
        int state;
        float hp;
        int next;
    } cases[] = {
        {SPHERE_BOUNCE, 1500, SPHERE_BOUNCE},   {SPHERE_BOUNCE, 1499.9f, SPHERE_CHARGE},
        {SPHERE_REST, 1500, SPHERE_REST},       {SPHERE_REST, 1499.9f, SPHERE_CHARGE},
        {SPHERE_CHARGE, 500, SPHERE_CHARGE},    {SPHERE_CHARGE, 499.9f, SPHERE_FRENZY},
        {SPHERE_FRENZY, 0, SPHERE_FRENZY},      {SPHERE_FRENZY, -0.1f, SPHERE_DEFEATED},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "state " << c.state << " hp " << c.hp);
        TearDown();
        SetUp();
        fighting(c.state, c.hp);
        update_boss();
        EXPECT_EQ(b.state, c.next);
    }
}

TEST_F(BossStage1Test, ANewStateRunsItsFirstFrameInTheSameUpdate) {
    // Charge to frenzy: the frenzy's frame-0 shock wave comes at once and the stars go.
    fighting(SPHERE_CHARGE, 400);
    b.state_timer = 5;
    place_sized_hazard_group(HAZARD_BOSS_STARS, 1, Vec3(12800, 210, 12800), 250);
    update_boss();
    EXPECT_EQ(b.state, SPHERE_FRENZY);
    EXPECT_EQ(b.speed, 10);
    EXPECT_EQ(groups_of(103).size(), 1u);
    EXPECT_EQ(hazard_of(HAZARD_BOSS_STARS), nullptr);

    // Frenzy to defeat: the defeat's opening step (gauge, cleared field) in the same update.
    fighting(SPHERE_FRENZY, -1);
    b.state_timer = 7;
    update_boss();
    EXPECT_EQ(b.state, SPHERE_DEFEATED);
    EXPECT_EQ(b.gauge_mode, GAUGE_DEFEATED);
    EXPECT_EQ(count_groups_in_use(), 0);
}

TEST_F(BossStage1Test, BouncesForSixHundredFramesThenRestsWithOneShockWave) {
    fighting(SPHERE_BOUNCE, 2000);
    b.pos[1] = 5000;
    int landings = 0;
    for (int i = 0; i <= 600; ++i) {
        frame();
        landings += b.sub_timer == 1 && b.impact == 1;
        ASSERT_EQ(b.state, SPHERE_BOUNCE) << i;
        ASSERT_GE(b.pos[1], 0) << i;
    }
    EXPECT_GT(landings, 2);   // it comes down and bounces, not just falls once
    // Each landing turns it toward the heroine: it has been closing in on her.
    EXPECT_LT(b.pos[2], 12800 - 1000);

    frame();   // bounce frame 601 hands over to the rest's frame 0
    EXPECT_EQ(b.state, SPHERE_REST);
    float x = b.pos[0], y = b.pos[1], z = b.pos[2];
    frames(29);
    EXPECT_TRUE(groups_of(103).empty());
    frame();   // rest frame 30
    EXPECT_EQ(groups_of(103).size(), 1u);
    frames(70);
    EXPECT_EQ(b.state, SPHERE_REST);
    EXPECT_EQ(b.pos[0], x);
    EXPECT_EQ(b.pos[1], y);   // held where the limit caught it, even in the air
    EXPECT_EQ(b.pos[2], z);
    frame();   // rest frame 101
    EXPECT_EQ(b.state, SPHERE_BOUNCE);
}

TEST_F(BossStage1Test, ChargeCycleShowsStarsThenTheWarningRowThenAcceleratesUntilAWall) {
    g_player.position[0] = 12800;
    g_player.position[2] = 24000;   // straight up +z from the sphere
    fighting(SPHERE_CHARGE, 1000);
    b.speed = 0;
    b.heading = 0;                  // aiming along +x at first

    for (int cycle = 0; cycle < 2; ++cycle) {
        SCOPED_TRACE(cycle);
        float x0 = b.pos[0], z0 = b.pos[2];
        if (b.state_timer == 0) frame();   // the first cycle's frame 0; a wall's frame is the later ones'
        EXPECT_EQ(hazard_of(HAZARD_BOSS_STARS), nullptr);
        frame();   // frame 1: the stars
        const HazardGroup* stars = hazard_of(HAZARD_BOSS_STARS);
        ASSERT_NE(stars, nullptr);
        EXPECT_EQ(stars->count, 1);
        EXPECT_EQ(stars->blocks[0].aux, 250);

        // Turning on the spot toward the heroine until frame 299; it cannot reach a wall yet.
        frames(298);
        EXPECT_EQ(b.state_timer, 300);
        EXPECT_EQ(b.speed, 0);
        EXPECT_EQ(b.pos[0], x0);
        EXPECT_EQ(b.pos[2], z0);
        EXPECT_NEAR(std::cos(-b.heading), 0, 0.02);
        EXPECT_NEAR(std::sin(-b.heading), cycle == 0 ? 1 : -1, 0.02);
        EXPECT_EQ(hazard_of(HAZARD_WARNING_ROW), nullptr);

        g_sound_log.count = 0;
        frame();   // frame 300: the stars give way to the warning row
        EXPECT_EQ(hazard_of(HAZARD_BOSS_STARS), nullptr);
        const HazardGroup* row = hazard_of(HAZARD_WARNING_ROW);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->count, 32);
        EXPECT_FLOAT_EQ(row->blocks[0].yaw, static_cast<float>(-b.heading));
        EXPECT_EQ(row->position.y, 10);
        EXPECT_EQ(row->position.x, x0);
        EXPECT_TRUE(played(18));
        EXPECT_EQ(b.speed, 0);
        remove_hazard_groups(HAZARD_WARNING_ROW);

        // Faster by 1.5 every frame along the fixed heading, dangerous once fast.
        bool hit_hard = false;
        for (;;) {
            float last_speed = b.speed;
            frame();
            hit_hard |= b.impact == 1;
            if (b.speed == 0) break;   // a wall
            ASSERT_FLOAT_EQ(b.speed, last_speed + 1.5f);
            ASSERT_LT(b.state_timer, 500);
        }
        EXPECT_EQ(b.state_timer, 1);   // the wall's frame started the cycle over
        EXPECT_TRUE(hit_hard);
        // Stopped at the far wall with a shock wave; the cycle starts over.
        EXPECT_EQ(b.pos[2], cycle == 0 ? 25600 : 0);
        EXPECT_EQ(b.speed, 0);
        EXPECT_EQ(b.state, SPHERE_CHARGE);
        EXPECT_EQ(groups_of(103).size(), static_cast<size_t>(cycle + 1));
        g_player.position[2] = 1600;   // the next charge goes back down the field
    }
}

TEST_F(BossStage1Test, DefeatAwardsTrophyFiveOnlyAtTenHpOrLessAndStoresTheKillTime) {
    struct Case {
        float player_hp;
        bool trophy;
    } cases[] = {{10, true}, {10.5f, false}, {1, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.player_hp);
        TearDown();
        SetUp();
        g_player.hp = c.player_hp;
        fighting(SPHERE_FRENZY, 100);
        place_enemy_group(1, 4, Vec3(1000, 200, 1000));
        frames(10);
        b.hp = -5;   // the last blow lands at scene frame 11010
        const int fell_at = g_game.scene_frame;
        frame();
        EXPECT_EQ(b.state, SPHERE_DEFEATED);
        EXPECT_EQ(count_groups_in_use(), 0);
        EXPECT_EQ(g_save.trophy_flags[5], c.trophy ? 1 : 0);

        frames(300);
        EXPECT_EQ(b.active, 1);
        EXPECT_FALSE(g_boss_defeated);
        frame();   // defeat frame 301
        EXPECT_EQ(b.active, 0);
        EXPECT_TRUE(g_boss_defeated);
        EXPECT_EQ(g_stage_stats.boss_fight_frames, fell_at + 301 - APPEAR);
        EXPECT_TRUE(played(22));
        EXPECT_TRUE(played(17));
    }
}

TEST_F(BossStage1Test, TimeUpAtFiftyThousandKeepsBouncingThenDefeatsFrom50501) {
    struct Case {
        int state;
        bool times_out;
    } cases[] = {{SPHERE_BOUNCE, true}, {SPHERE_CHARGE, true}, {SPHERE_FRENZY, true}, {SPHERE_DEFEATED, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        TearDown();
        SetUp();
        g_player.hp = 8;
        fighting(c.state, c.state == SPHERE_DEFEATED ? -1 : 1800);
        g_game.scene_frame = BOSS_TIME_UP_FRAME - 1;
        if (c.state == SPHERE_DEFEATED) b.state_timer = 10;
        frame();
        EXPECT_NE(b.state, SPHERE_TIME_UP);
        frame();   // scene frame 50000
        if (!c.times_out) {
            // Already going down: the defeat goes on undisturbed.
            EXPECT_EQ(b.state, SPHERE_DEFEATED);
            continue;
        }
        EXPECT_EQ(b.state, SPHERE_TIME_UP);
        b.hp = -100;   // nothing but the clock ends it now
        float pitch = b.pitch;
        frames(500);   // through scene frame 50500
        EXPECT_EQ(b.state, SPHERE_TIME_UP);
        EXPECT_GT(b.pitch, pitch + 1);   // still rolling along
        EXPECT_EQ(b.gauge_mode, GAUGE_FIGHT);
        place_enemy_group(1, 4, Vec3(1000, 200, 1000));

        frame();   // scene frame 50501
        EXPECT_EQ(b.state, SPHERE_DEFEATED);
        EXPECT_EQ(b.speed, 0);
        EXPECT_EQ(count_groups_in_use(), 0);
        EXPECT_EQ(g_game.sound_request, 12);

        // The defeat's opening still runs, though the tick moved the timer on first.
        frame();
        EXPECT_EQ(b.gauge_mode, GAUGE_DEFEATED);
        EXPECT_EQ(g_save.trophy_flags[5], 1);
        while (b.active) frame();
        EXPECT_TRUE(g_boss_defeated);
        EXPECT_EQ(g_stage_stats.boss_fight_frames, 50501 + 301 - APPEAR);
    }
}

TEST_F(BossStage1Test, DefeatBlastsAtFiftyHundredAndHundredFiftyThenLargeBurstsToTheEnd) {
    fighting(SPHERE_DEFEATED, -1);
    int bursts = 0;
    for (int t = 0; t <= 301; ++t) {
        frame();
        if (t == 50 || t == 100 || t == 150) {
            bursts = 0;
            for (const BurstEffect& e : g_effects.bursts) bursts += e.state != 0 && e.size == 6400;
            EXPECT_GE(bursts, 1) << t;
        }
    }
    int large = 0;
    for (const BurstEffect& e : g_effects.bursts) large += e.state != 0 && e.size == 9600;
    EXPECT_GT(large, 0);
    EXPECT_EQ(b.active, 0);
}

// The retry at the boss: the scene frame goes back to the appearance, the boss enters on the
// very next play frame, and no wave from before it comes back.
TEST_F(BossStage1Test, RetryFromTheBossEntersAgainWithNoEarlierWave) {
    g_game.scene_frame = 7500;
    run_wave_schedule();
    ASSERT_GT(count_groups_in_use(), 0);
    fighting(SPHERE_CHARGE, 900);
    g_game.scene_frame = 20000;
    g_stage_stats.boss_fight_frames = 5000;

    retry_from_boss();
    EXPECT_EQ(g_game.scene_frame, APPEAR);
    EXPECT_EQ(b.active, 0);
    EXPECT_EQ(g_stage_stats.boss_fight_frames, 0);
    EXPECT_EQ(count_groups_in_use(), 0);

    for (int i = 0; i < 400; ++i) {
        play_frame_stage_1();
        if (i == 0) {
            ASSERT_EQ(b.active, 1);
            EXPECT_EQ(b.state, SPHERE_INTRO);
            EXPECT_EQ(b.hp, 2000);
        }
        tick_stage_counters();
        // Only the boss's own marker may appear.
        for (const EnemyGroup& g : g_enemy_groups) ASSERT_TRUE(!g.in_use || g.pattern == 100) << "frame " << i;
    }
    EXPECT_EQ(b.state, SPHERE_BOUNCE);
    EXPECT_EQ(groups_of(100).size(), 1u);
}

}  // namespace
