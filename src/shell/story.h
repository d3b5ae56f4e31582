// A story run: prologue, tutorial, the six stages, the epilogue and the final results.
#pragma once

enum class StoryEnd { TITLE, GAME_OVER, QUIT };

// The whole chain from the title (first_stage 0): prologue, tutorial, stages 1-6, epilogue, final
// results. A development start names its stage (1-6) and goes straight into that stage's play,
// without the prologue, the tutorial and, unless `direct_talks` asks for them, the talk scenes.
StoryEnd run_story(int first_stage = 0, bool direct_talks = false);
// Talk scenes play in this run: the setting is on and the run did not start directly at a stage
// (or was asked to keep them).
bool story_talks_on();
// The game-over screen: banks the score, shows the banner for 320 frames, reloads the media.
void run_game_over_screen();
