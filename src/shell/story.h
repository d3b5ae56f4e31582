// A story run: prologue, tutorial, the six stages, the epilogue and the final results.
#pragma once

enum class StoryEnd { TITLE, GAME_OVER, QUIT };

// The whole chain from the title (first_stage 0): prologue, tutorial, stages 1-6, epilogue, final
// results. A development start names its stage (1-6) and goes straight into that stage's play.
StoryEnd run_story(int first_stage = 0);
// Talk scenes play in this run: the setting is on and the run did not start directly at a stage.
bool story_talks_on();
// The game-over screen: banks the score, shows the banner for 320 frames, reloads the media.
void run_game_over_screen();
