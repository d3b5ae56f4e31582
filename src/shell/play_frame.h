// The steps of the play frame that every playing scene shares, in the frame's fixed order. A
// scene's frame runs play_frame_opening, brings its enemies in and draws them (with its hazards
// and boss where it has them), then play_frame_combat, then its sound, music and its own checks.
// A stage's hooks run at the places their names give.
#pragma once

#include "core/stage_desc.h"

// The aim mode, the camera, the scene's field, the heroine, and the enemy groups spawned and moved.
void play_frame_opening(StageStep draw_field, const PlayFrameHooks& hooks);
// From the lock-on to the radar: volleys, hits, shots, melee, the effects, the markers and the HUD.
void play_frame_combat(const PlayFrameHooks& hooks);

// A hook a stage leaves empty does nothing.
inline void run_hook(StageStep step) {
    if (step) step();
}
