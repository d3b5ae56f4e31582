// A story run: prologue, tutorial, the six stages, the epilogue and the final results.
#pragma once

enum class StoryEnd { TITLE, GAME_OVER, QUIT };

// Runs the chain from stage `first_stage` (1-6; the prologue and tutorial only before stage 1).
StoryEnd run_story(int first_stage = 1);
// The game-over screen: banks the score, shows the banner for 320 frames, reloads the media.
void run_game_over_screen();
