#include "story/talk_scripts.h"

#include "core/game_state.h"
#include "platform/kit.h"
#include "services/trophies.h"
#include "stage/player.h"
#include "stage/tutorial_state.h"
#include "story/talk_engine.h"
#include "story/talk_props.h"

namespace {

constexpr int EPILOGUE_SNAPSHOT = 6;

// The outro starts 60 frames after the boss falls; the stage-6 finale talks from its first frame.
void start_if_due(int outro_start, int outro_talk_frame) {
    int f = g_game.scene_frame;
    if (f == TALK_START_FRAME) start_talk(-TALK_START_FRAME);
    else if (f == outro_start) start_talk(outro_talk_frame);
}

// Plays the line and draws the talk; the frame on which the talk ends is still drawn.
bool play_and_draw(const TalkScript& script) {
    bool going = play_talk_line(script);
    if (g_talk.talk_active || !going) draw_talk();
    return going;
}

bool stage_script(const TalkScript& script) {
    advance_talk();
    start_if_due(OUTRO_SCENE_FRAME + TALK_START_FRAME, -TALK_START_FRAME);
    return play_and_draw(script);
}

// Prologue and epilogue: fast-forwarding them earns a trophy.
bool home_script(const TalkScript& script) {
    advance_talk();
    if (g_game.scene_frame == TALK_START_FRAME) start_talk(-TALK_START_FRAME);
    if (g_talk.talk_active && talk_fast_forward_held()) unlock_trophy(TROPHY_FAST_FORWARD);
    bool going = play_and_draw(script);
    draw_talk_props();
    return going;
}

// The finishing blows: each swing of the four-hit combo has its own shout.
int finale_line(int combo_step) {
    if (combo_step >= 7) return 103;
    if (combo_step >= 5) return 102;
    if (combo_step >= 3) return 101;
    return 100;
}

}  // namespace

const TalkLine* find_talk_line(const TalkScript& script, int line) {
    for (int i = 0; i < script.count; ++i)
        if (script.lines[i].line == line) return &script.lines[i];
    return nullptr;
}

bool talk_prologue() { return home_script(SCRIPT_PROLOGUE); }

bool talk_epilogue() {
    bool going = home_script(SCRIPT_EPILOGUE);
    if (!going) copy_screen(SCREEN_BACK, 0, 0, 1280, 720, g_game.stage_snapshots[EPILOGUE_SNAPSHOT]);
    return going;
}

bool talk_stage_1() { return stage_script(SCRIPT_STAGE_1); }
bool talk_stage_2() { return stage_script(SCRIPT_STAGE_2); }
bool talk_stage_3() { return stage_script(SCRIPT_STAGE_3); }
bool talk_stage_5() { return stage_script(SCRIPT_STAGE_5); }

bool talk_stage_4() {
    bool going = stage_script(SCRIPT_STAGE_4);
    draw_stage4_props();
    return going;
}

bool talk_stage_6() {
    advance_talk();
    start_if_due(OUTRO_SCENE_FRAME, 0);
    if (g_talk.line >= OUTRO_FIRST_LINE && g_player.combo_step > 0) g_talk.line = finale_line(g_player.combo_step);
    bool going = play_and_draw(SCRIPT_STAGE_6);
    draw_stage6_props();
    return going;
}

bool talk_tutorial() {
    advance_talk_tutorial();
    // The tutorial's scene frame starts past the usual start frame, so its first talk starts here.
    if (!g_talk.talk_active && g_talk.line == 0 && g_game.scene_frame >= TALK_START_FRAME)
        start_talk(-TALK_START_FRAME);
    bool going = play_and_draw(SCRIPT_TUTORIAL);
    if (!going) {
        const TalkLine* end = find_talk_line(SCRIPT_TUTORIAL, g_talk.line);
        if (end) g_tutorial.tutorial_step = end->tutorial_step;
    }
    draw_tutorial_props();
    return going;
}
