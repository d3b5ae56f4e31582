// The talk phases of a stage (intro, pre-boss, outro): the stage keeps drawing behind the talk
// while its script runs, until the script ends or the player leaves.
#pragma once

enum class TalkPhaseEnd {
    DONE,           // the script ended
    QUIT_REQUEST,   // the message pump asked to quit (the play loop sees it next)
    ESCAPE,         // Escape or "quit" in the pause menu: the stage ends with "quit"
    TITLE,          // "back to the title" in the pause menu (the common media are reloaded)
};

// The pause menu's check in play and talk frames: RESULT_NEXT carry on, RESULT_TITLE (after the
// full media reload) or RESULT_QUIT.
int scene_pause_check();

// One talk frame's stage steps: camera, field, the heroine at rest, effects, music.
using TalkFrameSteps = void (*)();
// The stage's talk script: true while the talk goes on.
using TalkScriptStep = bool (*)();

TalkPhaseEnd run_talk_phase(TalkFrameSteps steps, TalkScriptStep script);
