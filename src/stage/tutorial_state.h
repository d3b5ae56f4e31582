// The tutorial's progress: the step the player is practising and its sticky conditions.
#pragma once

#include <cstdint>

constexpr int TUTORIAL_STEP_FLAGS = 4;

struct TutorialState {
    int32_t tutorial_step = 0;    // 0 none yet, then 1, 2, 3, 5, 8, 7, 9
    uint8_t step_flags[TUTORIAL_STEP_FLAGS] = {};
    bool step_cleared = false;
    int32_t stamp_frames = 0;
};

extern TutorialState g_tutorial;
