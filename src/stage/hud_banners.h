// The two slide-in banners of the HUD (perfect elimination, cheese gained) and the ready/start
// titles that open play.
#pragma once

#include <cstdint>

enum BannerKind { BANNER_PERFECT = 0, BANNER_CHEESE_GAIN = 1, BANNER_COUNT = 2 };

struct Banner {
    int32_t active = 0;
    int32_t timer = 0;
    int32_t x = 1280;
    int32_t y = 320;
    float alpha = 1.0f;
    int image = -1;
};

extern Banner g_banners[BANNER_COUNT];

// Both banners off, their images taken from the loaded HUD set (stage start and retry).
void clear_banners();
void start_banner(int kind);
// Slides, fades and draws the active banners, PERFECT first.
void draw_banners();
// "get ready" over frames 61-179 of play, "get start" over 181-299, both growing as they fade.
void draw_start_titles();
