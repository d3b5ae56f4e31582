// The stage-3 worm: its trail ring, its phase changes at their frames and hp thresholds, the head
// out of the rod's reach underground, the endless final spin and its first, flashless strike.
#include <cmath>

#include "boss_fixture.h"
#include "bosses/stage3_boss.h"
#include "stage/melee.h"

namespace {

class BossStage3Test : public BossFightTest {
protected:
    BossStage3Test() : BossFightTest(WORM_STAGE_INDEX) {}

    // One rod swing of the first combo step, its strike point at the head's x and z.
    void swing_under_head() {
        g_player.position[0] = b.pos[0] - 200;
        g_player.position[2] = b.pos[2];
        g_player.facing = 0;
        g_player.combo_step = 1;
        g_player.combo_frames = MELEE_HIT_FRAME;
        resolve_melee_hits();
    }

    static int lightning_rings() {
        int n = 0;
        for (const LightningRing& r : g_enemy_effects.lightning) n += r.active != 0;
        return n;
    }
};

TEST_F(BossStage3Test, TrailSlotsRunBackwardsAndWrapAt300) {
    struct Case {
        int t, write, read_12;
    };
    for (const Case& c : {Case{0, -1, 12}, Case{1, 299, 11}, Case{12, 288, 0}, Case{300, 0, 12}, Case{301, 299, 11},
                          Case{600, 0, 12}, Case{601, 299, 11}}) {
        SCOPED_TRACE(c.t);
        EXPECT_EQ(worm_trail_write_slot(c.t), c.write);
        EXPECT_EQ(worm_trail_read_slot(c.t, 12), c.read_12);
    }
}

// Underground the body is laid along the head's path: segment 15 where the head was 12 frames
// before, the tail 192 frames before, also across the ring's wrap.
TEST_F(BossStage3Test, BodyFollowsTheRecordedHeadAcrossTheWrap) {
    fighting(WORM_DIVE, 2000);
    frames(240);   // sunk, trail reset, chasing from here
    float head_at[1200][3];
    for (int t = 240; t < 700; ++t) {
        ASSERT_EQ(b.state_timer, t);
        std::copy(b.pos, b.pos + 3, head_at[t]);
        frame();
        if (t == 450 || t == 605 || t == 650) {
            SCOPED_TRACE(t);
            for (int c = 0; c < 3; ++c) {
                EXPECT_FLOAT_EQ(g_boss_parts[15].pos[c], head_at[t - 12][c]);
                EXPECT_FLOAT_EQ(g_boss_parts[1].pos[c], head_at[t - 180][c]);
                EXPECT_FLOAT_EQ(g_boss_parts[WORM_TAIL].pos[c], head_at[t - 192][c]);
            }
        }
    }
}

TEST_F(BossStage3Test, EntranceLeadsIntoTheFightAfter300Frames) {
    g_game.scene_frame = appear();
    frame();
    EXPECT_EQ(b.active, 1);
    EXPECT_EQ(b.state, WORM_INTRO);
    EXPECT_EQ(g_boss_parts[WORM_TAIL].hit_radius, WORM_TAIL_HIT_RADIUS);
    EXPECT_EQ(frames_until_state_changes(400), BOSS_INTRO_FRAMES);
    EXPECT_EQ(b.state, WORM_REARED);
    EXPECT_EQ(b.gauge_mode, GAUGE_FIGHT);
    EXPECT_EQ(b.pose, 1);
    EXPECT_FLOAT_EQ(g_boss_parts[WORM_TAIL].pos[1], 0);
}

// Each state's change on its frame, or on its hp threshold (strict: hp exactly at it stays).
TEST_F(BossStage3Test, StatesChangeAtTheirFramesAndThresholds) {
    struct Case {
        int state;
        float hp;
        int at_frame;   // state timer of the change; 0 for a threshold change
        int next, pose;
        float speed;
    };
    const Case cases[] = {
        {WORM_REARED, 1500, 360, WORM_DIVE, 2, 60},
        {WORM_REARED, 1499, 0, WORM_DIVE_STORM, 3, 60},
        {WORM_DIVE, 1500, 2000, WORM_REARED, 1, 40},
        {WORM_DIVE, 1499, 0, WORM_DIVE_STORM, 3, 60},
        {WORM_DIVE_STORM, 1000, 1300, WORM_REARED_AGAIN, 2, 60},
        {WORM_DIVE_STORM, 999, 0, WORM_STUNNED, 3, 60},
        {WORM_REARED_AGAIN, 1000, 360, WORM_DIVE_STORM, 2, 60},
        {WORM_REARED_AGAIN, 999, 0, WORM_STUNNED, 3, 60},
        {WORM_STUNNED, 999, 1000, WORM_DIVE_FURY, 3, 60},
        {WORM_DIVE_FURY, 199, 0, WORM_FINAL, 3, 60},
        {WORM_FINAL, -1, 0, WORM_DEFEATED, 3, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "state " << c.state << " hp " << c.hp);
        fresh_tables();
        fighting(c.state, c.hp);
        b.speed = 60;
        b.pose = 3;
        EXPECT_EQ(frames_until_state_changes(2500), c.at_frame);
        EXPECT_EQ(b.state, c.next);
        EXPECT_EQ(b.pose, c.pose);
        EXPECT_FLOAT_EQ(b.speed, c.speed);
        EXPECT_EQ(b.state_timer, 0);
    }
}

// Phase 3's dive has no end of its own: at 2000 it starts over.
TEST_F(BossStage3Test, PhaseThreeDiveRepeats) {
    fighting(WORM_DIVE_FURY, 999);
    frames(2001);
    EXPECT_EQ(b.state, WORM_DIVE_FURY);
    EXPECT_EQ(b.state_timer, 1);
}

// Lurking 5000 under the sand, nothing of the worm is in the rod's reach; coiled up out of the
// sand its body is.
TEST_F(BossStage3Test, UndergroundWormIsOutOfTheRodsReach) {
    fighting(WORM_DIVE, 2000);
    frames(1400);
    ASSERT_EQ(b.state_timer, 1400);
    EXPECT_FLOAT_EQ(b.pos[1], -5000);
    swing_under_head();
    EXPECT_FLOAT_EQ(b.hp, 2000);

    frames(200);   // erupting
    g_player.position[1] = GROUND_Y;
    swing_under_head();
    EXPECT_LT(b.hp, 2000);
}

// The final spin loops between 540 and 810 until the worm dies or time runs out.
TEST_F(BossStage3Test, FinalSpinNeverEndsOnItsOwn) {
    fighting(WORM_FINAL, 100);
    int lowest = 100000, highest = 0;
    for (int i = 0; i < 6000; ++i) {
        frame();
        if (i > 1000) {
            lowest = std::min(lowest, b.state_timer);
            highest = std::max(highest, b.state_timer);
        }
    }
    EXPECT_EQ(b.state, WORM_FINAL);
    EXPECT_EQ(b.active, 1);
    EXPECT_GE(lowest, 540);
    EXPECT_LE(highest, 811);
}

// The strike due at 520 falls before the spin: no flash or thunder, only its bolt at 540; the
// next one at 620 comes whole.
TEST_F(BossStage3Test, FirstFinalStrikeHasNoFlash) {
    fighting(WORM_FINAL, 100);
    auto run_to = [&](int t) {
        while (b.state_timer < t) frame();
        g_game.sound_request = 0;
        draw();
        update();
    };
    run_to(520);
    EXPECT_NE(g_game.sound_request, 25);
    EXPECT_EQ(lightning_rings(), 0);
    tick_stage_counters();
    run_to(540);
    EXPECT_EQ(g_game.sound_request, 26);
    int bolts = 0;
    for (const EnemyGroup& g : g_enemy_groups) bolts += g.in_use && g.pattern == 110;
    EXPECT_EQ(bolts, 1);
    tick_stage_counters();
    run_to(620);
    EXPECT_EQ(g_game.sound_request, 25);
    EXPECT_EQ(lightning_rings(), 1);
}

TEST_F(BossStage3Test, TimeUpHandsOverToTheDefeat) {
    fighting(WORM_DIVE_STORM, 1200);
    g_game.scene_frame = BOSS_TIME_UP_FRAME - 1;
    frames(2);
    EXPECT_EQ(b.state, WORM_TIME_UP);
    frames(BOSS_TIME_UP_END - BOSS_TIME_UP_FRAME + 1);
    EXPECT_EQ(b.state, WORM_DEFEATED);
    frames(302);
    EXPECT_EQ(b.active, 0);
    EXPECT_TRUE(g_boss_defeated);
}

}  // namespace
