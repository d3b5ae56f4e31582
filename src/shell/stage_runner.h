// The stage runners: one scene function per stage, from loading to the results.
#pragma once

// 0 cleared, 1 back to title, 2 game over, 3 quit, 5 retry this stage.
int run_stage_1();

// A development start (the runner's --boss): the next stage run enters through the boss retry.
extern bool g_stage_enters_at_boss;

// Stage 1's set-up after its assets are loaded: the common reset, a new run, its field and boss.
void set_up_stage_1();
// The update and drawing of one stage-1 play frame, between the input and the life check.
void play_frame_stage_1();
// The scene's loop points on slots 4 and 5, and its opening track (slot 4) selected.
void set_stage_music(int scene);
