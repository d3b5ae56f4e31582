/*
 * Plays the story's scenes in order and stops at the first one that reports title, game over or
 * quit. Each scene's result goes through one translator, and any other code lets the chain go on.
 * Two flags set when a run starts decide whether talk scenes play in it.
 */
#include "shell/story.h"

#include <algorithm>

#include "core/game_state.h"
#include "core/save_data.h"
#include "core/settings.h"
#include "core/stage_desc.h"
#include "platform/kit.h"
#include "services/fade.h"
#include "services/frame.h"
#include "services/manifests.h"
#include "services/scene_name.h"
#include "services/sound_manager.h"
#include "services/trophies.h"
#include "shell/stage_runner.h"
#include "shell/tutorial_runner.h"
#include "story/final_results.h"
#include "story/home_talk.h"

namespace {

constexpr int GAME_OVER_FRAMES = 320;

// Both flags keep their values after a run ends, until the next run_story overwrites them.
bool g_direct_start = false;
bool g_direct_talks = false;

// The codes that end the run; a cleared scene (RESULT_NEXT) goes on along the chain.
bool ends_run(SceneResult result, StoryEnd* end) {
    switch (result) {
        case RESULT_TITLE: *end = StoryEnd::TITLE; return true;
        case RESULT_GAME_OVER: *end = StoryEnd::GAME_OVER; return true;
        case RESULT_QUIT: *end = StoryEnd::QUIT; return true;
        default: return false;
    }
}

}  // namespace

bool story_talks_on() { return g_config.talk_scenes_on && (!g_direct_start || g_direct_talks); }

StoryEnd run_story(int first_stage, bool direct_talks) {
    g_direct_start = first_stage >= 1;
    g_direct_talks = direct_talks;
    // Read before any scene runs, so the final results get the flag as it stood at the start, even
    // if this run sets it.
    bool cleared_before = g_save.trophy_flags[TROPHY_ALL_CLEAR] != 0;
    StoryEnd end = StoryEnd::TITLE;
    if (!g_direct_start && story_talks_on() && ends_run(run_prologue(), &end)) return end;
    if (g_config.tutorial_on && !g_direct_start && ends_run(run_tutorial(), &end)) return end;
    // A stage row without its functions ends the chain early: the story goes on to its ending.
    for (int k = std::max(first_stage, 1); k <= STAGE_COUNT; ++k) {
        // Stages count from 1 and rows from 0: first_stage 0 is raised to 1 and starts at
        // STAGES[0], 4 starts at STAGES[3].
        const StageDesc& stage = STAGES[k - 1];
        if (!stage.playable()) break;
        SceneResult result;
        // A retry must be used up here, because ends_run would let it pass like a cleared stage
        // and the next stage would start.
        do result = run_stage(stage);
        while (result == RESULT_RETRY);
        if (ends_run(result, &end)) return end;
    }
    if (ends_run(run_epilogue(), &end)) return end;
    return run_final_results(cleared_before) ? StoryEnd::TITLE : StoryEnd::QUIT;
}

void run_game_over_screen() {
    SceneScope scene("run_game_over_screen");
    g_game.scene_frame = 0;
    g_game.music_fade_level = 100;
    g_game.music_slot = SLOT_GAME_OVER;
    update_music();
    // The total is written before the banner, so it is kept even if the player quits during it;
    // zeroing the score stops it being added twice.
    g_save.lifetime_score += g_game.score;
    write_save_data();
    g_game.score = 0;
    for (;;) {
        if (!begin_frame()) return;
        int t0 = now_ms();
        clear_screen();
        set_draw_bright(255, 255, 255);
        set_draw_blend(BLEND_ADD, 255);
        draw_image_rotated(640, 360, 1, 0, g_common.game_over, true);
        set_draw_blend(BLEND_NONE, 0);
        ++g_game.scene_frame;
        flip_screen();
        if (g_game.scene_frame >= GAME_OVER_FRAMES) {
            fade_out_to_black();
            reload_all_media();
            return;
        }
        wait_frame_end(t0);
    }
}
