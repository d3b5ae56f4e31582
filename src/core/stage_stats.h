// The statistics of the stage being played, tallied by the results.
#pragma once

#include <cstdint>

struct StageStats {
    int32_t kills = 0;
    int32_t items = 0;
    int32_t combo_bonus = 0;
    int32_t boss_fight_frames = 0;
    bool no_damage = true;
    bool eliminated_all = false;
    int32_t enemies_placed = 0;
};

extern StageStats g_stage_stats;

void reset_stage_stats();
