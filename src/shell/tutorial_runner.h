// The tutorial's scene: the practice field with its talk between the steps, left through its own
// pause menu.
#pragma once

#include "core/scene_result.h"

// 0 the player left the tutorial, 1 back to the title (common media reloaded), 3 quit.
SceneResult run_tutorial();
