// The per-frame hit resolution: the heroine's shots and rod against enemies, the stage's boss and
// its parts, the hit chain, the damage she takes, and her HP test.
#pragma once

#include <cstdint>

#include "enemies/enemy_groups.h"

// Once per play frame, after the enemies, the boss, the lock-on and the volleys.
void resolve_hits();

// The finale's share: her blows are staged and nothing left can hurt her; the chain is paid and
// the crystals still gather.
void resolve_finale_hits();

// First in the hit resolution: every flying shot against everything it touches this frame.
void resolve_shot_hits();

// An enemy whose hp fell below 0 under the heroine's attack: 100 points, one more kill, and a
// popup showing `shown` over it; the death step turns it into debris and crystals later.
void defeat_enemy(Enemy& e, int32_t shown);
