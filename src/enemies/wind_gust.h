// The stage-5 wind gust: for 180 frames it pushes smoke, enemies and the heroine sideways to its
// direction, swelling and fading.
#pragma once

#include <cstdint>

struct WindGust {
    uint8_t active = 0;
    float direction = 0;   // radians
    int32_t counter = 0;   // frames since the start
};

extern WindGust g_wind_gust;

void start_wind_gust(float direction);
// Once per frame of the stage-5 runner while a gust lasts; draws the arrows around the heroine.
void update_wind_gust();
void clear_wind_gust();
