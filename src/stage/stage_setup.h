// Every stage attempt starts from a clean state; a player who loses may continue at the boss.
#pragma once

// Empties every pool a stage attempt starts without (also part of the reset before each title visit).
void clear_stage_pools();
// The common reset after a stage's assets are loaded (stage_index already set).
void reset_stage_state();
// Stage 1 and the tutorial begin a new run: score, cheese, continues and the run's result table.
void start_new_run();
// The retry reset: back to the boss's entrance without reloading; play goes on in the same loop.
void retry_from_boss();
