// The perfect-elimination award: every enemy placed before the boss was defeated.
#pragma once

// Called every play frame by the stage's wave schedule with the frame of its last wave.
void award_perfect_elimination(int last_wave_frame);
