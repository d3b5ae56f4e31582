// The heads-up display drawn over the play scene: lock-on markers, popups and banners, the fixed
// HUD and the radar. It only reads game state; its own state is below.
#pragma once

#include <cstdint>

constexpr int CHAIN_DIGITS = 3;      // hundreds, tens, units
constexpr int BLANK_DIGIT = 10;      // the digit table's black image, which adds nothing

struct HudState {
    bool targeted_marker = false;    // the stage-4 boss's reticle over the heroine
    int32_t marker_counter = 0;      // frames since it was set; advanced by the end-of-frame tick
    int32_t chain_digits[CHAIN_DIGITS] = {BLANK_DIGIT, BLANK_DIGIT, BLANK_DIGIT};   // the last chain drawn
};

extern HudState g_hud;

// No targeted marker, blank chain digits (stage start and retry).
void clear_hud_state();
// Sets the targeted marker and restarts its counter.
void start_targeted_marker();

// Called by the stage runner in this order after all updates and the 3-D drawing.
void draw_lock_markers();
void draw_popups_and_banners();
void draw_hud();
void draw_radar();

// The portrait for the heroine's hit points: 1 above 50, 2 above 25, else 3.
int portrait_bust(float hp);
// The chain count's digits as drawn (hundreds, tens, units): a place the count does not reach is
// blank, and only the last three digits of a count of 1000 or more show.
void chain_digits_of(int32_t count, int32_t out[CHAIN_DIGITS]);
// The radar and the score's neighbours are shown only while no boss is entering or falling.
bool radar_shown();
