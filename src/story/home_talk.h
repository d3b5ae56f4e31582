// The talk scenes at the master's house that open and close a story run: the prologue, and the
// epilogue with the staff roll after it.
#pragma once

#include "core/scene_result.h"
#include "shell/talk_phase.h"

// 0 go on, 1 back to the title, 3 quit.
SceneResult run_prologue();
SceneResult run_epilogue();

// The talk loop both share, over the house's picture fading in.
TalkPhaseEnd run_home_talk(TalkScriptStep script);
