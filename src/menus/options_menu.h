// The options menu in its two forms: from the title, and from the pause menu during play.
#pragma once

#include "core/scene_result.h"

constexpr int OPTION_ENTRY_COUNT = 8;

// Title form: 1 back to the title, 3 quit.
SceneResult run_options_menu();
// In-game form: 4 back to the pause menu (the scene's frame counter as it was), 3 quit,
// 1 after a quit request.
SceneResult run_ingame_options();

// The entries, their current values, the volume sliders and the cursor on entry `cursor`.
void draw_options_screen(int cursor);
