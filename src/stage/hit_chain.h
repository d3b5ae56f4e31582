// The hit chain: melee hits in quick succession, its bonus, and the longest chains of the stage and run.
#pragma once

#include <cstdint>

constexpr int32_t CHAIN_BONUS_DELAY = 90;   // frames after the last melee hit
constexpr int32_t CHAIN_BONUS_PER_HIT = 200;

struct HitChain {
    int32_t count = 0;   // hits in the current chain
    int32_t timer = 300; // frames since the last melee hit
    int32_t max = 0;     // longest chain this stage
    int32_t best = 0;    // longest chain since the run began at stage 1
};

extern HitChain g_chain;

// Count, maximum and bonus back to zero, timer 300 (stage start and retry).
void reset_hit_chain();

// A melee hit landed: one more in the chain, and the bonus wait starts again.
void extend_hit_chain();
// The stage's and the run's longest chain; a chain of 50 wins the rod-master trophy.
void record_chain_max();
// Pays 200 per hit of a chain whose last hit is 90 frames old, with a popup over the heroine.
void pay_chain_bonus();
