// The tutorial's progress: the step the player is practising and its sticky conditions.
#pragma once

#include <cstdint>

constexpr int TUTORIAL_STEP_FLAGS = 4;

// The steps in the order the talk hands them over, value = what `tutorial_step` holds (4 and 6 are
// never used).
enum TutorialStep : int32_t {
    STEP_NONE = 0,        // the opening talk has not handed one over yet
    STEP_MOVE = 1,
    STEP_CAMERA = 2,
    STEP_JUMP_AND_ROLL = 3,
    STEP_DASH = 5,
    STEP_DEFEAT_ENEMY = 8,
    STEP_MANUAL_AIM = 7,
    STEP_FREE_PLAY = 9,   // never done: the pause menu ends the tutorial
};

struct TutorialState {
    int32_t tutorial_step = STEP_NONE;
    uint8_t step_flags[TUTORIAL_STEP_FLAGS] = {};
    bool step_cleared = false;
    int32_t stamp_frames = 0;
};

extern TutorialState g_tutorial;
