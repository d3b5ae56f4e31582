// Hazard groups: the 256 x 32 table of blocks, and the placement every placer goes through.
// Laying the blocks out, their motion, drawing and collision build on this table.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/kit.h"

constexpr int MAX_HAZARD_GROUPS = 256;
constexpr int GROUP_BLOCKS = 32;

struct Block {
    uint8_t active = 0;
    uint8_t solid = 0;
    uint8_t harmful = 0;
    uint8_t stops_shots = 0;
    int32_t kind = 0;
    int32_t timer = 0;
    float aux = 0;
    float yaw = 0;
    float spin = 0;
    Vec3 position{0, 0, 0};
    Vec3 previous_position{0, 0, 0};
    Vec3 size{0, 0, 0};
};

struct HazardGroup {
    uint8_t active = 0;
    int32_t pattern = 0;
    int32_t timer = 0;
    int32_t param = 0;
    int32_t count = 0;
    Vec3 position{0, 0, 0};
    Block blocks[GROUP_BLOCKS];
};

extern HazardGroup g_hazard_groups[MAX_HAZARD_GROUPS];

// Takes the first free group (none free: nothing is placed, -1) and returns its index; the count is
// held to 0..32 and `param` is written only when given.
int place_hazard_group(int pattern, int count, Vec3 position, std::optional<int> param = std::nullopt);
// Every group and block back to its start values (stage start and retry).
void clear_all_hazard_groups();
// End-of-frame tick: the timers of groups and blocks in play.
void tick_hazard_counters();
int count_hazard_groups_active();
