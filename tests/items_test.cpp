// Crystal pick-up, the cheese meter and stock, eating with its cool-down and aura, and the
// perfect-elimination award.
#include <gtest/gtest.h>

#include "bosses/boss.h"
#include "core/game_state.h"
#include "core/save_data.h"
#include "core/stage_stats.h"
#include "enemies/crystals.h"
#include "enemies/effect_pools.h"
#include "platform/kit_dev.h"
#include "services/key_config.h"
#include "stage/awards.h"
#include "stage/hud_banners.h"
#include "stage/items.h"
#include "stage/player.h"
#include "stage/score_popups.h"
#include "stage/stage_counters.h"
#include "stage/stage_setup.h"
#include "stage_fixture.h"

namespace {

// Drives the item rules by hand: each test sets up the shared game globals, calls a step such as
// collect_crystals, eat_cheese_and_earn or award_perfect_elimination, and reads back score, meter,
// stock, sound, banners and save data. Picking up a crystal only raises the cheese meter; the
// reward is paid by a later eat_cheese_and_earn call, so the order of the two matters. Cool-downs
// move only when a test calls tick_stage_counters or sets the counter itself. Table tests call
// SetUp again for each row, so that a row starts from the fixture's state.
constexpr uint32_t CHEESE_HELD = 1u << IN_CHEESE;

class ItemsTest : public StageFixture {
protected:
    static void SetUpTestSuite() { start_suite(true); }   // the aura model

    void SetUp() override {
        StageFixture::SetUp();
        g_player.position[0] = 12800;
        g_player.position[2] = 12800;
        g_game.score = 0;
        g_items.cheese_meter = 0;   // the meter runs over a whole run
    }

    // One crystal of a fresh set, put down at the given horizontal offset from her.
    static Crystal& crystal_beside_her(float dx) {
        drop_crystals(Vec3(g_player.position[0] + dx, 20, g_player.position[2]));
        for (CrystalSet& s : g_crystal_sets) {
            // A set that has just been dropped is recognised by being active with its timer still
            // at 0.
            if (!s.active || s.timer != 0) continue;
            // Only crystal 0 stays active, so one call of this helper adds exactly one crystal to
            // collect.
            for (int i = 1; i < CRYSTALS_PER_SET; ++i) s.crystals[i].active = 0;
            s.timer = 1;   // not fresh any more, so the next drop is told apart
            return s.crystals[0];
        }
        ADD_FAILURE() << "no crystal set free";
        return g_crystal_sets[0].crystals[0];
    }
};

}  // namespace

TEST_F(ItemsTest, CrystalsWithinReachArePickedUpUnlessSheIsDying) {
    struct Case {
        float dx;
        int life_state;
        bool taken;
    };
    // The reach ends between 81.9 and 82, and -60 shows that it extends to the other side as well.
    // Being hit does not stop a pick-up.
    const Case cases[] = {
        {0, LIFE_NORMAL, true}, {81.9f, LIFE_NORMAL, true},   {-60, LIFE_HIT, true},
        {82, LIFE_NORMAL, false}, {0, LIFE_DYING, false}, {0, LIFE_DEAD, false},
    };
    for (const Case& c : cases) {
        SetUp();
        g_player.hp = 40;
        g_player.life_state = c.life_state;
        Crystal& k = crystal_beside_her(c.dx);
        collect_crystals();
        EXPECT_EQ(k.active, c.taken ? 0 : 1) << c.dx << "/" << c.life_state;
        EXPECT_EQ(g_game.score, c.taken ? 10 : 0);
        EXPECT_EQ(g_stage_stats.items, c.taken ? 1 : 0);
        EXPECT_EQ(g_items.cheese_meter, c.taken ? 1 : 0);
        // Health starts below full so that the gain of 0.1 per crystal can show.
        EXPECT_NEAR(g_player.hp, c.taken ? 40.1f : 40.0f, 1e-4);
        EXPECT_EQ(g_game.sound_request, c.taken ? 8 : 0);
        const ScorePopup& p = g_score_popups[0];
        EXPECT_EQ(p.active, c.taken ? 1 : 0);
        if (c.taken) {
            EXPECT_EQ(p.kind, POPUP_YELLOW);
            EXPECT_EQ(p.value, 100);
        }
    }
}

TEST_F(ItemsTest, TheThousandAndFirstCrystalEarnsACheeseOrFiftyThousandPointsWithNineInStock) {
    struct Case {
        int stock, stock_after, bonus;
        bool banner;
    };
    // With 8 in stock the cheese still fits and makes 9; at 9 the stock stays put and the score
    // takes the 50000 instead, with neither banner nor sound.
    const Case cases[] = {{3, 4, 0, true}, {8, 9, 0, true}, {9, 9, 50000, false}};
    for (const Case& c : cases) {
        SetUp();
        g_items.cheese_stock = c.stock;
        g_items.cheese_meter = 999;
        crystal_beside_her(0);
        // This lands in a set of its own because the helper moved the first set's timer to 1.
        // Offsets 0 and 10 are both within reach, so a single collect_crystals call takes both:
        // 999 + 2 = 1001.
        crystal_beside_her(10);
        collect_crystals();   // crystals 1000 and 1001
        ASSERT_EQ(g_items.cheese_meter, 1001);
        EXPECT_EQ(g_items.cheese_stock, c.stock) << "the cheese comes on the next frame";
        // The pick-up has already requested its own sound; clearing it lets the check below see
        // only what the reward asks for.
        g_game.sound_request = 0;
        // No button is passed as held, so no cheese is eaten and any change in stock comes from
        // the reward alone.
        eat_cheese_and_earn(0);
        EXPECT_EQ(g_items.cheese_stock, c.stock_after) << c.stock;
        // The meter restarts at 0, not at 1: the crystal beyond 1000 is not carried over.
        EXPECT_EQ(g_items.cheese_meter, 0);
        EXPECT_EQ(g_game.score, 20 + c.bonus);
        EXPECT_EQ(g_banners[BANNER_CHEESE_GAIN].active, c.banner ? 1 : 0);
        EXPECT_EQ(g_game.sound_request, c.banner ? 45 : 0);
    }
}

TEST_F(ItemsTest, EatingWaitsOutTheFirst121FramesThenHealsFullyAndGlowsFor128Frames) {
    reset_stage_state();   // the cool-down starts with play
    g_player.hp = 100;     // full: eating still spends a cheese
    g_items = ItemState{};   // a new run: three cheeses, none eaten yet
    int eaten_on = -1;
    // The limit of 200 frames makes the test fail instead of hanging if no cheese is eaten. Eating
    // is tried before the tick, so the call at frame f has f ticks behind it.
    for (int f = 0; f < 200 && eaten_on < 0; ++f) {
        eat_cheese_and_earn(CHEESE_HELD);
        player_hp_test();
        if (g_items.cheese_stock == 2) eaten_on = f;
        tick_stage_counters();
    }
    EXPECT_EQ(eaten_on, 121);
    EXPECT_EQ(g_player.hp, 100);
    EXPECT_EQ(g_items.cheese_eaten_count, 1);
    EXPECT_TRUE(g_items.cheese_ever_eaten);
    EXPECT_EQ(g_effects.clouds[0].kind, CLOUD_FOLLOWS_PLAYER);

    // Held on, the button eats again only after another 121 frames.
    g_player.hp = 1;
    int second = -1;
    // The first loop still ticked once after the cheese was eaten, so the call at f = 120 has 1 +
    // 120 = 121 ticks behind it, the same wait as before.
    for (int f = 0; f < 200 && second < 0; ++f) {
        eat_cheese_and_earn(CHEESE_HELD);
        if (g_items.cheese_stock == 1) second = f;
        tick_stage_counters();
    }
    EXPECT_EQ(second, 120);   // the eating frame itself was the first of the wait
    player_hp_test();
    EXPECT_EQ(g_player.hp, 100);

    // The aura rises for the 128 frames after eating.
    ASSERT_GE(g_scene_assets.recover_model, 0);
    // Tells whether the aura was drawn by comparing the kit's count of 3D draw calls before and
    // after.
    auto aura_drawn = [] {
        int64_t before = kit_counters().draw_calls_3d;
        draw_healing_aura();
        return kit_counters().draw_calls_3d > before;
    };
    // Counts 0 to 127 make up the 128 glowing frames, so 127 is the last one drawn.
    g_items.cheese_cooldown = 127;
    EXPECT_TRUE(aura_drawn());
    g_items.cheese_cooldown = 128;
    EXPECT_FALSE(aura_drawn());
}

TEST_F(ItemsTest, ThePerfectAwardComesOnceEveryPlacedEnemyIsDefeatedBeforeTheBoss) {
    constexpr int LAST_WAVE = 6000, APPEAR = 10000;
    struct Case {
        const char* what;
        int frame, kills, placed;
        bool already, awarded;
    };
    // The award needs kills equal to the placed count and a frame from 6091 up to and including
    // 10000. A retried stage has -1 placed, which no kill count can equal.
    const Case cases[] = {
        {"all defeated, 91 frames after the last wave", LAST_WAVE + 91, 40, 40, false, true},
        {"only 90 frames after the last wave", LAST_WAVE + 90, 40, 40, false, false},
        {"one still standing", LAST_WAVE + 200, 39, 40, false, false},
        {"on the boss's appear frame", APPEAR, 40, 40, false, true},
        {"past the boss's appear frame", APPEAR + 1, 40, 40, false, false},
        {"after a retry", LAST_WAVE + 200, 0, -1, false, false},
        {"already made", LAST_WAVE + 200, 40, 40, true, false},
    };
    for (const Case& c : cases) {
        SetUp();
        // An award leaves its flag in g_save, so the save is blanked for each row; otherwise the
        // rows without an award would find the flag set.
        g_save = SaveData{};
        g_bosses[0].appear_frame = APPEAR;
        g_game.scene_frame = c.frame;
        g_stage_stats.kills = c.kills;
        g_stage_stats.enemies_placed = c.placed;
        g_stage_stats.eliminated_all = c.already;
        award_perfect_elimination(LAST_WAVE);
        EXPECT_EQ(g_stage_stats.eliminated_all, c.awarded || c.already) << c.what;
        EXPECT_EQ(g_banners[BANNER_PERFECT].active, c.awarded ? 1 : 0) << c.what;
        EXPECT_EQ(g_save.stage_eliminated_ever[0], c.awarded ? 1 : 0) << c.what;
        EXPECT_EQ(g_game.sound_request, c.awarded ? 45 : 0) << c.what;
        EXPECT_EQ(g_save.trophy_flags[4], 0) << "five stages still lack the award";
    }

    // The save on disk holds the flag.
    g_save = SaveData{};
    // The rows after the last award blanked g_save in memory, so a flag found here must come from
    // the file.
    load_save_data();
    EXPECT_EQ(g_save.stage_eliminated_ever[0], 1);
}

TEST_F(ItemsTest, TheLastStagesPerfectAwardWinsTheDestroyAllTrophy) {
    g_save = SaveData{};
    // Stages 1 to 5 already have their flag; the award for stage 0 below completes the six.
    for (int s = 1; s < 6; ++s) g_save.stage_eliminated_ever[s] = 1;
    g_bosses[0].appear_frame = 10000;
    g_game.scene_frame = 9000;
    g_stage_stats.kills = g_stage_stats.enemies_placed = 12;
    award_perfect_elimination(100);
    EXPECT_EQ(g_save.trophy_flags[4], 1);
    EXPECT_EQ(g_save.trophy_flags[9], 0);
}

TEST_F(ItemsTest, NoPerfectAwardAfterARetryFromTheBoss) {
    g_bosses[0].appear_frame = 10000;
    g_stage_stats.kills = g_stage_stats.enemies_placed = 30;
    retry_from_boss();
    // Zero kills would match a placed count of zero, so this also catches a retry that merely
    // cleared that count.
    g_stage_stats.kills = 0;
    for (int f = 0; f < 3; ++f) {
        award_perfect_elimination(100);
        EXPECT_FALSE(g_stage_stats.eliminated_all);
        ++g_game.scene_frame;
    }
}
