// The stage-3 boss, a sand worm: a head (the boss record), fifteen body segments and a tail (boss
// parts 1-15 and 0). It rears up and spits, dives and chases the heroine under the sand, erupts
// and spins under lightning.
#pragma once

enum Stage3BossState {
    WORM_INTRO = 1,
    WORM_REARED = 2,        // phase 1: standing and spitting
    WORM_DIVE = 3,          // phase 1: the long dive
    WORM_DIVE_STORM = 4,    // phase 2: the dive with lightning
    WORM_REARED_AGAIN = 5,  // phase 2: standing and spitting
    WORM_STUNNED = 6,       // opening of phase 3: it surfaces under stars and sheds young
    WORM_DIVE_FURY = 7,     // phase 3: the dive, repeating
    WORM_FINAL = 8,         // the endless spin under lightning
    WORM_DEFEATED = 20,
    WORM_TIME_UP = 21,
};

// The numbers a stage description row needs for this boss.
constexpr int WORM_STAGE_INDEX = 2;
constexpr int WORM_APPEAR_FRAME = 10000;
constexpr float WORM_BASE_SCALE = 17.5f;
constexpr int WORM_TAIL = 0;
constexpr int WORM_SEGMENTS = 15;             // parts 1-15, counted from the tail
constexpr double WORM_TAIL_HIT_RADIUS = -5000;   // the tail is never hit, like the skeleton's bones

// The head's recent path, which the body follows underground.
constexpr int WORM_TRAIL_LENGTH = 300;
extern float g_worm_trail[WORM_TRAIL_LENGTH][3];
// Where the head is recorded at state timer t (-1 at t = 0: nothing is written), and where the
// entry n frames before it sits.
int worm_trail_write_slot(int t);
int worm_trail_read_slot(int t, int n);

// Appearance check, drawing of the head, tail and segments, the TIME UP trigger, the pending sound.
void draw_boss_stage_3();
// The state tests in their fixed order, then the player distance.
void update_boss_stage_3();
