// The effect pools: lifetimes, full pools, bursts that run backwards, and the clouds that ride with the heroine.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "bosses/boss.h"
#include "core/game_state.h"
#include "enemies/effect_pools.h"
#include "enemies/enemy_effects.h"
#include "enemies/enemy_shots.h"
#include "services/sound_manager.h"
#include "stage/field.h"
#include "stage/player.h"
#include "stage/stage_setup.h"
#include "stage_fixture.h"

namespace {

// Steps the effect pools by hand and checks how many frames each kind of record survives. A test
// spawns records, calls draw_effect_pools() once per frame, then reads the pool arrays directly;
// drawing is also what ages a record and frees it, so a number of draws is a lifetime. The records
// live in the globals g_effects and g_enemy_effects, and that one call advances both. Tests that
// look at slot 0 rely on the pool being empty when they spawn, so those that run several rounds
// call clear_effect_pools() in between.
class EffectPoolsTest : public StageFixture {
protected:
    // A smoke has no separate active flag: kind 0 marks a free slot, and any other kind also sets
    // the lifetime.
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
    // The last frame is inclusive: kind 2 is still there after 2 * 60 = 120 draws and goes on the
    // 121st.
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
    // A reference into the pool, so the width read after the draw is the updated one.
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
    // Five requests more than there are slots; the count must stop at MAX_BURSTS.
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
        // Only the horizontal distance is bounded, compared squared against 62500 with 1 spare for
        // float rounding. A NaN position fails too, since every ordered comparison with NaN is
        // false.
        float dx = p.position[0] - b.position[0], dz = p.position[2] - b.position[2];
        EXPECT_LE(dx * dx + dz * dz, 250.0f * 250.0f + 1);
    }
}

TEST_F(EffectPoolsTest, HealingCloudPlaysItsSoundEvenWhenNoCloudIsFreeAndFollowsTheHeroine) {
    // Takes every cloud slot, and nothing is drawn before the next request, so none can come free.
    for (int i = 0; i < MAX_SPARKLE_CLOUDS; ++i) spawn_sparkle_cloud(CLOUD_FIXED, Vec3(0, 0, 0), 0, 2, 1, 5000);
    // Emptied after the filling, so the count below belongs to the refused request alone.
    g_sound_log.count = 0;
    spawn_sparkle_cloud(CLOUD_FOLLOWS_PLAYER, Vec3(1, 2, 3), 4, 16, 200, 50);
    ASSERT_EQ(g_sound_log.count, 1);
    EXPECT_EQ(g_sound_log.ids[0], 32);

    clear_effect_pools();
    spawn_sparkle_cloud(CLOUD_FOLLOWS_PLAYER, Vec3(g_player.position[0], g_player.position[1], g_player.position[2]), 4,
                        16, 200, 50);
    const SparkleCloud& c = g_effects.clouds[0];
    // Copied by value before she moves; c refers to the live record, which would otherwise be
    // compared with itself.
    float offset = c.sparkles[3].offset[0];
    EXPECT_LE(offset * offset, 200.0f * 200.0f);   // an offset from her, not a world position
    // The stored offset must not change with this jump. The cloud's last frame is 75 + 60 = 135
    // draws on; it is still held after 136 and freed by the 137th.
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
    // Outside the entrance, the single call above gave one smoke; from here the scene frame
    // decides whether a call gives any.
    Boss& b = g_bosses[0];
    b.gauge_mode = GAUGE_INTRO;
    clear_effect_pools();
    for (int f = 0; f < 9; ++f) {
        g_game.scene_frame = 1000 + f;
        spawn_field_smoke(2);
    }
    EXPECT_EQ(smokes_in_use(), 3);   // scene frames 1002, 1005, 1008
    // g_bosses is global, so the boss is taken out of its entrance before the test ends.
    b.gauge_mode = GAUGE_FIGHT;
}

namespace {

EnemyBullet bullet_at(Vec3 at, float heading = 0.5f, float elevation = 0.2f) {
    EnemyBullet b;
    b.state = 2;
    b.position = at;
    b.heading = heading;
    b.elevation = elevation;
    return b;
}

// The array is taken by reference so that N is deduced from the pool itself. The predicate is
// passed in because the pools mark a used record differently: by active, kind or state.
template <typename Record, int N, typename InUse>
int count_in_use(const Record (&pool)[N], InUse in_use) {
    int n = 0;
    for (const Record& r : pool) n += in_use(r) ? 1 : 0;
    return n;
}

}  // namespace

TEST_F(EffectPoolsTest, EveryPoolLivesItsFramesAndDropsWhatDoesNotFit) {
    const EnemyBullet b = bullet_at(Vec3(5000, 400, 5000));
    // frames is the draw on which a record disappears: the pool is still full after frames - 1
    // draws and empty after one more. Plain function pointers suffice because the lambdas capture
    // nothing; they supply the extra arguments some spawners need, and the bullet comes in as a
    // parameter.
    struct Case {
        const char* pool;
        int capacity, frames;
        void (*spawn)(const EnemyBullet&);
        int (*in_use)();
    };
    const Case cases[] = {
        {"heart sparks", MAX_HEART_SPARKS, 81, [](const EnemyBullet& x) { spawn_bullet_sparks(x, 7); },
         [] { return count_in_use(g_enemy_effects.hearts, [](const HeartSpark& h) { return h.active != 0; }); }},
        {"lightning rings", MAX_LIGHTNING_RINGS, 13, spawn_shock_ring,
         [] { return count_in_use(g_enemy_effects.lightning, [](const LightningRing& r) { return r.active != 0; }); }},
        {"bullet trails", MAX_FLAME_PUFFS, 41, spawn_bullet_trail,
         [] { return count_in_use(g_enemy_effects.puffs, [](const FlamePuff& f) { return f.active != 0; }); }},
        {"splash rings", MAX_SPLASH_RINGS, 60, [](const EnemyBullet& x) { spawn_pillar_splash(x.position, 3, 800); },
         [] { return count_in_use(g_enemy_effects.splashes, [](const SplashRing& s) { return s.kind != 0; }); }},
        {"fizzles", MAX_BURSTS, 16, spawn_bullet_fizzle,
         [] { return count_in_use(g_effects.bursts, [](const BurstEffect& x) { return x.state != 0; }); }},
    };
    for (const Case& c : cases) {
        clear_effect_pools();
        // Three spawns too many, all before the first draw, so the records share one age and must
        // all go on the same frame.
        for (int i = 0; i < c.capacity + 3; ++i) c.spawn(b);
        EXPECT_EQ(c.in_use(), c.capacity) << c.pool;
        for (int f = 0; f < c.frames - 1; ++f) draw_effect_pools();
        EXPECT_EQ(c.in_use(), c.capacity) << c.pool;
        draw_effect_pools();
        EXPECT_EQ(c.in_use(), 0) << c.pool;
        c.spawn(b);
        EXPECT_EQ(c.in_use(), 1) << c.pool << ": a freed pool takes spawns again";
    }
}

TEST_F(EffectPoolsTest, ChargeBurstsPlayBackwardsWithTheirParticlesFlyingIn) {
    using Spawn = void (*)();
    const Spawn spawns[] = {
        [] { spawn_charge_glow(Vec3(4000, 1000, 4000), 0.3f, 1.2f, Color4(0, 0.5f, 1, 1), 100); },
        [] { spawn_bullet_charge(bullet_at(Vec3(6000, 500, 6000))); },
    };
    for (Spawn spawn : spawns) {
        clear_effect_pools();
        spawn();
        const BurstEffect& glow = g_effects.bursts[0];
        // State 2 is a burst running backwards, where the evade burst and the muzzle flash run in
        // state 1.
        ASSERT_EQ(glow.state, 2);
        // Distance of the farthest particle from the burst's centre. It captures the record by
        // reference, so each call measures the current frame.
        auto spread = [&glow] {
            float far = 0;
            for (const BurstParticle& p : glow.particles) {
                Vec3 d(p.position[0] - glow.position[0], p.position[1] - glow.position[1], p.position[2] - glow.position[2]);
                far = std::max(far, std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z));
            }
            return far;
        };
        float start = spread();
        EXPECT_GT(start, 0);
        // Stops short of the sixteen draws a full burst lasts, while there are still positions to
        // measure. A spread of 100 at the start would have to be under 25 here.
        for (int f = 0; f < 14; ++f) draw_effect_pools();
        EXPECT_LT(spread(), start * 0.25f) << "they end near the centre";
    }
}

TEST_F(EffectPoolsTest, AMuzzleFlashShowsOnlyTheLastEightFramesOfItsRing) {
    spawn_muzzle_flash(Vec3(1000, 300, 1000), 0);
    const BurstEffect& b = g_effects.bursts[0];
    // Starting at age 8 of 16 leaves eight draws: seven keep the flash and the eighth frees it.
    // The burst also sits away from the point given, 200 along x and 100 up.
    EXPECT_EQ(b.age, 8);
    EXPECT_FLOAT_EQ(b.position[0], 1200);
    EXPECT_FLOAT_EQ(b.position[1], 400);
    for (int f = 0; f < 7; ++f) draw_effect_pools();
    EXPECT_EQ(b.state, 1);
    draw_effect_pools();
    EXPECT_EQ(b.state, 0);
}

TEST_F(EffectPoolsTest, AHeartSparkStartsOnTheSideItsSlotLastFlewTo) {
    Vec3 at(8000, 300, 8000);
    const HeartSpark& h = g_enemy_effects.hearts[0];
    // Read before spawning, because the spawn places the particle by the direction left in the
    // slot and only then stores a new one. With 0 the particle starts at z = 8000 + 100 = 8100.
    float before = h.particles[0].direction;   // 0 in a slot never used: the +z side
    spawn_bullet_sparks(bullet_at(at), 2);
    EXPECT_NEAR(h.particles[0].position.z, at.z + std::cos(before) * 100, 0.01);
    // The direction chosen by the first spawn, saved because the second spawn will overwrite it.
    float side = h.particles[0].direction;
    for (int f = 0; f < 81; ++f) draw_effect_pools();
    // The slot must be free again, or the next spawn would land in another one and h would show
    // stale values.
    ASSERT_EQ(h.active, 0);
    spawn_bullet_sparks(bullet_at(at), 2);
    EXPECT_NEAR(h.particles[0].position.x, at.x + std::sin(side) * 100, 0.01);
    EXPECT_NEAR(h.particles[0].position.z, at.z + std::cos(side) * 100, 0.01);
}
