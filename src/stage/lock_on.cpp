/*
 * Picks the enemy nearest to her among those in the middle of the screen and marks or locks it by
 * distance. An update first rewrites the lock states of living enemies, then finds the smallest
 * distance, then scans again for the enemy that has it. The melee lunge, the markers and her shot
 * pose read the result.
 */
#include "stage/lock_on.h"

#include "enemies/enemy_groups.h"

LockOn g_lock_on;

namespace {

// The targeting box: the middle half of the 1280x720 picture.
constexpr float BOX_LEFT = 320, BOX_RIGHT = 960, BOX_TOP = 144, BOX_BOTTOM = 576;
// Lies beyond MARK_RANGE, so an empty box ends update_lock_on early.
constexpr float NOTHING_NEAR = 12810;
constexpr float MARK_RANGE = 6400;
constexpr float LOCK_RANGE = 2000;

// A projected depth that truncates to 0 lies in front of the camera (behind it is -1).
bool in_targeting_box(const Enemy& e) {
    return static_cast<int>(e.screen.z) == 0 && e.screen.x > BOX_LEFT && e.screen.x < BOX_RIGHT &&
           e.screen.y > BOX_TOP && e.screen.y < BOX_BOTTOM;
}

void mark_boxed_enemies() {
    for (EnemyGroup& g : g_enemy_groups) {
        if (!g.in_use) continue;
        for (Enemy& e : g.members)
            if (e.alive >= ENEMY_APPEARING && !e.dying) e.lock_state = in_targeting_box(e) ? LOCK_IN_BOX : LOCK_NONE;
    }
}

float nearest_boxed_distance() {
    float m = NOTHING_NEAR;
    for (const EnemyGroup& g : g_enemy_groups) {
        if (!g.in_use) continue;
        for (const Enemy& e : g.members)
            if (e.alive >= ENEMY_APPEARING && e.lock_state == LOCK_IN_BOX && e.player_distance < m) m = e.player_distance;
    }
    return m;
}

void lock_enemy(int group, int slot) {
    LockOn& l = g_lock_on;
    // Locking the same enemy again keeps the count running, so the closing ring is not restarted
    // every frame.
    if (group != l.locked_group || slot != l.locked_slot) l.counter = 0;
    l.locked_group = group;
    l.locked_slot = slot;
}

}  // namespace

void reset_lock_on() { g_lock_on = LockOn{}; }

void update_lock_on() {
    mark_boxed_enemies();
    float m = nearest_boxed_distance();
    g_lock_on.marked = false;
    if (m >= MARK_RANGE) return;
    // At 1999 the enemy is locked, from 2000 to just under 6400 only marked.
    int32_t state = m < LOCK_RANGE ? LOCK_LOCKED : LOCK_MARKED;
    for (int gi = 0; gi < MAX_ENEMY_GROUPS; ++gi) {
        EnemyGroup& g = g_enemy_groups[gi];
        if (!g.in_use) continue;
        for (int slot = 0; slot < GROUP_CAPACITY; ++slot) {
            Enemy& e = g.members[slot];
            // Exact comparison works because m is a copy of one of these unchanged values.
            if (e.alive < ENEMY_APPEARING || e.player_distance != m) continue;
            e.lock_state = state;
            if (state == LOCK_LOCKED) {
                lock_enemy(gi, slot);
            } else {
                g_lock_on.locked_group = NO_LOCKED_GROUP;
                g_lock_on.locked_slot = NO_LOCKED_SLOT;
            }
            // With equal distances in several groups, the first one keeps the marked position.
            if (!g_lock_on.marked) {
                g_lock_on.marked = true;
                g_lock_on.marked_position[0] = e.position.x;
                g_lock_on.marked_position[1] = e.position.y;
                g_lock_on.marked_position[2] = e.position.z;
            }
            break;
        }
    }
}
