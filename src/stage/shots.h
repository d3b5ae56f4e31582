// The heroine's ballistic shots: two pools of 64 (pool 0 fires from her left, pool 1 from her
// right), their firing, flight and drawing.
#pragma once

#include <cstdint>

constexpr int SHOT_POOLS = 2;
constexpr int SHOTS_PER_POOL = 64;
constexpr int SHOT_SLOTS = SHOT_POOLS * SHOTS_PER_POOL;   // one impact flash per slot
constexpr double SHOT_SPEED = 250;

// `spent` is also the state of the slot's impact flash: the hit resolution sets STRUCK, the flash
// takes it to FLASHING when it starts and back to UNSPENT 30 frames later, freeing the slot.
enum ShotSpent : int32_t { SHOT_UNSPENT = 0, SHOT_STRUCK = 1, SHOT_FLASHING = 2 };

struct Shot {
    double speed = SHOT_SPEED;       // horizontal distance per frame
    double position[3] = {0, 0, 0};
    double yaw = 0;
    double pitch = 0;                // launch elevation
    double previous_position[3] = {0, 0, 0};   // the drawn streak starts here
    int32_t active = 0;              // 1 while flying
    int32_t age = 0;                 // frames since firing
    int32_t spent = SHOT_UNSPENT;
};

// g_shots[pool][slot]; flat slot index = pool * SHOTS_PER_POOL + slot.
extern Shot g_shots[SHOT_POOLS][SHOTS_PER_POOL];

inline Shot& shot_at(int flat_index) { return g_shots[flat_index / SHOTS_PER_POOL][flat_index % SHOTS_PER_POOL]; }
inline bool shot_slot_free(const Shot& s) { return s.active == 0 && s.spent == SHOT_UNSPENT; }
inline bool shot_flying(const Shot& s) { return s.active == 1 && s.spent == SHOT_UNSPENT; }

// Stage start and retry: every slot inactive and unspent, placed at the heroine.
void clear_shots();
// The field clear of a boss entrance or defeat: shots in flight vanish without effects.
void stop_all_shots();

// After the hit resolution: fires while the shot button is held (every second frame, sides
// alternating), then moves every flying shot and ends those that fell or flew too long.
void fire_and_move_shots();
// Right after fire_and_move_shots: each flying shot as a glowing streak.
void draw_shots();
