// The stage-5 fish: its cycles and hp thresholds, the laser's reach as it widens and narrows, the
// big waves that wait on the reserve, the body held still between its moves, and the wreck after
// the defeat with the HUD's empty gauge.
#include <cmath>

#include "boss_fixture.h"
#include "bosses/stage5_boss.h"
#include "platform/kit_dev.h"
#include "stage/hud_parts.h"

namespace {

class BossStage5Test : public BossFightTest {
protected:
    BossStage5Test() : BossFightTest(FISH_STAGE_INDEX) {}

    // The heroine `side` units to the side of the beam, halfway along it.
    static void beside_the_beam(float side) {
        const BossPart& l = g_boss_parts[FISH_LASER_PART];
        // With h as the angle, (cos h, sin h) runs along the beam in x and z and (-sin h, cos h)
        // points across it. At heading 0 the heroine lands at x + 5000, z + side; the sign of side
        // picks the flank.
        float h = static_cast<float>(-l.heading);
        float along = 5000;
        g_player.position[0] = l.pos[0] + std::cos(h) * along - std::sin(h) * side;
        g_player.position[1] = l.pos[1];
        g_player.position[2] = l.pos[2] + std::sin(h) * along + std::cos(h) * side;
    }

    // Back out of the beam's way while it runs.
    static void away_from_the_beam() { beside_the_beam(20000); }
};

TEST_F(BossStage5Test, AppearsWithItsPiecesTethersAndBlocks) {
    g_game.scene_frame = appear();
    draw();
    EXPECT_EQ(b.active, 1);
    EXPECT_EQ(b.state, FISH_INTRO);
    EXPECT_EQ(b.pose, 1);
    EXPECT_FLOAT_EQ(b.hp, 2000);
    for (int i = 0; i <= FISH_TAIL_FIN; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(g_boss_parts[i].alive, 1);
        EXPECT_FLOAT_EQ(g_boss_parts[i].scale, i <= FISH_POD_1 ? 200 : 850);
    }
    EXPECT_EQ(g_boss_parts[FISH_LASER_PART].alive, 0);
    int tethers = 0, joints = 0;
    for (const Stem& s : g_stems) {
        tethers += s.active && s.kind == STEM_TETHER;
        joints += s.active && s.kind == STEM_TAIL_JOINT && s.owner == FISH_TAIL_FIN;
    }
    EXPECT_EQ(tethers, 2);
    EXPECT_EQ(joints, 1);
    EXPECT_EQ(frames_until_state_changes(400), BOSS_INTRO_FRAMES);
    EXPECT_EQ(b.state, FISH_TAIL_WHIPS);
}

// 2 -> 3 -> 4 -> 2 at full strength, on their frames.
TEST_F(BossStage5Test, FirstPhaseCyclesWhipsLaserShotRain) {
    fighting(FISH_TAIL_WHIPS, 2000);
    EXPECT_EQ(frames_until_state_changes(1000), 600);
    EXPECT_EQ(b.state, FISH_LASER);
    // The helper returned before this frame's tick, so it is made up here to let the laser state
    // start as it would in play.
    tick_stage_counters();
    away_from_the_beam();
    EXPECT_EQ(frames_until_state_changes(1000), 600);
    EXPECT_EQ(b.state, FISH_SHOT_RAIN);
    EXPECT_EQ(g_boss_parts[FISH_LASER_PART].alive, 0);
    tick_stage_counters();
    EXPECT_EQ(frames_until_state_changes(1000), 900);
    EXPECT_EQ(b.state, FISH_TAIL_WHIPS);
}

TEST_F(BossStage5Test, HpThresholdsLeadToTheNextPhaseFromEveryState) {
    struct Case {
        int state;
        float hp;
        int next;
    };
    for (const Case& c : {Case{FISH_TAIL_WHIPS, 1499, FISH_CHARGE}, Case{FISH_LASER, 1499, FISH_CHARGE},
                          Case{FISH_SHOT_RAIN, 1499, FISH_CHARGE}, Case{FISH_CHARGE, 999, FISH_CLOSING},
                          Case{FISH_CIRCLING, 999, FISH_CLOSING}, Case{FISH_DISCHARGE, 999, FISH_CLOSING},
                          Case{FISH_CLOSING, -1, FISH_DEFEATED}, Case{FISH_POD_BARRAGE, -1, FISH_DEFEATED},
                          Case{FISH_GUST, -1, FISH_DEFEATED}, Case{FISH_CLOSING_SPARKS, -1, FISH_DEFEATED}}) {
        SCOPED_TRACE(c.state);
        fresh_tables();
        fighting(c.state, c.hp);
        // Zero means the very first step after fighting() already made the change.
        EXPECT_EQ(frames_until_state_changes(5), 0);
        EXPECT_EQ(b.state, c.next);
    }
    // Just above a threshold the phase goes on.
    fresh_tables();
    // The table sends FISH_CHARGE on at 999, so staying at 1000 pins the threshold between the two
    // values.
    fighting(FISH_CHARGE, 1000);
    frames(10);
    EXPECT_EQ(b.state, FISH_CHARGE);
}

TEST_F(BossStage5Test, LaterPhasesCycleOnTheirFrames) {
    struct Case {
        int state, after, next;
    };
    for (const Case& c : {Case{FISH_CHARGE, 600, FISH_CIRCLING}, Case{FISH_CIRCLING, 481, FISH_DISCHARGE},
                          Case{FISH_DISCHARGE, 361, FISH_CHARGE}, Case{FISH_CLOSING, 901, FISH_POD_BARRAGE},
                          Case{FISH_POD_BARRAGE, 601, FISH_GUST}, Case{FISH_GUST, 481, FISH_CLOSING_SPARKS},
                          Case{FISH_CLOSING_SPARKS, 601, FISH_CLOSING}}) {
        SCOPED_TRACE(c.state);
        fresh_tables();
        // The hp sits inside the band of its phase, 900 below 1000 and 1400 below 1500, so that
        // the timer and not a threshold ends the state. The comparison relies on the closing
        // states being numbered from FISH_CLOSING upwards.
        fighting(c.state, c.state >= FISH_CLOSING ? 900 : 1400);
        EXPECT_EQ(frames_until_state_changes(1000), c.after);
        EXPECT_EQ(b.state, c.next);
    }
}

// The beam hurts within 1.6 times its width of its line, and once it has narrowed, not at all.
TEST_F(BossStage5Test, LaserHurtsOnlyWithinItsWidthAndNotOnceNarrowed) {
    fighting(FISH_LASER, 2000);
    away_from_the_beam();
    frames(201);
    const BossPart& l = g_boss_parts[FISH_LASER_PART];
    ASSERT_EQ(l.alive, 1);
    for (int i = 0; i < 250; ++i) {
        away_from_the_beam();
        frame();
    }
    float w = fish_laser_width();
    EXPECT_NEAR(w, 500, 2);
    beside_the_beam(w * LASER_REACH - 10);
    EXPECT_TRUE(fish_laser_hits_player());
    beside_the_beam(-(w * LASER_REACH - 10));
    EXPECT_TRUE(fish_laser_hits_player());
    beside_the_beam(w * LASER_REACH + 10);
    EXPECT_FALSE(fish_laser_hits_player());

    beside_the_beam(100);
    float hp = g_player.hp;
    update();
    EXPECT_FLOAT_EQ(g_player.hp, hp - 30);

    // Past 300 frames of life it narrows by a tenth a frame: soon nothing in reach.
    while (l.timer < 360) {
        away_from_the_beam();
        frame();
    }
    EXPECT_LT(fish_laser_width(), 1);
    g_player = Player{};
    g_player.life_frames = 200;
    beside_the_beam(5);
    EXPECT_FALSE(fish_laser_hits_player());
}

TEST_F(BossStage5Test, BigWavesComeOnlyWithReserveLeft) {
    struct Case {
        int state, frame, pattern;
    };
    for (const Case& c : {Case{FISH_LASER, 360, 41}, Case{FISH_GUST, 90, 43}}) {
        for (int reserve : {100, 0}) {
            SCOPED_TRACE(testing::Message() << c.state << " reserve " << reserve);
            fresh_tables();
            fighting(c.state, c.state == FISH_GUST ? 500 : 2000);
            // Set after fresh_tables() and fighting(), which reset the record and bring the fish
            // in.
            b.reserve = reserve;
            // The bound is inclusive, so the last pass steps the frame on which the state timer
            // equals c.frame and the wave is due.
            for (int i = 0; i <= c.frame; ++i) {
                away_from_the_beam();
                // The pods' one-frame emitters are released by the enemy update, not run here.
                if (i == c.frame) clear_all_enemy_groups();
                frame();
            }
            EXPECT_EQ(groups_of(c.pattern), reserve > 0 ? 1 : 0);
        }
    }
}

// While neither the follow nor the whip runs, the chest and pieces 3-7 keep their places whatever
// the head and the tail fin do.
TEST_F(BossStage5Test, BodyHoldsStillBetweenFollowAndWhip) {
    struct Case {
        int state, from, to;
    };
    for (const Case& c : {Case{FISH_LASER, 201, 400}, Case{FISH_TAIL_WHIPS, 241, 299},
                          Case{FISH_DISCHARGE, 181, 359}}) {
        SCOPED_TRACE(c.state);
        fresh_tables();
        fighting(c.state, c.state == FISH_DISCHARGE ? 1400 : 2000);
        while (b.state_timer < c.from) {
            away_from_the_beam();
            frame();
        }
        // Sized to be indexed by piece number directly; the slots below FISH_CHEST stay unset and
        // are not read.
        float held[FISH_TAIL + 1][3];
        for (int k = FISH_CHEST; k <= FISH_TAIL; ++k) std::copy(g_boss_parts[k].pos, g_boss_parts[k].pos + 3, held[k]);
        float fin_x = g_boss_parts[FISH_TAIL_FIN].pos[0];
        // Also steps the frame at c.to itself, so 241 to 299 covers 59 frames.
        while (b.state_timer <= c.to) {
            away_from_the_beam();
            frame();
        }
        // Had the state changed on the way, the comparison below would be measuring a different
        // move.
        ASSERT_EQ(b.state, c.state);
        for (int k = FISH_CHEST; k <= FISH_TAIL; ++k) {
            for (int a = 0; a < 3; ++a) EXPECT_FLOAT_EQ(g_boss_parts[k].pos[a], held[k][a]) << "piece " << k;
        }
        // The fin must have moved in these two states, which shows that the body holds still while
        // the fish as a whole is not frozen.
        if (c.state != FISH_LASER) {
            EXPECT_NE(g_boss_parts[FISH_TAIL_FIN].pos[0], fin_x);
        }
    }
}

// After its last burst the fish stays: the stage is cleared, the pods go, the HUD keeps the
// gauge's frame with nothing in it, and the pieces drift apart.
TEST_F(BossStage5Test, DefeatLeavesTheWreckAndAnEmptyGaugeFrame) {
    fighting(FISH_CLOSING, -1);
    // The first of these frames turns the negative hp into FISH_DEFEATED; the others run the
    // defeat through to the cleared stage.
    frames(302);
    ASSERT_TRUE(g_boss_defeated);
    EXPECT_EQ(b.active, 1);
    EXPECT_EQ(b.gauge_mode, FISH_GAUGE_WRECK);
    EXPECT_EQ(g_boss_parts[FISH_POD_0].alive, 0);
    EXPECT_EQ(g_boss_parts[FISH_POD_1].alive, 0);
    float chest_x = g_boss_parts[FISH_CHEST].pos[0];
    frames(10);
    EXPECT_NE(g_boss_parts[FISH_CHEST].pos[0], chest_x);
    EXPECT_EQ(b.state, FISH_DEFEATED);

    // The counter keeps running, so each gauge is measured as the difference around its own draw
    // call.
    int64_t before = kit_counters().draw_calls_2d;
    draw_boss_gauge();
    int64_t wreck_calls = kit_counters().draw_calls_2d - before;
    EXPECT_GT(wreck_calls, 0);
    // Drawn like the fight's gauge at no hp left.
    b.gauge_mode = GAUGE_FIGHT;
    b.hp = 0;
    before = kit_counters().draw_calls_2d;
    draw_boss_gauge();
    // Compares the number of draw calls, not what they paint.
    EXPECT_EQ(kit_counters().draw_calls_2d - before, wreck_calls);
    b.gauge_mode = GAUGE_DEFEATED;
    before = kit_counters().draw_calls_2d;
    draw_boss_gauge();
    EXPECT_EQ(kit_counters().draw_calls_2d - before, 0);
}

TEST_F(BossStage5Test, TimeUpEndsInTheDefeat) {
    fighting(FISH_CHARGE, 1400);
    g_game.scene_frame = BOSS_TIME_UP_FRAME;
    draw();
    EXPECT_EQ(b.state, FISH_TIME_UP);
    g_game.scene_frame = BOSS_TIME_UP_END + 1;
    update();
    EXPECT_EQ(b.state, FISH_DEFEATED);
}

}  // namespace
