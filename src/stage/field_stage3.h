// Stage 3, the desert: a horizon standing before the camera, sand on a tinted ground, grass tufts,
// eight cacti, and a sandstorm that closes in with snow before the worm comes and lifts after it.
#pragma once

// The sandstorm's state beside the fog distances (kept in g_field): whether the fog is on and the
// colour the ground and grass are tinted with.
struct DesertWeather {
    bool fog_on = false;
    float ground[3] = {0.7f, 0.6f, 0.2f};
};
extern DesertWeather g_desert;

// Stage set-up: the sand tiles and grass tufts, the cacti, the clear-day weather.
void setup_stage3_field();
// The eight cacti as scenery pieces with a block each (set-up, and again after a boss retry,
// which empties both tables).
void place_stage3_cacti();
// The field drawing of the play and talk frames: the weather, horizon, ground, sand, grid floor,
// smoke and light motes.
void draw_stage3_field();
// The fog and ground colour for this scene frame (part of draw_stage3_field).
void update_sandstorm();
// After the hit resolution (and in the opening talk, after the scenery): the grass tufts, then
// the snow.
void draw_stage3_tufts_and_snow();
// The opening talk's extras after the heroine: the cacti, then the tufts and snow.
void draw_stage3_talk_extras();
