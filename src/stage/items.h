// Cheese stock and meter, and the per-run cheese records the trophies read.
#pragma once

#include <cstdint>

struct ItemState {
    int32_t cheese_stock = 3;
    int32_t cheese_meter = 0;
    int32_t cheese_cooldown = 0;
    bool cheese_ever_eaten = false;
    int32_t cheese_eaten_count = 0;
};

extern ItemState g_items;

// Stock 3 and meter 0, as every title visit starts.
void reset_item_state();

// Eating a cheese (full heal) and earning one from the meter; runs inside update_player with the gated input.
void eat_cheese_and_earn(uint32_t held);
// The green aura that rises around her for 128 frames after eating.
void draw_healing_aura();
// In the hit resolution: every crystal within reach of her is picked up (score, a little HP, the
// cheese meter), unless she is dying.
void collect_crystals();
