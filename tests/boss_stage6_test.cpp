// The stage-6 guardian: its attacks by the heroine's height, the solid pagoda, a batted cube by
// the state it meets, TIME UP that still waits for the finisher, the finale's slow blows and its music.
#include <algorithm>
#include <cmath>
#include <map>
#include <string>

#include "bosses/boss.h"
#include "bosses/stage6_boss.h"
#include "enemies/death_debris.h"
#include "core/settings.h"
#include "enemies/effect_pools.h"
#include "enemies/enemy_shots.h"
#include "enemy_fixture.h"
#include "shell/stage6_finale.h"
#include "services/key_config.h"
#include "stage/melee.h"
#include "stage/player.h"
#include "stage/player_steps.h"
#include "stage/shots.h"
#include "stage/stage_counters.h"
#include "stage/stems.h"

namespace {

constexpr int APPEAR = GUARDIAN_APPEAR_FRAME;

class BossStage6Test : public EnemyTest {
protected:
    Boss& b = g_bosses[GUARDIAN_STAGE_INDEX];

    void SetUp() override {
        EnemyTest::SetUp();
        g_game.stage_index = GUARDIAN_STAGE_INDEX;
        g_boss_defeated = false;
        clear_effect_pools();
        clear_stems();
        clear_shots();
        b.appear_frame = APPEAR;
        place_heroine(12800, GROUND_Y, 2000);
    }
    void TearDown() override {
        g_boss_defeated = false;
        EnemyTest::TearDown();
    }

    static void place_heroine(float x, float y, float z) {
        float p[3] = {x, y, z};
        std::copy(p, p + 3, g_player.position);
        std::copy(p, p + 3, g_player.previous_position);
    }

    // The boss's two steps of a play frame, then the end-of-frame tick.
    bool frame() {
        draw_boss_stage_6();
        bool going_on = update_boss_stage_6();
        tick_stage_counters();
        return going_on;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) frame();
    }

    // The guardian in, its pagoda risen, then put straight into a state of the fight.
    void fighting(int state, float hp = 2000) {
        g_game.scene_frame = APPEAR;
        draw_boss_stage_6();
        start_guardian_intro();
        frames(BOSS_INTRO_FRAMES + 1);
        ASSERT_EQ(b.state, GUARDIAN_TOWER);
        b.state = state;
        b.state_timer = b.sub_timer = 0;
        b.hp = hp;
        clear_stems();
        clear_all_enemy_groups();
    }
};

// What the guardian sent at the heroine over a stretch of frames.
struct Attacks {
    int lances = 0, rings = 0, salvos = 0, lightning = 0;
    int stones = 0, bursts = 0, seekers = 0;
    bool hopped = false;
};

Attacks tally_and_clear(Attacks a) {
    for (const Stem& s : g_stems) {
        if (!s.active) continue;
        if (s.kind == STEM_SWEEP) ++a.lances;
        if (s.kind == STEM_LANCE && s.radius == 2) ++a.rings;
        if (s.kind == STEM_LANCE && s.radius == 5) ++a.salvos;
        if (s.kind == STEM_BOLT) ++a.lightning;
    }
    for (const EnemyGroup& g : g_enemy_groups) {
        if (!g.in_use) continue;
        a.stones += g.pattern == 118;
        a.bursts += g.pattern == 116;
        a.seekers += g.pattern == 120;
    }
    clear_stems();
    clear_all_enemy_groups();
    return a;
}

TEST(GuardianBands, HeightsSplitAt900And1700And9000) {
    EXPECT_EQ(guardian_height_band(200), 0);
    EXPECT_EQ(guardian_height_band(899), 0);
    EXPECT_EQ(guardian_height_band(900), 1);
    EXPECT_EQ(guardian_height_band(1700), 2);
    EXPECT_EQ(guardian_height_band(8999), 2);
    EXPECT_EQ(guardian_height_band(9000), 3);
}

TEST_F(BossStage6Test, AttacksFollowTheHeroinesHeightInBothTowerStates) {
    struct Case {
        int state;
        float y;   // the heroine's height: bands 0-3
        bool lances, rings, salvos, lightning, stones, bursts, seekers, hops;
    };
    const Case cases[] = {
        {GUARDIAN_TOWER, 200, true, true, false, false, false, false, false, false},
        {GUARDIAN_TOWER, 1200, true, true, false, false, false, false, false, false},
        {GUARDIAN_TOWER, 5000, false, false, true, true, true, false, false, true},
        // On the roof: the cannons, stones and hops, never a lance or a ring.
        {GUARDIAN_TOWER, 9500, false, false, true, false, true, false, false, true},
        // The second tower leaves the rings out on the floor and fires bursts instead of salvos.
        {GUARDIAN_TOWER_2, 200, true, false, false, false, false, false, false, false},
        {GUARDIAN_TOWER_2, 1200, true, true, false, false, false, false, false, false},
        {GUARDIAN_TOWER_2, 5000, false, false, false, true, true, true, false, true},
        {GUARDIAN_TOWER_2, 9500, false, false, false, false, false, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "state " << c.state << ", height " << c.y);
        SetUp();
        fighting(c.state);
        place_heroine(12800, c.y, 2000);
        Attacks a;
        for (int i = 0; i < 360; ++i) {
            float y = b.pos[1];
            frame();
            a = tally_and_clear(a);
            a.hopped = a.hopped || b.pos[1] > y + 20;   // a bound lifts it; the sway only eases
        }
        EXPECT_EQ(a.lances > 0, c.lances);
        EXPECT_EQ(a.rings > 0, c.rings);
        EXPECT_EQ(a.salvos > 0, c.salvos);
        EXPECT_EQ(a.lightning > 0, c.lightning);
        EXPECT_EQ(a.stones > 0, c.stones);
        EXPECT_EQ(a.bursts > 0, c.bursts);
        EXPECT_EQ(a.seekers > 0, c.seekers);
        EXPECT_EQ(a.hopped, c.hops);
        EXPECT_EQ(b.state, c.state);
        TearDown();
    }
    SetUp();
}

TEST_F(BossStage6Test, ThePagodaStopsTheHeroineAndHerShots) {
    fighting(GUARDIAN_TOWER);
    // One step into the pedestal (hit radius 5000 round (12800, 500, 12800)) is taken back.
    place_heroine(12800, GROUND_Y, 7600);
    g_player.position[2] = 7900;
    pagoda_solidity();
    EXPECT_EQ(g_player.position[2], 7600);
    // A step beside it stands.
    place_heroine(12800, GROUND_Y, 7000);
    g_player.position[2] = 7200;
    pagoda_solidity();
    EXPECT_EQ(g_player.position[2], 7200);

    Shot& near = g_shots[0][0];
    Shot& far = g_shots[1][3];
    near = Shot{};
    near.active = 1;
    near.position[0] = 12800, near.position[1] = 500, near.position[2] = 7600;   // within 5000 + 300
    far = Shot{};
    far.active = 1;
    far.position[0] = 12800, far.position[1] = 500, far.position[2] = 2000;
    pagoda_solidity();
    EXPECT_EQ(near.active, 0);
    EXPECT_EQ(far.active, 1);

    // The pedestal stops the enemies' flying bullets too, not those still held at the muzzle.
    clear_all_volleys();
    EnemyVolley& v = g_volleys[0];
    v.active = 1;
    v.bullets[0].state = BULLET_FLYING;
    v.bullets[0].position = {12800, 500, 8000};   // within 5000, no margin for bullets
    v.bullets[1].state = BULLET_CHARGED;
    v.bullets[1].position = {12800, 500, 8000};
    v.bullets[2].state = BULLET_FLYING;
    v.bullets[2].position = {12800, 500, 2000};
    pagoda_solidity();
    EXPECT_EQ(v.bullets[0].state, BULLET_FREE);
    EXPECT_EQ(v.bullets[1].state, BULLET_CHARGED);
    EXPECT_EQ(v.bullets[2].state, BULLET_FLYING);
    clear_all_volleys();
}

TEST_F(BossStage6Test, ALightBlowChipsEightShardsOffOnce) {
    fighting(GUARDIAN_TOWER_2);
    clear_death_effects();
    b.hit_kind = 1;
    frames(40);
    int bursts = 0, shards = 0;
    for (const DebrisBurst& d : g_debris) {
        bursts += d.active;
        for (const Shard& sh : d.shards) shards += sh.active;
    }
    EXPECT_EQ(bursts, 1);
    EXPECT_EQ(shards, 8);
    EXPECT_EQ(b.hit_kind, 0) << "the reaction ran out";
    clear_death_effects();
}

TEST_F(BossStage6Test, ABattedCubeStunsByTheStateItMeets) {
    struct Case {
        int state, after;
    };
    for (Case c : {Case{GUARDIAN_TOWER, GUARDIAN_STUNNED}, Case{GUARDIAN_RAISE, GUARDIAN_STUNNED},
                   Case{GUARDIAN_TOWER_2, GUARDIAN_TOWER_2}, Case{GUARDIAN_RINGS_2, GUARDIAN_STUNNED_2},
                   Case{GUARDIAN_FLOOR, GUARDIAN_STUNNED_2}}) {
        SCOPED_TRACE(c.state);
        SetUp();
        fighting(c.state);
        b.pose = 3;
        // A cube lying past its throw, just beside the guardian.
        Enemy& cube = put_active(0, 0, 61, Vec3(b.pos[0] + 500, b.pos[1], b.pos[2]), 10000);
        cube.timer = 200;
        b.state_timer = b.sub_timer = 77;
        play_frame();
        EXPECT_EQ(b.state, c.after);
        EXPECT_EQ(b.hp, 1950);
        EXPECT_EQ(b.pose, 1);
        EXPECT_EQ(b.state_timer, 0);
        TearDown();
    }
    SetUp();
}

TEST_F(BossStage6Test, TimeUpKneelsButOnlyTheFinisherEndsTheFight) {
    fighting(GUARDIAN_TOWER_2, 900);
    g_game.scene_frame = BOSS_TIME_UP_FRAME;
    frame();
    EXPECT_EQ(b.state, GUARDIAN_TIME_UP);
    while (g_game.scene_frame <= BOSS_TIME_UP_END + 1) frame();
    EXPECT_EQ(b.state, GUARDIAN_KNEELING);
    frame();
    EXPECT_TRUE(g_boss_defeated);
    EXPECT_EQ(g_stage_stats.boss_fight_frames, BOSS_TIME_UP_END + 1 - APPEAR);

    place_for_finale();
    for (int i = 0; i < 300; ++i) ASSERT_TRUE(frame());
    b.hit_kind = 1;   // an ordinary blow only rocks it
    frame();
    EXPECT_EQ(b.state, GUARDIAN_KNEELING);
    b.hit_kind = 3;   // the finisher
    frame();
    ASSERT_EQ(b.state, GUARDIAN_ENDING);
    float launched = b.pos[1];
    int last = 0;
    for (int i = 1; i < 400 && frame(); ++i) last = i;
    EXPECT_EQ(last, 189) << "the ending runs to its frame 190";
    EXPECT_GT(b.pos[1], launched) << "the finisher sends it flying";
}

// The finale's frame as far as the heroine and the guardian go: her update with the rod held or
// not (a press is the frame it goes down), the guardian's steps, the blow at its hit frame.
class FinaleTest : public BossStage6Test {
protected:
    static constexpr uint32_t ROD = 1u << IN_ROD;
    bool rod_was_down = false;
    int swings_landed = 0;

    void SetUp() override {
        BossStage6Test::SetUp();
        fighting(GUARDIAN_RAISE_2, -1);
        frame();
        ASSERT_EQ(b.state, GUARDIAN_KNEELING);
        place_for_finale();
    }
    bool finale_frame(bool rod, uint32_t other = 0) {
        g_game.input_held = (rod ? ROD : 0) | other;
        g_game.input_pressed = rod && !rod_was_down ? ROD : 0;
        rod_was_down = rod;
        update_player_finale();
        draw_boss_stage_6();
        bool going_on = update_boss_stage_6();
        if (g_player.combo_step >= 1 && g_player.combo_frames == MELEE_HIT_FRAME) {
            land_finishing_blow(g_player.combo_step);
            ++swings_landed;
        }
        tick_stage_counters();
        return going_on;
    }
    // Up for `gap` frames, then down for `hold`.
    void press_after(int gap, int hold = 5) {
        for (int i = 0; i < gap; ++i) finale_frame(false);
        for (int i = 0; i < hold; ++i) finale_frame(true);
    }
};

TEST_F(FinaleTest, FourFreshPressesASecondApartLandTheBlowsAndTheFourthEndsIt) {
    press_after(30);   // the heroine is still gathering herself (her swing timer starts at -120)
    EXPECT_EQ(g_player.combo_step, 0);
    press_after(200, 100);   // held on: one swing, not a chain
    EXPECT_EQ(g_player.combo_step, 1);
    EXPECT_EQ(b.hit_kind, 1);
    int kinds[4] = {b.hit_kind, 0, 0, 0};
    for (int swing = 2; swing <= 4; ++swing) {
        press_after(20);   // long after the last swing began: taken
        press_after(40);   // 45 frames into this one: too soon, ignored
        kinds[swing - 1] = b.hit_kind;
        ASSERT_EQ(g_player.combo_step, std::min(2 * swing, COMBO_LEAP)) << "swing " << swing;
        for (int i = 0; i < 30; ++i) finale_frame(false);
    }
    EXPECT_EQ(kinds[0], 1);
    EXPECT_EQ(kinds[1], 1);
    EXPECT_EQ(kinds[2], 2);
    EXPECT_EQ(kinds[3], 3);
    EXPECT_EQ(swings_landed, 4);
    int markers = 0;
    for (const HazardGroup& g : g_hazard_groups) markers += g.pattern == 124 ? g.count : 0;
    EXPECT_EQ(markers, 3) << "the third blow rings her with markers";

    // The finisher flew it off; the ending runs out and the phase ends. More presses change nothing.
    EXPECT_EQ(b.state, GUARDIAN_ENDING);
    int frames_left = 0;
    while (finale_frame(frames_left % 80 < 5) && frames_left < 400) ++frames_left;
    EXPECT_LT(frames_left, 400);
    EXPECT_EQ(g_player.combo_step, COMBO_LEAP);
}

TEST_F(FinaleTest, SheOnlyWalksAndEachSwingTurnsHerToTheGuardian) {
    uint32_t forward = 1u << IN_FORWARD, others = (1u << IN_JUMP) | (1u << IN_SHOT) | (1u << IN_EVADE);
    float x0 = g_player.position[0], z0 = g_player.position[2];
    for (int i = 0; i < 60; ++i) finale_frame(false, forward | others);
    EXPECT_GT(std::hypot(g_player.position[0] - x0, g_player.position[2] - z0), 1000) << "she walks";
    EXPECT_EQ(g_player.jump_state, 0);
    EXPECT_EQ(g_player.evade_state, EVADE_NONE);
    for (const auto& pool : g_shots)
        for (const Shot& s : pool) EXPECT_EQ(s.active, 0) << "no shots in the finale";

    // Walked away and turned aside, she still faces the guardian as the swing starts.
    g_player.facing = 0;
    press_after(150);
    ASSERT_EQ(g_player.combo_step, 1);
    double want = std::atan2(b.pos[2] - g_player.previous_position[2], b.pos[0] - g_player.previous_position[0]);
    EXPECT_NEAR(std::cos(g_player.facing), std::cos(want), 0.05);
    EXPECT_NEAR(std::sin(g_player.facing), std::sin(want), 0.05);
}

TEST_F(BossStage6Test, TheBossThemeComesBackOneLevelAFrameTo110) {
    g_config.bgm_volume = 1;
    g_game.music_fade_level = 0;   // the talk faded it right down
    g_game.music_fading = true;
    for (int i = 1; i <= 110; ++i) {
        raise_finale_music();
        ASSERT_EQ(g_game.music_fade_level, i);
    }
    EXPECT_FALSE(g_game.music_fading);
    for (int i = 0; i < 30; ++i) raise_finale_music();
    EXPECT_EQ(g_game.music_fade_level, FINALE_MUSIC_TOP);
}

}  // namespace
