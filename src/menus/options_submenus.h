// The sub-menus the options menu opens for the sound volumes, the screen mode, the talk scenes
// and the aim mode.
#pragma once

#include "core/scene_result.h"

// Music and effect volumes. 0 back to the options menu, 3 quit.
SceneResult run_sound_submenu();
// The three left/right choices; false when Escape was pressed.
bool run_screen_mode_submenu();
bool run_talk_scene_submenu();
bool run_aim_mode_submenu();
