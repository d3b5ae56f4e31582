/*
 * Holds the one shared stage tally; a reset restores the struct's defaults, with no_damage back to
 * true.
 */
#include "core/stage_stats.h"

StageStats g_stage_stats;

void reset_stage_stats() { g_stage_stats = StageStats{}; }
