// The staff roll: the epilogue's last picture turns sepia and says "fin.", then the credits scroll
// beside a slideshow of the run's stages, and a closing card waits for a button.
#pragma once

// true to go on, false to quit. Without the epilogue talk it starts at the credits.
bool run_staff_roll(bool after_talk);

constexpr int STAFF_ROLL_ITEMS = 13;
// Where each credit item starts (title card, eleven credits, the emblem).
inline constexpr int STAFF_ROLL_START_Y[STAFF_ROLL_ITEMS] = {920,  1280, 1380, 1740, 1840, 2200, 2300,
                                                             2350, 2400, 2450, 2550, 2850, 3570};
