// The stage runner: one scene function for every stage, from loading to the results, driven by
// the stage's row.
#pragma once

#include "core/stage_desc.h"

// 0 cleared, 1 back to title, 2 game over, 3 quit, 5 retry this stage.
SceneResult run_stage(const StageDesc& stage);

// A development start (the runner's --boss): the next stage run enters through the boss retry.
extern bool g_stage_enters_at_boss;

// The stage's set-up after its assets are loaded: the common reset, a new run where the stage
// starts one, its field, talk, boss appearance and music.
void setup_stage(const StageDesc& stage);
// The update and drawing of one play frame, between the input and the pre-boss step.
void play_frame(const StageDesc& stage);
// Stage 1's set-up and play frame, as the tests and benchmarks drive them.
void setup_stage_1();
void play_frame_stage_1();
// The scene's loop points on slots 4 and 5, and its opening track (slot 4) selected.
void set_stage_music(int scene);
