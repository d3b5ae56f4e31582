// Stage 3's desert: the sandstorm's fog and ground colour through the stage, and the snow's spawn
// counts, wind and end.
#include <cmath>
#include <vector>

#include "bosses/boss.h"
#include "enemy_fixture.h"
#include "stage/field_objects.h"
#include "stage/field_stage3.h"
#include "stage/snow.h"

namespace {

constexpr int APPEAR = 10000;

class Stage3FieldTest : public EnemyTest {
protected:
    void SetUp() override {
        EnemyTest::SetUp();
        g_game.stage_index = 2;
        g_bosses[2].appear_frame = APPEAR;
        g_boss_defeated = false;
        clear_snow();
        clear_scenery();
        setup_stage3_field();
    }
    void TearDown() override {
        g_boss_defeated = false;
        EnemyTest::TearDown();
    }

    static void expect_weather(float start, float end, float r, float g, float b, const char* when) {
        SCOPED_TRACE(when);
        EXPECT_TRUE(g_desert.fog_on);
        // Five thousand single-precision steps drift a unit or two from the exact sums.
        EXPECT_NEAR(g_field.fog_start, start, 3.0f);
        EXPECT_NEAR(g_field.fog_end, end, 3.0f);
        EXPECT_NEAR(g_desert.ground[0], r, 1e-3f);
        EXPECT_NEAR(g_desert.ground[1], g, 1e-3f);
        EXPECT_NEAR(g_desert.ground[2], b, 1e-3f);
    }

    static int flakes_active() {
        int n = 0;
        for (const SnowFlake& f : g_snow) n += f.active != 0;
        return n;
    }

    static SnowFlake& put_flake(int age, float y, float fall_speed) {
        SnowFlake& f = g_snow[0];
        f = SnowFlake{};
        f.active = 1;
        f.age = age;
        f.fall_speed = fall_speed;
        f.position[0] = 1000;
        f.position[1] = y;
        f.position[2] = 2000;
        return f;
    }
};

// The weather of every frame from the stage's start to the boss, checked at its turning points.
TEST_F(Stage3FieldTest, SandstormClosesInBeforeTheBossAndStandsAtStormValues) {
    struct Point {
        int frame;
        float start, end, r, g, b;
    };
    const std::vector<Point> points = {
        {0, 25600, 51201, 0.7f, 0.6f, 0.2f},
        {5000, 25600, 51201, 0.7f, 0.6f, 0.2f},
        {5001, 25595.52f, 51193.32f, 0.70004f, 0.60006f, 0.20016f},
        {9999, 3204.5f, 12809, 0.89996f, 0.89994f, 0.99984f},
        {10000, 3204.5f, 12809, 0.89996f, 0.89994f, 0.99984f},
        {10001, 3200, 19200, 0.9f, 0.9f, 1.0f},
        {12000, 3200, 19200, 0.9f, 0.9f, 1.0f},
    };
    size_t next = 0;
    for (int f = 0; f <= 12000; ++f) {
        g_game.scene_frame = f;
        update_sandstorm();
        if (next < points.size() && points[next].frame == f) {
            const Point& p = points[next++];
            expect_weather(p.start, p.end, p.r, p.g, p.b, std::to_string(f).c_str());
        }
    }
    EXPECT_EQ(next, points.size());
}

// A boss retry jumps from the first frames straight to the boss: the storm still arrives whole.
TEST_F(Stage3FieldTest, StormValuesArriveOnTheirFrameWhateverCameBefore) {
    for (int f : {0, 1, 2}) {
        g_game.scene_frame = f;
        update_sandstorm();
    }
    Boss& b = g_bosses[2];
    b.active = 1;
    b.state = 3;   // diving, far from its intro
    for (int f : {10000, 10001}) {
        g_game.scene_frame = f;
        update_sandstorm();
    }
    expect_weather(3200, 19200, 0.9f, 0.9f, 1.0f, "retry");
}

// Once cleared, the fog lifts in steps to its far limits and the ground turns back to sand.
TEST_F(Stage3FieldTest, StormRecedesAfterTheClear) {
    g_game.scene_frame = 10001;
    update_sandstorm();
    g_boss_defeated = true;
    g_game.scene_frame = 100000;   // the closing talk's frames
    update_sandstorm();
    expect_weather(3700, 20200, 0.898f, 0.897f, 0.992f, "first frame");
    for (int i = 0; i < 200; ++i) update_sandstorm();
    expect_weather(25600, 51200, 0.7f, 0.6f, 0.2f, "cleared");
}

TEST_F(Stage3FieldTest, SnowStartsMoreFlakesAsTheStormGrows) {
    struct Case {
        int frame, flakes;
    };
    for (const Case& c : {Case{0, 4}, Case{4999, 4}, Case{5000, 8}, Case{9999, 8}, Case{10000, 16}, Case{10001, 16},
                          Case{100000, 16}}) {
        SCOPED_TRACE(c.frame);
        clear_snow();
        g_game.scene_frame = c.frame;
        update_and_draw_snow(DESERT_SNOW);
        EXPECT_EQ(flakes_active(), c.flakes);
    }
}

TEST_F(Stage3FieldTest, FullSnowPoolDropsNewFlakes) {
    for (int i = 0; i < MAX_SNOW_FLAKES - 3; ++i) {
        g_snow[i].active = 1;
        g_snow[i].position[1] = 100000;   // far above: none ends this frame
    }
    g_game.scene_frame = 10001;
    update_and_draw_snow(DESERT_SNOW);
    EXPECT_EQ(flakes_active(), MAX_SNOW_FLAKES);
}

// A flake's first frame: the wind sets its fall speed and blows it along +x and +z, then it falls.
TEST_F(Stage3FieldTest, SnowDriftFollowsTheWindPhases) {
    struct Case {
        int frame;
        float fall, dx, dz;
    };
    for (const Case& c : {Case{5000, 10, 0, 10}, Case{5001, 30, 5, 35}, Case{10000, 30, 5, 35},
                          Case{10001, 60, 20, 80}}) {
        SCOPED_TRACE(c.frame);
        clear_snow();
        SnowFlake& f = put_flake(0, 5000, 10);
        g_game.scene_frame = c.frame;
        update_and_draw_snow(DESERT_SNOW);
        EXPECT_FLOAT_EQ(f.fall_speed, c.fall);
        EXPECT_NEAR(f.position[0], 1000 + c.dx, 1e-3f);
        EXPECT_FLOAT_EQ(f.position[1], 5000 - c.fall);
        EXPECT_NEAR(f.position[2], 2000 + c.dz, 1e-3f);
        EXPECT_EQ(f.age, 1);
    }
}

// Only an old flake below the ground ends; stage 5's dark snow starts its flakes faster.
TEST_F(Stage3FieldTest, FlakesEndOldAndLowAndTheStyleSetsTheStartSpeed) {
    g_game.scene_frame = 100;
    put_flake(179, -100, 10);
    update_and_draw_snow(DESERT_SNOW);
    EXPECT_EQ(g_snow[0].active, 1);
    update_and_draw_snow(DESERT_SNOW);
    EXPECT_EQ(g_snow[0].active, 0);
    put_flake(500, 100, 10);
    update_and_draw_snow(DESERT_SNOW);
    EXPECT_EQ(g_snow[0].active, 1);

    clear_snow();
    update_and_draw_snow(DARK_SNOW);
    EXPECT_FLOAT_EQ(g_snow[0].fall_speed, 100);
}

// The cacti stand as scenery pieces with a block each, and a retry can put them back.
TEST_F(Stage3FieldTest, CactiArePlacedWithTheirBlocks) {
    int pieces = 0;
    for (const SceneryObject& s : g_scenery) pieces += s.active;
    EXPECT_EQ(pieces, 8);
    int blocks = 0;
    for (const HazardGroup& g : g_hazard_groups) blocks += g.active && g.pattern == 105;
    EXPECT_EQ(blocks, 8);
    clear_scenery();
    clear_all_hazard_groups();
    place_stage3_cacti();
    EXPECT_EQ(g_scenery[FIRST_SCENERY_PIECE].active, 1);
    EXPECT_FLOAT_EQ(g_scenery[FIRST_SCENERY_PIECE].position[0], 9600);
}

}  // namespace
