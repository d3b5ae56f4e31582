// The spark where a player shot struck: one per shot slot, its state being the slot's spent
// marker, so the slot fires again only once the 30-frame flash has run.
#pragma once

#include <cstdint>

#include "stage/shots.h"

struct ImpactFlash {
    double position[3] = {0, 0, 0};
    double angle_a = 0;
    double angle_b = 0;
    int32_t age = 0;
    int32_t size = 0;
};

extern ImpactFlash g_impact_flashes[SHOT_SLOTS];

// Once per play frame after the shots: starts the flashes of slots that struck, moves, shrinks,
// draws and ends the running ones (handing their slots back).
void update_impact_flashes();
