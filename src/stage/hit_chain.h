// The hit chain: melee hits in quick succession, its bonus, and the longest chains of the stage and run.
#pragma once

#include <cstdint>

struct HitChain {
    int32_t count = 0;   // hits in the current chain
    int32_t timer = 300; // frames since the last melee hit
    int32_t max = 0;     // longest chain this stage
    int32_t best = 0;    // longest chain since the run began at stage 1
};

extern HitChain g_chain;

// Count, maximum and bonus back to zero, timer 300 (stage start and retry).
void reset_hit_chain();
