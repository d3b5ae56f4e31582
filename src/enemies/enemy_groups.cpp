/*
 * Runs an enemy group from its placement to the release of its slot. Placing one only records its
 * settings in the first free slot; spawn_enemy_groups then hands it to its pattern each frame and
 * frees it once no member is alive or dying. Members live inside their group, so ticking and
 * counting skip those of a group whose in_use is 0.
 */
#include "enemies/enemy_groups.h"

#include <algorithm>

#include "enemies/enemy_shots.h"
#include "enemies/spawn_patterns.h"
#include "stage/shots.h"

EnemyGroup g_enemy_groups[MAX_ENEMY_GROUPS];

namespace {

bool group_empty(const EnemyGroup& g) {
    for (const Enemy& e : g.members)
        if (e.alive + e.dying != 0) return false;
    return true;
}

void free_group(EnemyGroup& g) {
    g.in_use = 0;
    g.timer = 0;
    // place_enemy_group writes an angle only when it is given one, so without this reset the next
    // group in the slot would inherit the old angles.
    g.yaw = 0;
    g.pitch = 0;
    g.entry_mode = 0;
}

}  // namespace

int place_enemy_group(int pattern, int count, Vec3 centre, std::optional<float> yaw, std::optional<float> pitch) {
    for (int i = 0; i < MAX_ENEMY_GROUPS; ++i) {
        EnemyGroup& g = g_enemy_groups[i];
        if (g.in_use) continue;
        g.pattern = pattern;
        g.timer = 0;
        g.centre = centre;
        // Held to the size of the members array: 40 becomes 32 and -3 becomes 0.
        g.count = std::clamp(count, 0, GROUP_CAPACITY);
        if (yaw) g.yaw = *yaw;
        if (pitch) g.pitch = *pitch;
        g.in_use = 1;
        return i;
    }
    return -1;
}

void spawn_enemy_groups() {
    for (EnemyGroup& g : g_enemy_groups) {
        if (!g.in_use) continue;
        // The pattern runs before the empty test: a new group outlasts its first frame only if the
        // pattern leaves a member alive or dying.
        run_spawn_pattern(g);
        // A group whose members were killed waits until their death effects have been spawned.
        if (group_empty(g)) free_group(g);
    }
}

void clear_all_enemies() {
    for (EnemyGroup& g : g_enemy_groups) {
        if (!g.in_use) continue;
        g.in_use = 0;
        g.timer = 0;
        for (Enemy& e : g.members) {
            // A kill still waiting for its debris is dropped too: the group may be reused at once.
            if (e.alive > 0 || e.dying) {
                e.alive = ENEMY_EMPTY;
                e.hit_kind = HIT_NONE;
                e.dying = 0;
            }
        }
    }
    clear_all_volleys();
    stop_all_shots();
}

void remove_enemy_groups(int pattern) {
    for (EnemyGroup& g : g_enemy_groups) {
        if (!g.in_use || g.pattern != pattern) continue;
        for (Enemy& e : g.members) {
            e.alive = ENEMY_EMPTY;
            e.dying = 0;
        }
        free_group(g);
    }
}

void clear_all_enemy_groups() {
    for (EnemyGroup& g : g_enemy_groups) g = EnemyGroup{};
}

void tick_enemy_counters() {
    for (EnemyGroup& g : g_enemy_groups) {
        if (!g.in_use) continue;
        ++g.timer;
        for (Enemy& e : g.members) {
            // The timers of a dying member stand still.
            if (e.alive > 0 && e.dying == 0) {
                ++e.timer;
                ++e.reaction_timer;
                ++e.step_timer;
            }
        }
    }
}

int count_enemies_alive() {
    int n = 0;
    for (const EnemyGroup& g : g_enemy_groups) {
        if (!g.in_use) continue;
        // Appearing members, emitters and markers count too; a member that is only dying does not.
        for (const Enemy& e : g.members) n += e.alive > 0;
    }
    return n;
}

int count_groups_in_use() {
    int n = 0;
    for (const EnemyGroup& g : g_enemy_groups) n += g.in_use != 0;
    return n;
}
