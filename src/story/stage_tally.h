// The stage tally: the bonus lines, the rank and the totals that a cleared stage earns.
#pragma once

#include "core/stage_stats.h"

constexpr int TALLY_LINES = 8;
enum Rank { RANK_S = 0, RANK_A = 1, RANK_B = 2, RANK_C = 3, RANK_D = 4 };

struct TallyLine {
    const char* label;
    int points;
};

struct StageTally {
    TallyLine lines[TALLY_LINES];   // the shown lines, in table order, without gaps
    int count = 0;
    int stage_score = 0;            // the first seven lines; decides the rank
    int rank = RANK_D;
    int total = 0;                  // stage score + the clear bonus
    int score_added = 0;            // what the run's score gains now (kills, items, combos were added in play)
};

int rank_of_stage_score(int stage_score);
StageTally compute_stage_tally(int stage, const StageStats& stats, int hp, bool boss_defeated);
// Overall rank of a run: the seven stage ranks summed, divided by six, 4 and above is D.
int overall_rank(const int ranks[7]);
