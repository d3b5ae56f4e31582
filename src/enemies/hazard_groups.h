// Hazard groups: the 256 x 32 table of blocks, the placement every placer goes through, the
// layout of a group's blocks on its first frame, their motion and drawing, and their collision.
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
// The patterns that read block 0 when they lay out: the warning row (122) runs along block 0's yaw,
// the stars (123) and the orbiting markers (124) take their size from block 0's aux. The group is
// placed and block 0 seeded in one step; -1 when no group is free.
int place_warning_row(Vec3 origin, int count, float direction);
int place_sized_hazard_group(int pattern, int count, Vec3 position, float size);
// Removes every group of the pattern and all its blocks at once (the boss's stars).
void remove_hazard_groups(int pattern);

// Once per play frame after draw_enemies: lays out the groups on their first frame, frees empty ones.
void spawn_hazard_groups();
// Right after spawn_hazard_groups: each block moves and draws by its kind.
void update_hazards();
// Inside the hit resolution, after the player-damage step: the heroine and the enemies stand on,
// are carried by and are held out of solid blocks; dangerous blocks blow her off; blocks swallow
// shots and bullets.
void block_collision_step();

// The models and textures the hazard kinds of the later stages draw with; the loaders of those
// stages fill them (-1 draws nothing). Stage 1's kinds draw with the floor tile, the stars model
// and the common effect images.
struct HazardAssets {
    int stone_model = -1;        // kaname_stone: the pillars 114, 115, 121
    int explosion_model = -1;    // explosion_wb: the fireball 110 and the explosion 112
    int sphere_model = -1;       // sphere_pend: the pillar strikes 117, 120 and the blast 118
    int blue = -1, white = -1, pink = -1;   // energy textures
};
extern HazardAssets g_hazard_assets;
// Every group and block back to its start values (stage start and retry).
void clear_all_hazard_groups();
// End-of-frame tick: the timers of groups and blocks in play.
void tick_hazard_counters();
int count_hazard_groups_active();
