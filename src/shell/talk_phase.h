// The talk phases of a stage (intro, pre-boss, outro), the prologue and the epilogue: the scene
// keeps drawing behind the talk while its script runs, until the script ends or the player leaves.
#pragma once

#include "services/frame.h"
#include "services/trophies.h"
#include "stage/stage_counters.h"

enum class TalkPhaseEnd {
    DONE,           // the script ended
    QUIT_REQUEST,   // the message pump asked to quit (the play loop sees it next)
    ESCAPE,         // Escape or "quit" in the pause menu: the stage ends with "quit"
    TITLE,          // "back to the title" in the pause menu (the common media are reloaded)
    PAUSED,         // the caller's own pause check ended the talk
};

// The pause menu's check in play and talk frames: RESULT_CARRY_ON, RESULT_TITLE (after the full
// media reload) or RESULT_QUIT.
SceneResult scene_pause_check();
// The same for a talk frame: RESULT_CARRY_ON, or how the talk ends.
int talk_pause_check();

// The scene's talk script: true while the talk goes on.
using TalkScriptStep = bool (*)();

// Each frame: the scene's steps, its script, the pause check (RESULT_CARRY_ON to carry on), the
// trophy notices; after the flip the talk counters.
template <class Steps, class PauseCheck>
TalkPhaseEnd run_talk_phase(Steps steps, TalkScriptStep script, PauseCheck pause_check) {
    auto code = [](TalkPhaseEnd e) { return static_cast<int>(e); };
    int end = run_frame_loop(
        code(TalkPhaseEnd::QUIT_REQUEST), code(TalkPhaseEnd::ESCAPE),
        [&]() -> int {
            steps();
            if (!script()) return code(TalkPhaseEnd::DONE);
            if (int paused = pause_check(); paused != RESULT_CARRY_ON) return paused;
            draw_trophy_notices();
            return RESULT_CARRY_ON;
        },
        []() -> int {
            tick_talk_counters();
            return RESULT_CARRY_ON;
        });
    return static_cast<TalkPhaseEnd>(end);
}

template <class Steps>
TalkPhaseEnd run_talk_phase(Steps steps, TalkScriptStep script) {
    return run_talk_phase(steps, script, talk_pause_check);
}
