// The stage-2 boss: the rise and the first slams, every phase change at its strict threshold and
// the head's 1000-frame bounce limit, the head as the only target, the two-bone reach of the arms,
// and a heroine carried up on a hand.
#include <gtest/gtest.h>

#include <cmath>

#include <glm/geometric.hpp>

#include "bosses/boss.h"
#include "bosses/stage2_boss.h"
#include "core/game_state.h"
#include "enemies/enemy_groups.h"
#include "enemies/hazard_groups.h"
#include "stage/hit_resolution.h"
#include "stage/melee.h"
#include "stage/player.h"
#include "stage/shots.h"
#include "stage/stage_counters.h"
#include "stage_fixture.h"

namespace {

constexpr int APPEAR = STAGE2_BOSS_APPEAR_FRAME;

class BossStage2Test : public StageFixture {
protected:
    Boss& b = g_bosses[STAGE2_BOSS_INDEX];

    void SetUp() override {
        g_game.stage_index = STAGE2_BOSS_INDEX;
        reset_stage_state();
        b.appear_frame = APPEAR;
        g_player.life_frames = 500;   // past the invulnerable start
        g_player.position[0] = 12800;
        g_player.position[2] = 6400;
    }

    // The boss's steps of a stage-2 play frame in their order, then the end-of-frame tick.
    static void frame() {
        draw_boss_stage_2();
        spawn_hazard_groups();
        update_hazards();
        update_boss_stage_2();
        tick_stage_counters();
    }
    static void frames(int n) {
        for (int i = 0; i < n; ++i) frame();
    }

    // A skeleton that has risen and is fighting in a state, hands in the air where they cannot land.
    void fighting(int state, float hp, int timer = 0) {
        g_game.scene_frame = APPEAR;
        draw_boss_stage_2();
        g_game.scene_frame = APPEAR + 2000;
        b.state = state;
        b.gauge_mode = GAUGE_FIGHT;
        b.state_timer = timer;
        b.sub_timer = 0;
        b.hp = hp;
        g_boss_parts[SKELETON_BODY].pos[1] = 0;
        g_boss_parts[RIGHT_HAND].pos[1] = g_boss_parts[LEFT_HAND].pos[1] = 3000;
    }

    static int groups_of(int pattern) {
        int n = 0;
        for (const EnemyGroup& g : g_enemy_groups) n += g.in_use && g.pattern == pattern;
        return n;
    }
    static const Block* hand_block(int pattern) {
        for (const HazardGroup& g : g_hazard_groups)
            if (g.active && g.pattern == pattern && g.blocks[0].active) return &g.blocks[0];
        return nullptr;
    }
    static Vec3 pos(const float p[3]) { return Vec3(p[0], p[1], p[2]); }
};

}  // namespace

TEST_F(BossStage2Test, RisesFromTheGroundThenBothHandsComeDownAtTheFightStart) {
    g_game.scene_frame = APPEAR;
    frame();
    ASSERT_EQ(b.active, 1);
    EXPECT_EQ(b.state, SKELETON_INTRO);
    EXPECT_EQ(b.hit_radius, 1500);
    EXPECT_EQ(g_game.music_slot, 6);
    int parts = 0;
    for (const BossPart& p : g_boss_parts) parts += p.alive == 1;
    EXPECT_EQ(parts, 7) << "the two elbows are never drawn";
    EXPECT_EQ(g_boss_parts[RIGHT_HAND].hit_radius, -5000);
    EXPECT_FLOAT_EQ(g_boss_parts[SKELETON_BODY].pos[1], -5000 + 20);

    frames(299);
    ASSERT_NE(hand_block(101), nullptr) << "a block rides on each hand";
    ASSERT_NE(hand_block(102), nullptr);
    EXPECT_EQ(b.state, SKELETON_INTRO);
    EXPECT_FLOAT_EQ(g_boss_parts[SKELETON_BODY].pos[1], -5000 + 300 * 20);
    // The fight starts with the body set at 0 before the frame's rise; both hands, lying below the
    // ground, strike at once, one after the other in the same update.
    frame();
    EXPECT_EQ(b.state, SKELETON_SLAM_RIGHT);
    EXPECT_EQ(b.gauge_mode, GAUGE_FIGHT);
    EXPECT_FLOAT_EQ(g_boss_parts[SKELETON_BODY].pos[1], 20);
    EXPECT_EQ(groups_of(104), 2);
    EXPECT_EQ(groups_of(100), 1);
    EXPECT_EQ(g_boss_parts[RIGHT_HAND].pos[1], 0);
    EXPECT_EQ(g_boss_parts[LEFT_HAND].pos[1], 0);
}

TEST_F(BossStage2Test, EachPhaseChangeWaitsForItsStrictThresholdOrItsFrameCount) {
    struct Case {
        int state;
        float hp;
        int timer;
        int next;
    };
    const Case cases[] = {
        {SKELETON_SLAM_RIGHT, 1500, 0, SKELETON_SLAM_RIGHT},
        {SKELETON_SLAM_RIGHT, 1499.9f, 0, SKELETON_LOOSE_HEAD},
        {SKELETON_SLAM_LEFT, 1499.9f, 0, SKELETON_LOOSE_HEAD},
        {SKELETON_LOOSE_HEAD, 0, 1000, SKELETON_LOOSE_HEAD},
        {SKELETON_LOOSE_HEAD, 1400, 1001, SKELETON_RETURN},
        {SKELETON_LOOSE_HEAD, -0.1f, 5, SKELETON_RETURN},
        {SKELETON_RETURN, 1200, 400, SKELETON_RETURN},
        {SKELETON_RETURN, 1200, 401, SKELETON_FAST_RIGHT},
        {SKELETON_FAST_RIGHT, 1000, 0, SKELETON_FAST_RIGHT},
        {SKELETON_FAST_RIGHT, 999.9f, 0, SKELETON_LOOSE_HEAD_FAST},
        {SKELETON_FAST_LEFT, 999.9f, 0, SKELETON_LOOSE_HEAD_FAST},
        {SKELETON_LOOSE_HEAD_FAST, 500, 1000, SKELETON_LOOSE_HEAD_FAST},
        {SKELETON_LOOSE_HEAD_FAST, 499.9f, 5, SKELETON_RETURN_LAST},
        {SKELETON_LOOSE_HEAD_FAST, 900, 1001, SKELETON_RETURN_LAST},
        {SKELETON_RETURN_LAST, 400, 401, SKELETON_FINAL_SLAMS},
        {SKELETON_FINAL_SLAMS, 0, 0, SKELETON_FINAL_SLAMS},
        {SKELETON_FINAL_SLAMS, -0.1f, 0, SKELETON_DEFEATED},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "state " << c.state << " hp " << c.hp << " timer " << c.timer);
        SetUp();
        fighting(c.state, c.hp, c.timer);
        update_boss_stage_2();
        EXPECT_EQ(b.state, c.next);
    }

    // Out of a return the first fast slam skips its rise; the last return brings the speed back.
    SetUp();
    fighting(SKELETON_RETURN, 1200, 401);
    update_boss_stage_2();
    EXPECT_EQ(b.state_timer, 140);
    EXPECT_EQ(b.speed, 0);
    SetUp();
    fighting(SKELETON_RETURN_LAST, 400, 401);
    update_boss_stage_2();
    EXPECT_EQ(b.speed, 10);

    // TIME UP from any state at scene frame 50000; the defeat once frame 50500 is past.
    SetUp();
    fighting(SKELETON_LOOSE_HEAD, 1400);
    g_game.scene_frame = 50000;
    draw_boss_stage_2();
    EXPECT_EQ(b.state, SKELETON_TIME_UP);
    g_game.scene_frame = 50500;
    update_boss_stage_2();
    EXPECT_EQ(b.state, SKELETON_TIME_UP);
    g_game.scene_frame = 50501;
    update_boss_stage_2();
    EXPECT_EQ(b.state, SKELETON_DEFEATED);
}

TEST_F(BossStage2Test, TheLooseHeadBouncesAtTheHeroineForAThousandFramesThenFloatsBack) {
    fighting(SKELETON_LOOSE_HEAD, 1400);
    b.speed = 20;
    float start_distance = b.player_distance = 1e9f;
    int landings = 0;
    for (int i = 0; i <= 1000; ++i) {
        frame();
        landings += b.sub_timer == 1;
        ASSERT_EQ(b.state, SKELETON_LOOSE_HEAD) << i;
        if (i == 100) start_distance = b.player_distance;
    }
    EXPECT_GT(landings, 3);
    EXPECT_GE(groups_of(14), 1) << "bubbles from its landings";
    EXPECT_LT(b.player_distance, start_distance) << "it closes in on her";
    frame();
    EXPECT_EQ(b.state, SKELETON_RETURN);
    EXPECT_EQ(b.speed, 0);
    frame();   // the stars come on the return's first frame
    int stars = 0;
    for (const HazardGroup& g : g_hazard_groups) stars += g.active && g.pattern == HAZARD_BOSS_STARS;
    EXPECT_EQ(stars, 1);
    frames(400);
    EXPECT_EQ(b.state, SKELETON_FAST_RIGHT);
    float neck[3];
    skeleton_neck_point(neck);
    EXPECT_LT(glm::length(pos(b.pos) - pos(neck)), 100) << "back on the neck";
}

TEST_F(BossStage2Test, OnlyTheHeadTakesHitsAndOnlyWithinItsRadius) {
    fighting(SKELETON_SLAM_RIGHT, 2000);
    g_player.facing = 0;
    g_player.position[0] = 5000;
    g_player.position[1] = 200;
    g_player.position[2] = 5000;
    // A hand right at the rod's strike point, the head far away: nothing.
    BossPart& hand = g_boss_parts[RIGHT_HAND];
    hand.pos[0] = 5200, hand.pos[1] = 200, hand.pos[2] = 5000;
    b.pos[0] = 20000, b.pos[1] = 200, b.pos[2] = 20000;
    g_player.combo_step = 1;
    g_player.combo_frames = MELEE_HIT_FRAME;
    resolve_melee_hits();
    EXPECT_EQ(b.hp, 2000);

    // The head: rod reach 1500 + 500 from the strike point 200 ahead of her.
    for (float gap : {1999.0f, 2001.0f}) {
        b.hp = 2000;
        b.pos[0] = 5200 + gap, b.pos[1] = 200, b.pos[2] = 5000;
        g_player.combo_frames = MELEE_HIT_FRAME;
        resolve_melee_hits();
        EXPECT_EQ(b.hp < 2000, gap < 2000) << gap;
    }
    // A shot: 1500 + 300 from the head.
    for (float gap : {1799.0f, 1801.0f}) {
        clear_shots();
        b.hp = 2000;
        Shot& s = g_shots[0][0];
        s.active = 1;
        s.position[0] = b.pos[0] - gap, s.position[1] = 200, s.position[2] = 5000;
        resolve_shot_hits();
        EXPECT_EQ(b.hp < 2000, gap < 1800) << gap;
    }
}

TEST_F(BossStage2Test, TheElbowStaysABoneFromSocketAndHandWhereverTheHandIs) {
    fighting(SKELETON_SLAM_RIGHT, 2000);
    b.gauge_mode = GAUGE_INTRO;   // no turning and no walking: the sockets stay put
    b.speed = 0;
    update_skeleton();
    Vec3 socket = pos(g_boss_parts[RIGHT_UPPER_ARM].pos);
    const Vec3 offsets[] = {
        {-3000, 0, 0},     {-6000, -1500, -2000}, {-2000, -2400, -1500}, {-500, -3000, 500},
        {-7000, 2000, 0},  {-1000, 1000, -1000},  {-4000, -5000, -3000},
    };
    for (Vec3 off : offsets) {
        SCOPED_TRACE(testing::Message() << off.x << " " << off.y << " " << off.z);
        BossPart& hand = g_boss_parts[RIGHT_HAND];
        hand.pos[0] = socket.x + off.x, hand.pos[1] = socket.y + off.y, hand.pos[2] = socket.z + off.z;
        update_skeleton();
        Vec3 elbow = pos(g_boss_parts[RIGHT_ELBOW].pos);
        Vec3 reached = pos(g_boss_parts[RIGHT_FOREARM].pos);   // the hand as it was solved
        EXPECT_NEAR(glm::length(elbow - socket), SKELETON_BONE, 1);
        EXPECT_NEAR(glm::length(elbow - reached), SKELETON_BONE, 1);
    }
    // Out of reach the arm straightens toward the hand instead of breaking.
    BossPart& hand = g_boss_parts[RIGHT_HAND];
    hand.pos[0] = socket.x - 12000, hand.pos[1] = socket.y, hand.pos[2] = socket.z;
    update_skeleton();
    Vec3 elbow = pos(g_boss_parts[RIGHT_ELBOW].pos);
    EXPECT_NEAR(glm::length(elbow - socket), SKELETON_BONE, 1);
    EXPECT_NEAR(elbow.x, socket.x - SKELETON_BONE, 1);
    EXPECT_GT(hand.pos[0], socket.x - 12000) << "an arm out of reach draws its hand back";
}

TEST_F(BossStage2Test, AHeroineStandingOnAHandRisesWithIt) {
    g_game.scene_frame = APPEAR;
    frames(301);   // risen; both hands have struck and lie on the ground
    ASSERT_EQ(b.state, SKELETON_SLAM_RIGHT);
    const Block* block = hand_block(101);
    ASSERT_NE(block, nullptr);
    frame();
    g_player.position[0] = g_player.previous_position[0] = block->position.x;
    g_player.position[2] = g_player.previous_position[2] = block->position.z;
    g_player.position[1] = g_player.previous_position[1] = block->position.y + block->size.y / 2 + 200;
    g_player.air_frames = 0;   // standing there, not dropping in
    b.state_timer = 150;       // rising
    float start = g_player.position[1];
    for (int i = 0; i < 60; ++i) {
        update_player();
        draw_boss_stage_2();
        spawn_hazard_groups();
        update_hazards();
        update_boss_stage_2();
        block_collision_step();
        tick_stage_counters();
    }
    EXPECT_FLOAT_EQ(g_player.position[1], block->position.y + block->size.y / 2 + 200);
    EXPECT_GT(g_player.position[1], start + 50 * 40) << "carried up as the hand rises";
}
