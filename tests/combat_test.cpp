// The heroine's attacks: aim mode, lock-on, shots and their slots, the rod's hits and lunge, kills,
// the hit chain with its bonus, and the rod trail.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "bosses/boss.h"
#include "core/game_state.h"
#include "core/save_data.h"
#include "core/settings.h"
#include "core/stage_stats.h"
#include "enemies/enemy_groups.h"
#include "enemies/impact_flashes.h"
#include "services/key_config.h"
#include "stage/aim_mode.h"
#include "stage/camera.h"
#include "stage/hit_chain.h"
#include "stage/hit_resolution.h"
#include "stage/lock_on.h"
#include "stage/melee.h"
#include "stage/player.h"
#include "stage/rod_trail.h"
#include "stage/score_popups.h"
#include "stage/shots.h"
#include "stage/stage_counters.h"
#include "stage_fixture.h"

namespace {

// Exercises the heroine's attacks by writing enemies, bosses, parts and shots straight into the
// global pools and calling the separate steps of a play frame on them. A shot goes from
// fire_and_move_shots to resolve_shot_hits, which marks it struck, and its slot is held until the
// impact flash is over. A rod blow lands when combo_frames stands at MELEE_HIT_FRAME, and its hits
// feed the chain that is later paid as a bonus. The tests advance the scene frame or the stage
// counters themselves where timing matters, and call SetUp again between cases to drop the
// previous one's state.
constexpr uint32_t bit(int b) { return 1u << b; }
constexpr uint32_t SHOT = bit(IN_SHOT);
// Stage indices count from 0, and g_bosses is indexed with them.
constexpr int STAGE_1 = 0, STAGE_4 = 3, STAGE_6 = 5;

class CombatTest : public StageFixture {
protected:
    void SetUp() override {
        StageFixture::SetUp();
        g_player.life_frames = 500;   // past the invulnerable start
        // Past both the strike frame and the twelve-frame lunge window, so a test does not begin
        // in the middle of a swing.
        g_player.combo_frames = 100;
        g_game.scene_frame = 1000;    // a multiple of 4: the left pool's turn
        g_game.score = 0;
    }

    // An active enemy at a point, as a pattern would have released it.
    static Enemy& put_enemy(int group, int slot, Vec3 at, float hp = 10, float radius = 40) {
        EnemyGroup& g = g_enemy_groups[group];
        g.in_use = 1;
        // With the count at full capacity, a test may use whichever slot it likes, such as slot 3
        // of group 1, and still be within the group.
        g.count = GROUP_CAPACITY;
        Enemy& e = g.members[slot];
        // Wipes what an earlier case left in the slot, such as a lock state or a hit kind, before
        // the fields are filled.
        e = Enemy{};
        e.alive = ENEMY_ACTIVE;
        e.type = 1;
        e.position = e.previous_position = at;
        e.hp = e.hp_max = hp;
        e.radius = radius;
        e.size = 2;
        float dx = at.x - g_player.position[0], dz = at.z - g_player.position[2];
        // Set by hand, as these tests run no enemy update. It is the distance over the floor,
        // height left out, from where she stands now, so she must be placed before the enemy is.
        e.player_distance = std::sqrt(dx * dx + dz * dz);
        return e;
    }
    // The point `ahead` units along her facing, `up` above her middle.
    static Vec3 ahead_of_her(float ahead, float up = 0) {
        const Player& p = g_player;
        return Vec3(p.position[0] + static_cast<float>(std::cos(p.facing)) * ahead, p.position[1] + up,
                    p.position[2] + static_cast<float>(std::sin(p.facing)) * ahead);
    }
    // Fills the entry of the current stage, so stage_index must be set before the call. The 2000
    // hp and scale of 10 are the starting values that the damage checks subtract from.
    static Boss& active_boss(Vec3 at, float hit_radius = 300) {
        Boss& b = g_bosses[g_game.stage_index];
        b.active = 1;
        b.hp = b.hp_max = 2000;
        b.hit_radius = hit_radius;
        b.scale = 10;
        b.pos[0] = at.x, b.pos[1] = at.y, b.pos[2] = at.z;
        return b;
    }
    // A struck shot is no longer active, so it is not counted although its slot is still taken.
    static int shots_in_flight() {
        int n = 0;
        for (const auto& pool : g_shots)
            for (const Shot& s : pool) n += s.active;
        return n;
    }
    // The rod's strike frame of a combo step.
    static void swing(int step) {
        g_player.combo_step = step;
        g_player.combo_frames = MELEE_HIT_FRAME;
        resolve_melee_hits();
    }
    // Returns the active popup in the highest slot, which need not be the newest, or null when
    // none is active.
    static const ScorePopup* last_popup() {
        const ScorePopup* last = nullptr;
        for (const ScorePopup& p : g_score_popups)
            if (p.active) last = &p;
        return last;
    }
    static int active_popups() {
        int n = 0;
        for (const ScorePopup& p : g_score_popups) n += p.active;
        return n;
    }
};

}  // namespace

TEST_F(CombatTest, HoldingShotFiresEverySecondFrameFromAlternateSides) {
    g_game.input_held = SHOT;
    std::vector<int> fired;   // the pool of each new shot, in firing order
    for (int f = 0; f < 60; ++f) {
        fire_and_move_shots();
        for (int pool = 0; pool < SHOT_POOLS; ++pool) {
            for (const Shot& s : g_shots[pool]) {
                // A new shot is moved in the same call that fires it, so age 1 picks out those
                // fired in this frame and each is recorded once.
                if (!s.active || s.age != 1) continue;
                fired.push_back(pool);
                // The muzzle (where the first move started): 100 out, a quarter turn to her side.
                double side = g_player.facing + (pool == 0 ? PI / 4 : -PI / 4);
                // The start may lie up to 18 off the muzzle on each axis; the extra 0.001 is for
                // rounding.
                EXPECT_NEAR(s.previous_position[0], g_player.position[0] + 100 * std::cos(side), 18.001);
                EXPECT_NEAR(s.previous_position[1], g_player.position[1], 18.001);
                EXPECT_NEAR(s.previous_position[2], g_player.position[2] + 100 * std::sin(side), 18.001);
            }
        }
        ++g_game.scene_frame;
    }
    std::vector<int> alternating;
    // Sixty frames at one shot every second frame make thirty, beginning with pool 0 because the
    // scene frame starts at a multiple of 4.
    for (int i = 0; i < 30; ++i) alternating.push_back(i % 2);
    EXPECT_EQ(fired, alternating);

    struct Blocker {
        const char* name;
        std::function<void()> apply;
    };
    const Blocker blockers[] = {
        {"jumping", [] { g_player.jump_state = 1; }},
        {"rolling", [] { g_player.evade_state = EVADE_ROLL; }},
        {"dashing", [] { g_player.evade_state = EVADE_DASH; }},
        {"swinging", [] { g_player.combo_step = 2; }},
        {"button up", [] { g_game.input_held = 0; }},
    };
    for (const Blocker& b : blockers) {
        SetUp();
        g_game.input_held = SHOT;
        // Applied after the button is set, or the "button up" case would be overwritten and fire
        // as usual.
        b.apply();
        // Eight frames cover two turns of each pool, so a count of zero means firing was blocked
        // and not merely waiting for its turn.
        for (int f = 0; f < 8; ++f, ++g_game.scene_frame) fire_and_move_shots();
        EXPECT_EQ(shots_in_flight(), 0) << b.name;
    }
}

TEST_F(CombatTest, LaunchPitchBringsTheShotDownOnTheTarget) {
    struct Case {
        float distance, height;
    };
    const Case cases[] = {{1000, 0}, {3000, 0}, {6000, 0}, {3000, 800}, {4000, -150}};
    for (const Case& c : cases) {
        SetUp();
        // The target lies straight along +z from her, a yaw of pi/2, so starting at 0.3 makes the
        // turn visible.
        g_player.facing = 0.3;   // she turns to the target when the left-hand shot fires
        Vec3 target = Vec3(g_player.position[0], g_player.position[1] + c.height, g_player.position[2] + c.distance);
        put_enemy(0, 0, target).lock_state = LOCK_MARKED;
        g_game.input_held = SHOT;
        fire_and_move_shots();
        // Released after one shot, so that the later calls only move it and no second shot
        // confuses the path.
        g_game.input_held = 0;
        const Shot& s = g_shots[0][0];
        ASSERT_EQ(s.active, 1);
        EXPECT_NEAR(s.yaw, PI / 2, 1e-6);
        EXPECT_NEAR(g_player.facing, PI / 2, 1e-6);
        // Follow the shot until it passes the target's distance; its height there is the target's.
        double crossing_height = -1e9;
        for (int f = 0; f < 200 && s.active; ++f) {
            double before = s.position[2] - g_player.position[2];
            // Skipped on the first pass because the firing call above has already moved the shot
            // once.
            if (f > 0) fire_and_move_shots();
            double after = s.position[2] - g_player.position[2];
            if (f > 0 && before < c.distance && after >= c.distance) {
                // Finds where within the frame's step the shot passed the target. Going from 2950
                // to 3050 with the target at 3000 gives t = 0.5, so the height is taken halfway
                // between the two positions.
                double t = (c.distance - before) / (after - before);
                crossing_height = s.previous_position[1] + t * (s.position[1] - s.previous_position[1]);
            }
        }
        EXPECT_NEAR(crossing_height, target.y, 150) << "distance " << c.distance << " height " << c.height;
    }

    // The same shot, with the hit resolution running, strikes the enemy.
    SetUp();
    Enemy& e = put_enemy(0, 0, ahead_of_her(3000), 10);
    e.lock_state = LOCK_MARKED;
    g_game.input_held = SHOT;
    fire_and_move_shots();
    g_game.input_held = 0;
    for (int f = 0; f < 30 && g_shots[0][0].active; ++f) {
        // Hits are resolved before the next move, so each position the shot stops at is tested.
        // The loop ends on the strike, since that clears the active flag.
        resolve_shot_hits();
        fire_and_move_shots();
    }
    EXPECT_EQ(e.hp, 9);
    EXPECT_EQ(g_shots[0][0].spent, SHOT_STRUCK);
}

TEST_F(CombatTest, ManualAimFollowsTheCamera) {
    g_player.aim_auto = false;
    g_camera.yaw = 1.0;
    g_camera.pitch = 0.2;
    put_enemy(0, 0, ahead_of_her(2000)).lock_state = LOCK_LOCKED;   // ignored without automatic aim
    g_game.input_held = SHOT;
    fire_and_move_shots();
    EXPECT_DOUBLE_EQ(g_shots[0][0].yaw, 1.0);
    // Without automatic aim the shot leaves 0.05 pi above the camera's pitch: 0.2 becomes about
    // 0.357.
    EXPECT_DOUBLE_EQ(g_shots[0][0].pitch, 0.2 + 0.05 * PI);
}

TEST_F(CombatTest, ShotSlotsFreeOnlyWhenTheShotEndsWithoutStriking) {
    // A shot aimed into the floor ends at once and its slot fires again on its pool's next turn.
    g_player.aim_auto = false;
    // Even with the 0.05 pi added on firing, this is still about 1.04 radians below level, steep
    // enough to reach the floor within a few frames.
    g_camera.pitch = -1.2;
    g_game.input_held = SHOT;
    fire_and_move_shots();
    g_game.input_held = 0;
    for (int f = 0; f < 3; ++f) fire_and_move_shots();
    EXPECT_TRUE(shot_slot_free(g_shots[0][0]));

    // A struck shot keeps its slot: the next shot of the pool takes the following one.
    SetUp();
    // Close enough for the shot to strike after its first move, with a single call to
    // resolve_shot_hits.
    Enemy& e = put_enemy(0, 0, ahead_of_her(450), 10);
    e.lock_state = LOCK_LOCKED;
    g_game.input_held = SHOT;
    fire_and_move_shots();
    resolve_shot_hits();
    EXPECT_EQ(g_shots[0][0].active, 0);
    EXPECT_EQ(g_shots[0][0].spent, SHOT_STRUCK);
    // Four frames on, 1000 becomes 1004 and it is the left pool's turn again; a step of two would
    // fire from the other pool and leave slot 1 empty.
    g_game.scene_frame += 4;
    fire_and_move_shots();
    EXPECT_EQ(g_shots[0][1].active, 1);
    EXPECT_EQ(g_shots[0][0].active, 0);

    // A field clear stops shots in flight without touching the struck ones.
    stop_all_shots();
    EXPECT_EQ(shots_in_flight(), 0);
    EXPECT_EQ(g_shots[0][0].spent, SHOT_STRUCK);
}

TEST_F(CombatTest, StruckSlotsWaitForTheirImpactFlash) {
    // All 128 slots struck at once: nothing fires during the 30 frames of their flashes.
    for (auto& pool : g_shots)
        for (Shot& s : pool) s.spent = SHOT_STRUCK;
    g_game.input_held = SHOT;
    int first_shot = -1;
    for (int f = 0; f < 40 && first_shot < 0; ++f, ++g_game.scene_frame) {
        resolve_shot_hits();
        fire_and_move_shots();
        update_impact_flashes();
        if (shots_in_flight() > 0) first_shot = f;
    }
    // Shots leave on every second frame, so the first one may come slightly after the flashes end;
    // the range up to 33 leaves room for that.
    EXPECT_GE(first_shot, 30);
    EXPECT_LE(first_shot, 33);
}

TEST_F(CombatTest, ShotHitsEnemiesBossAndStageFourParts) {
    // One shot overlapping two enemies hurts each once; an enemy at exactly 0 hp lives on.
    Vec3 at = ahead_of_her(1500);
    Enemy& a = put_enemy(0, 0, at, 1);
    // The second enemy sits 100 to the side in another group, so the shot has to go on past its
    // first victim to hurt this one.
    Enemy& b = put_enemy(1, 3, at + Vec3(0, 0, 100), 5);
    Shot& s = g_shots[1][5];
    s.active = 1;
    s.position[0] = at.x, s.position[1] = at.y, s.position[2] = at.z;
    resolve_shot_hits();
    EXPECT_EQ(a.hp, 0);
    EXPECT_EQ(a.alive, ENEMY_ACTIVE);
    EXPECT_EQ(b.hp, 4);
    EXPECT_EQ(s.spent, SHOT_STRUCK);
    EXPECT_EQ(g_chain.count, 0) << "shots never extend the chain";

    struct Case {
        int stage;
        bool part_hurt;
    };
    for (const Case c : {Case{STAGE_1, false}, Case{STAGE_4, true}}) {
        SetUp();
        g_game.stage_index = c.stage;
        Vec3 centre = ahead_of_her(5000);
        Boss& boss = active_boss(centre, 400);
        BossPart& part = g_boss_parts[2];
        part.alive = 1;
        part.hp = 100;
        part.hit_radius = 400;
        part.pos[0] = centre.x, part.pos[1] = centre.y, part.pos[2] = centre.z + 300;
        Shot& shot = g_shots[0][0];
        shot.active = 1;
        // The shot is about 608 from the boss's centre and 632 from the part's, both beyond their
        // hit radius of 400, so a hit shows that the shot's own reach is added to the radius.
        shot.position[0] = centre.x, shot.position[1] = centre.y + 600, shot.position[2] = centre.z + 100;
        resolve_shot_hits();
        // The boss loses 1.1, where an ordinary enemy loses 1, and its scale drops from 10 to 9.5.
        // The part loses the same 1.1, but only in stage 4.
        EXPECT_FLOAT_EQ(boss.hp, 2000 - 1.1f) << c.stage;
        EXPECT_FLOAT_EQ(boss.scale, 9.5f);
        EXPECT_FLOAT_EQ(part.hp, c.part_hurt ? 100 - 1.1f : 100) << c.stage;
        EXPECT_EQ(shot.spent, SHOT_STRUCK);
    }
}

TEST_F(CombatTest, RodDamageByComboStepAndTripleAtLowHp) {
    struct Case {
        int step;
        float hp;
        float enemy_loss;
        int enemy_kind;
        float boss_loss;
        int boss_kind;
    };
    // Damage triples at 10 hp or less: 11 still gives 10 on step 4, while 10 gives 30 on step 1.
    // Steps 5 and 6 do half the light damage to an enemy but three times as much to a boss, so the
    // two columns do not move together.
    const Case cases[] = {
        {1, 100, 10, HIT_LIGHT, 10, HIT_LIGHT},     {2, 100, 10, HIT_LIGHT, 10, HIT_LIGHT},
        {3, 100, 10, HIT_LIGHT, 10, HIT_LIGHT},     {4, 11, 10, HIT_LIGHT, 10, HIT_LIGHT},
        {5, 100, 5, HIT_HEAVY, 30, HIT_HEAVY},      {6, 100, 5, HIT_HEAVY, 30, HIT_HEAVY},
        {7, 100, 10, HIT_FINISHER, 50, HIT_FINISHER},
        {1, 10, 30, HIT_LIGHT, 30, HIT_LIGHT},      {5, 3, 15, HIT_HEAVY, 90, HIT_HEAVY},
        {7, 0, 30, HIT_FINISHER, 150, HIT_FINISHER},
    };
    for (const Case& c : cases) {
        SetUp();
        g_player.hp = c.hp;
        // Set before anything is placed, because ahead_of_her works from her facing. The value of
        // 1.0 also reappears below as the yaw that the finisher gives the enemy.
        g_player.facing = 1.0;
        Enemy& e = put_enemy(0, 0, ahead_of_her(200), 1000);
        // This and the boss timers below start above zero so that a reset can be told from a value
        // left alone.
        e.reaction_timer = 7;
        Boss& boss = active_boss(ahead_of_her(200, 400));
        boss.anim_time = 5;
        boss.sub_timer = 5;
        swing(c.step);
        EXPECT_FLOAT_EQ(1000 - e.hp, c.enemy_loss) << "step " << c.step << " hp " << c.hp;
        EXPECT_EQ(e.hit_kind, c.enemy_kind) << "step " << c.step;
        EXPECT_EQ(e.reaction_timer, 0);
        EXPECT_FLOAT_EQ(e.spawn_yaw, c.step == 7 ? 1.0f : 0.0f) << "step " << c.step;
        EXPECT_FLOAT_EQ(2000 - boss.hp, c.boss_loss) << "step " << c.step << " hp " << c.hp;
        EXPECT_EQ(boss.hit_kind, c.boss_kind);
        // Steps 1 and 2 restart the boss's animation and step 7 its sub-timer; the steps between
        // leave both running.
        EXPECT_EQ(boss.anim_time, c.step <= 2 ? 0 : 5) << "step " << c.step;
        EXPECT_EQ(boss.sub_timer, c.step == 7 ? 0 : 5) << "step " << c.step;
        EXPECT_EQ(g_chain.count, 2) << "one chain hit per victim";
        EXPECT_EQ(g_chain.timer, 0);
    }

    // Only the strike frame hits; and only within reach (radius + 500) of the point 200 ahead.
    SetUp();
    // The enemy's radius of 40 plus 500 gives a reach of 540 from the strike point, so 539 is hit
    // and 541 is missed.
    Enemy& near = put_enemy(0, 0, ahead_of_her(200 + 539), 100);
    Enemy& far = put_enemy(0, 1, ahead_of_her(200 + 541), 100);
    g_player.combo_step = 1;
    for (int f : {8, 10}) {
        g_player.combo_frames = f;
        resolve_melee_hits();
    }
    EXPECT_EQ(near.hp, 100);
    swing(1);
    EXPECT_EQ(near.hp, 90);
    EXPECT_EQ(far.hp, 100);
}

TEST_F(CombatTest, RodAgainstBossPartsByStage) {
    struct Case {
        int stage;
        int step;
        float part_loss, boss_loss;
    };
    // In stage 1 damage to a part is also taken from the boss, in stage 4 the part alone loses hp,
    // and in stage 6 the rod does nothing to either. The finisher takes 20 through a part, against
    // 50 on the body itself.
    const Case cases[] = {
        {STAGE_1, 1, 10, 10}, {STAGE_1, 7, 20, 20}, {STAGE_4, 3, 10, 0}, {STAGE_4, 7, 20, 0}, {STAGE_6, 1, 0, 0},
    };
    for (const Case& c : cases) {
        SetUp();
        g_game.stage_index = c.stage;
        // At 9000 the body cannot be struck directly, so hp the boss loses here must have come
        // through a part.
        Boss& boss = active_boss(ahead_of_her(9000));   // the body itself out of reach
        // Both parts stand at the same point, so only the order of their slots decides that 4 is
        // hit and 9 is spared.
        BossPart* parts[2] = {&g_boss_parts[4], &g_boss_parts[9]};
        for (BossPart* p : parts) {
            p->alive = 1;
            p->hp = 100;
            p->hit_radius = 50;
            Vec3 at = ahead_of_her(300);
            p->pos[0] = at.x, p->pos[1] = at.y, p->pos[2] = at.z;
        }
        swing(c.step);
        EXPECT_FLOAT_EQ(100 - parts[0]->hp, c.part_loss) << "stage " << c.stage << " step " << c.step;
        EXPECT_FLOAT_EQ(parts[1]->hp, 100) << "only the first part in reach";
        EXPECT_FLOAT_EQ(2000 - boss.hp, c.boss_loss) << "stage " << c.stage << " step " << c.step;
    }
}

TEST_F(CombatTest, KillsScoreAndRaisePopups) {
    // A shot kill: 100 points and a popup showing 100 over the enemy.
    Vec3 at = ahead_of_her(1000);
    // An enemy at 0 hp is still active; it dies once its hp falls below zero, which this one shot
    // brings about.
    Enemy& e = put_enemy(0, 0, at, 0);
    e.lock_state = LOCK_LOCKED;
    Shot& s = g_shots[0][0];
    s.active = 1;
    s.position[0] = at.x, s.position[1] = at.y, s.position[2] = at.z;
    resolve_shot_hits();
    EXPECT_EQ(e.alive, ENEMY_EMPTY);
    EXPECT_EQ(e.dying, 1);
    EXPECT_EQ(e.lock_state, 0);
    EXPECT_EQ(g_game.score, 100);
    EXPECT_EQ(g_stage_stats.kills, 1);
    ASSERT_NE(last_popup(), nullptr);
    // The popup's stored value is ten times the number it shows: 1000 reads as 100.
    EXPECT_EQ(last_popup()->value, 1000);
    EXPECT_FLOAT_EQ(last_popup()->world_position[2], at.z);

    // Rod kills: still 100 points, the popup shows 10; a kill ends its group's scan for the frame.
    SetUp();
    Enemy& first = put_enemy(0, 0, ahead_of_her(200), 1);
    // In the same group and also in reach, so its untouched hp shows that the scan stopped at the
    // first kill; the enemy in group 1 still dies because its group is scanned separately.
    Enemy& second = put_enemy(0, 1, ahead_of_her(250), 1);
    Enemy& other_group = put_enemy(1, 0, ahead_of_her(150), 1);
    swing(1);
    EXPECT_EQ(first.alive, ENEMY_EMPTY);
    EXPECT_EQ(second.alive, ENEMY_ACTIVE);
    EXPECT_EQ(second.hp, 1);
    EXPECT_EQ(other_group.alive, ENEMY_EMPTY);
    EXPECT_EQ(g_game.score, 200);
    EXPECT_EQ(g_stage_stats.kills, 2);
    EXPECT_EQ(active_popups(), 2);
    EXPECT_EQ(last_popup()->value, 100);
}

TEST_F(CombatTest, ChainBonusIsPaidNinetyFramesAfterTheLastHit) {
    // Enough hp to outlast both blows, so that a kill's 100 points cannot be mistaken for the
    // bonus.
    Enemy& e = put_enemy(0, 0, ahead_of_her(200), 10000);
    // A play frame of the hit resolution, then the end-of-frame tick.
    auto frame = [] {
        resolve_hits();
        tick_stage_counters();
    };
    g_player.combo_step = 1;
    g_player.combo_frames = MELEE_HIT_FRAME;
    frame();
    // Forty frames stay short of the ninety after which a chain is paid, so the next blow extends
    // the same chain to 2.
    for (int f = 0; f < 40; ++f) frame();
    g_player.combo_step = 3;
    g_player.combo_frames = MELEE_HIT_FRAME;
    frame();   // the last hit
    EXPECT_EQ(g_chain.count, 2);
    EXPECT_EQ(e.hp, 10000 - 20);
    int paid_after = -1;
    for (int f = 1; f <= 120; ++f) {
        int before = g_game.score;
        frame();
        if (g_game.score != before) {
            // Checked at each change of score, while paid_after keeps the first; a second payment
            // would also push combo_bonus past 400 below.
            EXPECT_EQ(g_game.score - before, 400);
            if (paid_after < 0) paid_after = f;
        }
    }
    EXPECT_EQ(paid_after, 90);
    EXPECT_EQ(g_stage_stats.combo_bonus, 400);
    EXPECT_EQ(g_chain.count, 0);
    EXPECT_EQ(g_chain.max, 2);
    EXPECT_EQ(g_chain.best, 2);
    ASSERT_NE(last_popup(), nullptr);
    // Stored at ten times the 400 points paid, as with the popups for kills. It appears at her
    // position rather than the enemy's.
    EXPECT_EQ(last_popup()->value, 4000);
    EXPECT_FLOAT_EQ(last_popup()->world_position[0], g_player.position[0]);

    // A new stage keeps the run's best but starts the stage's chain over.
    reset_stage_state();
    EXPECT_EQ(g_chain.max, 0);
    EXPECT_EQ(g_chain.best, 2);
    // The timer starts well past the ninety-frame payout point, so the new stage does not begin
    // with a chain still running.
    EXPECT_EQ(g_chain.timer, 300);
    EXPECT_EQ(g_stage_stats.combo_bonus, 0);
}

TEST_F(CombatTest, FiftyChainWinsTheRodMasterTrophy) {
    put_enemy(0, 0, ahead_of_her(200), 10000);
    g_save.trophy_flags[6] = 0;
    // Two hits short of the trophy: the first blow reaches 49 and must not award it, the second
    // reaches 50 and must.
    g_chain.count = 48;
    g_chain.max = 48;
    g_player.combo_step = 1;
    g_player.combo_frames = MELEE_HIT_FRAME;
    resolve_hits();
    EXPECT_EQ(g_chain.max, 49);
    EXPECT_FALSE(g_save.trophy_flags[6]);
    // Put back on the strike frame so that the second call lands another blow of the same swing;
    // no counter tick runs in this test.
    g_player.combo_frames = MELEE_HIT_FRAME;
    resolve_hits();
    EXPECT_EQ(g_chain.max, 50);
    EXPECT_TRUE(g_save.trophy_flags[6]);
}

TEST_F(CombatTest, LockOnMarksTheNearestEnemyInTheMiddleOfTheScreen) {
    // The screen position is written by hand, as no drawing step runs here to project the enemies.
    auto on_screen = [](Enemy& e, float x, float y, float depth) { e.screen = Vec3(x, y, depth); };
    Enemy& near_box = put_enemy(0, 0, ahead_of_her(1500));
    Enemy& far_box = put_enemy(0, 1, ahead_of_her(3000));
    // This enemy and the next two are nearer than the one expected to be locked, so choosing by
    // distance without first testing the screen box would pick the wrong one.
    Enemy& off_side = put_enemy(1, 0, ahead_of_her(500));
    Enemy& behind = put_enemy(1, 1, ahead_of_her(400));
    Enemy& on_edge = put_enemy(1, 2, ahead_of_her(300));
    on_screen(near_box, 640, 360, 0.5f);
    on_screen(far_box, 700, 300, 0.5f);
    on_screen(off_side, 200, 360, 0.5f);
    // Dead centre on the screen but with a negative depth, which must rule it out.
    on_screen(behind, 640, 360, -1);
    // Exactly on the left edge at 320, which counts as outside the box.
    on_screen(on_edge, 320, 360, 0.5f);
    g_lock_on.counter = 50;
    update_lock_on();
    EXPECT_EQ(near_box.lock_state, LOCK_LOCKED);
    EXPECT_EQ(far_box.lock_state, LOCK_IN_BOX);
    EXPECT_EQ(off_side.lock_state, LOCK_NONE);
    EXPECT_EQ(behind.lock_state, LOCK_NONE);
    EXPECT_EQ(on_edge.lock_state, LOCK_NONE);
    EXPECT_EQ(g_lock_on.locked_group, 0);
    EXPECT_EQ(g_lock_on.locked_slot, 0);
    EXPECT_EQ(g_lock_on.counter, 0) << "a new lock restarts the counter";
    EXPECT_TRUE(g_lock_on.marked);
    EXPECT_FLOAT_EQ(g_lock_on.marked_position[2], near_box.position.z);

    g_lock_on.counter = 50;
    update_lock_on();
    EXPECT_EQ(g_lock_on.counter, 50) << "the same lock keeps it";

    // The locked one leaves the box: the next nearest is only marked, and nothing is locked.
    on_screen(near_box, 1000, 360, 0.5f);
    update_lock_on();
    EXPECT_EQ(near_box.lock_state, LOCK_NONE);
    EXPECT_EQ(far_box.lock_state, LOCK_MARKED);
    EXPECT_EQ(g_lock_on.locked_group, NO_LOCKED_GROUP);
    EXPECT_EQ(g_lock_on.locked_slot, NO_LOCKED_SLOT);
    EXPECT_FLOAT_EQ(g_lock_on.marked_position[2], far_box.position.z);

    // Beyond 6400 nothing is marked.
    far_box.player_distance = 6400;
    update_lock_on();
    EXPECT_EQ(far_box.lock_state, LOCK_IN_BOX);
    EXPECT_FALSE(g_lock_on.marked);
}

TEST_F(CombatTest, LungeCarriesHerToALockedEnemy) {
    struct Case {
        float distance;
        int frames;
        int lock;
        bool pulls;
    };
    // The pull works in frames 0 to 11 and stops at 12. A locked enemy at 400 is too close to need
    // it, and a marked one does not draw her at all.
    const Case cases[] = {
        {1200, 0, LOCK_LOCKED, true}, {1200, 11, LOCK_LOCKED, true}, {1200, 12, LOCK_LOCKED, false},
        {400, 3, LOCK_LOCKED, false}, {1200, 3, LOCK_MARKED, false},
    };
    for (const Case& c : cases) {
        SetUp();
        Vec3 start(g_player.position[0], g_player.position[1], g_player.position[2]);
        // Off to her right front: the pull turns her as well.
        Enemy& e = put_enemy(0, 0, start + Vec3(c.distance * 0.6f, 0, c.distance * 0.8f));
        e.lock_state = c.lock;
        g_player.combo_step = 1;
        g_player.combo_frames = c.frames;
        melee_lunge();
        float moved = std::hypot(g_player.position[0] - start.x, g_player.position[2] - start.z);
        // One call covers a twelfth of the distance: 100 of the 1200.
        EXPECT_NEAR(moved, c.pulls ? c.distance / 12 : 0, 0.01) << c.distance << " " << c.frames;
        if (c.pulls) {
            EXPECT_NEAR(g_player.facing, std::atan2(0.8, 0.6), 1e-6);
        }
    }
}

TEST_F(CombatTest, AimModeHoldAndToggle) {
    g_config.aim_mode = AIM_HOLD;
    g_game.input_held = bit(IN_AIM);
    update_aim_mode();
    EXPECT_FALSE(g_player.aim_auto);
    g_game.input_held = 0;
    update_aim_mode();
    EXPECT_TRUE(g_player.aim_auto);

    // Toggle: holding the button flips the mode every 16 frames.
    g_config.aim_mode = AIM_TOGGLE;
    g_game.aim_toggle_frames = 0;
    g_game.input_held = bit(IN_AIM);
    std::vector<int> flips;
    bool was = g_player.aim_auto;
    for (int f = 0; f < 64; ++f) {
        update_aim_mode();
        if (g_player.aim_auto != was) flips.push_back(f);
        was = g_player.aim_auto;
        // The test counts the frames itself. Starting from 0, the first flip comes at frame 16 and
        // not on the first press.
        ++g_game.aim_toggle_frames;
    }
    EXPECT_EQ(flips, (std::vector<int>{16, 32, 48}));
    // The settings are global, so the defaults are put back for the tests that follow.
    g_config = ConfigData{};
}

TEST_F(CombatTest, RodTrailFollowsTheSwingAndFadesAway) {
    // Each swing's first 15 frames lay points on the rod's arc, 300 from her (the overhead arc of
    // the leap from 200 above her); each point fades out 15 frames after it was laid.
    const float* p = g_player.position;
    // Twenty swings in a row, alternating the flat arc and the leap's, also show that trails are
    // released and can be used again.
    for (int combo = 0; combo < 20; ++combo) {
        int step = combo % 2 == 0 ? 1 : 7;
        float lift = step == 7 ? 200 : 0;
        g_player.combo_step = step;
        for (int f = 0; f < 15; ++f) {
            g_player.combo_frames = f;
            update_rod_trail();
        }
        int active = 0;
        for (const RodTrail& t : g_rod_trails) {
            if (!t.active) continue;
            ++active;
            int alive = 0;
            for (const TrailPoint& pt : t.points) {
                if (!pt.alive) continue;
                ++alive;
                // The flat swing is measured across the floor only, while the leap's arc stands
                // upright and needs the height above its centre as well.
                float dy = step == 7 ? pt.y - p[1] - lift : 0;
                EXPECT_NEAR(std::sqrt(std::pow(pt.x - p[0], 2) + dy * dy + std::pow(pt.z - p[2], 2)), 300, 0.05);
                EXPECT_NEAR(pt.y - p[1] - lift, 300 * std::sin(pt.trail_elevation), 0.05);
            }
            // Fifteen points were laid and each lasts fifteen updates, counting the one that laid
            // it, so the first has just gone and 14 remain.
            EXPECT_EQ(alive, 14) << "combo " << combo << ": the first point has faded";
        }
        EXPECT_EQ(active, 1) << "combo " << combo;
        g_player.combo_step = 0;
        // With no swing on, nothing new is laid. The last point has had one update already, so
        // fourteen more use up its fifteen and the trail must switch itself off.
        for (int f = 0; f < 14; ++f) update_rod_trail();
        for (const RodTrail& t : g_rod_trails) EXPECT_EQ(t.active, 0) << "combo " << combo;
    }
}
