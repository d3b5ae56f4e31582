#include "shell/talk_phase.h"

#include "menus/pause_menu.h"
#include "menus/trophies.h"
#include "platform/kit.h"
#include "services/manifests.h"
#include "shell/game_state.h"
#include "shell/frame.h"
#include "stage/stage_counters.h"

int scene_pause_check() {
    switch (check_pause_menu()) {
        case PAUSE_TO_TITLE:
            g_game.music_slot = 0;
            reload_all_media();
            return RESULT_TITLE;
        case PAUSE_QUIT: return RESULT_QUIT;
        default: return RESULT_NEXT;
    }
}

TalkPhaseEnd run_talk_phase(TalkFrameSteps steps, TalkScriptStep script) {
    for (;;) {
        if (!begin_frame()) return TalkPhaseEnd::QUIT_REQUEST;
        int t0 = now_ms();
        clear_screen();
        gate_input();
        steps();
        if (!script()) return TalkPhaseEnd::DONE;
        int paused = scene_pause_check();
        if (paused == RESULT_TITLE) return TalkPhaseEnd::TITLE;
        if (paused == RESULT_QUIT) return TalkPhaseEnd::ESCAPE;
        draw_trophy_notices();
        flip_screen();
        tick_talk_counters();
        if (escape_down()) return TalkPhaseEnd::ESCAPE;
        wait_frame_end(t0);
    }
}
