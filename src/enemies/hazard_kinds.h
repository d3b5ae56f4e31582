// The per-kind steps of update_hazards, shared by the files that hold them. Each takes the group,
// the block's index in it and the block, moves and draws it, and may remove it (and its group).
#pragma once

#include "bosses/boss.h"
#include "enemies/hazard_groups.h"

// Kinds that only move: the rows, the blocks riding on boss parts, the trains, the roof tiles.
void update_moving_block(HazardGroup& g, int i, Block& b);
// Kinds that draw a model: the stone pillars, the fireball, the explosion, the strikes, the blasts.
void update_pillar(HazardGroup& g, int i, Block& b);
void update_fireball(HazardGroup& g, Block& b);
void update_explosion(HazardGroup& g, Block& b);
void update_pillar_strike(HazardGroup& g, Block& b);
void update_lingering_blast(Block& b);
void update_flash(Block& b);
// The marks: the warning row on the floor, the boss's stars, the orbiting markers.
void update_warning_mark(int i, Block& b);
void update_boss_stars(Block& b);
void update_orbit_marker(const HazardGroup& g, int i, Block& b);

// Every player shot in flight inside the axis-aligned box around the centre vanishes with a burst.
void swallow_shots_in_box(Vec3 centre, Vec3 half);
// The block, or the block and every other block of its group with the group itself.
inline void remove_block(Block& b) { b.active = 0; }
void remove_group(HazardGroup& g);
// Glows and marks are drawn unlit: the field's light comes from below and would leave them dark.
void draw_unlit(int model);
// The floor tile drawn flat at a point, scaled by a block's size, with an image, tint and blend.
void draw_floor_mark(Vec3 at, Vec3 size, int image, Color4 colour, int blend, int alpha, float yaw = 0);

// Where boss part k stands (blocks that sit on or ride with a part).
inline Vec3 part_position(int k) {
    const float* p = g_boss_parts[k % MAX_BOSS_PARTS].pos;
    return Vec3(p[0], p[1], p[2]);
}
