// Stage environments: the shared pieces every field is built from, and the stage-1 and tutorial fields.
#pragma once

#include "platform/kit.h"

// The dome at the heroine, turned by yaw, wearing the stage's sky.
void draw_sky_dome(double yaw);
// The same dome wearing another sky (stage 5's storm).
void draw_sky_dome(double yaw, int image);
// The glowing grid that marks the playing field, pulsing every half second.
void draw_floor_overlay();
// The same grid standing as the four walls of the field.
void draw_arena_walls();
// Drifting smoke of the given kind; the boss's dust instead while it makes its entrance.
void spawn_field_smoke(int kind);
// Four motes rise from the middle of the field every so often.
void update_and_draw_light_motes();

// The scenery pieces of stages 2, 3, 5 and 6 (records 2-13: graves, cacti), as placed, white.
void draw_scenery();
// Every active scenery record of the 64 (stage 4's lotus plants are records 0-9).
void draw_all_scenery();

// Stage 1 and the tutorial share one layout: 192 coloured panels drifting under the see-through floor.
void setup_stage1_field();
void draw_stage1_field();
// The panels alone, each moved on by a frame's drift (part of draw_stage1_field).
void draw_stage1_panels();
void draw_tutorial_field();
