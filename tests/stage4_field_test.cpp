// Stage 4's lake: the panorama section turning with the camera, the falls layers overlapping four
// at most, and the lotus plants released at the pre-boss moment and placed again by a boss retry.
#include <cmath>

#include "bosses/boss.h"
#include "core/game_state.h"
#include "core/stage_desc.h"
#include "enemy_fixture.h"
#include "stage/field_objects.h"
#include "stage/field_stage4.h"
#include "stage/stage_setup.h"
#include "stage/stems.h"

namespace {

class Stage4FieldTest : public EnemyTest {
protected:
    void SetUp() override {
        EnemyTest::SetUp();
        g_game.stage_index = 3;
        g_bosses[3].appear_frame = 10000;
        clear_scenery();
        clear_stems();
        setup_stage4_field();
    }

    static int plants_standing() {
        int n = 0;
        for (int j = 0; j < STAGE4_LOTUS_PLANTS; ++j) n += g_scenery[j].active ? 1 : 0;
        return n;
    }
};

TEST_F(Stage4FieldTest, PanoramaSectionWrapsAtAFullTurn) {
    struct Case {
        double yaw;
        int x;
    };
    for (const Case& c : {Case{0, 0}, Case{2 * PI, 0}, Case{-2 * PI, 0}, Case{4 * PI, 0}, Case{PI / 2, 1536},
                          Case{PI / 2 + 2 * PI, 1536}, Case{-PI / 2, 512}, Case{PI, 1024}}) {
        SCOPED_TRACE(c.yaw);
        int x = panorama_section_x(c.yaw);
        EXPECT_NEAR(x, c.x, 1);
        EXPECT_GE(x, 0);
        EXPECT_LT(x, 2048);
    }
}

// One layer every 60 frames, each living 180: never more than four at once, always the first slots.
TEST_F(Stage4FieldTest, AtMostFourFallsLayers) {
    EXPECT_EQ(count_falls_layers(), 0);
    int most = 0;
    for (int f = 0; f < 3000; ++f) {
        g_game.scene_frame = f;
        update_falls_layers();
        most = std::max(most, count_falls_layers());
        for (int i = STAGE4_FALLS_FIRST + 4; i <= STAGE4_FALLS_LAST; ++i) ASSERT_FALSE(g_field_objects[i].active) << f;
    }
    EXPECT_GE(most, 3);
    EXPECT_LE(most, 4);
}

TEST_F(Stage4FieldTest, CoinsHangOnStalksAndPlantsStandInTwoRings) {
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(g_stems[k].kind, STEM_COIN_STALK);
        EXPECT_EQ(g_stems[k].position.x, g_field_objects[96 + k].position[0]);
    }
    ASSERT_EQ(plants_standing(), STAGE4_LOTUS_PLANTS);
    for (int j = 0; j < STAGE4_LOTUS_PLANTS; ++j) {
        float r = std::hypot(g_scenery[j].position[0] - 12800, g_scenery[j].position[2] - 12800);
        EXPECT_NEAR(r, j < 7 ? 9600 : 3200, 1) << j;
    }
}

// The row's pre-boss step releases the plants 299 frames after the boss comes; a boss retry puts
// them back, ready to be released again.
TEST_F(Stage4FieldTest, LotusReleasedAtThePreBossMomentAndPlacedAgainByARetry) {
    const StageDesc& s = STAGES[3];
    EXPECT_EQ(s.boss.appear_frame + s.pre_boss.after_appear, 10299);
    ASSERT_TRUE(s.playable());
    s.pre_boss.done();
    EXPECT_EQ(plants_standing(), 0);
    retry_from_boss();
    EXPECT_EQ(g_game.scene_frame, 10000);
    EXPECT_EQ(plants_standing(), STAGE4_LOTUS_PLANTS);
    s.pre_boss.done();
    EXPECT_EQ(plants_standing(), 0);
}

}  // namespace
