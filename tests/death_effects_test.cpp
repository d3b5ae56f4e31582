// Kills turned into flashes, shards and crystals; crystals homing in and being picked up; the
// impact flash that holds a shot slot.
#include <gtest/gtest.h>

#include <cmath>

#include "core/game_state.h"
#include "core/stage_stats.h"
#include "enemies/crystals.h"
#include "enemies/death_debris.h"
#include "enemies/effect_pools.h"
#include "enemies/enemy_groups.h"
#include "enemies/impact_flashes.h"
#include "stage/items.h"
#include "stage/player.h"
#include "stage/score_popups.h"
#include "stage/shots.h"
#include "stage/stage_counters.h"
#include "stage_fixture.h"

namespace {

class DeathEffectsTest : public StageFixture {
protected:
    void SetUp() override {
        StageFixture::SetUp();
        g_player.position[0] = 12800;
        g_player.position[1] = GROUND_Y;
        g_player.position[2] = 12800;
        g_player.hp = 50;
        g_game.score = 0;
    }

    // A member just defeated by the hit resolution: gone from play, waiting for its debris.
    static Enemy& killed_at(int group, int slot, Vec3 at, float size = 2) {
        EnemyGroup& g = g_enemy_groups[group];
        g.in_use = 1;
        g.pattern = 1;
        g.timer = 1000;
        Enemy& e = g.members[slot];
        e = Enemy{};
        e.alive = ENEMY_EMPTY;
        e.dying = 1;
        e.size = size;
        e.position = at;
        return e;
    }

    // The steps of a play frame this part takes part in, in their order, then the tick.
    static void frame() {
        collect_crystals();
        update_impact_flashes();
        update_crystal_sparkles();
        update_death_effects();
        draw_effect_pools();
        tick_stage_counters();
    }

    static int debris_active() {
        int n = 0;
        for (const DebrisBurst& d : g_debris) n += d.active;
        return n;
    }
    static int sets_active() {
        int n = 0;
        for (const CrystalSet& s : g_crystal_sets) n += s.active;
        return n;
    }
    static int crystals_active() {
        int n = 0;
        for (const CrystalSet& s : g_crystal_sets)
            for (const Crystal& c : s.crystals) n += s.active && c.active;
        return n;
    }
    static int explosion_flashes() {
        int n = 0;
        for (const BurstEffect& b : g_effects.bursts) n += b.state != 0 && b.size == 1600 && b.colour[0] == 0.5f;
        return n;
    }
};

}  // namespace

TEST_F(DeathEffectsTest, AKillBurstsIntoShardsAndEightCrystalsThatHomeInAndAreCollected) {
    Vec3 at(12800 + 600, 800, 12800);
    Enemy& e = killed_at(3, 5, at, 4);
    frame();
    EXPECT_EQ(e.dying, 0);
    EXPECT_EQ(explosion_flashes(), 1);
    ASSERT_EQ(debris_active(), 1);
    for (const Shard& s : g_debris[0].shards) {
        EXPECT_EQ(s.active, 1);
        EXPECT_EQ(s.speed, 30);   // 7.5 x the enemy's size
    }
    ASSERT_EQ(sets_active(), 1);
    EXPECT_EQ(crystals_active(), 8);

    // Scattering for the first ten frames: 600 away, nothing reaches her.
    for (int f = 0; f < 10; ++f) frame();
    EXPECT_EQ(g_stage_stats.items, 0);
    EXPECT_EQ(crystals_active(), 8);
    for (const Crystal& c : g_crystal_sets[0].crystals) EXPECT_GT(c.player_distance, 400);

    // Then every crystal flies to her at 81 a frame and is picked up.
    for (int f = 0; f < 12; ++f) frame();
    EXPECT_EQ(crystals_active(), 0);
    EXPECT_EQ(g_stage_stats.items, 8);
    EXPECT_EQ(g_items.cheese_meter, 8);
    EXPECT_EQ(g_game.score, 80);
    EXPECT_NEAR(g_player.hp, 50.8f, 1e-4);
    int popups = 0;
    for (const ScorePopup& p : g_score_popups) popups += p.active && p.kind == POPUP_YELLOW && p.value == 100;
    EXPECT_EQ(popups, 8);

    // The shards fall for 120 frames and go.
    for (int f = 0; f < 120 - 23; ++f) frame();
    EXPECT_EQ(debris_active(), 1);
    frame();
    EXPECT_EQ(debris_active(), 0);
}

TEST_F(DeathEffectsTest, KillsAreHandledOnePerFrameAndFullPoolsDropOnlyWhatDoesNotFit) {
    Enemy& first = killed_at(0, 7, Vec3(2000, 400, 2000));
    Enemy& second = killed_at(2, 0, Vec3(3000, 400, 3000));
    update_death_effects();
    EXPECT_EQ(first.dying, 0);
    EXPECT_EQ(second.dying, 1);
    EXPECT_EQ(sets_active(), 1);
    EXPECT_EQ(debris_active(), 1);
    update_death_effects();
    EXPECT_EQ(second.dying, 0);
    EXPECT_EQ(sets_active(), 2);
    EXPECT_EQ(debris_active(), 2);

    // No crystal set free: each kill still loses its flag and bursts, and the scan goes on.
    clear_death_effects();
    for (CrystalSet& s : g_crystal_sets) s.active = 1;
    for (DebrisBurst& d : g_debris) d.active = 1;
    g_debris[MAX_DEBRIS_BURSTS - 1].active = 0;
    Enemy& a = killed_at(0, 0, Vec3(2000, 400, 2000));
    Enemy& b = killed_at(0, 1, Vec3(2100, 400, 2000));
    update_death_effects();
    EXPECT_EQ(a.dying, 0);
    EXPECT_EQ(b.dying, 0);
    EXPECT_EQ(debris_active(), MAX_DEBRIS_BURSTS);   // the one free burst went to the first kill
    EXPECT_EQ(sets_active(), MAX_CRYSTAL_SETS);
}

TEST_F(DeathEffectsTest, AKilledGroupIsFreedOnlyOnceItsDebrisIsOut) {
    int g = place_enemy_group(1, 1, Vec3(5000, 400, 5000));
    ASSERT_GE(g, 0);
    EnemyGroup& group = g_enemy_groups[g];
    Enemy& e = group.members[0];
    tick_enemy_counters();   // placed after the spawner, as the wave schedules place
    for (int f = 0; f < 10 && e.alive == ENEMY_EMPTY; ++f) {
        spawn_enemy_groups();
        update_enemies();
        tick_enemy_counters();
    }
    ASSERT_NE(e.alive, ENEMY_EMPTY);
    e.hp = -1;
    update_enemies();   // the death test marks it
    ASSERT_EQ(e.dying, 1);
    spawn_enemy_groups();
    EXPECT_EQ(group.in_use, 1) << "held while its kill waits for its debris";
    update_death_effects();
    spawn_enemy_groups();
    EXPECT_EQ(group.in_use, 0);
}

TEST_F(DeathEffectsTest, CrystalsBounceLowerAndFadeOutUncollected) {
    drop_crystals(Vec3(3000, 10, 3000));   // far from her, already at the floor
    Crystal& c = g_crystal_sets[0].crystals[0];
    move_and_draw_crystals();
    EXPECT_EQ(c.position.y, 20);
    EXPECT_EQ(c.bounces, 1);
    EXPECT_FLOAT_EQ(c.speed, 8 * 0.85f);
    for (int f = 1; f < 600; ++f) move_and_draw_crystals();
    EXPECT_EQ(sets_active(), 1);
    for (const Crystal& k : g_crystal_sets[0].crystals) EXPECT_GE(k.position.y, -2000) << "they stay near the floor";
    move_and_draw_crystals();
    EXPECT_EQ(sets_active(), 0);
    EXPECT_EQ(crystals_active(), 0);
}

TEST_F(DeathEffectsTest, CrystalsTrailSparklesStartedOnEveryTenthFrame) {
    g_game.scene_frame = 1001;
    drop_crystals(Vec3(3000, 500, 3000));
    auto sparkles = [] {
        int n = 0;
        for (const Crystal& c : g_crystal_sets[0].crystals)
            for (const Sparkle& s : c.sparkles) n += s.active;
        return n;
    };
    for (int f = 0; f < 9; ++f) {
        update_crystal_sparkles();
        ++g_game.scene_frame;
    }
    EXPECT_EQ(sparkles(), 0);
    update_crystal_sparkles();   // scene frame 1010
    EXPECT_EQ(sparkles(), 8);
    const Sparkle& s = g_crystal_sets[0].crystals[0].sparkles[0];
    EXPECT_EQ(s.size, 99);
    // A sparkle runs 100 frames; by then nine more have started per crystal.
    for (int f = 0; f < 99; ++f) {
        ++g_game.scene_frame;
        update_crystal_sparkles();
    }
    EXPECT_EQ(s.active, 0);
    EXPECT_EQ(sparkles(), 8 * 9);
}

TEST_F(DeathEffectsTest, AStruckShotHoldsItsSlotForTheThirtyFramesOfItsFlash) {
    Shot& s = shot_at(70);
    s.position[0] = 4000;
    s.position[1] = 300;
    s.position[2] = 4000;
    s.spent = SHOT_STRUCK;
    update_impact_flashes();
    EXPECT_EQ(s.spent, SHOT_FLASHING);
    EXPECT_EQ(g_impact_flashes[70].size, 49);
    for (int f = 1; f < 29; ++f) update_impact_flashes();
    EXPECT_EQ(s.spent, SHOT_FLASHING);
    EXPECT_FALSE(shot_slot_free(s));
    update_impact_flashes();
    EXPECT_TRUE(shot_slot_free(s));
    // The spark flew off from where the shot struck and shrank as it went.
    const ImpactFlash& f = g_impact_flashes[70];
    EXPECT_GT(std::hypot(f.position[0] - 4000, f.position[2] - 4000) + std::fabs(f.position[1] - 300), 1);
    EXPECT_LT(f.size, 20);
    EXPECT_GT(f.size, 0);
}

TEST_F(DeathEffectsTest, AStageResetClearsDebrisAndCrystals) {
    killed_at(1, 1, Vec3(4000, 500, 4000));
    update_death_effects();
    ASSERT_EQ(sets_active(), 1);
    reset_stage_state();
    EXPECT_EQ(sets_active(), 0);
    EXPECT_EQ(debris_active(), 0);
}
