// Stage 5, high in a storm: a turning sky, four layers of clouds swirling in a slowly widening
// vortex beneath the floor, black fog that opens when the fish comes and lifts after it, dark snow.
#pragma once

#include "stage/field_objects.h"

constexpr int STAGE5_STAGE_INDEX = 4;
constexpr int STAGE5_APPEAR_FRAME = 11400;
constexpr int CLOUD_LAYERS = 4;

// Stage set-up: the four cloud layers under the field.
void setup_stage5_field();
// One frame of a cloud's swirl about the field centre: a tangential step of 0.2 % of its distance.
void swirl_cloud(FieldObject& cloud);
// The fog for this scene frame: far at the start, closing in when the fish comes, lifting after.
void update_stage5_fog();
// The field drawing of the play and talk frames: sky, clouds, floor grid, smoke, motes, fog.
void draw_stage5_field();
// The stem pool's three steps, right after the field in the play frame.
void draw_stage5_stems();
// After the hit resolution (and in the opening talk, after the scenery): the dark snow.
void draw_stage5_snow();
// The opening talk's extras after the heroine: the scenery, then the snow.
void draw_stage5_talk_extras();
