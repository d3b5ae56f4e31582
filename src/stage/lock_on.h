// What the lock-on decided last: the locked enemy, its counter, and the marked target the
// heroine's walk and shot pose turn towards.
#pragma once

#include <cstdint>

constexpr int32_t NO_LOCKED_GROUP = 129;
constexpr int32_t NO_LOCKED_SLOT = 33;

// An enemy's `lock_state`.
enum LockState : int32_t { LOCK_NONE = 0, LOCK_IN_BOX = 1, LOCK_MARKED = 2, LOCK_LOCKED = 3 };

struct LockOn {
    int32_t locked_group = NO_LOCKED_GROUP;
    int32_t locked_slot = NO_LOCKED_SLOT;
    int32_t counter = 0;            // frames since the locked enemy changed; advanced by the end-of-frame tick
    bool marked = false;            // some enemy is marked (lock state 2) or locked (3)
    float marked_position[3] = {0, 0, 0};
};

extern LockOn g_lock_on;

// No locked enemy, no mark, counter 0 (stage start and retry).
void reset_lock_on();

// After the enemy and boss updates: which enemies sit in the middle of the screen, which of them
// is nearest (marked) and whether it is close enough to be locked. Bosses take no part.
void update_lock_on();
