// The stage tally and the overall rank.
#include <gtest/gtest.h>

#include <string>

#include "story/stage_tally.h"

namespace {

// Feeds hand-built stage results to compute_stage_tally and checks its lines, scores and rank,
// then checks the two rank functions on their own. The helper fills the six fields the cases vary
// and leaves the rest at their defaults; its four leading ints are easily swapped without a
// compiler error.
StageStats stats(int kills, int items, int combo, int boss_frames, bool no_damage, bool eliminated) {
    StageStats s;
    s.kills = kills;
    s.items = items;
    s.combo_bonus = combo;
    s.boss_fight_frames = boss_frames;
    s.no_damage = no_damage;
    s.eliminated_all = eliminated;
    return s;
}

}  // namespace

TEST(StageTally, HiddenLinesLeaveNoGapAndTheClearBonusStaysOutOfTheRank) {
    // No kills, no items, no combo: the life bonus is the first row.
    StageTally t = compute_stage_tally(0, stats(0, 0, 0, 7000, false, false), 50, true);
    // Fatal, because the rows read below exist only if the count is right.
    ASSERT_EQ(t.count, 3);
    EXPECT_EQ(std::string(t.lines[0].label), "Remaining Life Bonus");
    EXPECT_EQ(t.lines[0].points, 10000);
    EXPECT_EQ(std::string(t.lines[1].label), "Boss Kill Time Bonus");
    EXPECT_EQ(t.lines[1].points, 10 * (8000 - 7000));  // stage 1 allows (0 + 8) * 1000 frames
    EXPECT_EQ(std::string(t.lines[2].label), "Stage Clear Bonus");
    EXPECT_EQ(t.stage_score, 10000 + 10000);
    EXPECT_EQ(t.total, t.stage_score + 10000);
}

TEST(StageTally, BossKillTimeBonusEndsAtTheStageLimit) {
    struct Case {
        int stage, frames, bonus;
    };
    // The limit is (stage + 8) * 1000 frames at 10 points a frame left: stage 5 with 0 frames
    // gives 13000 * 10 = 130000. Past the limit the bonus is 0, never negative.
    const Case cases[] = {{0, 7999, 10}, {0, 8000, 0}, {0, 12000, 0}, {5, 0, 130000}, {2, 9999, 10}};
    for (const Case& c : cases) {
        StageTally t = compute_stage_tally(c.stage, stats(1, 0, 0, c.frames, false, false), 0, true);
        // Stays 0 when the line is missing, which is how a hidden bonus reads here.
        int shown = 0;
        for (int i = 0; i < t.count; ++i)
            if (std::string(t.lines[i].label) == "Boss Kill Time Bonus") shown = t.lines[i].points;
        EXPECT_EQ(shown, c.bonus) << c.stage << "/" << c.frames;
    }
}

TEST(StageTally, RankThresholds) {
    const int cases[][2] = {{0, RANK_D}, {9999, RANK_D}, {10000, RANK_C}, {49999, RANK_C}, {50000, RANK_B},
                            {74999, RANK_B}, {75000, RANK_A}, {99999, RANK_A}, {100000, RANK_S}};
    for (auto& c : cases) EXPECT_EQ(rank_of_stage_score(c[0]), c[1]) << c[0];
}

TEST(StageTally, EverythingAtOnceAndWhatTheRunScoreGains) {
    StageTally t = compute_stage_tally(1, stats(10, 100, 500, 20000, true, true), 100, true);
    // Stage 1 allows 9000 frames and the fight took 20000, so the time bonus drops out.
    ASSERT_EQ(t.count, 7);  // all but the time bonus
    EXPECT_EQ(t.stage_score, 1000 + 1000 + 500 + 20000 + 50000 + 50000);
    EXPECT_EQ(t.rank, RANK_S);
    EXPECT_EQ(t.total, t.stage_score + 20000);
    // Kills, items and combos were already counted in play.
    EXPECT_EQ(t.score_added, 20000 + 20000 + 0 + 50000 + 50000);
}

TEST(OverallRank, SumOfSevenRanksOverSix) {
    const int six_s[7] = {0, 0, 0, 0, 0, 0, 4};
    const int six_a[7] = {1, 1, 1, 1, 1, 1, 4};
    const int all_d[7] = {4, 4, 4, 4, 4, 4, 4};
    // The sum is 14, and 14 / 6 cuts down to 2, a B. Cutting matters for six_a: 10 / 6 must give
    // 1, where rounding would give 2.
    const int mixed[7] = {0, 4, 4, 0, 0, 2, 4};
    EXPECT_EQ(overall_rank(six_s), RANK_S);
    EXPECT_EQ(overall_rank(six_a), RANK_A);
    EXPECT_EQ(overall_rank(all_d), RANK_D);
    EXPECT_EQ(overall_rank(mixed), RANK_B);
}
