// The burst, smoke and sparkle-cloud pools: lifetimes, full pools and the clouds that ride with the heroine.
#include <gtest/gtest.h>

#include "bosses/boss.h"
#include "enemies/effect_pools.h"
#include "services/sound_manager.h"
#include "shell/game_state.h"
#include "stage/field.h"
#include "stage/player.h"
#include "stage/stage_setup.h"
#include "stage_fixture.h"

namespace {

class EffectPoolsTest : public StageFixture {
protected:
    static int smokes_in_use() {
        int n = 0;
        for (const Smoke& s : g_effects.smokes) n += s.kind != 0;
        return n;
    }
    static int bursts_in_use() {
        int n = 0;
        for (const BurstEffect& b : g_effects.bursts) n += b.state != 0;
        return n;
    }
};

}  // namespace

TEST_F(EffectPoolsTest, SmokeLivesSixtyFramesPerKind) {
    for (int kind : {1, 2, 4}) {
        clear_effect_pools();
        spawn_ambient_smoke(kind);
        for (int f = 0; f < kind * 60; ++f) draw_effect_pools();
        EXPECT_EQ(smokes_in_use(), 1) << kind;
        draw_effect_pools();
        EXPECT_EQ(smokes_in_use(), 0) << kind;
    }
}

TEST_F(EffectPoolsTest, RunDustPuffsStartAtHerFeetAndDrift) {
    spawn_run_dust();
    const Smoke& s = g_effects.smokes[0];
    ASSERT_EQ(s.kind, 1);
    for (const SmokeParticle& p : s.particles) {
        EXPECT_EQ(p.active, 1);
        EXPECT_EQ(p.position[1], g_player.position[1] - 200);
        EXPECT_EQ(p.width, 30);
        EXPECT_EQ(p.height, 20);
    }
    draw_effect_pools();
    EXPECT_EQ(s.particles[0].width, 35);   // they grow as they fade
}

TEST_F(EffectPoolsTest, BurstsLastSixteenFramesAndAFullPoolDropsTheRequest) {
    for (int i = 0; i < MAX_BURSTS + 5; ++i) spawn_player_dust_ring();
    EXPECT_EQ(bursts_in_use(), MAX_BURSTS);
    for (int f = 0; f < 15; ++f) draw_effect_pools();
    EXPECT_EQ(bursts_in_use(), MAX_BURSTS);
    draw_effect_pools();
    EXPECT_EQ(bursts_in_use(), 0);
}

TEST_F(EffectPoolsTest, EvadeBurstParticlesFlyOutOnTheirFirstFrame) {
    spawn_evade_burst();
    const BurstEffect& b = g_effects.bursts[0];
    ASSERT_EQ(b.state, 1);
    draw_effect_pools();
    // Every particle has moved by its whole distance: finite, nowhere beyond 250 + a little.
    for (const BurstParticle& p : b.particles) {
        float dx = p.position[0] - b.position[0], dz = p.position[2] - b.position[2];
        EXPECT_LE(dx * dx + dz * dz, 250.0f * 250.0f + 1);
    }
}

TEST_F(EffectPoolsTest, HealingCloudPlaysItsSoundEvenWhenNoCloudIsFreeAndFollowsTheHeroine) {
    for (int i = 0; i < MAX_SPARKLE_CLOUDS; ++i) spawn_sparkle_cloud(CLOUD_FIXED, Vec3(0, 0, 0), 0, 2, 1, 5000);
    g_sound_log.count = 0;
    spawn_sparkle_cloud(CLOUD_FOLLOWS_PLAYER, Vec3(1, 2, 3), 4, 16, 200, 50);
    ASSERT_EQ(g_sound_log.count, 1);
    EXPECT_EQ(g_sound_log.ids[0], 32);

    clear_effect_pools();
    spawn_sparkle_cloud(CLOUD_FOLLOWS_PLAYER, Vec3(g_player.position[0], g_player.position[1], g_player.position[2]), 4,
                        16, 200, 50);
    const SparkleCloud& c = g_effects.clouds[0];
    float offset = c.sparkles[3].offset[0];
    EXPECT_LE(offset * offset, 200.0f * 200.0f);   // an offset from her, not a world position
    g_player.position[0] += 5000;
    // Sparkle 15 starts 75 frames late and lives 60 more.
    for (int f = 0; f < 136; ++f) draw_effect_pools();
    EXPECT_EQ(c.kind, CLOUD_FOLLOWS_PLAYER);
    EXPECT_EQ(c.sparkles[3].offset[0], offset);
    draw_effect_pools();
    EXPECT_EQ(c.kind, CLOUD_FREE);
}

TEST_F(EffectPoolsTest, FieldSmokeTurnsIntoTheBossDustEveryThirdFrameOfItsEntrance) {
    spawn_field_smoke(2);
    EXPECT_EQ(smokes_in_use(), 1);
    Boss& b = g_bosses[0];
    b.gauge_mode = GAUGE_INTRO;
    clear_effect_pools();
    for (int f = 0; f < 9; ++f) {
        g_game.scene_frame = 1000 + f;
        spawn_field_smoke(2);
    }
    EXPECT_EQ(smokes_in_use(), 3);   // scene frames 1002, 1005, 1008
    b.gauge_mode = GAUGE_FIGHT;
}
