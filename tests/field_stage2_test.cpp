// The stage-2 field: the trains' timetable from the wave schedule, their run, jolts and parking,
// the blocks riding with them, and the crossing lamps.
#include <gtest/gtest.h>

#include <vector>

#include "core/game_state.h"
#include "enemies/hazard_groups.h"
#include "services/later_stage_manifests.h"
#include "stage/field_objects.h"
#include "stage/field_stage2.h"
#include "stage/stage_counters.h"
#include "stage/wave_schedules.h"
#include "stage_fixture.h"

namespace {

class FieldStage2 : public StageFixture {
protected:
    void SetUp() override {
        g_game.stage_index = 1;
        reset_stage_state();
        setup_stage2_field();
        g_game.scene_frame = 0;
    }

    // The field's share of a play frame in its order, then the end-of-frame tick.
    static void frame() {
        run_wave_schedule();
        spawn_hazard_groups();
        update_hazards();
        update_trains();
        tick_stage_counters();
    }

    static const Block* train_block(int pattern) {
        for (const HazardGroup& g : g_hazard_groups)
            if (g.active && g.pattern == pattern) return &g.blocks[0];
        return nullptr;
    }
};

}  // namespace

TEST_F(FieldStage2, TrainsLeaveOnTheTimetableCrossTheFieldAndParkBeyondIt) {
    const SceneryObject& a = g_scenery[TRAIN_A];
    const SceneryObject& b = g_scenery[TRAIN_B];
    EXPECT_EQ(a.active, 0);
    EXPECT_EQ(a.position[0], TRAIN_A_PARK_X);
    EXPECT_EQ(b.position[0], TRAIN_B_PARK_X);

    std::vector<int> departures[2];
    std::vector<int> arrivals[2];
    int was[2] = {0, 0};
    for (int f = 0; f < 10000; ++f) {
        int frame_no = g_game.scene_frame;
        frame();
        for (int r = 0; r < 2; ++r) {
            const SceneryObject& t = g_scenery[r];
            if (t.active && !was[r]) departures[r].push_back(frame_no);
            if (!t.active && was[r]) arrivals[r].push_back(frame_no);
            was[r] = t.active;
            if (t.active) {
                // One timer frame after the start: the train has moved on by one step.
                float dx = (r == TRAIN_A ? -1.0f : 1.0f) * TRAIN_SPEED * static_cast<float>(t.timer - 1);
                ASSERT_FLOAT_EQ(t.position[0], (r == TRAIN_A ? TRAIN_A_PARK_X : TRAIN_B_PARK_X) + dx) << frame_no;
                int phase = (t.timer - 1) % 60;
                ASSERT_EQ(t.position[1], phase == 0 || phase == 15 ? 30 : 0) << "jolts at the rail joints";
            }
        }
    }
    EXPECT_EQ(departures[TRAIN_A], (std::vector<int>{1000, 4000, 7000, 8500}));
    EXPECT_EQ(departures[TRAIN_B], (std::vector<int>{2500, 5500, 8000}));
    // 57600 units at 50 a frame: parked again on the frame it passes the far end.
    EXPECT_EQ(arrivals[TRAIN_A], (std::vector<int>{2153, 5153, 8153, 9653}));
    EXPECT_EQ(arrivals[TRAIN_B], (std::vector<int>{3653, 6653, 9153}));
    EXPECT_EQ(a.position[0], TRAIN_A_PARK_X);
    EXPECT_EQ(a.timer, 0);
    EXPECT_EQ(b.position[0], TRAIN_B_PARK_X);
}

TEST_F(FieldStage2, ARunningTrainIsNotRestartedAndItsBlockRidesWithIt) {
    g_game.scene_frame = 1000;
    for (int i = 0; i < 500; ++i) frame();
    SceneryObject& a = g_scenery[TRAIN_A];
    ASSERT_EQ(a.active, 1);
    float x = a.position[0];
    // A second start while it runs (as a schedule entry would make it) changes nothing.
    a.active = 1;
    frame();
    EXPECT_FLOAT_EQ(a.position[0], x - TRAIN_SPEED);

    const Block* block = train_block(103);
    ASSERT_NE(block, nullptr);
    frame();   // the block follows the position the train had when the hazards moved
    EXPECT_FLOAT_EQ(block->position.x, x - TRAIN_SPEED);
    EXPECT_FLOAT_EQ(block->position.z, 9600);
    EXPECT_TRUE(block->harmful);
    EXPECT_EQ(train_block(104)->position.x, TRAIN_B_PARK_X) << "the parked train's block waits beyond the field";
}

TEST_F(FieldStage2, CrossingLampsAlternateOnTheRunningTrainsLineOnly) {
    struct Case {
        bool a_runs, b_runs;
        int frame;
        int signs[GATE_COUNT];
    };
    const Case cases[] = {
        {false, false, 10, {SIGN_IDLE, SIGN_IDLE, SIGN_IDLE, SIGN_IDLE}},
        {true, false, 29, {SIGN_A_1, SIGN_A_1, SIGN_IDLE, SIGN_IDLE}},
        {true, false, 30, {SIGN_A_2, SIGN_A_2, SIGN_IDLE, SIGN_IDLE}},
        {false, true, 59, {SIGN_IDLE, SIGN_IDLE, SIGN_B_2, SIGN_B_2}},
        {false, true, 60, {SIGN_IDLE, SIGN_IDLE, SIGN_B_1, SIGN_B_1}},
        {true, true, 1055, {SIGN_A_2, SIGN_A_2, SIGN_B_2, SIGN_B_2}},
    };
    for (const Case& c : cases) {
        g_scenery[TRAIN_A].active = c.a_runs;
        g_scenery[TRAIN_B].active = c.b_runs;
        g_game.scene_frame = c.frame;
        for (int k = 0; k < GATE_COUNT; ++k)
            EXPECT_EQ(crossing_sign(k), c.signs[k]) << "gate " << k << " frame " << c.frame;
    }
}

TEST_F(FieldStage2, GroundObjectsGravesAndGatesAreLaidOut) {
    int per_image[3] = {0, 0, 0};
    for (int i = 0; i < MAX_FIELD_OBJECTS; ++i) {
        const FieldObject& o = g_field_objects[i];
        ASSERT_EQ(o.active, 1);
        ASSERT_EQ(o.texture, i % 3);
        ++per_image[o.texture];
        EXPECT_EQ(o.position[1], -1 - 2 * (i % 3)) << "each image its own depth";
        EXPECT_GE(o.position[0], 0);
        EXPECT_LE(o.position[0], 25600);
    }
    EXPECT_EQ(per_image[STAGE2_WEEDS], 64);
    for (int k = 0; k < GRAVE_COUNT; ++k) EXPECT_EQ(g_scenery[FIRST_GRAVE + k].active, 1);
    for (int k = 0; k < GATE_COUNT; ++k) EXPECT_EQ(g_scenery[FIRST_GATE + k].active, 1);
    EXPECT_FLOAT_EQ(g_scenery[FIRST_GRAVE + 11].position[0], 3200);
    // Graves are solid blocks once their groups lay out.
    spawn_hazard_groups();
    tick_hazard_counters();
    spawn_hazard_groups();
    int graves = 0;
    for (const HazardGroup& g : g_hazard_groups)
        if (g.active && g.pattern == 105 && g.blocks[0].active && g.blocks[0].solid) ++graves;
    EXPECT_EQ(graves, GRAVE_COUNT);
}
