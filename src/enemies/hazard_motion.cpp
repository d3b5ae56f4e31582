// update_hazards: each block moves and draws by its kind. The kinds that only move are here; the
// drawn ones live beside it (hazard_strikes.cpp, hazard_marks.cpp).
#include <algorithm>
#include <cmath>

#include "bosses/boss.h"
#include "core/game_state.h"
#include "enemies/effect_pools.h"
#include "enemies/hazard_kinds.h"
#include "services/stage_manifests.h"
#include "stage/field_geometry.h"
#include "stage/field_objects.h"
#include "stage/player.h"
#include "stage/shots.h"

namespace {

constexpr float DEG_F = PI_F / 180;
// In radians per update, so a full turn takes about 628 updates.
constexpr float TURN_STEP = 0.01f;
constexpr float SWAY = 20;
constexpr float HAND_REACH = 1200;
constexpr float HAND_LIFT = 500;
constexpr int TRAIN_A = 0;
constexpr int TRAIN_B = 1;
constexpr int STARS_PART = 8;
constexpr float RAISED_PART = 199;   // a part this far above its base bites

// The rising roof tiles: flat far from the centre, rising as the heroine comes in.
constexpr float TILE_FLAT = 5000;
constexpr float TILE_STEEP = 1800;

// The lotus platform: it shrinks while the flower opens and grows while it closes.
constexpr int PETAL_OPENING = 1;
constexpr int PETAL_CLOSING = 3;
constexpr float PLATFORM_MIN_HEIGHT = 200;
constexpr float PLATFORM_MAX_HEIGHT = 1500;
constexpr float PLATFORM_HEIGHT_STEP = 50;
constexpr float PLATFORM_WIDTH_STEP = 30;
constexpr float PLATFORM_REACH = 750;
constexpr float PLATFORM_ABOVE_BOSS = 200;
constexpr int PLATFORM_SHIELD_BLOCK = 6;

// Places the block 1200 out from the part along its heading and 500 above it. The z offset is
// subtracted because the heading is used here as an angle from the x axis that turns toward
// negative z.
void ride_on_hand(Block& b, int part_index) {
    const BossPart& part = g_boss_parts[part_index];
    float a = static_cast<float>(part.heading);
    b.position = Vec3(part.pos[0] + std::cos(a) * HAND_REACH, part.pos[1] + HAND_LIFT,
                      part.pos[2] - std::sin(a) * HAND_REACH);
    b.yaw = a;
}

void follow_train(Block& b, int record) {
    const float* p = g_scenery[record].position;
    b.position = Vec3(p[0], p[1], p[2]);
}

// Ties block i to the boss part of the same index. A part with alive at 0 takes its block away.
// With any value other than 0 or 1 the block stays where it was and keeps its last harmful flag.
void sit_on_raised_part(Block& b, int i) {
    const BossPart& part = g_boss_parts[i];
    if (part.alive == 0) {
        remove_block(b);
        return;
    }
    if (part.alive != 1) return;
    b.position = part_position(i);
    // Worked out afresh on each call, so the block stops being harmful as soon as the part sinks
    // back to within 199 of its rest height.
    b.harmful = part.pos[1] - part.rest_pos[1] > RAISED_PART;
}

// The lotus's pose is its state: the anim time against the opening or closing length sets how far
// the platform's blocks spread.
void lotus_platform(int i, Block& b) {
    b.yaw = 0;
    b.spin = 0;
    const BossPart& part = g_boss_parts[0];
    // In any pose other than opening or closing k stays 0, which gathers the blocks onto the
    // part's own position.
    float k = 0;
    if (part.pose == PETAL_OPENING) {
        // The height alone decides when all three sizes stop, so width and depth have no limits of
        // their own. Going from 1500 to 200 takes 26 steps, which narrows the block by 26 * 30 =
        // 780.
        if (b.size.y > PLATFORM_MIN_HEIGHT) {
            b.size.y -= PLATFORM_HEIGHT_STEP;
            b.size.x -= PLATFORM_WIDTH_STEP;
            b.size.z -= PLATFORM_WIDTH_STEP;
        }
        float g2 = part.anim_length[PETAL_OPENING];
        // The fraction rises from 0 to 1 while opening and falls from 1 to 0 while closing. A
        // length of zero gives 0 instead of a division by zero.
        k = g2 > 0 ? part.anim_time / g2 : 0;
    } else if (part.pose == PETAL_CLOSING) {
        if (b.size.y < PLATFORM_MAX_HEIGHT) {
            b.size.y += PLATFORM_HEIGHT_STEP;
            b.size.x += PLATFORM_WIDTH_STEP;
            b.size.z += PLATFORM_WIDTH_STEP;
        }
        float g3 = part.anim_length[PETAL_CLOSING];
        k = g3 > 0 ? (g3 - part.anim_time) / g3 : 0;
    }
    // Keeps the spread within 0 to 750 even when the anim time runs past the length.
    float r = std::clamp(PLATFORM_REACH * k, 0.0f, PLATFORM_REACH);
    // Each index is an eighth of a turn. The height offset uses this step without the heading, so
    // the ring is tilted: block 0 sits r below the part, block 4 sits r above it, and blocks 2 and
    // 6 are level with it.
    float step = static_cast<float>(i) * PI_F / 4;
    float a = -static_cast<float>(part.heading) - step;
    b.position = Vec3(part.pos[0] + std::cos(a) * r, part.pos[1] - std::cos(step) * r, part.pos[2] + std::sin(a) * r);
    if (part.pose != PETAL_CLOSING) return;
    // The height was rebuilt a few lines up, so this shifts it by a tenth of the gap to a point
    // 200 above the boss and does not build up over calls.
    if (const Boss* boss = current_boss()) b.position.y += (boss->pos[1] + PLATFORM_ABOVE_BOSS - b.position.y) / 10;
    // Needs the final position, so it follows the height shift. The pose test above limits it to
    // closing.
    if (i == PLATFORM_SHIELD_BLOCK) swallow_shots_in_box(b.position, b.size / 2.0f);
}

// Height depends on the heroine's larger x or z distance from the field centre, not on the tile's
// own place, so tiles of one group rise together. The slopes meet without a jump: at 1800 both
// give 1600, and at 5000 the outer one reaches 0.
void rising_tile(const HazardGroup& g, Block& b) {
    float d = std::max(std::fabs(FIELD_CENTRE - g_player.position[0]), std::fabs(FIELD_CENTRE - g_player.position[2]));
    float h = 0;
    if (d < TILE_STEEP) h = 5200 - 2 * d;
    else if (d < TILE_FLAT) h = 2500 - d / 2;
    b.position.y = h + g.position.y;
    b.stops_shots = d >= TILE_FLAT;
}

}  // namespace

// Kinds 2 to 6 add to the block's present position or angle, while the kinds from 101 up set the
// position, or for 116 the height, anew. The timer is only read here. A kind with no case leaves
// the block still.
void update_moving_block(HazardGroup& g, int i, Block& b) {
    float t = static_cast<float>(b.timer);
    switch (b.kind) {
        case 2:
            // The step is added each call, so the block swings out and back over 360 timer counts.
            // With a count of 8 the factors run from 4 down to -3, and block 4 stands still.
            b.position.x += std::sin(t * DEG_F) * static_cast<float>(g.count / 2 - i) * SWAY;
            break;
        case 3:
            // The factor is the index itself, so block 0 does not move and higher blocks swing
            // further.
            b.position.y += std::sin(t * DEG_F) * static_cast<float>(i) * SWAY;
            break;
        case 4:
            b.yaw += TURN_STEP;
            break;
        case 5:
            b.spin += TURN_STEP;
            break;
        case 6:
            b.yaw += TURN_STEP;
            b.spin += TURN_STEP;
            break;
        case 101:
            ride_on_hand(b, 1);
            break;
        case 102:
            ride_on_hand(b, 5);
            break;
        case 103:
            follow_train(b, TRAIN_A);
            break;
        case 104:
            follow_train(b, TRAIN_B);
            break;
        case 106:
            b.position = part_position(i);
            // Runs after the move, so the box is where the part is now.
            swallow_shots_in_box(b.position, b.size / 2.0f);
            break;
        case 108:
            sit_on_raised_part(b, i);
            break;
        case 109:
            lotus_platform(i, b);
            break;
        case 111:
            b.position = part_position(STARS_PART);
            break;
        case 113:
            b.position = part_position(i);
            break;
        case 116:
            rising_tile(g, b);
            break;
        default:
            break;
    }
}

void update_hazards() {
    // The steps before leave their tint and blend behind; the hazards draw in their own colours.
    set_draw_bright(255, 255, 255);
    set_draw_blend(BLEND_NONE, 0);
    for (HazardGroup& g : g_hazard_groups) {
        // A group's blocks are skipped entirely while it is inactive, whatever their own flags
        // say.
        if (!g.active) continue;
        // The active flag is tested again for each block because an update such as the fireball's
        // can remove the whole group partway through the loop.
        for (int i = 0; i < GROUP_BLOCKS && g.active; ++i) {
            Block& b = g.blocks[i];
            if (!b.active) continue;
            // Must come before the update moves the block, so that it holds the place the block is
            // leaving.
            b.previous_position = b.position;
            switch (b.kind) {
                case 110: update_fireball(g, b); break;
                case 112: update_explosion(g, b); break;
                case 114:
                case 115:
                case 121: update_pillar(g, i, b); break;
                case 117:
                case 120: update_pillar_strike(g, b); break;
                case 118: update_lingering_blast(b); break;
                case 119: update_flash(b); break;
                case 122: update_warning_mark(i, b); break;
                case 123: update_boss_stars(b); break;
                case 124: update_orbit_marker(g, i, b); break;
                default: update_moving_block(g, i, b); break;
            }
        }
    }
}

// Clears the blocks as well as the group, and resets the group timer, which the fireball and the
// explosion use as their age. Positions are left as they were.
void remove_group(HazardGroup& g) {
    for (Block& b : g.blocks) b.active = 0;
    g.active = 0;
    g.timer = 0;
}

// The box is aligned with the axes, so a block's yaw has no effect on it. The tests are strict: a
// shot exactly on a face flies on, and a half size of zero catches nothing.
void swallow_shots_in_box(Vec3 centre, Vec3 half) {
    for (auto& pool : g_shots) {
        for (Shot& s : pool) {
            if (!shot_flying(s)) continue;
            if (std::fabs(s.position[0] - centre.x) < half.x && std::fabs(s.position[1] - centre.y) < half.y &&
                std::fabs(s.position[2] - centre.z) < half.z) {
                spawn_shot_burst(Vec3(static_cast<float>(s.position[0]), static_cast<float>(s.position[1]),
                                      static_cast<float>(s.position[2])));
                s.active = 0;
            }
        }
    }
}

// The floor model is shared, so every setting the mark relies on is written before the draw. The
// zero y scale flattens it, and the clamp lets callers pass an alpha that has run outside 0 to
// 255.
void draw_floor_mark(Vec3 at, Vec3 size, int image, Color4 colour, int blend, int alpha, float yaw) {
    int m = g_scene_assets.floor_model;
    set_model_position(m, at);
    set_model_scale(m, Vec3(size.x, 0, size.z));
    set_model_rotation(m, Vec3(0, yaw, 0));
    set_material_blend(m, 0, blend, std::clamp(alpha, 0, 255));
    set_model_opacity(m, 1.0f);
    set_model_texture(m, 0, image);
    set_material_diffuse(m, 0, colour);
    draw_unlit(m);
}

// Lighting is switched on afterwards whatever it was before, so a caller that wants it off must
// turn it off again.
void draw_unlit(int model) {
    set_use_lighting(false);
    draw_model(model);
    set_use_lighting(true);
}
