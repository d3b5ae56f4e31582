// Stage 6's own frames: the talk that brings the guardian in, and the final phase that replaces the
// outro: the kneeling guardian, the heroine's finishing blows, the ending, then the results.
#pragma once

#include "core/scene_result.h"

constexpr int FINALE_MUSIC_TOP = 110;   // the boss theme comes back up past its usual level

// A frame of the pre-boss talk: the camera circles, the guardian drawn and kept going.
void stage6_pre_boss_frame();
// One frame of the boss theme's return: a level up, held at the top.
void raise_finale_music();
// The final phase and the results: RESULT_NEXT, RESULT_TITLE or RESULT_QUIT.
SceneResult run_stage6_finale();
