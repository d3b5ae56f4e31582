// The stage-4 maiden: her poses by animation set, her phases at their hp thresholds, the early end
// of the first dive, the drain of her third phase, and blows on her buds that never reach her.
#include <cmath>

#include "boss_fixture.h"
#include "bosses/stage4_boss.h"
#include "stage/melee.h"

namespace {

class BossStage4Test : public BossFightTest {
protected:
    BossStage4Test() : BossFightTest(MAIDEN_STAGE_INDEX) {}

    static int buds_standing() {
        int n = 0;
        for (int i = 1; i <= MAIDEN_MAX_BUDS; ++i) n += g_boss_parts[i].alive > 0 && g_boss_parts[i].hp > 0;
        return n;
    }
};

TEST_F(BossStage4Test, PosesFollowTheSetAndItsStage) {
    struct Case {
        int set, sub, pose;
    };
    for (const Case& c : {Case{SET_WAIT, 100, 0}, Case{SET_RIGHT_HAND, -1, 3}, Case{SET_RIGHT_HAND, 59, 1},
                          Case{SET_RIGHT_HAND, 60, 2}, Case{SET_GUARD, -60, 6}, Case{SET_GUARD, 0, 4},
                          Case{SET_GUARD, 61, 5}, Case{SET_SEATED, 59, 7}, Case{SET_SEATED, 60, 8},
                          Case{SET_RAISED_ARMS, -5, 11}, Case{SET_RAISED_ARMS, 10, 9}, Case{SET_RAISED_ARMS, 90, 10}}) {
        SCOPED_TRACE(c.set * 1000 + c.sub);
        EXPECT_EQ(maiden_pose(c.set, c.sub), c.pose);
    }
}

TEST_F(BossStage4Test, AppearsOnHerLotusWithFourBudsAndTheirStems) {
    g_game.scene_frame = appear();
    draw();
    EXPECT_EQ(b.state, MAIDEN_INTRO);
    EXPECT_FLOAT_EQ(b.hp, 2000);
    EXPECT_FLOAT_EQ(b.hit_radius, 40);
    EXPECT_EQ(g_boss_parts[MAIDEN_LOTUS].alive, 1);
    for (int i = 1; i <= 4; ++i) EXPECT_FLOAT_EQ(g_boss_parts[i].hp, 100) << i;
    EXPECT_EQ(g_boss_parts[5].alive, 0);
    EXPECT_EQ(count_stems_in_use(), 5);
    g_game.scene_frame += 1;
    frames(301);
    EXPECT_EQ(b.state, MAIDEN_BUDS_CIRCLE);
    EXPECT_EQ(b.gauge_mode, GAUGE_FIGHT);
}

// Each phase gives way once her hp falls under its threshold. Leaving the orbit under 500 passes
// through the second circling, whose own test sends her on in the same frame.
TEST_F(BossStage4Test, StatesFollowHerHpThresholds) {
    struct Case {
        int state;
        float hp;
        int next;
    };
    for (const Case& c : {Case{MAIDEN_BUDS_CIRCLE, 1499, MAIDEN_RESEED}, Case{MAIDEN_PAIR_RINGS, 999, MAIDEN_ORBIT},
                          Case{MAIDEN_SPRAY, 999, MAIDEN_ORBIT}, Case{MAIDEN_ORBIT, 600, MAIDEN_ORBIT}, Case{MAIDEN_ORBIT, 499, MAIDEN_RESEED_II},
                          Case{MAIDEN_BUDS_CIRCLE_II, 400, MAIDEN_RESEED_II}, Case{MAIDEN_BUDS_DIVE_II, 499, MAIDEN_RESEED_II},
                          Case{MAIDEN_WHEEL, -1, MAIDEN_DEFEATED}, Case{MAIDEN_SPRAY_SNAP, -1, MAIDEN_DEFEATED}}) {
        SCOPED_TRACE(c.state);
        fresh_tables();
        fighting(c.state, c.hp, 30);
        frame();
        EXPECT_EQ(b.state, c.next);
    }
}

TEST_F(BossStage4Test, PhasesRunOnAtTheirLastFrames) {
    struct Case {
        int state, at, next;
    };
    for (const Case& c : {Case{MAIDEN_BUDS_CIRCLE, 800, MAIDEN_BUDS_DIVE}, Case{MAIDEN_BUDS_DIVE, 560, MAIDEN_BUDS_CIRCLE},
                          Case{MAIDEN_RESEED, 80, MAIDEN_PAIR_RINGS}, Case{MAIDEN_PAIR_RINGS, 600, MAIDEN_SPRAY},
                          Case{MAIDEN_RESEED_II, 80, MAIDEN_WHEEL}, Case{MAIDEN_WHEEL, 800, MAIDEN_SPRAY_SNAP},
                          Case{MAIDEN_SPRAY_SNAP, 600, MAIDEN_RESEED_II}}) {
        SCOPED_TRACE(c.state);
        fresh_tables();
        fighting(c.state, 2000, c.at - 5);
        EXPECT_EQ(frames_until_state_changes(20), c.at);
        EXPECT_EQ(b.state, c.next);
    }
}

// With every bud beaten (their hp summed below zero) the dive skips on to her own attack at 490.
TEST_F(BossStage4Test, DiveEndsEarlyWhenTheBudsAreBeaten) {
    fighting(MAIDEN_BUDS_DIVE, 2000, 100);
    frame();
    EXPECT_EQ(b.state_timer, 101);
    for (int i = 1; i <= 4; ++i) g_boss_parts[i].hp = -1;
    frame();
    EXPECT_EQ(b.state_timer, 491);
    EXPECT_EQ(g_boss_parts[MAIDEN_LOTUS].pose, 1);
}

// Coming from the orbit she pays 210 hp while her buds are cleared and regrown; with her buds all
// down in the second dive she waits at frame 500, losing 10 a frame, until phase 4 begins.
TEST_F(BossStage4Test, SecondPhaseDrainsHerHp) {
    fighting(MAIDEN_ORBIT, 1400, 799);
    frame();
    frame();
    ASSERT_EQ(b.state, MAIDEN_BUDS_CIRCLE_II);
    float before = b.hp + 10;   // the entry frame already drained
    frames(40);
    EXPECT_FLOAT_EQ(before - b.hp, 210);
    EXPECT_EQ(buds_standing(), 16);

    fighting(MAIDEN_BUDS_DIVE_II, 700, 100);
    for (int i = 1; i <= MAIDEN_MAX_BUDS; ++i) g_boss_parts[i].hp = 0;
    frames(5);
    EXPECT_EQ(b.state_timer, 501);
    EXPECT_FLOAT_EQ(b.hp, 650);
    EXPECT_EQ(frames_until_state_changes(100), 501);
    EXPECT_EQ(b.state, MAIDEN_RESEED_II);
    EXPECT_LT(b.hp, 500);
}

// A rod blow on a bud far from her hurts the bud alone; one within 40 + 500 of her hurts her.
TEST_F(BossStage4Test, BlowsOnBudsNeverReachHer) {
    fighting(MAIDEN_BUDS_CIRCLE, 2000, 100);
    BossPart& bud = g_boss_parts[1];
    bud.pos[0] = b.pos[0] + 2000;
    bud.pos[1] = b.pos[1];
    bud.pos[2] = b.pos[2];
    auto swing_at = [](const float* p) {
        g_player.position[0] = p[0] - 200;
        g_player.position[1] = p[1];
        g_player.position[2] = p[2];
        g_player.facing = 0;
        g_player.combo_step = 1;
        g_player.combo_frames = MELEE_HIT_FRAME;
        resolve_melee_hits();
    };
    swing_at(bud.pos);
    EXPECT_LT(bud.hp, 100);
    EXPECT_FLOAT_EQ(b.hp, 2000);
    float her[3] = {b.pos[0], b.pos[1], b.pos[2]};
    swing_at(her);
    EXPECT_LT(b.hp, 2000);
}

// After the spray and snap, a bud that has snapped up stays over the water, circling her, until its
// own timer runs out; only the buds still under water keep sinking.
TEST_F(BossStage4Test, SnappedBudsStayUpAfterTheSpray) {
    fighting(MAIDEN_SPRAY_SNAP, 400, 395);
    BossPart& up = g_boss_parts[1];
    up.pos[1] = 2200;
    up.timer = -100;
    BossPart& deep = g_boss_parts[2];
    deep.pos[1] = -1000;
    deep.timer = 50;
    frames(40);
    EXPECT_EQ(b.state, MAIDEN_SPRAY_SNAP);
    EXPECT_GT(up.pos[1], 2000);
    EXPECT_LT(deep.pos[1], -1500);
}

}  // namespace
