// The glowing arc the rod leaves through each swing of the combo.
#pragma once

#include <cstdint>

constexpr int MAX_ROD_TRAILS = 16;
constexpr int TRAIL_POINTS = 32;

struct TrailPoint {
    int32_t alive = 0;
    int32_t age = 0;
    float trail_yaw = 0;
    float trail_elevation = 0;
    float swing_radius = 300;
    float capsule_radius = 30;
    float x = 0, y = 0, z = 0;
};

struct RodTrail {
    int32_t active = 0;
    TrailPoint points[TRAIL_POINTS];
};

extern RodTrail g_rod_trails[MAX_ROD_TRAILS];

// Every trail inactive with no point alive (stage start and retry).
void clear_rod_trails();
// From update_player, after she is drawn: during the first 15 frames of a swing every active
// trail gains a point on the rod's arc; then every trail is drawn and its points age.
void update_rod_trail();
