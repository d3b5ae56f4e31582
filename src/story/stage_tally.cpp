/*
 * Prices a cleared stage from its counters and turns the result into a rank. compute_stage_tally
 * builds a fixed table of bonus rows, copies the shown ones without gaps and sums them into the
 * stage score, which is then compared with rising limits. Nothing is kept between calls. Ranks are
 * numbers with the best at 0, which is what lets overall_rank work by plain arithmetic.
 */
#include "story/stage_tally.h"

#include <algorithm>

namespace {
constexpr int NO_DAMAGE_BONUS = 50000;
constexpr int ELIMINATED_BONUS = 50000;
constexpr int RANK_LIMITS[4] = {10000, 50000, 75000, 100000};  // below each: D, C, B, A
}  // namespace

// A score equal to a limit already earns the better rank: 9999 is D, 10000 is C, 100000 is S.
int rank_of_stage_score(int stage_score) {
    if (stage_score < RANK_LIMITS[0]) return RANK_D;
    if (stage_score < RANK_LIMITS[1]) return RANK_C;
    if (stage_score < RANK_LIMITS[2]) return RANK_B;
    if (stage_score < RANK_LIMITS[3]) return RANK_A;
    return RANK_S;
}

StageTally compute_stage_tally(int stage, const StageStats& st, int hp, bool boss_defeated) {
    // Stage 0 with a boss fight of 3000 frames gives 10 * (8000 - 3000) = 50000; from 8000 frames
    // on it is 0.
    const int time_bonus = std::max(0, 10 * ((stage + 8) * 1000 - st.boss_fight_frames));
    const int clear_bonus = (stage + 1) * 10000;
    const int life_bonus = hp * 200;
    const struct {
        const char* label;
        bool shown;
        int points;
    } table[TALLY_LINES] = {
        {"Enemy Kill Score", st.kills >= 1, st.kills * 100},
        {"Collected Item Score", st.items >= 1, st.items * 10},
        {"Combo Bonus", st.combo_bonus > 0, st.combo_bonus},
        {"Remaining Life Bonus", hp > 0, life_bonus},
        {"Boss Kill Time Bonus", time_bonus != 0, time_bonus},
        {"No Damage Bonus", st.no_damage, NO_DAMAGE_BONUS},
        {"Eliminated All Bonus", st.eliminated_all, ELIMINATED_BONUS},
        {"Stage Clear Bonus", boss_defeated, clear_bonus},
    };
    StageTally t;
    for (int i = 0; i < TALLY_LINES; ++i) {
        if (!table[i].shown) continue;
        t.lines[t.count++] = TallyLine{table[i].label, table[i].points};
        // The last row, the clear bonus, is left out so that it can't lift the rank.
        if (i < TALLY_LINES - 1) t.stage_score += table[i].points;
    }
    t.rank = rank_of_stage_score(t.stage_score);
    t.total = t.stage_score + clear_bonus;
    t.score_added = life_bonus + clear_bonus + time_bonus + (st.no_damage ? NO_DAMAGE_BONUS : 0) +
                    (st.eliminated_all ? ELIMINATED_BONUS : 0);
    return t;
}

int overall_rank(const int ranks[7]) {
    int sum = 0;
    // The division drops the remainder: a sum of 5 is still S, seven A ranks give 7 / 6 = 1, again
    // A.
    for (int i = 0; i < 7; ++i) sum += ranks[i];
    return std::min(sum / 6, static_cast<int>(RANK_D));
}
