// The heroine's movement: jumps, the roll and dash on their stamina, damage, blinking and the field's edge.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "bosses/boss.h"
#include "core/game_state.h"
#include "enemies/effect_pools.h"
#include "services/key_config.h"
#include "stage/camera.h"
#include "stage/hud_banners.h"
#include "stage/items.h"
#include "stage/player.h"
#include "stage/stage_counters.h"
#include "stage/stage_setup.h"
#include "stage_fixture.h"

namespace {

constexpr uint32_t bit(int b) { return 1u << b; }
constexpr uint32_t JUMP = bit(IN_JUMP);
constexpr uint32_t EVADE = bit(IN_EVADE);
constexpr uint32_t FORWARD = bit(IN_FORWARD);

class PlayerTest : public StageFixture {
protected:
    // A stage-1 attempt well past its opening: input open, the first invulnerable frames over,
    // long enough on the ground to jump.
    void SetUp() override {
        StageFixture::SetUp();
        g_player.life_frames = 500;
        g_player.air_frames = 100;
        g_player.evade_frames = 0;
    }
    // One play frame of the heroine with the given buttons held, then the end-of-frame tick.
    static void frame(uint32_t held) {
        g_game.input_held = held;
        update_player();
        player_hp_test();
        update_life_state();
        tick_stage_counters();
    }
    // The wall ripples: the grey, opaque bursts.
    static int wall_ripples() {
        int n = 0;
        for (const BurstEffect& b : g_effects.bursts) n += b.state != 0 && b.colour[0] == 0.5f && b.colour[3] == 1.0f;
        return n;
    }
};

// The jump button held on the given frames: [first, last) ranges.
struct Press {
    int first, last;
};
bool pressed_at(const std::vector<Press>& presses, int f) {
    for (const Press& p : presses)
        if (f >= p.first && f < p.last) return true;
    return false;
}

}  // namespace

TEST_F(PlayerTest, JumpStatesAndHeights) {
    struct Case {
        const char* name;
        std::vector<Press> presses;
        int frames;
        std::vector<int> states;   // the jump states in the order they appear
        float peak;                // 0 = not checked
    };
    const Case cases[] = {
        // Held: 50 - 2n a frame peaks 650 up, lands, and re-jumps 11 frames later while still held.
        {"held", {{0, 80}}, 70, {1, 0, 1}, 850},
        // A tap switches to 30 - 2n after the first frame.
        {"tap", {{0, 1}}, 60, {1, 2, 0}, 460},
        {"double", {{0, 5}, {10, 15}}, 90, {1, 2, 3, 4, 0}, 0},
        {"no third jump", {{0, 5}, {10, 15}, {20, 25}, {30, 35}}, 90, {1, 2, 3, 4, 0}, 0},
    };
    for (const Case& c : cases) {
        SetUp();
        std::vector<int> seen;
        float peak = 0;
        for (int f = 0; f < c.frames; ++f) {
            frame(pressed_at(c.presses, f) ? JUMP : 0);
            if (seen.empty() || seen.back() != g_player.jump_state) seen.push_back(g_player.jump_state);
            peak = std::max(peak, g_player.position[1]);
            ASSERT_GE(g_player.position[1], GROUND_Y) << c.name;
        }
        EXPECT_EQ(seen, c.states) << c.name;
        if (c.peak > 0) {
            EXPECT_FLOAT_EQ(peak, c.peak) << c.name;
        }
    }
}

TEST_F(PlayerTest, DoubleJumpRestartsTheRiseAndItsGravity) {
    for (int f = 0; f < 5; ++f) frame(JUMP);
    for (int f = 5; f < 10; ++f) frame(0);
    float before = g_player.position[1];
    frame(JUMP);
    EXPECT_EQ(g_player.jump_state, 3);
    EXPECT_FLOAT_EQ(g_player.position[1], before + 50);   // air_frames back to 0: no gravity this frame
}

TEST_F(PlayerTest, JumpIsRefusedForTenFramesAfterLanding) {
    struct Case {
        int wait;
        bool jumps;
    };
    const Case cases[] = {{1, false}, {5, false}, {10, false}, {11, true}, {20, true}};
    for (const Case& c : cases) {
        SetUp();
        frame(JUMP);
        while (g_player.jump_state != 0) frame(0);   // the landing frame
        for (int i = 1; i < c.wait; ++i) frame(0);
        frame(JUMP);
        EXPECT_EQ(g_player.jump_state != 0, c.jumps) << "wait " << c.wait;
    }
}

TEST_F(PlayerTest, NoJumpDuringTheLeapOfTheFourthSwing) {
    g_player.combo_step = 7;
    g_player.combo_frames = 20;
    g_player.air_frames = 11;   // ready to jump but for the swing
    frame(JUMP);
    EXPECT_EQ(g_player.jump_state, 0);
}

TEST_F(PlayerTest, RollNeedsMoreThanTwentyStamina) {
    struct Case {
        float stamina;
        int state_after_tap;
        float stamina_after;
    };
    // 21 pays 25 and is clamped at 0; the released roll turns into its slide at once.
    const Case cases[] = {{21, EVADE_ROLL_STOP, 0}, {20, EVADE_NONE, 20}, {100, EVADE_ROLL_STOP, 75}};
    for (const Case& c : cases) {
        SetUp();
        g_player.stamina = c.stamina;
        frame(EVADE);
        frame(0);
        EXPECT_EQ(g_player.evade_state, c.state_after_tap) << c.stamina;
        EXPECT_FLOAT_EQ(g_player.stamina, c.stamina_after) << c.stamina;
    }
}

TEST_F(PlayerTest, RollTurnsTheHeroineRelativeToTheCamera) {
    g_camera.yaw = 0.3;
    frame(EVADE | bit(IN_LEFT) | bit(IN_RIGHT));
    EXPECT_EQ(g_player.evade_state, EVADE_ROLL);
    EXPECT_NEAR(g_player.facing, 0.3 - PI / 2, 1e-9);   // right is tested after left and wins
    EXPECT_EQ(g_player.anim_time, 0.75);   // restarted, then played one frame
}

TEST_F(PlayerTest, StaminaRefillsOnlyAfterSixtyOneRestingFrames) {
    g_player.stamina = 50;
    for (int f = 0; f <= 60; ++f) frame(0);
    EXPECT_FLOAT_EQ(g_player.stamina, 50);
    frame(0);
    EXPECT_FLOAT_EQ(g_player.stamina, 51);
    for (int f = 0; f < 100; ++f) frame(0);
    EXPECT_FLOAT_EQ(g_player.stamina, 100);
}

TEST_F(PlayerTest, HeldEvadeRollsThenDashesUntilTheGaugeIsEmpty) {
    int frames = 0;
    while (g_player.evade_state != EVADE_DASH && frames < 100) {
        frame(EVADE);
        ++frames;
    }
    EXPECT_EQ(frames, 25);   // 24 frames of roll, then the dash
    for (int f = 0; f < 25; ++f) frame(EVADE);
    EXPECT_FLOAT_EQ(g_player.speed, 180 - 2.5f);
    EXPECT_EQ(g_player.anim, ANIM_DASH);
    float stamina_before = 0;
    while (g_player.evade_state == EVADE_DASH && frames < 1000) {
        stamina_before = g_player.stamina;
        frame(EVADE);
        ++frames;
    }
    EXPECT_EQ(g_player.evade_state, EVADE_DASH_STOP);
    EXPECT_EQ(stamina_before, 0);             // the empty gauge stops the dash on the next frame
    EXPECT_FLOAT_EQ(g_player.speed, 60 - 0.75f - 2.5f);
    EXPECT_EQ(g_player.anim, ANIM_DASH_STOP);
}

TEST_F(PlayerTest, ReleasedDashSlidesToAStopEvenOnAnEmptyGauge) {
    for (int f = 0; f < 30; ++f) frame(EVADE);
    ASSERT_EQ(g_player.evade_state, EVADE_DASH);
    g_player.stamina = 0;
    frame(0);
    EXPECT_EQ(g_player.evade_state, EVADE_DASH_STOP);
    for (int f = 0; f < 40; ++f) frame(0);
    EXPECT_EQ(g_player.evade_state, EVADE_NONE);
    float z = g_player.position[2];
    frame(0);
    EXPECT_EQ(g_player.position[2], z);   // what speed is left is below the 2.5 that moves her
}

TEST_F(PlayerTest, WhoCanBeHurt) {
    struct Case {
        int life_frames, evade_state, life_state;
        bool hurt;
    };
    const Case cases[] = {
        {121, EVADE_NONE, LIFE_NORMAL, true},      {120, EVADE_NONE, LIFE_NORMAL, false},
        {500, EVADE_ROLL, LIFE_NORMAL, false},     {500, EVADE_DASH, LIFE_NORMAL, true},
        {500, EVADE_ROLL_STOP, LIFE_NORMAL, true}, {500, EVADE_NONE, LIFE_GETTING_UP, true},
        {500, EVADE_NONE, LIFE_DYING, false},      {500, EVADE_NONE, LIFE_DEAD, false},
    };
    for (const Case& c : cases) {
        g_player.life_frames = c.life_frames;
        g_player.evade_state = c.evade_state;
        g_player.life_state = c.life_state;
        EXPECT_EQ(player_can_be_hurt(), c.hurt) << c.life_frames << " " << c.evade_state << " " << c.life_state;
    }
}

TEST_F(PlayerTest, SmallHitsDownToZeroKeepHerPlayingBelowZeroSheDies) {
    struct Case {
        float hp, loss;
        int life_state;
        float hp_after;
    };
    const Case cases[] = {{50, 20, LIFE_NORMAL, 30}, {20, 20, LIFE_NORMAL, 0}, {20, 30, LIFE_DYING, 0}};
    for (const Case& c : cases) {
        SetUp();
        g_player.hp = c.hp;
        g_game.input_held = FORWARD;
        player_small_hit(c.loss);
        EXPECT_EQ(g_player.life_state, LIFE_HIT);
        EXPECT_EQ(g_camera.shake_active, 1);
        EXPECT_FLOAT_EQ(g_camera.shake_strength, 0.5f);
        player_hp_test();
        update_life_state();
        EXPECT_EQ(g_player.life_state, c.life_state) << c.hp << "-" << c.loss;
        EXPECT_FLOAT_EQ(g_player.hp, c.hp_after);
        if (c.life_state == LIFE_DYING) {
            EXPECT_EQ(g_game.input_held, 0u);
        }
    }
}

TEST_F(PlayerTest, AfterASmallHitSheBlinksForTwoSecondsThenStaysVisible) {
    player_small_hit(20);
    frame(0);   // the life machine restarts life_frames
    int hidden = 0, hidden_late = 0;
    for (int f = 0; f < 200; ++f) {
        frame(0);
        bool counts = g_player.life_frames <= 121;
        if (!g_player.visible) (counts ? hidden : hidden_late) += 1;
    }
    EXPECT_EQ(hidden, 60);        // three frames of six over 120 frames
    EXPECT_EQ(hidden_late, 0);
}

TEST_F(PlayerTest, BlownOffSheFliesWithoutControlLiesDownGetsUpAndNeverBlinks) {
    g_player.facing = 0;
    player_blow_off(PI / 2, 30);
    EXPECT_FLOAT_EQ(g_player.hp, 70);
    float z0 = g_player.position[2];
    std::vector<int> states;
    bool blinked = false;
    for (int f = 0; f < 400 && !(states.size() > 1 && g_player.life_state == LIFE_NORMAL); ++f) {
        frame(FORWARD | JUMP);   // ignored while she is down
        if (states.empty() || states.back() != g_player.life_state) states.push_back(g_player.life_state);
        if (g_player.life_state != LIFE_NORMAL && !g_player.visible) blinked = true;
    }
    EXPECT_EQ(states, (std::vector<int>{LIFE_BLOWN_OFF_FALLING, LIFE_GETTING_UP, LIFE_NORMAL}));
    EXPECT_FALSE(blinked);
    // 200 decaying by 2.5 a frame: 197.5 + 195 + ... + 5 along +z.
    EXPECT_NEAR(g_player.position[2] - z0, 2.5f * (79 * 80 / 2 - 1), 1.0f);
    EXPECT_EQ(g_player.jump_state, 0);
}

TEST_F(PlayerTest, TheFieldEdgeHoldsHerExactlyAndRipplesEveryTenthFrame) {
    struct Case {
        float x, z;
        double camera_yaw;
        int axis;
        float edge;
    };
    // Forward is the camera's direction.
    const Case cases[] = {{12800, 25590, PI / 2, 2, 25600}, {12800, 10, -PI / 2, 2, 0}, {25590, 12800, 0, 0, 25600},
                          {10, 12800, PI, 0, 0}};
    for (const Case& c : cases) {
        SetUp();
        clear_effect_pools();
        g_player.position[0] = c.x;
        g_player.position[2] = c.z;
        g_player.facing = c.camera_yaw;
        g_camera.yaw = c.camera_yaw;
        for (int f = 0; f < 30; ++f) frame(FORWARD);
        EXPECT_EQ(g_player.position[c.axis], c.edge) << c.x << "," << c.z;
        EXPECT_EQ(wall_ripples(), 3) << c.x << "," << c.z;   // scene frames 1000, 1010, 1020
    }
}

TEST_F(PlayerTest, WalkingTurnsAThirdOfTheWayThenSnaps) {
    g_camera.yaw = PI / 2;
    g_player.facing = PI / 2;   // facing the camera's way
    frame(bit(IN_RIGHT));
    // Right is -pi/2 from the camera: a third of the way on the first frame.
    EXPECT_NEAR(g_player.facing, PI / 2 - PI / 6, 1e-6);
    for (int f = 0; f < 20; ++f) frame(bit(IN_RIGHT));
    EXPECT_NEAR(g_player.facing, 0, 1e-9);   // snapped onto the camera's right
    EXPECT_EQ(g_player.anim, ANIM_WALK);
    g_player.aim_auto = false;
    frame(bit(IN_BACK));
    EXPECT_NEAR(g_player.facing, -0.08 * PI, 1e-6);   // manual aim turns by a fixed step
    EXPECT_EQ(g_player.anim, ANIM_WALK_SHOT_BACK);
}

TEST_F(PlayerTest, DiagonalWalkSettlesOnTheDiagonal) {
    g_camera.yaw = 0;
    g_player.facing = 0;
    for (int f = 0; f < 30; ++f) frame(FORWARD | bit(IN_LEFT));
    // The evade's own diagonal rule nudges her by at most one of its small steps.
    EXPECT_NEAR(g_player.facing, PI / 4, PI / 200 + 1e-9);
}

TEST_F(PlayerTest, NoControlWhileTheBossEntersOrFalls) {
    Boss& boss = g_bosses[0];
    for (int mode : {GAUGE_INTRO, GAUGE_DEFEATED}) {
        SetUp();
        boss.gauge_mode = mode;
        frame(FORWARD);
        EXPECT_FLOAT_EQ(g_player.speed, 0) << mode;
        EXPECT_EQ(g_game.input_held, 0u);
    }
    boss.gauge_mode = GAUGE_FIGHT;
}

TEST_F(PlayerTest, CheeseHealsFullyOnceTheCooldownHasPassed) {
    struct Case {
        int cooldown, stock;
        bool eats;
    };
    const Case cases[] = {{121, 3, true}, {120, 3, false}, {500, 0, false}};
    for (const Case& c : cases) {
        SetUp();
        g_player.hp = 1;
        g_items.cheese_cooldown = c.cooldown;
        g_items.cheese_stock = c.stock;
        frame(bit(IN_CHEESE));
        EXPECT_FLOAT_EQ(g_player.hp, c.eats ? 100 : 1) << c.cooldown << "/" << c.stock;
        EXPECT_EQ(g_items.cheese_stock, c.eats ? c.stock - 1 : c.stock);
    }
}

TEST_F(PlayerTest, AFullMeterEarnsACheeseOrPointsWithAFullStock) {
    struct Case {
        int meter, stock, stock_after, score_after;
        bool banner;
    };
    const Case cases[] = {{1001, 3, 4, 0, true}, {1000, 3, 3, 0, false}, {1001, 9, 9, 50000, false}};
    for (const Case& c : cases) {
        SetUp();
        g_game.score = 0;
        g_items.cheese_meter = c.meter;
        g_items.cheese_stock = c.stock;
        frame(0);
        EXPECT_EQ(g_items.cheese_stock, c.stock_after) << c.meter << "/" << c.stock;
        EXPECT_EQ(g_game.score, c.score_after);
        EXPECT_EQ(g_items.cheese_meter, c.meter > 1000 ? 0 : c.meter);
        EXPECT_EQ(g_banners[BANNER_CHEESE_GAIN].active, c.banner ? 1 : 0);
    }
}

TEST_F(PlayerTest, PassiveUpdateIgnoresTheButtonsButStillMovesAndLands) {
    g_player.position[1] = 600;
    g_player.speed = 50;
    g_player.air_frames = 0;
    g_player.anim = ANIM_WALK;
    float z0 = g_player.position[2];
    for (int f = 0; f < 40; ++f) {
        g_game.input_held = FORWARD | JUMP | EVADE;
        update_player_passive();
        tick_stage_counters();
    }
    EXPECT_EQ(g_player.position[1], GROUND_Y);
    EXPECT_EQ(g_player.jump_state, 0);
    EXPECT_EQ(g_player.evade_state, EVADE_NONE);
    EXPECT_EQ(g_player.anim, ANIM_STAND);
    // 47.5 + 45 + ... + 5: the speed she had, decaying.
    EXPECT_FLOAT_EQ(g_player.position[2] - z0, 2.5f * (19 * 20 / 2 - 1));
}
