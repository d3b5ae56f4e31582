// The tutorial's play: its set-up, the practice enemies it places, the steps that hand the player
// back to the talk, and its trophy.
#pragma once

#include <cstdint>

constexpr int TUTORIAL_START_FRAME = 300;   // past the fly-in and the start titles: input live at once
constexpr int STAMP_FRAMES = 120;           // the success stamp, then the talk resumes

// After the tutorial's assets are loaded: the stage reset with the tutorial's own start values.
void setup_tutorial();
// Right after the enemy update: keeps enemy group 0 filled with the current step's practice enemies.
void supply_tutorial_enemies();
// Once per tutorial frame after the HUD and the music: the step's condition, its instruction line or
// the success stamp, the hand-over to the talk, the healing.
void update_tutorial_step();
// After the life check: the tutorial-master trophy once the score passes 9 999 (and then the
// all-complete one).
void check_tutorial_trophies();

// The instruction line a step shows; nullptr for the steps without one.
const char* tutorial_instruction(int step);
// The talk line the script resumes at once the step is done; -1 for a step that cannot be done.
int tutorial_resume_line(int step);
