// Stage 6's hall: the sparks that rise from the 2048-flake pool, how many start each frame, when
// they end, and that a full pool drops the new ones.
#include "bosses/boss.h"
#include "bosses/stage6_boss.h"
#include "enemy_fixture.h"
#include "stage/field_objects.h"
#include "stage/field_stage6.h"

namespace {

class Stage6FieldTest : public EnemyTest {
protected:
    void SetUp() override {
        EnemyTest::SetUp();
        g_game.stage_index = GUARDIAN_STAGE_INDEX;
        g_bosses[GUARDIAN_STAGE_INDEX].appear_frame = GUARDIAN_APPEAR_FRAME;
        setup_stage6_field();
    }

    static int sparks() {
        int n = 0;
        for (const SnowFlake& f : g_snow) n += f.active != 0;
        return n;
    }
};

TEST_F(Stage6FieldTest, FourSparksAFrameUntil5000ThenSixteen) {
    // The guardian comes at 3960, before the busy part, so the middle step of 8 never shows.
    struct Case {
        int frame;
        int expected;
    };
    for (Case c : {Case{0, 4}, Case{3960, 4}, Case{4999, 4}, Case{5000, 16}, Case{20000, 16}}) {
        SCOPED_TRACE(c.frame);
        clear_snow();
        g_game.scene_frame = c.frame;
        update_and_draw_sparks();
        EXPECT_EQ(sparks(), c.expected);
    }
}

TEST_F(Stage6FieldTest, SparksRiseAroundTheHeroineAndLiveUntilPastTheRoof) {
    g_player.position[0] = 5000;
    g_player.position[1] = 3000;
    g_player.position[2] = 20000;
    update_and_draw_sparks();
    for (const SnowFlake& f : g_snow) {
        if (!f.active) continue;
        EXPECT_NEAR(f.position[0], 5000, 12800 + 1);
        EXPECT_NEAR(f.position[1], 3000 + 5, 1280 + 1);   // placed, then risen one step
        EXPECT_NEAR(f.position[2], 20000, 12800 + 1);
        EXPECT_EQ(f.fall_speed, 5);
    }
    clear_snow();
    SnowFlake& old_low = g_snow[0];
    old_low = SnowFlake{1, 0, 500, 5, 1, 0, {0, 100, 0}};
    SnowFlake& young_high = g_snow[1];
    young_high = SnowFlake{1, 0, 10, 5, 1, 0, {0, 20000, 0}};
    SnowFlake& old_high = g_snow[2];
    old_high = SnowFlake{1, 0, 500, 5, 1, 0, {0, 12800, 0}};
    g_game.scene_frame = 0;
    update_and_draw_sparks();
    EXPECT_EQ(old_low.active, 1) << "an old spark still under the roof keeps rising";
    EXPECT_EQ(old_low.position[1], 105);
    EXPECT_EQ(young_high.active, 1) << "a young spark lives its 90 frames";
    EXPECT_EQ(old_high.active, 0);
}

TEST_F(Stage6FieldTest, AFullPoolDropsNewSparksAndTakesThemAgainOnceOneEnds) {
    for (SnowFlake& f : g_snow) f = SnowFlake{1, 0, 0, 5, 1, 0, {0, 0, 0}};
    g_game.scene_frame = 6000;
    update_and_draw_sparks();
    EXPECT_EQ(sparks(), MAX_SNOW_FLAKES);
    for (const SnowFlake& f : g_snow) EXPECT_EQ(f.age, 1) << "no slot was taken by a new spark";
    // Two slots free up: of the sixteen new sparks two find a place, the rest are dropped.
    g_snow[7].active = 0;
    g_snow[900].active = 0;
    update_and_draw_sparks();
    EXPECT_EQ(sparks(), MAX_SNOW_FLAKES);
    EXPECT_EQ(g_snow[7].age, 1);
    EXPECT_EQ(g_snow[900].age, 1);
    EXPECT_EQ(g_snow[8].age, 2);
}

}  // namespace
