// Snow falling round the heroine from the 2048-flake pool (stages 3 and 5): a few flakes at first,
// more as the storm closes in and most once the boss is up, blown ever harder across the field.
#pragma once

#include "platform/kit.h"

// What differs between the stages that snow: how fast a new flake falls, and how flakes are laid
// onto the picture (light flakes added, dark ones taken away).
struct SnowStyle {
    float start_fall_speed;
    int blend;
    int blend_param;
};
constexpr SnowStyle DESERT_SNOW = {10, BLEND_ADD, 255};
constexpr SnowStyle DARK_SNOW = {100, BLEND_SUB, 128};

// Where new flakes start round the heroine: `above` her, give or take half the height spread.
struct FlakeStart {
    float fall_speed;
    float above;
    int height_spread;
};
// Up to n new flakes in the first free slots of the pool; a full pool drops the rest.
void start_flakes(int n, const FlakeStart& how);

// New flakes for this scene frame, then every flake blown, moved, ended and drawn.
void update_and_draw_snow(const SnowStyle& style);
// Every live flake with the draw state set, those of one image after the other: added or taken
// away, the order changes nothing, and the batch then draws each image in one go.
void draw_flakes();
// How many flakes start on this scene frame (the boss's appear frame sets the last step).
int snow_flakes_per_frame(int scene_frame, int appear_frame);
// How much a flake (or a rising spark) of this age swells this frame: one slow sine a second.
double flake_swell(int age);
