// The field every stage is played on: a square of ground from 0 to ARENA_MAX in x and z, its middle
// and its ground height. The stages, the camera, the enemies and the bosses share these.
#pragma once

constexpr int FIELD_SPAN = 25600;                          // for random_int placements
constexpr float ARENA_MAX = static_cast<float>(FIELD_SPAN);
constexpr float FIELD_CENTRE = ARENA_MAX / 2;
constexpr float GROUND_Y = 200.0f;
