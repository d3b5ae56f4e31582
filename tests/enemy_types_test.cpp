// Enemy types: the first frames of each creature's motion, and the behaviours with an edge.
#include <algorithm>
#include <cmath>

#include "enemies/enemy_motion.h"
#include "enemies/enemy_types.h"
#include "enemy_fixture.h"

namespace {

// Tests step the enemy code frame by frame and compare the live records with hand-written rules.
// Enemies come in two ways: through a wave pattern, which is played until its member becomes
// active, or straight into a chosen group and slot. One table-driven test checks a short stretch
// of motion for many creatures. The others each set up one behaviour, then read its effects from
// shared global pools such as volleys, hazard groups, splashes and puffs. The returned enemy
// references point at live records, so they change as frames are played.
constexpr float TURN = PI_F / 200;

float horizontal(Vec3 a, Vec3 b) { return std::hypot(a.x - b.x, a.z - b.z); }
Vec3 player_at() { return Vec3(g_player.position[0], g_player.position[1], g_player.position[2]); }

class EnemyTypes : public EnemyTest {
protected:
    // Places a one-member group and plays until its member has had its first active frame.
    Enemy& release_active(int pattern, Vec3 centre) {
        int g = place_in_frame(pattern, 1, centre);
        // The wait is bounded at 300 frames so a pattern that never activates fails the
        // expectation below instead of hanging the test.
        for (int i = 0; i < 300 && member(g, 0).alive != ENEMY_ACTIVE; ++i) play_frame();
        EXPECT_EQ(member(g, 0).alive, ENEMY_ACTIVE) << "pattern " << pattern;
        return member(g, 0);
    }
    // Counts only active volleys, so callers compare the number before and after a frame to see
    // whether one was fired.
    static int volleys_of_kind(int kind) {
        int n = 0;
        for (const EnemyVolley& v : g_volleys) n += v.active && v.kind == kind;
        return n;
    }
};

// One frame of a creature's motion: the member before and after, and the timer its behaviour saw.
using MotionCheck = bool (*)(const Enemy& before, const Enemy& after, int t, Vec3 centre);

struct MotionCase {
    int pattern;
    const char* rule;
    int frames;
    Vec3 centre;
    MotionCheck check;
};

const MotionCase MOTIONS[] = {
    {1, "the chaser closes on her by its speed", 60, Vec3(12800, 800, 16000),
     [](const Enemy& b, const Enemy& a, int, Vec3) {
         // Both distances are taken to where she stands after the frame, so the drop measures the
         // chaser's own step and must equal its speed.
         return std::fabs(horizontal(b.position, player_at()) - horizontal(a.position, player_at()) - a.speed) < 0.05f;
     }},
    {26, "the sentinel rises a sixtieth of the way to 1500 and sways", 60, Vec3(12800, 2000, 12800),
     [](const Enemy& b, const Enemy& a, int t, Vec3) {
         // The step is a sixtieth of the remaining gap, whatever its sign: at y 2000 it is -500 /
         // 60, about -8.3, so from this start it comes down towards 1500.
         float y = b.position.y + (1500 - b.position.y) / 60;
         return std::fabs(a.position.y - y) < 0.05f &&
                std::fabs(a.yaw - (std::cos(static_cast<float>(t) * PI_F / 180) * PI_F + 1)) < 1e-4f;
     }},
    {3, "the cube rests until it tumbles 30 a frame from t 100 to 114, along an axis", 130, Vec3(12800, 1500, 12800),
     [](const Enemy& b, const Enemy& a, int t, Vec3) {
         // The sum of the two shifts must be 30 while the smaller is about 0, which allows a move
         // along x or along z but no diagonal.
         float dx = std::fabs(a.position.x - b.position.x), dz = std::fabs(a.position.z - b.position.z);
         bool tumbling = t >= 100 && t < 115;
         return tumbling ? (std::fabs(dx + dz - 30) < 0.05f && std::min(dx, dz) < 0.05f) : dx + dz < 1e-3f;
     }},
    {15, "the grave stands still until its first leap at t 300", 320, Vec3(12800, 100, 24000),
     [](const Enemy& b, const Enemy& a, int t, Vec3) {
         float moved = horizontal(a.position, b.position);
         // From t 300 on, each checked frame must move it 80 across the ground.
         return t < 300 ? moved < 1e-3f : std::fabs(moved - 80) < 0.05f;
     }},
    {4, "the bouncer rolls on at its speed every frame", 120, Vec3(12800, 1500, 16000),
     [](const Enemy& b, const Enemy& a, int, Vec3) {
         return std::fabs(horizontal(a.position, b.position) - 5) < 0.05f;
     }},
    {21, "the bouncing cube rolls on at its speed and never hurts", 120, Vec3(12800, 1500, 16000),
     [](const Enemy& b, const Enemy& a, int, Vec3) {
         return std::fabs(horizontal(a.position, b.position) - 5) < 0.05f && a.harmful == 0;
     }},
    {12, "the orb bobs in place", 120, Vec3(12800, 600, 12800),
     [](const Enemy& b, const Enemy& a, int t, Vec3) {
         // The height changes by a sine step each frame rather than being set from a base height,
         // so the check compares the difference between frames.
         return horizontal(a.position, b.position) < 1e-3f &&
                std::fabs(a.position.y - b.position.y - std::sin(static_cast<float>(t) * 0.05f) * a.speed) < 0.01f;
     }},
    {16, "the side-dasher holds its place for its first 300 frames", 300, Vec3(12800, 600, 12800),
     [](const Enemy& b, const Enemy& a, int, Vec3) { return horizontal(a.position, b.position) < 1e-3f; }},
    {5, "the wheel's speed swells between 0 and 100 and hurts only above 45", 800, Vec3(10000, 1500, 10000),
     [](const Enemy&, const Enemy& a, int, Vec3) {
         // The limit is strict: at exactly 45 the wheel is still harmless.
         return a.speed >= 0 && a.speed <= 100 && a.harmful == (a.speed > 45 ? 1 : 0);
     }},
    {11, "the spider turns at most pi/200 a frame and runs at its speed", 200, Vec3(12800, 1500, 20000),
     [](const Enemy& b, const Enemy& a, int, Vec3) {
         // The yaws are subtracted without wrapping, so a jump of a full turn would fail here. The
         // small allowance covers float rounding.
         return std::fabs(a.yaw - b.yaw) <= TURN + 1e-5f &&
                std::fabs(horizontal(a.position, b.position) - a.speed) < 0.05f && a.harmful == 1;
     }},
    {22, "the roller's speed follows its reaction clock and it only grows", 200, Vec3(12800, 1500, 16000),
     [](const Enemy& b, const Enemy& a, int, Vec3) {
         // The clock the behaviour read is one behind: the tick has run since.
         float expected = (std::sin(static_cast<float>(a.reaction_timer - 1) / 60) + 1) * 15;
         return std::fabs(a.speed - expected) < 1e-3f && a.size >= b.size && a.radius >= b.radius;
     }},
    {31, "the fish leaps straight up and down", 400, Vec3(12800, -500, 12800),
     [](const Enemy& b, const Enemy& a, int, Vec3) { return horizontal(a.position, b.position) < 1e-3f; }},
    {32, "the bee keeps between 210 and 2500", 400, Vec3(12800, 800, 16000),
     [](const Enemy&, const Enemy& a, int, Vec3) { return a.position.y >= 210 && a.position.y <= 2500; }},
    {33, "the scatter ball flies straight out, slowing by 5 % a frame", 60, Vec3(12800, 2000, 12800),
     [](const Enemy& b, const Enemy& a, int, Vec3) {
         // The move uses the speed after slowing: a speed of 10 drops to 9.5 and carries the ball
         // 28.5 that frame.
         return a.yaw == b.yaw && std::fabs(a.speed - b.speed * 0.95f) < 1e-4f &&
                std::fabs(horizontal(a.position, b.position) - 3 * a.speed) < 0.05f;
     }},
    {45, "the hovering wheel closes a twentieth of the way to the centre", 60, Vec3(16000, 300, 16000),
     [](const Enemy& b, const Enemy& a, int, Vec3 c) {
         // Nineteen twentieths of the gap must remain, so a member 2000 from the centre ends the
         // frame 1900 from it.
         return std::fabs(horizontal(a.position, c) - horizontal(b.position, c) * 19 / 20) < 0.05f;
     }},
    {46, "the pulsing cube beats and never sinks below 500", 60, Vec3(12800, 1500, 12800),
     [](const Enemy&, const Enemy& a, int t, Vec3) {
         // The size stays between 4 and 5, and the absolute value makes the beat repeat every 15
         // frames.
         return std::fabs(a.size - (5 - std::fabs(std::sin(static_cast<float>(t) * PI_F / 15)))) < 1e-4f &&
                a.position.y >= 500;
     }},
    {62, "the turret holds its place", 120, Vec3(8704, 1000, 12800),
     [](const Enemy& b, const Enemy& a, int, Vec3) { return horizontal(a.position, b.position) < 1e-3f; }},
};

TEST_F(EnemyTypes, FirstFramesOfMotionFollowEachCreaturesRule) {
    for (const MotionCase& c : MOTIONS) {
        clear_all_enemy_groups();
        // Reseeding for each case keeps its random draws independent of the cases before it in the
        // table.
        seed_random(7);
        Enemy& e = release_active(c.pattern, c.centre);
        for (int f = 0; f < c.frames; ++f) {
            // This has to be a copy, because the reference shows the new state as soon as the
            // frame is played.
            Enemy before = e;
            // Read before the frame, since the end-of-frame tick moves the timer on after the
            // behaviour has used it.
            int t = e.timer;
            play_frame();
            ASSERT_TRUE(c.check(before, e, t, c.centre))
                << "pattern " << c.pattern << ": " << c.rule << " (t " << t << ")";
        }
    }
}

TEST_F(EnemyTypes, ChaserInSlotThreeFiresFirstAt606ThenEvery600) {
    Enemy& e = put_active(0, 3, 1, Vec3(12800, 800, 12800));
    std::vector<int> fired;
    // 1300 frames take in the shots at 606 and 1206 and end well before a third would be due at
    // 1806.
    for (int f = 0; f < 1300; ++f) {
        int t = e.timer;
        int before = volleys_of_kind(1);
        // Update and tick are called separately so that the volley count is read between them,
        // against the timer value the update used.
        update_enemies();
        if (volleys_of_kind(1) > before) fired.push_back(t);
        tick_enemy_counters();
        e.position = Vec3(12800, 800, 12800);   // keep it out of her reach
    }
    EXPECT_EQ(fired, (std::vector<int>{606, 1206}));
}

TEST_F(EnemyTypes, GraveHurtsOnlyOnTheFrameItLands) {
    Enemy& e = release_active(15, Vec3(12800, 100, 24000));
    int harmful_frames = 0;
    for (int f = 0; f < 600; ++f) {
        play_frame();
        // Adds up the flag itself, so a landing that stayed harmful for two frames would count
        // twice.
        harmful_frames += e.harmful;
    }
    EXPECT_EQ(harmful_frames, 2) << "the drop into place and the first leap";
}

TEST_F(EnemyTypes, SpinnerAnswersDamageAtMostOnceEvery11Frames) {
    Enemy& e = put_active(0, 0, 13, Vec3(12800, 10, 16000), 100);
    // Starts the clock well past the 11-frame wait, so the hit on frame 0 is answered at once.
    e.reaction_timer = 50;
    int answers = 0;
    // Frames 0 to 21 leave room for answers at 0 and 11; the next would fall on frame 22, just
    // outside the loop.
    for (int f = 0; f < 22; ++f) {
        e.hp -= 1;   // hit on every frame
        int before = volleys_of_kind(9);
        update_enemies();
        answers += volleys_of_kind(9) - before;
        tick_enemy_counters();
    }
    EXPECT_EQ(answers, 2) << "frames 0 and 11";
}

TEST_F(EnemyTypes, RollerGrowsByAFifthPerHitAndNoFurtherThan100) {
    // The number here is not a wave pattern: the roller is pattern 22 in the motion table but 33
    // when placed directly.
    Enemy& e = put_active(0, 0, 33, Vec3(12800, 210, 16000));
    Enemy untouched = e;
    Enemy& twin = put_active(0, 1, 33, Vec3(12800, 210, 16000));
    // Both rollers start from the same state and both grow by themselves, so the size difference
    // at the end comes from the hits alone.
    twin = untouched;
    for (int f = 0; f < 10; ++f) {
        e.hp -= 0.5f;
        play_frame();
    }
    // Ten hits at 0.2 each make 2.0.
    EXPECT_NEAR(e.size - twin.size, 2.0f, 1e-3f);
    // One more hit would take it to 100.1, so this shows the growth being cut off at 100.
    e.size = 99.9f;
    e.hp -= 0.5f;
    play_frame();
    EXPECT_FLOAT_EQ(e.size, 100);
}

TEST_F(EnemyTypes, FishSplashesOnLeavingAndOnReenteringTheWater) {
    Enemy& e = release_active(31, Vec3(12800, -500, 12800));
    auto splashes = [] {
        int n = 0;
        for (const SplashRing& s : g_enemy_effects.splashes) n += s.kind != 0;
        return n;
    };
    int seen = 0;
    for (int f = 0; f < 300; ++f) {
        int before = splashes();
        play_frame();
        // Only rises are added, because rings that die out lower the count and would otherwise
        // cancel a new splash.
        seen += std::max(0, splashes() - before);
    }
    EXPECT_EQ(seen, 2);
    // Ending below the surface confirms that the second splash was the fall back in.
    EXPECT_LT(e.position.y, 0);
}

TEST_F(EnemyTypes, ChainGetsANewHeadWhenItsHeadIsKilled) {
    for (int s = 0; s < 3; ++s) {
        // The three links stand 200 apart along x, with slot 0 as the head.
        Enemy& e = put_active(0, s, 44, Vec3(12800 + 200.0f * static_cast<float>(s), 210, 20000));
        e.speed = 25;
        e.yaw = yaw_toward_player(e.position);
    }
    play_frames(5);
    Vec3 p = player_at();
    float before = horizontal(member(0, 1).position, p);
    // The head is emptied directly, without going through a kill, so the next frame finds slot 0
    // vacant.
    member(0, 0).alive = ENEMY_EMPTY;
    play_frame();
    // Slot 1 must close on her by its full speed of 25 in the very first frame without the old
    // head.
    EXPECT_NEAR(horizontal(member(0, 1).position, p), before - 25, 0.5f) << "slot 1 now chases her";
    EXPECT_LT(std::fabs(member(0, 2).position.x - member(0, 1).position.x), 300) << "slot 2 follows slot 1";
}

TEST_F(EnemyTypes, BombThrownAtHerExplodesWithin120BeforeTheGround) {
    Vec3 p = player_at();
    // It starts 600 away at her own height; at 50 a frame the level gap falls to 100 after ten
    // frames, inside the 120 range.
    Enemy& e = put_active(0, 0, 52, p + Vec3(-600, 0, 0));
    e.radius = 15;
    e.speed = 50;
    e.yaw = 0;   // thrown along +x, straight at her
    int frames = 0;
    while (e.alive == ENEMY_ACTIVE && frames < 100) {
        play_frame();
        ++frames;
    }
    EXPECT_EQ(e.alive, ENEMY_EMPTY);
    EXPECT_GT(e.position.y, 100) << "it never reached the ground";
    EXPECT_EQ(e.dying, 0) << "an explosion is no kill";
    EXPECT_EQ(g_stage_stats.kills, 0);
    // Asserted, because the next line takes for granted that the explosion is the group in record
    // 0.
    ASSERT_EQ(count_hazard_groups_active(), 1);
    EXPECT_EQ(g_hazard_groups[0].pattern, 112);
}

TEST_F(EnemyTypes, CubeBattedIntoTheBossCostsItFiftyAndBursts) {
    Boss& b = g_bosses[0];
    b.active = 1;
    b.state = 3;
    b.hp = 2000;
    // The boss stands 2800 from the cube along +x on the same z, so a cube batted with facing 0
    // flies straight at it.
    b.pos[0] = 12800, b.pos[1] = 500, b.pos[2] = 12800;
    Enemy& e = put_active(0, 0, 61, Vec3(10000, 210, 12800), 10000);
    e.timer = 200;
    // Plays one frame before the hit to show that the cube survives until it is batted.
    play_frame();
    ASSERT_EQ(e.alive, ENEMY_ACTIVE);
    g_player.facing = 0;
    // Writes the hit mark straight into the record, in place of a real attack by the player.
    e.hit_kind = HIT_FINISHER;
    int frames = 0;
    while (e.alive == ENEMY_ACTIVE && frames < 20) {
        play_frame();
        ++frames;
    }
    EXPECT_EQ(e.alive, ENEMY_EMPTY);
    EXPECT_FLOAT_EQ(b.hp, 1950);
    EXPECT_EQ(b.state, 5);
    EXPECT_EQ(b.pose, 1);
    bool burst = false;
    // Searches every group, since the test does not depend on which record the burst takes.
    for (const HazardGroup& h : g_hazard_groups) burst |= h.active && h.pattern == 118;
    EXPECT_TRUE(burst);
    EXPECT_EQ(g_stage_stats.kills, 0);
}

TEST_F(EnemyTypes, SatelliteFadesAwayWithoutAKill) {
    Enemy& e = release_active(41, Vec3(12800, 2000, 12800));
    int frames = 0;
    // The limit lies above the expected 601, so a satellite that never fades shows up as 700 in
    // the check below.
    while (e.alive == ENEMY_ACTIVE && frames < 700) {
        play_frame();
        ++frames;
    }
    EXPECT_EQ(frames, 601) << "it goes once its clock passes 600";
    EXPECT_LT(e.size, 2);
    EXPECT_EQ(e.dying, 0);
    EXPECT_EQ(g_stage_stats.kills, 0);
}

TEST_F(EnemyTypes, RingMembersSpreadEvenlyRoundHer) {
    // The centre passed in is the origin, yet the distances are checked from her: the ring forms
    // round the player.
    int g = place_in_frame(64, 4, Vec3(0, 0, 0));
    play_frames(400);
    Vec3 p = player_at();
    float angles[4];
    for (int s = 0; s < 4; ++s) {
        const Enemy& e = member(g, s);
        ASSERT_EQ(e.alive, ENEMY_ACTIVE);
        EXPECT_NEAR(horizontal(e.position, p), 3600, 150) << "slot " << s;
        angles[s] = std::atan2(e.position.z - p.z, e.position.x - p.x);
    }
    for (int s = 1; s < 4; ++s) {
        // Folds the difference into -pi to pi. Angles of 3.0 and -1.71 differ by -4.71, which
        // becomes 1.57, a quarter turn.
        float gap = std::remainder(angles[s] - angles[s - 1], 2 * PI_F);
        // The absolute value accepts slots numbered in either direction round the ring.
        EXPECT_NEAR(std::fabs(gap), PI_F / 2, 0.1f) << "slots " << s - 1 << " and " << s;
    }
}

TEST_F(EnemyTypes, TrailPuffsLastFortyFramesAndAFullPoolRefillsFromItsFirstFreeRecord) {
    Enemy source = put_active(0, 0, 22, Vec3(12800, 600, 12800));
    auto live = [] {
        int n = 0;
        for (const FlamePuff& f : g_enemy_effects.puffs) n += f.active;
        return n;
    };
    for (int i = 0; i < 10; ++i) spawn_trail_puff(source);
    // Drawing is also what ages the puffs, so these calls make the first ten 20 frames old before
    // the pool is filled.
    for (int f = 0; f < 20; ++f) draw_flame_puffs();
    for (int i = 0; i < MAX_FLAME_PUFFS; ++i) spawn_trail_puff(source);   // fills it; the rest are dropped
    ASSERT_EQ(live(), MAX_FLAME_PUFFS);
    // The first ten reach 41 draws and expire, while the later ones are only at 21 and stay.
    for (int f = 0; f < 21; ++f) draw_flame_puffs();
    EXPECT_EQ(live(), MAX_FLAME_PUFFS - 10) << "the first ten have had their 40 frames";
    spawn_trail_puff(source);
    EXPECT_EQ(g_enemy_effects.puffs[0].active, 1) << "the first free record is taken";
    EXPECT_EQ(g_enemy_effects.puffs[0].age, 0);
    // Record 1 expired too and must still be free, which shows that the new puff took one record
    // only.
    EXPECT_EQ(g_enemy_effects.puffs[1].active, 0);
}

TEST_F(EnemyTypes, EmitterFiresOneVolleyAndGoesEvenWhenNoVolleyIsFree) {
    Boss& b = g_bosses[0];
    b.active = 1;
    // The boss is placed away from the origin given to the group, so the volley's origin shows
    // which of the two it was fired from.
    b.pos[0] = 5000, b.pos[1] = 1000, b.pos[2] = 7000;
    int g = place_in_frame(103, 1, Vec3(0, 0, 0));
    play_frames(2);
    ASSERT_EQ(count_volleys_active(), 1);
    const EnemyVolley& v = g_volleys[0];
    EXPECT_EQ(v.kind, 3);
    EXPECT_EQ(v.count, 32);
    EXPECT_EQ(v.origin, Vec3(5000, 1000, 7000));
    float yaw = member(g, 0).yaw;
    // The 32 bullets divide the full circle evenly, about 0.196 apart, and the whole ring is
    // turned by the emitter's yaw.
    for (int k = 0; k < 32; ++k) EXPECT_NEAR(v.bullets[k].heading, static_cast<float>(k) * 2 * PI_F / 32 + yaw, 1e-4f);
    EXPECT_EQ(member(g, 0).alive, ENEMY_EMPTY);

    // Marks every volley as taken, so the second emitter finds none free.
    for (EnemyVolley& each : g_volleys) each.active = 1;
    int full = place_in_frame(109, 1, Vec3(0, 0, 0));
    play_frames(2);
    // An untouched slot would also read as empty, so the type proves that the member was really
    // set up before it went.
    EXPECT_EQ(member(full, 0).type, 109);
    EXPECT_EQ(member(full, 0).alive, ENEMY_EMPTY);
    // One more frame is played before checking that the emptied group has been given back.
    play_frame();
    EXPECT_EQ(g_enemy_groups[full].in_use, 0);
}

}  // namespace
