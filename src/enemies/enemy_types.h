// Enemy types: the per-frame behaviour of every creature (1-64), emitter (101-121) and marker (100, 200).
#pragma once

#include "enemies/enemy_groups.h"

// Runs the behaviour of the member's type; a type without one does nothing.
void enemy_behaviour(EnemyGroup& g, int slot);

// Creatures of the first three stages.
void behave_chaser(EnemyGroup& g, int slot);            // 1
void behave_swaying_sentinel(EnemyGroup& g, int slot);  // 4
void behave_orbiter(EnemyGroup& g, int slot);           // 5
void behave_tumbling_cube(EnemyGroup& g, int slot);     // 11
void behave_leaping_grave(EnemyGroup& g, int slot);     // 12
void behave_sinking_spinner(EnemyGroup& g, int slot);   // 13
void behave_bouncer(EnemyGroup& g, int slot);           // 21
void behave_bobbing_orb(EnemyGroup& g, int slot);       // 22
void behave_side_dasher(EnemyGroup& g, int slot);       // 23
void behave_bouncing_cube(EnemyGroup& g, int slot);     // 24
void behave_wheel(EnemyGroup& g, int slot);             // 31
void behave_spider(EnemyGroup& g, int slot);            // 32
void behave_growing_roller(EnemyGroup& g, int slot);    // 33

// Creatures of stages 4 and 5.
void behave_leaping_fish(EnemyGroup& g, int slot);      // 41
void behave_bee(EnemyGroup& g, int slot);               // 42
void behave_scatter_ball(EnemyGroup& g, int slot);      // 43
void behave_spider_chain(EnemyGroup& g, int slot);      // 44
void behave_satellite(EnemyGroup& g, int slot);         // 51
void behave_bomb(EnemyGroup& g, int slot);              // 52
void behave_bouncing_satellite(EnemyGroup& g, int slot);// 53
void behave_fly_chain(EnemyGroup& g, int slot);         // 54
void behave_hovering_wheel(EnemyGroup& g, int slot);    // 55
void behave_pulsing_cube(EnemyGroup& g, int slot);      // 56

// The boss's thrown cube and the creatures of stage 6.
void behave_thrown_cube(EnemyGroup& g, int slot);       // 61
void behave_turret(EnemyGroup& g, int slot);            // 62
void behave_circling_fly_chain(EnemyGroup& g, int slot);// 63
void behave_ring(EnemyGroup& g, int slot);              // 64

// Emitters and markers.
void behave_emitter(EnemyGroup& g, int slot);           // 101-121
void behave_boss_marker(EnemyGroup& g, int slot);       // 100
void behave_part_marker(EnemyGroup& g, int slot);       // 200
