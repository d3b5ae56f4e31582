// The four-swing rod combo as a sequence of steps: odd steps swing, even steps wait for the next press.
#pragma once

#include <cstdint>

// Runs from update_player while combo_step >= 1: advances the step, sets the lunge and the pose,
// and lifts her during the leap of the fourth swing.
void update_combo_step(uint32_t held);
