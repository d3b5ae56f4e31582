// The stage-4 boss, a flower maiden seated on a giant lotus in the lake (the lotus is boss part 0),
// guarded by up to 31 lotus buds (parts 1-31) that rise from the water, circle her in formations,
// shoot seeds and snap up at the heroine from below. The buds take the blows; she is hurt only
// when struck close, and by the drain of her second phase when her buds are down.
#pragma once

enum Stage4BossState {
    MAIDEN_INTRO = 1,
    MAIDEN_BUDS_CIRCLE = 2,      // phase 1
    MAIDEN_BUDS_DIVE = 3,
    MAIDEN_RESEED = 4,           // phase 2
    MAIDEN_PAIR_RINGS = 5,
    MAIDEN_SPRAY = 6,
    MAIDEN_ORBIT = 7,            // the turn to phase 3
    MAIDEN_BUDS_CIRCLE_II = 8,   // phase 3, draining while her buds are down
    MAIDEN_BUDS_DIVE_II = 9,
    MAIDEN_RESEED_II = 10,       // phase 4
    MAIDEN_WHEEL = 11,
    MAIDEN_SPRAY_SNAP = 12,
    MAIDEN_DEFEATED = 20,
    MAIDEN_TIME_UP = 21,
};

// The animation sets her poses are played from.
enum MaidenAnimSet { SET_WAIT = 0, SET_RIGHT_HAND = 1, SET_GUARD = 4, SET_SEATED = 7, SET_RAISED_ARMS = 9 };

constexpr int MAIDEN_STAGE_INDEX = 3;
constexpr int MAIDEN_APPEAR_FRAME = 10000;
constexpr int MAIDEN_LOTUS = 0;
constexpr int MAIDEN_MAX_BUDS = 31;

extern int g_maiden_anim_set;
extern float g_wheel_centre[3];

// Once per stage load: each lotus part's pose copies get their animations.
void attach_stage4_part_animations();
// The lotus and buds at rest and gone (stage set-up and boss retry).
void prepare_stage4_boss_parts();

// Appearance check, the maiden, the lotus and the live buds, the TIME UP trigger, the pending sound.
void draw_boss_stage_4();
// The states in their fixed order, the player distance, the animation set, the water test.
void update_boss_stage_4();

// The pose her animation set gives for a sub-timer.
int maiden_pose(int set, int sub_timer);
