// Laying out a hazard group's blocks on its first frame, by pattern, and freeing emptied groups.
#include <cmath>

#include "bosses/boss.h"
#include "core/game_state.h"
#include "enemies/hazard_groups.h"
#include "enemies/hazard_kinds.h"
#include "stage/player.h"

namespace {

// Bits joined in the pattern table and unpacked into a block's separate fields by lay_out_group.
enum Flags { NONE = 0, SOLID = 1, HARMFUL = 2, STOPS_SHOTS = 4 };
constexpr int PLAIN = SOLID | STOPS_SHOTS;
constexpr int DANGER_SHIELD = HARMFUL | STOPS_SHOTS;

// Where block i of a pattern goes.
enum Placement {
    ROW_1600,        // x = c.x + 1600 i
    ROW_2100,        // x = c.x + 2100 i
    ROW_2100_GAPS,   // as ROW_2100, without every i with i mod 3 = 1
    AT_C,
    AT_PART_I,       // at boss part i
    ON_PART_HAND,    // x, y of the part named by the pattern, z of c, the part's heading
    RING_QUARTERS,   // 9600 from c at angle pi/2 i
    RING_HALVES,     // 9600 from c at angle pi i
    ROOF_TILES,      // the eight tiles around c and one at c
    WARNING_ROW,     // 2400 apart along block 0's yaw
    OTHER,           // worked out in lay_out_special
};

// One layout rule: the kind picks how the block behaves later, while placement, size and flags are
// used only at layout.
struct PatternRow {
    int pattern;
    int kind;
    Placement placement;
    Vec3 size;
    int flags;
};

// Pattern and kind are separate numbers: 11 to 16 share kind 1 and differ in size and gaps. The
// zero sizes of 123 and 124 are replaced by the placer's seed in lay_out_block.
constexpr PatternRow PATTERNS[] = {
    {1, 5, ROW_1600, {1000, 400, 1000}, PLAIN},
    {2, 4, ROW_1600, {1000, 400, 1000}, PLAIN},
    {3, 6, ROW_1600, {1000, 400, 1000}, PLAIN},
    {11, 1, ROW_2100, {1500, 200, 1500}, PLAIN},
    {12, 1, ROW_2100_GAPS, {1500, 200, 1500}, PLAIN},
    {13, 1, ROW_2100, {600, 400, 600}, PLAIN},
    {14, 1, ROW_2100_GAPS, {600, 400, 600}, PLAIN},
    {15, 1, ROW_2100, {400, 1000, 400}, PLAIN},
    {16, 1, ROW_2100_GAPS, {400, 1000, 400}, PLAIN},
    {101, 101, ON_PART_HAND, {2000, 100, 1200}, PLAIN},
    {102, 102, ON_PART_HAND, {2000, 100, 1200}, PLAIN},
    {103, 103, AT_C, {7500, 4000, 2100}, DANGER_SHIELD},
    {104, 104, AT_C, {7500, 4000, 2100}, DANGER_SHIELD},
    {105, 1, AT_C, {280, 1450, 280}, PLAIN},
    {106, 106, AT_PART_I, {1750, 1750, 1750}, SOLID},
    {107, 1, OTHER, {3600, 100, 3600}, PLAIN},
    {108, 108, AT_PART_I, {750, 200, 750}, SOLID},
    {109, 109, OTHER, {1000, 200, 1000}, SOLID},
    {110, 110, OTHER, {300, 300, 300}, HARMFUL},
    {111, 111, OTHER, {400, 400, 400}, HARMFUL},
    {112, 112, OTHER, {1600, 1600, 1600}, HARMFUL},
    {113, 113, OTHER, {1500, 2000, 1500}, PLAIN},
    {114, 114, RING_QUARTERS, {1500, 500, 1500}, PLAIN},
    {115, 115, RING_HALVES, {2000, 500, 2000}, PLAIN},
    {116, 116, ROOF_TILES, {3500, 500, 3500}, PLAIN},
    {117, 117, AT_C, {750, 0, 750}, NONE},
    {118, 118, AT_C, {1600, 1600, 1600}, HARMFUL},
    {119, 119, AT_C, {1600, 1600, 1600}, NONE},
    {120, 120, AT_C, {1000, 0, 1000}, NONE},
    {121, 121, OTHER, {2000, 500, 2000}, SOLID},
    {122, 122, WARNING_ROW, {1500, 0, 1500}, NONE},
    {123, 123, OTHER, {0, 0, 0}, NONE},
    {124, 124, OTHER, {0, 0, 0}, NONE},
};

constexpr float ROW_STEP = 1600;
constexpr float WIDE_ROW_STEP = 2100;
// 9 degrees more for each block along the row, so block 10 is a quarter turn ahead of block 0.
constexpr float ROW_TWIST = 0.05f * PI_F;
constexpr float PILLAR_RING = 9600;
constexpr float ROOF_NEAR = 3300;
constexpr float ROOF_FAR = 4666.9048f;   // 3300 x sqrt 2: the corner tiles
constexpr int ROOF_CENTRE_TILE = 8;
constexpr float WARNING_STEP = 2400;
constexpr float PILLAR_EASE = 20;        // aux of the moving pillars
constexpr float FIREBALL_SPEED = 100;
// The param is an integer in ten-thousandths of a radian: 15708 gives 1.5708, a quarter turn.
constexpr float PARAM_TO_YAW = 0.0001f;
constexpr int PLATFORM_PART = 0;
constexpr float PLATFORM_RAISE = 300;
constexpr float SLAB_RAISE = 100;
constexpr int FIRST_PILLAR_BLOCK = 2;    // pattern 113 leaves blocks 0 and 1 empty

// Null for a pattern without a row; lay_out_group then places nothing and the group is freed in
// the same call.
const PatternRow* find_pattern(int pattern) {
    for (const PatternRow& row : PATTERNS)
        if (row.pattern == pattern) return &row;
    return nullptr;
}

float random_angle() { return static_cast<float>(random_int(360)) * PI_F / 180; }

// With no current boss this falls back to the origin, so callers need no null check.
Vec3 boss_position() {
    const Boss* b = current_boss();
    return b ? Vec3(b->pos[0], b->pos[1], b->pos[2]) : Vec3(0);
}

// The patterns whose block i needs more than a position rule. False: block i stays empty.
bool lay_out_special(const HazardGroup& g, int i, Block& b) {
    Vec3 c = g.position;
    b.position = c;
    switch (g.pattern) {
        case 107:
            b.position.y += SLAB_RAISE;
            b.yaw = PI_F / 4;
            return true;
        case 109:
            b.position = part_position(PLATFORM_PART);
            b.position.y += PLATFORM_RAISE;
            return true;
        case 110: {
            Vec3 boss = boss_position();
            // The heading is taken once, from the boss towards the heroine as they stand at
            // layout. The block itself starts at the group's position, not at the boss.
            b.yaw = std::atan2(g_player.position[2] - boss.z, g_player.position[0] - boss.x);
            b.spin = random_angle();
            b.aux = FIREBALL_SPEED;
            return true;
        }
        case 111:
            b.spin = random_angle();
            return true;
        case 112:
            b.spin = PI_F / 4;
            return true;
        case 113: {
            // False leaves the slot inactive, yet the index still counts: a group of 5 fills
            // blocks 2, 3 and 4.
            if (i < FIRST_PILLAR_BLOCK) return false;
            b.position = part_position(i);
            // Later blocks shrink with the square of the index: block 2 loses 80 and measures 1420
            // x 1920 x 1420, block 5 loses 500 and measures 1000 x 1500 x 1000.
            float s = 20.0f * static_cast<float>(i * i);
            b.size = Vec3(1500 - s, 2000 - s, 1500 - s);
            return true;
        }
        case 121:
            b.yaw = static_cast<float>(g.param) * PARAM_TO_YAW;
            b.aux = PILLAR_EASE;
            return true;
        default:
            return true;
    }
}

// Applies the table's placement rule to one block. For OTHER it leaves the block at the group's
// position, and lay_out_special then finishes it; the seeds matter only to patterns 122, 123 and
// 124.
void lay_out_block(const HazardGroup& g, const PatternRow& row, int i, Block& b, float seed_yaw, float seed_size) {
    Vec3 c = g.position;
    float fi = static_cast<float>(i);
    b.position = c;
    switch (row.placement) {
        case ROW_1600:
            b.position.x = c.x + ROW_STEP * fi;
            // Kind 5 gets only spin, kind 4 only yaw, and kind 6 both.
            if (row.kind != 4) b.spin = ROW_TWIST * fi;
            if (row.kind != 5) b.yaw = ROW_TWIST * fi;
            break;
        case ROW_2100:
        case ROW_2100_GAPS:
            b.position.x = c.x + WIDE_ROW_STEP * fi;
            break;
        case AT_C:
            break;
        case AT_PART_I:
            b.position = part_position(i);
            break;
        case ON_PART_HAND: {
            // Only patterns 101 and 102 use this placement, so the else case is 102 with part 5.
            const BossPart& part = g_boss_parts[row.pattern == 101 ? 1 : 5];
            b.yaw = static_cast<float>(part.heading);
            b.position = Vec3(part.pos[0], part.pos[1], c.z);
            break;
        }
        case RING_QUARTERS:
        case RING_HALVES: {
            // Quarters put block 1 at c.z + 9600, halves put it at c.x - 9600. Indexes past a full
            // circle land on earlier blocks again.
            float a = (row.placement == RING_QUARTERS ? 0.5f : 1.0f) * PI_F * fi;
            b.position = Vec3(c.x + std::cos(a) * PILLAR_RING, c.y, c.z + std::sin(a) * PILLAR_RING);
            b.aux = PILLAR_EASE;
            break;
        }
        case ROOF_TILES: {
            if (i == ROOF_CENTRE_TILE) break;
            float a = PI_F / 4 * fi;
            // Odd tiles sit on the diagonals: tile 1 ends up 3300 along both x and z. With the
            // centre tile this makes a 3 x 3 grid, and tiles 3500 wide overlap their neighbours by
            // 200.
            float r = (i % 2 == 1) ? ROOF_FAR : ROOF_NEAR;
            b.position = Vec3(c.x + std::cos(a) * r, c.y, c.z + std::sin(a) * r);
            break;
        }
        case WARNING_ROW:
            // With yaw 0, mark 3 lies 7200 along x. Marks are 1500 wide, so 900 stays open between
            // them.
            b.position = Vec3(c.x + std::cos(seed_yaw) * WARNING_STEP * fi, c.y,
                              c.z + std::sin(seed_yaw) * WARNING_STEP * fi);
            b.yaw = seed_yaw;
            break;
        case OTHER:
            break;
    }
    if (row.pattern == 123) b.size = Vec3(seed_size);
    // A seed of 100 gives 100 x 70 x 100.
    if (row.pattern == 124) b.size = Vec3(seed_size, 0.7f * seed_size, seed_size);
}

void lay_out_group(HazardGroup& g) {
    const PatternRow* row = find_pattern(g.pattern);
    if (!row) return;
    // A reused entry may still hold an earlier param, since placing without one leaves it alone.
    // Only 121 reads it at layout, so only 121 keeps it.
    if (g.pattern != 121) g.param = 0;
    // The placer seeds block 0 before the first frame; read it before block 0 is laid out.
    float seed_yaw = g.blocks[0].yaw;
    float seed_size = g.blocks[0].aux;
    for (int i = 0; i < g.count && i < GROUP_BLOCKS; ++i) {
        Block& b = g.blocks[i];
        if (b.active) continue;
        // Leaves out blocks 1, 4, 7 and so on: a count of 6 fills 0, 2, 3 and 5.
        if (row->placement == ROW_2100_GAPS && i % 3 == 1) continue;
        // Built from defaults, so no timer, spin or aux from the slot's earlier use carries over,
        // and a block refused below leaves the slot untouched.
        Block fresh;
        fresh.kind = row->kind;
        fresh.size = row->size;
        fresh.solid = (row->flags & SOLID) != 0;
        fresh.harmful = (row->flags & HARMFUL) != 0;
        fresh.stops_shots = (row->flags & STOPS_SHOTS) != 0;
        lay_out_block(g, *row, i, fresh, seed_yaw, seed_size);
        if (row->placement == OTHER && !lay_out_special(g, i, fresh)) continue;
        // Collision takes the difference of the two positions as the block's motion. Left at zero,
        // it would carry whoever stands on the block by its whole distance from the origin.
        fresh.previous_position = fresh.position;
        fresh.active = 1;
        b = fresh;
    }
}

bool any_block_active(const HazardGroup& g) {
    for (const Block& b : g.blocks)
        if (b.active) return true;
    return false;
}

}  // namespace

void spawn_hazard_groups() {
    for (HazardGroup& g : g_hazard_groups) {
        if (!g.active) continue;
        // The timer equals 1 for a single frame, so blocks removed later are not laid out again.
        if (g.timer == 1) lay_out_group(g);
        // Groups still at timer 0 are spared because their blocks do not exist yet. A count of 0
        // or an unknown pattern is freed here right after the layout attempt.
        if (g.timer >= 1 && !any_block_active(g)) {
            g.active = 0;
            g.timer = 0;
        }
    }
}
