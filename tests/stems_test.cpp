// The stem pool: when links appear and stems go, the kinds whose motion the bosses rely on (the
// diving bolt, the sweep direction, the fan's still points, the lance's flash), which segments hurt
// the heroine, the blue pillar strike's column, and the resets.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "bosses/boss.h"
#include "core/game_state.h"
#include "enemies/enemy_shots.h"
#include "enemies/hazard_groups.h"
#include "services/sound_manager.h"
#include "stage/player.h"
#include "stage/stage_counters.h"
#include "stage/stems.h"
#include "stage_fixture.h"

namespace {

// Drives the stem pool one step at a time and checks its links, timers and hits against exact
// frame counts. The tests share the global pool, player, boss parts and hazard groups, so
// table-driven cases empty the pool themselves before each row. A play frame here means creating
// links, updating them and then ticking the counters; tests that need to look between those steps
// call them by hand. A stem spawned between frames spends its first frame without links, which is
// why many tests run one extra frame before counting.
constexpr float PI_T = 3.1415926353f;
const Vec3 MIDFIELD(12800, 200, 12800);

class Stems : public StageFixture {
protected:
    void SetUp() override {
        StageFixture::SetUp();
        g_player.life_frames = 200;   // past the invulnerable start
        put_player(Vec3(12800, 200, 6400));
    }

    // The stem steps of a play frame; a spawn made "during" the frame comes between them and the tick.
    static void frame(int spawn_kind = 0) {
        // Links are created before the update, so new links move in the same frame they appear. A
        // stem spawned after both steps only gets the tick, which takes its timer from -1 to 0,
        // and its links come on the next frame's pass.
        create_stem_links();
        update_stems();
        // Kind 0 means no spawn, so this helper cannot raise a stem of that kind.
        if (spawn_kind) spawn_stem(spawn_kind, 2, 2, MIDFIELD, 0, 0, 0);
        tick_stem_counters();
    }
    static void frames(int n) {
        for (int i = 0; i < n; ++i) frame();
    }

    static void put_player(Vec3 p) {
        // Setting the previous position as well keeps the placement from looking like a move from
        // wherever she stood before.
        for (int k = 0; k < 3; ++k) g_player.position[k] = g_player.previous_position[k] = p[k];
    }

    static int active_links(const Stem& s) {
        int n = 0;
        // The flags are summed directly, which gives a count as long as each is 0 or 1.
        for (const StemLink& l : s.links) n += l.active;
        return n;
    }

    // Parts matter because some stems follow one and end with it. The reference lets a test keep
    // changing the part after placing it.
    static BossPart& live_part(int k, Vec3 at, double heading = 0) {
        BossPart& p = g_boss_parts[k];
        p.alive = 1;
        p.heading = heading;
        for (int a = 0; a < 3; ++a) p.pos[a] = at[a];
        return p;
    }
};

TEST_F(Stems, LinksAppearOnTheFrameAfterTheSpawnAndTheStemGoesWithItsLastLink) {
    frame(STEM_RISING_COLUMN);   // a hazard raises the column during this frame
    const Stem& s = g_stems[0];
    // An assertion rather than an expectation: the checks below read slot 0 and mean nothing if
    // the spawn went elsewhere.
    ASSERT_EQ(s.active, 1);
    EXPECT_EQ(active_links(s), 0) << "no link in the spawn frame";

    create_stem_links();
    EXPECT_EQ(active_links(s), 2) << "links on the next frame's pass";
    EXPECT_EQ(s.links[1].position, MIDFIELD);
    EXPECT_EQ(s.links[1].harmful, 1);
    update_stems();
    tick_stem_counters();

    // The update above was link frame 0, so these passes cover link frames 1 to 91. The links go
    // in the 91st pass, after its create step has already run, so the stem itself is still held
    // until the next create step.
    frames(91);   // the column's last frame is its 90th
    EXPECT_EQ(active_links(s), 0);
    EXPECT_EQ(count_stems_in_use(), 1) << "released on the next pass, not before";
    create_stem_links();
    EXPECT_EQ(count_stems_in_use(), 0);
    EXPECT_EQ(s.timer, 0);
}

TEST_F(Stems, AFullPoolDropsTheSpawnAndAFreedStemIsTakenFirst) {
    // The returned index must equal the loop count, which shows that spawning takes the lowest
    // free slot.
    for (int i = 0; i < MAX_STEMS; ++i) ASSERT_EQ(spawn_stem(STEM_LANCE, 2, 2, MIDFIELD, 0, 0, 0), i);
    // The rejected spawn differs from the lances in kind, size and position, so an overwritten
    // slot would show up in the kind check below.
    EXPECT_EQ(spawn_stem(STEM_BOLT, 16, 100, Vec3(1, 2, 3), 1, 1, 0), -1);
    for (const Stem& s : g_stems) EXPECT_EQ(s.kind, STEM_LANCE) << "nothing overwritten";

    // Clearing the active flag alone is enough to free a slot. The new stem must still start with
    // its timer at -1, whatever the lance left there.
    g_stems[37].active = 0;
    EXPECT_EQ(spawn_stem(STEM_BOLT, 16, 100, Vec3(1, 2, 3), 1, 1, 0), 37);
    EXPECT_EQ(g_stems[37].timer, -1);
    EXPECT_EQ(count_stems_in_use(), MAX_STEMS);
}

TEST_F(Stems, ADivingBoltLosesOneLinkAFrameAsEachStartsAFrameBelowGround) {
    int i = spawn_stem(STEM_BOLT, 16, 100, Vec3(12800, 100, 12800), 0, 0, 0);
    // Skips the linkless spawn frame: with the timer at 0 the create step makes the links at once.
    g_stems[i].timer = 0;
    create_stem_links();
    Stem& s = g_stems[i];
    for (StemLink& l : s.links) {
        l.timer = 130;                 // past its steering: it keeps diving
        l.elevation = -PI_T / 2;
    }
    update_stems();                    // the head goes below the ground
    tick_stem_counters();
    ASSERT_LT(s.links[0].position.y, 0);
    ASSERT_EQ(active_links(s), 16);
    // Links go from the head to the tail, one a pass. After the first pass link 0 is gone and 1 to
    // 15 remain; after the sixteenth none do.
    for (int lost = 1; lost <= 16; ++lost) {
        update_stems();
        tick_stem_counters();
        ASSERT_EQ(active_links(s), 16 - lost) << "frame " << lost;
        for (int k = 0; k < 16; ++k) EXPECT_EQ(s.links[k].active, k >= lost ? 1 : 0) << "link " << k;
    }
}

TEST_F(Stems, AGroundSweepTurnsOneWayOrTheOtherByItsOwnerOrStandsStill) {
    struct Case {
        int owner;
        float start_deg, end_deg;   // the strike's angle about the stem at link frames 0 and 60
    };
    const Case cases[] = {{0, -15, 44.0f}, {1, 15, -44.0f}, {2, 0, 0}};
    constexpr float SWEEP = 3000, HEADING = 0.5f;
    for (const Case& c : cases) {
        // Both pools are emptied for each owner, since the strike count below is for one sweep
        // alone.
        clear_stems();
        clear_all_hazard_groups();
        int i = spawn_stem(STEM_SWEEP, 2, 2, MIDFIELD, HEADING, SWEEP, c.owner);
        // Only takes the timer from -1 to 0, so that t in the loop below equals the link frame.
        frame();
        std::vector<float> angles;
        for (int t = 0; t <= 60; ++t) {
            frame();
            const StemLink& l = g_stems[i].links[1];
            ASSERT_NEAR(std::hypot(l.position.x - MIDFIELD.x, l.position.z - MIDFIELD.z), SWEEP, 0.5f);
            EXPECT_EQ(l.position.y, -10);
            // The angle is measured from the stem's heading, in degrees. With a heading of 0.5
            // radians, about 29 degrees, the swing stays far from the half turn where atan2 would
            // jump.
            angles.push_back((std::atan2(l.position.z - MIDFIELD.z, l.position.x - MIDFIELD.x) - HEADING) * 180 / PI_T);
        }
        EXPECT_NEAR(angles.front(), c.start_deg, 0.5f) << "owner " << c.owner;
        EXPECT_NEAR(angles.back(), c.end_deg, 0.5f) << "owner " << c.owner;
        // Link frames 0, 4, 8 and so on up to 60 make 16 strikes. The owner that stands still
        // raises just as many.
        EXPECT_EQ(count_hazard_groups_active(), 16) << "a pillar strike every 4 frames, from frame 0";
        frame();
        EXPECT_EQ(active_links(g_stems[i]), 0) << "gone after 60 frames";
    }
}

TEST_F(Stems, TheFanJittersAllButItsCentreAndTipsAndGoesWithItsPart) {
    constexpr float HEADING = 0.3f;
    const Vec3 centre(12800, 2000, 12800);
    // The fan is tied to part 10, though its owner argument is 0; clearing that part below is what
    // ends it.
    live_part(10, centre, HEADING);
    int i = spawn_stem(STEM_FAN, 64, 50, centre, HEADING, 0, 0);
    frame();
    const float slopes[] = {0.3f * PI_T, 0.15f * PI_T, -0.15f * PI_T, -0.3f * PI_T};
    bool jittered = false;
    for (int f = 0; f < 5; ++f) {
        frame();
        for (int j = 0; j < 64; ++j) {
            const StemLink& l = g_stems[i].links[j];
            // The 64 links form four blades of 16. Along a blade the reach climbs to 4000 at k = 8
            // and falls back: link 24 is the tip of blade 1, and link 28, with k = 12, is back at
            // 2000.
            int b = j / 16, k = j % 16;
            float reach = 4000.0f * static_cast<float>(k <= 8 ? k : 16 - k) / 8;
            // Only the height depends on the slope; the horizontal reach is the same for all four
            // blades. The top tip is about 3236 above the centre, sin(0.3 pi) times 4000.
            Vec3 calm = centre + Vec3(std::cos(HEADING), std::sin(slopes[b]), std::sin(HEADING)) * reach;
            // The offset is the largest of the three axis differences, so the limit of 200 holds
            // for each axis separately, with half a unit left for rounding.
            float off = std::max({std::fabs(l.position.x - calm.x), std::fabs(l.position.y - calm.y),
                                  std::fabs(l.position.z - calm.z)});
            if (j % 8 == 0) EXPECT_LT(off, 0.5f) << "link " << j << " holds still";
            else EXPECT_LE(off, 200.5f) << "link " << j;
            // One visible shift in five frames is enough. A single link may happen to land near
            // its calm place, so no link is required to move.
            jittered = jittered || off > 1;
            EXPECT_GE(l.radius, 1);
            EXPECT_LE(l.radius, 50);
        }
    }
    EXPECT_TRUE(jittered);
    g_boss_parts[10].alive = 0;
    frame();
    EXPECT_EQ(active_links(g_stems[i]), 0);
    create_stem_links();
    EXPECT_EQ(count_stems_in_use(), 0);
}

TEST_F(Stems, ALanceHurtsFromExactlyItsThirtiethFrameAndSoundsOnlyInStageFive) {
    // Stage indices count from 0, so index 4 is stage five and index 0 stands for a stage where
    // the lance is silent.
    for (int stage : {0, 4}) {
        clear_stems();
        g_game.stage_index = stage;
        g_player.hp = 100;
        g_player.frames_since_hurt = 1000;
        // The lance runs east along the ground straight through the heroine.
        int i = spawn_stem(STEM_LANCE, 2, 2, Vec3(11800, 200, 6400), 0, 0, 0);
        frame();
        for (int t = 0; t <= 30; ++t) {
            // The sound log is emptied each frame so that a sound found in it belongs to this
            // frame. The steps run by hand because contact has to be tested after the update and
            // before the tick.
            g_sound_log.count = 0;
            create_stem_links();
            update_stems();
            const StemLink& l = g_stems[i].links[1];
            EXPECT_EQ(l.harmful, t >= 30 ? 1 : 0) << "link frame " << t;
            EXPECT_EQ(stem_contact(), t >= 30) << "link frame " << t;
            bool sounded = g_sound_log.count > 0 && g_sound_log.ids[0] == 33;
            EXPECT_EQ(sounded, t == 30 && stage == 4) << "stage " << stage + 1 << ", link frame " << t;
            tick_stem_counters();
        }
        // Contact is true just once in the loop, on its last frame, and that one hit costs 30.
        EXPECT_EQ(g_player.hp, 70);
    }
}

TEST_F(Stems, OnlyASegmentWhoseFarLinkIsHarmfulHurtsAndOnlyWithinTwiceItsRadius) {
    struct Case {
        uint8_t near_harmful, far_harmful;
        float off;   // the heroine's distance from the segment
        bool hurts;
    };
    const Case cases[] = {
        {1, 0, 0, false},    // only the near end is harmful
        {0, 1, 0, true},
        {0, 1, 79, true},    // twice the far link's radius of 40
        {0, 1, 81, false},
    };
    for (const Case& c : cases) {
        clear_stems();
        g_player.hp = 100;
        g_player.frames_since_hurt = 1000;
        Stem& s = g_stems[0];
        s.active = 1;
        s.kind = STEM_BOLT;
        // The segment runs from x = 12000 to 13600 with the heroine level with its middle, so only
        // its z offset sets the distance. The near link's radius is 10: were that one used, the
        // limit would be 20 and the case at 79 would miss.
        s.links[0] = StemLink{c.near_harmful, 1, STEM_BOLT, 5, 0, 10, 0, 1, Vec3(12000, 200, 6400 + c.off)};
        s.links[1] = StemLink{c.far_harmful, 1, STEM_BOLT, 5, 0, 40, 0, 1, Vec3(13600, 200, 6400 + c.off)};
        player_damage_step();
        EXPECT_EQ(g_player.hp, c.hurts ? 70 : 100) << int(c.near_harmful) << int(c.far_harmful) << " at " << c.off;
    }
}

TEST_F(Stems, OneStemHitAFrameHowEverManyHarmfulSegmentsTouchHer) {
    // Three lances on the same line become harmful together. If hits added up she would lose 90
    // instead of 30.
    for (int n = 0; n < 3; ++n) spawn_stem(STEM_LANCE, 2, 2, Vec3(11800, 200, 6400), 0, 0, 0);
    frame();
    // After the linkless first frame these are link frames 0 to 29. The create and update below
    // bring link frame 30, the first harmful one.
    frames(30);
    create_stem_links();
    update_stems();
    player_damage_step();
    EXPECT_EQ(g_player.hp, 70);
}

TEST_F(Stems, TheBluePillarStrikeRaisesItsColumnOnItsFrame105) {
    const Vec3 at(9000, 200, 9000);
    place_hazard_group(120, 1, at, 10);
    // The loop stops on the frame the column appears. The cap of 200 passes makes a strike that
    // raises nothing fail at the assertion instead of running forever.
    for (int t = 0; t < 200 && count_stems_in_use() == 0; ++t) {
        spawn_hazard_groups();
        update_hazards();
        tick_hazard_counters();
    }
    ASSERT_EQ(count_stems_in_use(), 1);
    const Block& b = g_hazard_groups[0].blocks[0];
    EXPECT_EQ(b.timer, 106) << "spawned on block frame 105, after which the tick ran";
    const Stem& s = g_stems[0];
    EXPECT_EQ(s.kind, STEM_RISING_COLUMN);
    EXPECT_EQ(s.link_count, 2);
    EXPECT_EQ(s.radius, 2);
    // The column is compared with the block that raised it, not with the point the group was
    // placed at.
    EXPECT_EQ(s.position, b.position);
}

TEST_F(Stems, PlantsAndTethersFollowTheirPartAndEndWithIt) {
    live_part(1, Vec3(14000, 800, 12800));
    live_part(2, Vec3(11000, 3000, 12800));
    Boss& boss = *current_boss();
    boss.pos[0] = 12800, boss.pos[1] = 2000, boss.pos[2] = 12800;
    // The last argument is the index of the part to follow: 1 for the plant, 2 for the tether.
    int plant = spawn_stem(STEM_PLANT, 16, 50, Vec3(14000, 800, 12800), 0, 0, 1);
    int tether = spawn_stem(STEM_TETHER, 16, 50, Vec3(11000, 3000, 12800), 0, 0, 2);
    frame();
    frames(2);
    const Stem& p = g_stems[plant];
    EXPECT_EQ(active_links(p), 16);
    EXPECT_NEAR(p.links[0].position.y, 800, 0.01f);
    // Part 1 stands east of the boss, so the way to the boss is due west, an angle of pi. Part 2
    // stands west of the boss, which gives the tether a heading of 0.
    EXPECT_NEAR(p.heading, PI_T, 0.01f) << "leans toward the boss";
    for (int j = 1; j < 16; ++j) EXPECT_LT(p.links[j].position.y, p.links[j - 1].position.y) << "down into the lake";
    const Stem& t = g_stems[tether];
    EXPECT_NEAR(t.heading, 0, 0.01f);
    // The tether's ends are at heights 3000 and 2000, so a middle link below 2000 lies lower than
    // both; a straight line would stay above the boss.
    EXPECT_LT(t.links[8].position.y, 2000) << "sags between part and boss";

    // Only the plant's part dies. Part 2 stays alive, so the tether's end must come from the
    // defeat flag.
    g_boss_parts[1].alive = 0;
    g_boss_defeated = true;   // a tether also ends with the stage
    frame();
    EXPECT_EQ(active_links(p), 0);
    EXPECT_EQ(active_links(t), 0);
}

TEST_F(Stems, TheStageResetAndTheBossRetryEmptyThePool) {
    for (auto reset : {reset_stage_state, retry_from_boss}) {
        for (int n = 0; n < 5; ++n) spawn_stem(STEM_LANCE, 2, 2, MIDFIELD, 0, 0, 0);
        // The frame and the extra create step give the stems links, so the reset has links and
        // timers to clear as well as active flags.
        frame();
        create_stem_links();
        reset();
        EXPECT_EQ(count_stems_in_use(), 0);
        for (const Stem& s : g_stems) {
            EXPECT_EQ(s.timer, 0);
            EXPECT_EQ(active_links(s), 0);
        }
    }
}

}  // namespace
