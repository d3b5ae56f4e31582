// Stage 6, the hall of the gods: the hall model round the heroine, the grid floor, smoke, light
// motes, and sparks rising through the hall from the 2048-flake pool.
#pragma once

// Stage set-up: the field objects stay empty; the pools start clear.
void setup_stage6_field();
// The field drawing of the play and talk frames: the hall, floor, smoke and motes.
void draw_stage6_field();
// The hall with the stem pool over it: the field drawing of every stage-6 frame.
void draw_stage6_hall();
// New sparks for this scene frame, then every spark risen, ended and drawn.
void update_and_draw_sparks();
// The play frame's extras after the hit resolution and the talk frames' after the heroine: the
// scenery, then the sparks.
void draw_stage6_extras();
