// The rod's hits at the strike frame of each swing, and the lunge that carries her to a locked enemy.
#pragma once

constexpr int MELEE_HIT_FRAME = 9;   // combo_frames of a swing's strike

// Damage base of a rod hit: 5, or 15 once she is down to 10 hp or less.
float melee_damage_base();
// In the hit resolution after the shots: the rod against enemies, the boss and boss parts.
void resolve_melee_hits();
// After the shots: during the first 12 frames of a swing, a locked enemy farther than 400 pulls her in.
void melee_lunge();
