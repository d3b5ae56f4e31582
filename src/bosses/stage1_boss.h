// The stage-1 boss, a giant sphere: bouncing approach, rests, wall-to-wall charges, a frenzy.
#pragma once

enum Stage1BossState {
    SPHERE_INTRO = 1,
    SPHERE_BOUNCE = 2,
    SPHERE_REST = 3,
    SPHERE_CHARGE = 4,
    SPHERE_FRENZY = 7,
    SPHERE_DEFEATED = 8,
    SPHERE_TIME_UP = 9,
};

// Appearance check, drawing, the TIME UP trigger, then the pending sound.
void draw_boss_stage_1();
// The state tests in their fixed order, then the player distance.
void update_boss_stage_1();
