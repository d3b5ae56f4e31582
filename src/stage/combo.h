// The four-swing rod combo as a sequence of steps: odd steps swing, even steps wait for the next press.
#pragma once

#include <cstdint>

// Runs from update_player while combo_step >= 1: advances the step, sets the lunge and the pose,
// and lifts her during the leap of the fourth swing.
void update_combo_step(uint32_t held);

// The finale's finishing blows: the same seven steps, but a swing starts only on a fresh press more
// than a second after the previous one, and nothing ends the chain early.
void update_finishing_combo(uint32_t held, uint32_t pressed);
// The pose, lunge and leap of the current finishing swing; false once it has settled (she may walk).
bool play_finishing_swing();
