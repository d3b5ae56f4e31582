/*
 * Plays the talks that open and close a story run. Both scenes drop the stage media, load their
 * own assets, reset the talk state and choose the music before entering run_home_talk, then
 * translate its TalkPhaseEnd into a SceneResult. The epilogue goes on to the staff roll, which
 * also runs when the talks are switched off.
 */
#include "story/home_talk.h"

#include "core/game_state.h"
#include "core/stage_desc.h"
#include "platform/kit.h"
#include "services/fade.h"
#include "services/scene_name.h"
#include "services/sound_manager.h"
#include "services/stage_manifests.h"
#include "services/trophies.h"
#include "shell/story.h"
#include "stage/camera.h"
#include "story/staff_roll.h"
#include "story/talk_scripts.h"
#include "story/talk_state.h"

namespace {

constexpr int PROLOGUE_LOOP_MS = 16444;
constexpr int EPILOGUE_LOOP_MS = 20000;
constexpr int STAFF_ROLL_LOOP_MS = 90500;

}  // namespace

// The lambda is handed to run_talk_phase to paint the house and keep music and sounds going. Its
// fade is computed from scene_frame, which is why that is zeroed first.
TalkPhaseEnd run_home_talk(TalkScriptStep script) {
    g_game.scene_frame = 0;
    set_draw_target(SCREEN_BACK);
    return run_talk_phase(
        [] {
            // Alpha is twice the frame number: 120 at frame 60, and past 255 from frame 128.
            set_draw_blend(BLEND_ALPHA, 2 * g_game.scene_frame);
            set_draw_bright(255, 255, 255);
            draw_image(0, 0, g_scene_assets.story[STORY_BACK], false);
            set_draw_blend(BLEND_NONE, 0);
            update_music();
            play_requested_sound();
        },
        script);
}

SceneResult run_prologue() {
    SceneScope scene("run_prologue");
    release_stage_media();
    load_prologue_assets();
    g_game.stage_index = 0;
    reset_talk(TALK_PARTNER_Y_HOME);
    prepare_trophy_notices();
    set_music_loop_start(SLOT_OPENING, PROLOGUE_LOOP_MS);
    g_game.music_slot = SLOT_OPENING;
    // A quit request ends the talk as if it were over; the next scene sees the request.
    TalkPhaseEnd end = run_home_talk(talk_prologue);
    if (end == TalkPhaseEnd::ESCAPE) return RESULT_QUIT;
    if (end == TalkPhaseEnd::TITLE) return RESULT_TITLE;
    reset_camera_start();
    g_game.scene_frame = 0;
    fade_out_to_black();
    return RESULT_NEXT;
}

SceneResult run_epilogue() {
    SceneScope scene("run_epilogue");
    release_stage_media();
    load_epilogue_assets();
    g_game.stage_index = EPILOGUE_STAGE;
    reset_talk(TALK_PARTNER_Y_HOME);
    prepare_trophy_notices();
    set_music_loop_start(SLOT_ROAD, EPILOGUE_LOOP_MS);
    // SLOT_BOSS gets its loop start here, although the scene opens on SLOT_ROAD.
    set_music_loop_start(SLOT_BOSS, STAFF_ROLL_LOOP_MS);
    g_game.music_slot = SLOT_ROAD;
    bool talks = story_talks_on();
    if (talks) {
        TalkPhaseEnd end = run_home_talk(talk_epilogue);
        if (end == TalkPhaseEnd::ESCAPE) return RESULT_QUIT;
        if (end == TalkPhaseEnd::TITLE) return RESULT_TITLE;
        // Unlike the prologue, this needs its own test: falling through would start the staff roll
        // after a quit request.
        if (end == TalkPhaseEnd::QUIT_REQUEST) return RESULT_NEXT;
    }
    if (!run_staff_roll(talks)) return RESULT_QUIT;
    reset_camera_start();
    return RESULT_NEXT;
}
