// Spawn patterns: what a group releases, where, and with which values.
#pragma once

#include "enemies/enemy_groups.h"

// Runs the group's pattern for this frame of its timer: timed patterns release one member on frames
// 1, 5, 9 ... of the release window, one-shot patterns release on frame 1. A number no pattern uses
// releases nothing.
void run_spawn_pattern(EnemyGroup& group);

