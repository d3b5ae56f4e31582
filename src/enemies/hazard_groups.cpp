/*
 * Owns the table of hazard groups: placing takes a free entry, the tick ages it, and removal frees
 * it for reuse.
 */
#include "enemies/hazard_groups.h"

#include <algorithm>

HazardGroup g_hazard_groups[MAX_HAZARD_GROUPS];
HazardAssets g_hazard_assets;

int place_hazard_group(int pattern, int count, Vec3 position, std::optional<int> param) {
    for (int i = 0; i < MAX_HAZARD_GROUPS; ++i) {
        HazardGroup& g = g_hazard_groups[i];
        if (g.active) continue;
        g.pattern = pattern;
        // Layout waits for timer 1, so the seeds below can still be written after placing and
        // before the first tick.
        g.timer = 0;
        if (param) g.param = *param;
        g.count = std::clamp(count, 0, GROUP_BLOCKS);
        g.position = position;
        g.active = 1;
        return i;
    }
    return -1;
}

int place_warning_row(Vec3 origin, int count, float direction) {
    int g = place_hazard_group(122, count, origin);
    // lay_out_group reads this seed before it overwrites block 0.
    if (g >= 0) g_hazard_groups[g].blocks[0].yaw = direction;
    return g;
}

int place_sized_hazard_group(int pattern, int count, Vec3 position, float size) {
    int g = place_hazard_group(pattern, count, position);
    if (g >= 0) g_hazard_groups[g].blocks[0].aux = size;
    return g;
}

void remove_hazard_groups(int pattern) {
    for (HazardGroup& g : g_hazard_groups) {
        if (!g.active || g.pattern != pattern) continue;
        g.active = 0;
        g.timer = 0;
        // Layout skips blocks that are still active, so leftovers would survive into the next
        // group placed in this entry.
        for (Block& b : g.blocks) b.active = 0;
    }
}

void clear_all_hazard_groups() {
    for (HazardGroup& g : g_hazard_groups) g = HazardGroup{};
}

void tick_hazard_counters() {
    for (HazardGroup& g : g_hazard_groups) {
        if (!g.active) continue;
        // Moves a new group from 0 to 1, the value at which spawn_hazard_groups lays it out.
        ++g.timer;
        for (Block& b : g.blocks)
            if (b.active) ++b.timer;
    }
}

int count_hazard_groups_active() {
    int n = 0;
    for (const HazardGroup& g : g_hazard_groups) n += g.active != 0;
    return n;
}
