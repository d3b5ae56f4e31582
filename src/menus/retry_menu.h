// The menu that opens when the heroine has died: retry the stage, retry from the boss once the
// boss fight has begun, or give up.
#pragma once

#include "core/scene_result.h"

// 2 quit to the game-over screen, 5 retry the stage, 6 retry from the boss, 3 quit the program.
// A retry banks the score into the lifetime total, counts the retry, marks the run as continued
// and leaves at least 3 cheeses.
SceneResult run_retry_menu();
