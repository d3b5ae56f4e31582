// Crystal drops: each kill leaves a set of eight yellow crystals that hop on the floor, home in on
// the heroine once she is near and fade away after ten seconds; each trails rising sparkles. The
// item pick-up reads and clears them.
#pragma once

#include <cstdint>

#include "platform/kit.h"

constexpr int MAX_CRYSTAL_SETS = 256;
constexpr int CRYSTALS_PER_SET = 8;
constexpr int SPARKLES_PER_CRYSTAL = 16;
constexpr float CRYSTAL_PICKUP_RANGE = 82;

struct Sparkle {
    int32_t active = 0;
    int32_t age = 0;
    float speed = 0;
    float angle = 0;
    float size = 0;
    Vec3 position{0, 0, 0};
    Vec3 drift{0, 0, 0};   // (cos angle, 0, sin angle) x speed, the same every frame
};

struct Crystal {
    int32_t active = 0;
    int32_t bounces = 0;
    int32_t fall_frames = 0;
    float speed = 0;
    float heading = 0;
    float pitch = 0;
    float scale = 0;
    float player_distance = 0;   // horizontal
    Vec3 position{0, 0, 0};
    Sparkle sparkles[SPARKLES_PER_CRYSTAL];
};

struct CrystalSet {
    int32_t active = 0;
    int32_t timer = 0;
    int32_t sparkling = 0;   // live sparkles of its crystals: a spent set with none is passed over
    Vec3 position{0, 0, 0};
    Crystal crystals[CRYSTALS_PER_SET];
};

extern CrystalSet g_crystal_sets[MAX_CRYSTAL_SETS];

// Eight crystals scattering from a kill; false when no set was free (nothing dropped).
bool drop_crystals(Vec3 at);
// Flight, bounces, homing and the ten-second fade of every set, then their drawing.
void move_and_draw_crystals();
// Every tenth scene frame each crystal starts a sparkle; all sparkles rise, drift and fade.
void update_crystal_sparkles();
void clear_crystals();
