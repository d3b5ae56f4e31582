// Wave schedules: what a full pass of each stage places, the field cleared for the boss, the
// trains and gusts, the perfect-elimination award and the retry from the boss.
#include <vector>

#include "core/save_data.h"
#include "enemies/wind_gust.h"
#include "enemy_fixture.h"
#include "stage/field_objects.h"
#include "stage/hud_banners.h"
#include "stage/wave_schedules.h"

namespace {

// Frame at which each stage's boss appears. The tests expect the field cleared 60 frames earlier,
// so 10000 means a clear on frame 9940.
constexpr int APPEAR[WAVE_STAGES] = {10000, 10500, 10000, 10000, 11400, 3960};

class WaveSchedules : public EnemyTest {
protected:
    // These are globals that outlive a test. Without the reset, a stage_eliminated_ever flag left
    // at 1 would fail the award cases that expect none.
    void SetUp() override {
        EnemyTest::SetUp();
        g_save = SaveData{};
        clear_wind_gust();
        for (SceneryObject& s : g_scenery) s = SceneryObject{};
        for (Banner& b : g_banners) b = Banner{};
    }
    // A fresh attempt inside one test.
    void restart() {
        // gtest calls SetUp and TearDown once per test, so a test that needs several clean
        // attempts has to run the pair by hand.
        TearDown();
        SetUp();
    }
    // Rewinds scene_frame to 0, so a test that jumps to a certain frame must set it after this
    // call.
    void enter_stage(int stage) {
        g_game.stage_index = stage;
        g_game.scene_frame = 0;
        g_bosses[stage].appear_frame = APPEAR[stage];
    }
    // One play frame with the schedule in its place; returns the groups it placed.
    static int schedule_frame() {
        spawn_enemy_groups();
        update_enemies();
        run_wave_schedule();
        int placed = 0;
        // A group counts as new while its timer is 0, so the count comes after the schedule has
        // placed and before the counters tick. A group still at 0 on the next frame would be
        // counted twice.
        for (const EnemyGroup& g : g_enemy_groups) placed += g.in_use && g.timer == 0;
        tick_enemy_counters();
        ++g_game.scene_frame;
        return placed;
    }
};

TEST_F(WaveSchedules, FullPassPlacesEachStagesGroupsAndTotalThenClearsForTheBoss) {
    const int placements[WAVE_STAGES] = {27, 42, 27, 37, 48, 22};
    const int enemies[WAVE_STAGES] = {212, 209, 212, 294, 286, 320};
    for (int stage = 0; stage < WAVE_STAGES; ++stage) {
        if (stage > 0) restart();
        enter_stage(stage);
        int groups = 0;
        while (g_game.scene_frame < APPEAR[stage] - 60) groups += schedule_frame();
        EXPECT_EQ(groups, placements[stage]) << "stage " << stage + 1;
        EXPECT_EQ(g_stage_stats.enemies_placed, enemies[stage]) << "stage " << stage + 1;
        // The field must still hold groups just before the clear, or finding none after it would
        // prove nothing.
        EXPECT_GT(count_groups_in_use(), 0);
        // The loop above stops short of the clear frame. For stage 1 it plays frames 0 to 9939,
        // and this call plays 9940.
        schedule_frame();   // appear_frame - 60
        EXPECT_EQ(count_groups_in_use(), 0) << "stage " << stage + 1 << ": field cleared for the boss";
        while (g_game.scene_frame < APPEAR[stage] + 600) groups += schedule_frame();
        EXPECT_EQ(groups, placements[stage]) << "stage " << stage + 1 << ": nothing placed after the clear";
    }
}

TEST_F(WaveSchedules, LastWaveFrameIsTheLastPlacementAndTheClearComesSixtyFramesBeforeTheBoss) {
    for (int stage = 0; stage < WAVE_STAGES; ++stage) {
        const WaveSchedule* s = wave_schedule(stage);
        ASSERT_NE(s, nullptr);
        // Starting at -1 makes a schedule with no placement or no clear fail the comparisons
        // below. Each match overwrites the last, so the value kept is that of the final entry in
        // table order.
        int last_place = -1, clear_frame = -1;
        for (const WaveEntry& e : s->entries) {
            if (e.action == WaveAction::PLACE) last_place = e.frame;
            if (e.action == WaveAction::CLEAR) clear_frame = e.frame;
        }
        EXPECT_EQ(last_place, s->last_wave_frame) << "stage " << stage + 1;
        EXPECT_EQ(clear_frame, APPEAR[stage] - 60) << "stage " << stage + 1;
    }
    EXPECT_EQ(wave_schedule(-1), nullptr);
    // Six stages have a schedule, so 6 is the first index past the end.
    EXPECT_EQ(wave_schedule(6), nullptr);
}

TEST_F(WaveSchedules, RetryFromTheBossPlacesNoWaveAndDoesNotClearAgain) {
    enter_stage(0);
    g_game.scene_frame = APPEAR[0];
    // With -1 placed, no kill count from 0 up can equal the total, so the award stays out of
    // reach. The value must also survive all 2000 frames, which shows that nothing was added to
    // it.
    g_stage_stats.enemies_placed = -1;
    int bosses_own = place_in_frame(1, 1, Vec3(12800, 800, 12800));   // as a boss would place
    int placed = 0;
    for (int f = 0; f < 2000; ++f) placed += schedule_frame();
    EXPECT_EQ(placed, 0);
    EXPECT_EQ(g_enemy_groups[bosses_own].in_use, 1) << "the field is not cleared again";
    EXPECT_EQ(g_stage_stats.enemies_placed, -1);
    EXPECT_FALSE(g_stage_stats.eliminated_all);
    // A stage whose boss comes early: replaying from its appearance never reaches back to the waves.
    restart();
    enter_stage(5);
    g_game.scene_frame = APPEAR[5];
    placed = 0;
    for (int f = 0; f < 500; ++f) placed += schedule_frame();
    EXPECT_EQ(placed, 0);
}

TEST_F(WaveSchedules, ConsecutiveEntriesPlaceOneGroupPerFrameInTheFirstFreeSlot) {
    enter_stage(3);
    // Gives each scenery object its own x, from 1000 to 10000, so a group's centre tells which
    // object it was read from.
    for (int k = 0; k < 10; ++k) g_scenery[k].position[0] = 1000.0f * static_cast<float>(k + 1);
    g_game.scene_frame = 7500;
    place_enemy_group(1, 1, Vec3(0, 0, 0));   // slot 0 taken, slot 1 free
    std::vector<int> slots;
    for (int f = 0; f < 7; ++f) {
        // Only the schedule runs here, without the enemy update or the counter tick, so the slots
        // change through placement alone.
        run_wave_schedule();
        for (int i = 0; i < MAX_ENEMY_GROUPS; ++i)
            if (g_enemy_groups[i].in_use && g_enemy_groups[i].timer == 0 && g_enemy_groups[i].pattern == 34) {
                slots.push_back(i);
                // Nothing ticks the timers in this loop, so a slot already noted is marked by
                // hand. Otherwise slot 1 would be listed again on each later frame.
                g_enemy_groups[i].timer = 1;
            }
        ++g_game.scene_frame;
    }
    EXPECT_EQ(slots, (std::vector<int>{1, 2, 3, 4, 5, 6, 7}));
    // The lotus centres are read when the wave is placed.
    for (int k = 0; k < 7; ++k) EXPECT_FLOAT_EQ(g_enemy_groups[k + 1].centre.x, 1000.0f * static_cast<float>(k + 1));
}

TEST_F(WaveSchedules, PlayerCentredWavesAreCentredWhereSheStands) {
    enter_stage(5);
    // Different values for x and z would expose swapped axes. The height is not set, because the
    // wave is expected at GROUND_Y.
    g_player.position[0] = 3000;
    g_player.position[2] = 21000;
    g_game.scene_frame = 500;
    run_wave_schedule();
    EXPECT_EQ(g_enemy_groups[0].pattern, 64);
    EXPECT_EQ(g_enemy_groups[0].centre, Vec3(3000, GROUND_Y, 21000));
}

TEST_F(WaveSchedules, TrainsStartOnTheirFramesAndARunningTrainIsLeftAlone) {
    enter_stage(1);
    g_game.scene_frame = 1000;
    run_wave_schedule();
    EXPECT_EQ(g_scenery[0].active, 1);
    EXPECT_EQ(g_scenery[1].active, 0);
    g_game.scene_frame = 2500;
    run_wave_schedule();
    EXPECT_EQ(g_scenery[1].active, 1);
    // Marks the running train with values that a fresh start would overwrite. Both must still be
    // there after the train frame at 4000.
    g_scenery[0].timer = 50;
    g_scenery[0].position[0] = 777;
    g_game.scene_frame = 4000;
    run_wave_schedule();
    EXPECT_EQ(g_scenery[0].active, 1);
    EXPECT_EQ(g_scenery[0].timer, 50);
    EXPECT_FLOAT_EQ(g_scenery[0].position[0], 777);
}

TEST_F(WaveSchedules, StageFiveGustsBlowOnTheirFramesInTheirDirections) {
    enter_stage(4);
    struct Case {
        int frame;
        float direction;
    };
    const Case cases[] = {{200, 0},       {400, PI_F / 2},          {6400, PI_F / 2},
                          {8200, 0.25f},  {8600, -3 * PI_F / 4},    {9300, PI_F / 2}};
    for (const Case& c : cases) {
        // Clearing before each case means an active gust can only come from the frame under test,
        // not from the case before.
        clear_wind_gust();
        g_game.scene_frame = c.frame;
        run_wave_schedule();
        EXPECT_EQ(g_wind_gust.active, 1) << c.frame;
        EXPECT_FLOAT_EQ(g_wind_gust.direction, c.direction) << c.frame;
    }
    clear_wind_gust();
    g_game.scene_frame = 8300;   // a placement frame
    run_wave_schedule();
    EXPECT_EQ(g_wind_gust.active, 0);
}

TEST_F(WaveSchedules, FullTableDropsTheWaveWithoutCountingIt) {
    enter_stage(0);
    // Fills every slot directly. The count expected below is 0, so these calls must not add to
    // enemies_placed either; only waves placed by the schedule do.
    for (int i = 0; i < MAX_ENEMY_GROUPS; ++i) place_enemy_group(1, 1, Vec3(0, 0, 0));
    g_game.scene_frame = 300;
    run_wave_schedule();
    EXPECT_EQ(g_stage_stats.enemies_placed, 0);
}

TEST_F(WaveSchedules, PerfectEliminationNeedsEveryPlacedEnemyDownAfterTheLastWave) {
    struct Case {
        const char* what;
        int frame, kills, placed;
        bool awarded;
    };
    // The cases sit on both edges of the window: 9090 is one frame too early and 9091 is enough,
    // while 10000 still counts and 10001 does not. A retry has -1 placed, which 0 kills cannot
    // match.
    const Case cases[] = {
        {"all down after the last wave", 9091, 212, 212, true},
        {"too soon after the last wave", 9090, 212, 212, false},
        {"one left", 9500, 211, 212, false},
        {"on the boss's frame", 10000, 212, 212, true},
        {"after the boss arrived", 10001, 212, 212, false},
        {"after a retry", 10000, 0, -1, false},
    };
    for (const Case& c : cases) {
        // An award sets the stage flag, the saved flag and the banner, so without a restart the
        // first case would leak into those that expect nothing.
        restart();
        enter_stage(0);
        g_game.scene_frame = c.frame;
        g_stage_stats.kills = c.kills;
        g_stage_stats.enemies_placed = c.placed;
        run_wave_schedule();
        EXPECT_EQ(g_stage_stats.eliminated_all, c.awarded) << c.what;
        EXPECT_EQ(g_save.stage_eliminated_ever[0] == 1, c.awarded) << c.what;
        EXPECT_EQ(g_banners[BANNER_PERFECT].active == 1, c.awarded) << c.what;
    }
}

TEST_F(WaveSchedules, PerfectEliminationIsAwardedOncePerStage) {
    enter_stage(2);
    g_game.scene_frame = 7700;
    g_stage_stats.kills = g_stage_stats.enemies_placed = 212;
    run_wave_schedule();
    ASSERT_TRUE(g_stage_stats.eliminated_all);
    g_banners[BANNER_PERFECT].active = 0;
    // Kills and placed stay equal, so the award condition still holds at 213. Only the flag
    // already set can keep the banner from coming back.
    g_stage_stats.enemies_placed = g_stage_stats.kills = 213;   // a later kill does not revoke or repeat it
    ++g_game.scene_frame;
    run_wave_schedule();
    EXPECT_TRUE(g_stage_stats.eliminated_all);
    EXPECT_EQ(g_banners[BANNER_PERFECT].active, 0);
}

}  // namespace
