// Enemy groups: placement, the release cadence, freeing, the appearing phase, hit reactions,
// the death test, body contact, markers and clearing.
#include <cmath>
#include <vector>

#include "enemy_fixture.h"
#include "platform/kit_dev.h"
#include "services/stage_manifests.h"

namespace {

constexpr Vec3 CENTRE{12800, 800, 12800};

// The group timer at which each slot was first seen present (-1: never).
std::vector<int> release_timers(int group, int frames) {
    // A slot keeps the first timer it was seen at, so one that is emptied and filled again within
    // the same call still reports its first release.
    std::vector<int> seen(GROUP_CAPACITY, -1);
    for (int f = 0; f < frames; ++f) {
        // The sample is taken between the spawn pass and the tick, so the timer read is the one
        // the release was made on. This loop leaves scene_frame alone, unlike play_frame.
        spawn_enemy_groups();
        for (int s = 0; s < GROUP_CAPACITY; ++s)
            if (seen[s] < 0 && g_enemy_groups[group].members[s].alive > 0) seen[s] = g_enemy_groups[group].timer;
        update_enemies();
        tick_enemy_counters();
    }
    return seen;
}

using EnemyGroups = EnemyTest;

TEST_F(EnemyGroups, MembersComeOutEveryFourFramesFromFrameOne) {
    // The tick inside place_in_frame moves the group timer to 1 before the first spawn pass, which
    // is why slot 0 is expected at 1 and not 0.
    int g = place_in_frame(2, 3, CENTRE);
    ASSERT_EQ(g, 0);
    std::vector<int> seen = release_timers(g, 20);
    EXPECT_EQ(seen[0], 1);
    EXPECT_EQ(seen[1], 5);
    EXPECT_EQ(seen[2], 9);
    EXPECT_EQ(seen[3], -1);
    // Pattern 2 lines its members up 500 apart along x from the centre.
    for (int s = 0; s < 3; ++s) {
        // Slots 0, 1 and 2 are expected at x = 12800, 13300 and 13800.
        EXPECT_FLOAT_EQ(member(g, s).spawn_position.x, CENTRE.x + 500.0f * static_cast<float>(s));
        EXPECT_FLOAT_EQ(member(g, s).spawn_position.z, CENTRE.z);
    }
}

// A release takes the lowest empty slot, and the window spans four frames for each of the group's
// members: 3 x 4 = 12.
TEST_F(EnemyGroups, SlotFreedInsideTheWindowIsRefilledButNotAfterIt) {
    int g = place_in_frame(1, 3, CENTRE);
    play_frames(5);                       // slots 0 and 1 out at timers 1 and 5; now at 6
    ASSERT_GT(member(g, 1).alive, 0);
    member(g, 0).alive = ENEMY_EMPTY;     // gone before the window closes
    std::vector<int> seen = release_timers(g, 8);   // timers 6 .. 13
    // Releases fall on timers 1, 5 and 9. Slot 0 takes the one at 9, so slot 2 would have to wait
    // for 13, which is past the window.
    EXPECT_EQ(seen[0], 9) << "the freed slot is filled first";
    EXPECT_EQ(seen[2], -1) << "the window closed at 12";
    member(g, 1).alive = ENEMY_EMPTY;     // after the window: nothing takes its place
    play_frames(10);
    EXPECT_EQ(member(g, 1).alive, ENEMY_EMPTY);
    EXPECT_EQ(member(g, 2).alive, ENEMY_EMPTY);
}

TEST_F(EnemyGroups, GroupWithNothingToReleaseIsFreedOnItsFirstPass) {
    struct Case {
        int pattern, count;
    };
    // The first seven rows have a usable count but a pattern that releases nothing here. The last
    // two have a working pattern and a count of zero or below.
    const Case cases[] = {{0, 4}, {7, 4}, {112, 1}, {150, 1}, {201, 2}, {999, 4}, {-5, 4}, {1, 0}, {1, -3}};
    for (const Case& c : cases) {
        // Emptying the table makes each case land in group 0, so a group left over from one row
        // cannot shift the next.
        clear_all_enemy_groups();
        int g = place_in_frame(c.pattern, c.count, CENTRE);
        ASSERT_EQ(g, 0);
        play_frame();
        EXPECT_EQ(g_enemy_groups[g].in_use, 0) << "pattern " << c.pattern << " count " << c.count;
        EXPECT_EQ(count_enemies_alive(), 0);
    }
}

TEST_F(EnemyGroups, FullTableDropsThePlacement) {
    for (int i = 0; i < MAX_ENEMY_GROUPS; ++i) ASSERT_EQ(place_enemy_group(1, 1, CENTRE), i);
    EXPECT_EQ(place_enemy_group(3, 8, Vec3(1, 2, 3)), -1);
    EXPECT_EQ(count_groups_in_use(), MAX_ENEMY_GROUPS);
    // The refused placement asked for pattern 3, so finding pattern 1 throughout shows that it
    // overwrote no group.
    for (const EnemyGroup& g : g_enemy_groups) EXPECT_EQ(g.pattern, 1);
    // A count beyond the member slots is held to them.
    clear_all_enemy_groups();
    EXPECT_EQ(g_enemy_groups[place_enemy_group(1, 40, CENTRE)].count, GROUP_CAPACITY);
}

// The dying flag keeps the group in use after its only member has gone. None of the calls in
// play_frame clears that flag, so the test has to do it by hand.
TEST_F(EnemyGroups, KilledGroupWaitsForItsDeathEffectsBeforeItIsFreed) {
    int g = place_in_frame(1, 1, CENTRE);
    play_frames(2);
    Enemy& e = member(g, 0);
    e.hp = -1;
    play_frame();
    ASSERT_EQ(e.dying, 1);
    // Read after the kill frame, so the comparison below covers only frames spent dying.
    int timer = e.timer;
    play_frames(5);
    EXPECT_EQ(g_enemy_groups[g].in_use, 1) << "freed before the debris was spawned";
    EXPECT_EQ(e.timer, timer) << "a dying enemy's clocks stand still";
    e.dying = 0;   // the death step has run
    play_frame();
    EXPECT_EQ(g_enemy_groups[g].in_use, 0);
}

TEST_F(EnemyGroups, DeathTestIsStrictlyBelowZero) {
    Enemy& e = put_active(0, 0, 0, CENTRE, 20);
    // Any nonzero value will do: it lets the reset to 0 on death be seen.
    e.lock_state = 3;
    // Twenty hits take hp from 20 to exactly 0, and the enemy must still be active there. The next
    // hit brings it to -1 and kills it.
    for (int hit = 1; hit <= 20; ++hit) {
        e.hp -= 1;
        play_frame();
        ASSERT_EQ(e.alive, ENEMY_ACTIVE) << "died after " << hit << " hits";
    }
    e.hp -= 1;
    play_frame();
    EXPECT_EQ(e.alive, ENEMY_EMPTY);
    EXPECT_EQ(e.dying, 1);
    EXPECT_EQ(e.lock_state, 0);
    EXPECT_EQ(g_stage_stats.kills, 1);
    EXPECT_EQ(g_game.score, 10);
    // The dying flag is still set on this frame, so a death step that ran again would raise the
    // kill count to 2.
    play_frame();
    EXPECT_EQ(g_stage_stats.kills, 1) << "a kill counts once";
}

TEST_F(EnemyGroups, AppearingMembersDropOrRiseIntoPlaceThenTurnActive) {
    struct Case {
        int pattern;
        float direction;   // -1 drops in from above, +1 rises from below
    };
    for (Case c : {Case{2, -1}, Case{12, 1}}) {
        clear_all_enemy_groups();
        clear_enemy_effects();
        int g = place_in_frame(c.pattern, 1, CENTRE);
        play_frame();   // released, its first appearing frame
        Enemy& e = member(g, 0);
        ASSERT_EQ(e.alive, ENEMY_APPEARING);
        EXPECT_EQ(g_enemy_effects.rings[0].active, 1) << "the appearing ring";
        float start = e.spawn_position.y;
        // Starts at 1 because the release frame above has already been played.
        int frames = 1;
        // The limit of 200 makes a member that never turns active fail the test instead of hanging
        // it.
        while (e.alive == ENEMY_APPEARING && frames < 200) {
            play_frame();
            ++frames;
        }
        // The clock reads 0 on the release frame and n - 1 on frame n, so frame 102 is the first
        // with a clock above 100 (101).
        EXPECT_EQ(frames, 102) << "pattern " << c.pattern << ": active once its clock passes 100";
        EXPECT_EQ(e.alive, ENEMY_ACTIVE);
        // Multiplying by the direction makes both cases positive: a drop of 300 gives -300 x -1 =
        // 300.
        float moved = (e.previous_position.y - start) * c.direction;   // before its own motion began
        EXPECT_GT(moved, 280.0f) << "pattern " << c.pattern;
        EXPECT_LT(moved, 320.0f) << "pattern " << c.pattern;
    }
}

TEST_F(EnemyGroups, PatternsStartingTheirTimerAt100AreActiveTwoFramesAfterRelease) {
    int g = place_in_frame(41, 1, CENTRE);
    // The frame is played step by step here so that the starting clock of 100 can be read before
    // the tick moves it on.
    spawn_enemy_groups();
    ASSERT_EQ(member(g, 0).alive, ENEMY_APPEARING);
    ASSERT_EQ(member(g, 0).timer, 100);
    update_enemies();
    tick_enemy_counters();
    EXPECT_EQ(member(g, 0).alive, ENEMY_APPEARING);
    // The clock is now 101, past the limit of 100, so this update turns the member active.
    play_frame();
    EXPECT_EQ(member(g, 0).alive, ENEMY_ACTIVE);
    EXPECT_EQ(g_enemy_effects.rings[0].active, 0) << "no appearing effect";
}

TEST_F(EnemyGroups, RingPatternsUseWholeOrHalfSlotAngles) {
    // Placed without a tick of its own. The tick in the next placement advances both groups, so
    // they release in step.
    int whole = place_enemy_group(24, 7, CENTRE);
    int half = place_in_frame(25, 4, CENTRE);
    // The seventh member comes out at timer 1 + 6 x 4 = 25, so 30 frames release both rings in
    // full.
    play_frames(30);
    // Multiples of 360 / 7 cut down to whole degrees: slot 3 is 154.29, held to 154. At a radius
    // of 9600, slot 1's lost 0.43 degrees is about 72 units, far outside the tolerance.
    const int degrees[7] = {0, 51, 102, 154, 205, 257, 308};
    for (int s = 0; s < 7; ++s) {
        float a = static_cast<float>(degrees[s]) * PI_F / 180;
        EXPECT_NEAR(member(whole, s).spawn_position.x, CENTRE.x + std::sin(a) * 9600, 0.05f) << "slot " << s;
        EXPECT_NEAR(member(whole, s).spawn_position.z, CENTRE.z + std::cos(a) * 9600, 0.05f) << "slot " << s;
    }
    for (int s = 0; s < 4; ++s) {
        // Four slots are 90 degrees apart and start half a slot in: 45, 135, 225 and 315.
        float a = (static_cast<float>(s) + 0.5f) * 90 * PI_F / 180;
        EXPECT_NEAR(member(half, s).spawn_position.x, CENTRE.x + std::sin(a) * 9600, 0.05f) << "slot " << s;
    }
}

TEST_F(EnemyGroups, HitReactionsPushAndAreClampedToTheFieldOnTheSameFrame) {
    g_player.facing = 0;        // pushes go along +x
    g_player.combo_frames = 0;  // the full push of 80
    // Only 30 short of the edge, so the push of 80 would carry it 50 outside without the clamp.
    Enemy& e = put_active(0, 0, 0, Vec3(ARENA_MAX - 30, 500, 9000));
    e.hit_kind = HIT_LIGHT;
    update_enemies();
    EXPECT_FLOAT_EQ(e.position.x, ARENA_MAX);
    EXPECT_FLOAT_EQ(e.position.z, 9000);
    e.position.x = 1000;
    // The update above was the reaction's first frame. These 31 more take it just past its
    // 30-frame length.
    for (int r = 1; r <= 31; ++r) {
        tick_enemy_counters();
        update_enemies();
    }
    EXPECT_EQ(e.hit_kind, HIT_NONE) << "a light reaction ends after 30 frames";

    Enemy& heavy = put_active(0, 1, 0, Vec3(5000, 500, 5000));
    heavy.hit_kind = HIT_HEAVY;
    update_enemies();
    EXPECT_FLOAT_EQ(heavy.position.y, 575) << "thrown up by 75 on its first frame";
}

TEST_F(EnemyGroups, FinisherThrowsTheEnemyAndCostsFiftyWhenItLands) {
    // With 40 hp, the landing cost of 50 leaves -10, which is below zero and so kills.
    Enemy& e = put_active(0, 0, 0, Vec3(5000, 500, 5000), 40);
    e.hit_kind = HIT_FINISHER;
    e.spawn_yaw = PI_F / 2;   // the finisher set it to the player's facing: +z
    update_enemies();
    // The throw moves it 120 on the first frame, all along z, because cos of a quarter turn is 0.
    EXPECT_NEAR(e.position.z, 5120, 0.01f);
    EXPECT_NEAR(e.position.x, 5000, 0.01f);
    for (int r = 1; r <= 21; ++r) {
        tick_enemy_counters();
        update_enemies();
    }
    EXPECT_EQ(e.alive, ENEMY_EMPTY);
    EXPECT_EQ(e.dying, 1);
    EXPECT_EQ(g_stage_stats.kills, 1);
}

TEST_F(EnemyGroups, OnlyOneHarmfulBodyHurtsPerFrame) {
    Vec3 p(g_player.position[0], g_player.position[1], g_player.position[2]);
    put_active(0, 0, 0, p + Vec3(100, 0, 0)).harmful = 1;   // radius 20: reach 160
    put_active(0, 1, 0, p - Vec3(100, 0, 0)).harmful = 1;
    enemy_contact_damage();
    // One hit costs 20. Both bodies are within reach, so counting both would leave 60.
    EXPECT_FLOAT_EQ(g_player.hp, 80);
    EXPECT_EQ(g_player.life_state, LIFE_HIT);
}

TEST_F(EnemyGroups, BodiesThatCannotHurtDoNot) {
    Vec3 p(g_player.position[0], g_player.position[1], g_player.position[2]);
    struct Case {
        const char* what;
        int alive, harmful;
        Vec3 offset;
        int life_frames;
    };
    // Each row breaks one condition for a hit and keeps the others met. The out-of-reach row sits
    // 1 beyond the reach of 160.
    const Case cases[] = {
        {"appearing", ENEMY_APPEARING, 1, Vec3(50, 0, 0), 200},
        {"harmless", ENEMY_ACTIVE, 0, Vec3(50, 0, 0), 200},
        {"out of reach", ENEMY_ACTIVE, 1, Vec3(0, 161, 0), 200},
        {"player invulnerable", ENEMY_ACTIVE, 1, Vec3(50, 0, 0), 100},
    };
    for (const Case& c : cases) {
        clear_all_enemy_groups();
        // Restored for each row, so that damage in one case is not reported against the next.
        g_player.hp = 100;
        g_player.life_frames = c.life_frames;
        Enemy& e = put_active(0, 0, 0, p + c.offset);
        e.alive = c.alive;
        e.harmful = c.harmful;
        enemy_contact_damage();
        EXPECT_FLOAT_EQ(g_player.hp, 100) << c.what;
    }
}

TEST_F(EnemyGroups, DrawsEveryPresentMemberOnceAndNoKilledOne) {
    stop_kit();
    start_headless_kit(user.path);   // the baked store, for a real model
    if (!asset_store_found()) GTEST_SKIP() << "no baked store";
    g_scene_assets.enemy_models[MODEL_CUBE] = load_model("Vel/3D_models/Enemies/Cube/Enemy_Cube_01.mv1");
    ASSERT_GE(g_scene_assets.enemy_models[MODEL_CUBE], 0);
    // put_active never sets the group's model, so this choice survives the calls below.
    g_enemy_groups[0].model = MODEL_CUBE;
    put_active(0, 0, 0, CENTRE);
    put_active(0, 1, 0, CENTRE).alive = ENEMY_APPEARING;
    put_active(0, 2, 101, CENTRE).alive = ENEMY_APPEARING;   // an emitter draws, at size 0
    Enemy& killed = put_active(0, 3, 0, CENTRE);
    killed.alive = ENEMY_EMPTY;
    killed.dying = 1;
    int64_t before = kit_counters().draw_calls_3d;
    draw_enemies();
    // The active member, the appearing one and the emitter make three. The killed member shares
    // their group and adds none.
    EXPECT_EQ(kit_counters().draw_calls_3d - before, 3);
    // Drawing is what advances the animation clock, so an extra draw call in a frame would also
    // speed up the animation.
    EXPECT_EQ(member(0, 0).anim_time, 1) << "its animation clock moved on";
    EXPECT_EQ(killed.anim_time, 0);
    // SetUp does not reset g_scene_assets, so a handle left here would still be in the table for
    // the next test.
    g_scene_assets.enemy_models[MODEL_CUBE] = -1;   // the handle dies with this kit
}

TEST_F(EnemyGroups, ClearingTheFieldRemovesEverythingWithoutScore) {
    place_in_frame(1, 8, CENTRE);
    place_in_frame(3, 6, CENTRE);
    play_frames(12);
    member(0, 0).hp = -1;
    play_frame();                     // one kill waits for its debris
    Enemy shooter = member(1, 0);
    fire_ring_burst(shooter);
    ASSERT_EQ(count_volleys_active(), 1);
    // Taken after the kill, so its points are already in the baseline and any change comes from
    // the clearing.
    int score = g_game.score;
    int kills = g_stage_stats.kills;

    clear_all_enemies();
    EXPECT_EQ(count_groups_in_use(), 0);
    EXPECT_EQ(count_enemies_alive(), 0);
    EXPECT_EQ(count_volleys_active(), 0);
    EXPECT_EQ(member(0, 0).dying, 0) << "a reused group must not inherit a pending kill";
    EXPECT_EQ(g_game.score, score);
    EXPECT_EQ(g_stage_stats.kills, kills);
    EXPECT_EQ(place_enemy_group(2, 1, CENTRE), 0);
}

TEST_F(EnemyGroups, BossMarkerShadowsTheBossUntilItLeaves) {
    Boss& b = g_bosses[0];
    b.active = 1;
    b.hp = b.hp_max = 2000;
    b.pos[0] = 1000, b.pos[1] = 2000, b.pos[2] = 3000;
    int g = place_in_frame(100, 1, CENTRE);
    play_frames(2);
    Enemy& m = member(g, 0);
    ASSERT_EQ(m.type, 100);
    EXPECT_LT(m.radius, 0) << "kept out of every hit test";
    // Both position and hp are changed after the marker exists, to show that it copies them again
    // on later frames and not just at release.
    b.pos[0] = 4000;
    b.hp = 1500;
    play_frame();
    EXPECT_FLOAT_EQ(m.position.x, 4000);
    EXPECT_FLOAT_EQ(m.hp, 1500);
    b.active = 0;
    play_frame();
    EXPECT_EQ(m.alive, ENEMY_EMPTY);
    // The marker empties on the frame the boss leaves. One more frame is allowed before its group
    // must be free.
    play_frame();
    EXPECT_EQ(g_enemy_groups[g].in_use, 0);
}

TEST_F(EnemyGroups, PartMarkersMirrorThePartsAndPayWhileTheSpareCounterLasts) {
    Boss& b = g_bosses[0];
    b.active = 1;
    // One unit of reserve pays for one destroyed part, while two are destroyed below.
    b.reserve = 1;
    for (int k = 0; k < 4; ++k) {
        g_boss_parts[k].alive = 1;
        g_boss_parts[k].hp = g_boss_parts[k].hp_max = 10;
        // Each part gets its own x, so a marker that followed the wrong part would fail the
        // position check.
        g_boss_parts[k].pos[0] = 1000.0f * static_cast<float>(k);
        g_boss_parts[k].hit_radius = 350;
    }
    int g = place_in_frame(200, 4, CENTRE);
    play_frames(2);
    EXPECT_EQ(member(g, 0).alive, ENEMY_EMPTY) << "slot 0 is the boss's own";
    for (int k = 1; k < 4; ++k) EXPECT_FLOAT_EQ(member(g, k).position.x, 1000.0f * static_cast<float>(k));

    // A part counts as destroyed at exactly 0 hp, unlike an ordinary enemy, which must fall below
    // zero.
    g_boss_parts[1].hp = 0;
    g_boss_parts[2].hp = -3;
    int score = g_game.score;
    play_frame();
    EXPECT_EQ(g_game.score, score + 100) << "only one part pays: the counter was 1";
    EXPECT_EQ(b.reserve, 0);
    EXPECT_EQ(member(g, 1).dying, 1);
    // With the reserve used up by slot 1, slot 2 is emptied without a pending kill and pays
    // nothing.
    EXPECT_EQ(member(g, 2).dying, 0);
    EXPECT_EQ(member(g, 2).alive, ENEMY_EMPTY);
    EXPECT_DOUBLE_EQ(g_boss_parts[2].hit_radius, -50000);

    // This part still has its full 10 hp, so the alive flag alone is enough to remove its marker.
    g_boss_parts[3].alive = 0;
    play_frame();
    EXPECT_EQ(member(g, 3).alive, ENEMY_EMPTY);
}

}  // namespace
