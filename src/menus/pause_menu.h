// The pause menus: the one of the stages, talk scenes, prologue and epilogue, and the tutorial's own.
// Each opens only when the pause button is held and more than 30 frames have passed since the
// last one closed, and runs its own frame loop over a blurred still of the game.
#pragma once

#include "core/scene_result.h"

constexpr int PAUSE_OPEN_COOLDOWN = 30;

enum PauseResult {
    PAUSE_BACK = 0,            // back to the game (also when the menu did not open)
    PAUSE_AFTER_OPTIONS = 1,   // back to the game after the options
    PAUSE_TO_TITLE = 2,        // the score banked into the lifetime total; the caller reloads the media
    PAUSE_QUIT = 3,
};
int check_pause_menu();
// RESULT_CONTINUE to go on with the tutorial (also when the menu did not open), RESULT_NEXT to end
// it, RESULT_TITLE or RESULT_QUIT. Leaving by either entry turns the tutorial option off.
SceneResult check_tutorial_pause_menu();
