#include "enemies/hazard_groups.h"

#include <algorithm>

HazardGroup g_hazard_groups[MAX_HAZARD_GROUPS];

int place_hazard_group(int pattern, int count, Vec3 position, std::optional<int> param) {
    for (int i = 0; i < MAX_HAZARD_GROUPS; ++i) {
        HazardGroup& g = g_hazard_groups[i];
        if (g.active) continue;
        g.pattern = pattern;
        g.timer = 0;
        if (param) g.param = *param;
        g.count = std::clamp(count, 0, GROUP_BLOCKS);
        g.position = position;
        g.active = 1;
        return i;
    }
    return -1;
}

void clear_all_hazard_groups() {
    for (HazardGroup& g : g_hazard_groups) g = HazardGroup{};
}

void tick_hazard_counters() {
    for (HazardGroup& g : g_hazard_groups) {
        if (!g.active) continue;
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
