#include "shell/tutorial_runner.h"

#include "core/game_state.h"
#include "enemies/crystals.h"
#include "enemies/effect_pools.h"
#include "enemies/enemy_groups.h"
#include "menus/pause_menu.h"
#include "platform/kit.h"
#include "services/fade.h"
#include "services/frame.h"
#include "services/manifests.h"
#include "services/music_tracks.h"
#include "services/scene_name.h"
#include "services/sound_manager.h"
#include "services/stage_manifests.h"
#include "services/trophies.h"
#include "shell/play_frame.h"
#include "shell/stage_runner.h"
#include "shell/talk_phase.h"
#include "stage/camera.h"
#include "stage/field.h"
#include "stage/hud.h"
#include "stage/player.h"
#include "stage/stage_counters.h"
#include "stage/tutorial.h"
#include "stage/tutorial_state.h"
#include "story/talk_scripts.h"
#include "story/talk_state.h"

namespace {

constexpr PlayFrameHooks NO_HOOKS{};

// The practice frame: the stage-1 frame without hazards and boss, the enemies from the tutorial's
// own supply, and the step check last.
void play_frame_tutorial() {
    play_frame_opening(draw_tutorial_field, NO_HOOKS);
    supply_tutorial_enemies();
    draw_enemies();
    play_frame_combat(NO_HOOKS);
    update_music();
    update_tutorial_step();
}

void talk_frame_tutorial() {
    update_camera();
    draw_tutorial_field();
    update_player_passive();
    update_crystal_sparkles();
    draw_popups_and_banners();
    draw_effect_pools();
    update_music();
    play_requested_sound();
}

// The tutorial's pause menu: RESULT_CONTINUE to play on, otherwise the code the tutorial ends with.
SceneResult tutorial_pause_check() {
    SceneResult result = check_tutorial_pause_menu();
    if (result == RESULT_TITLE) {
        g_game.music_slot = SLOT_SILENCE;
        reload_all_media();
    }
    return result;
}

// The opening talk is due before the first step; later talks resume when a step is done.
bool talk_due() { return g_talk.talk_active || g_tutorial.tutorial_step == STEP_NONE; }

// The talk's own frames, until its group of lines hands over the next step or the player leaves.
SceneResult run_tutorial_talk() {
    SceneResult paused = RESULT_CONTINUE;
    TalkPhaseEnd end = run_talk_phase(talk_frame_tutorial, talk_tutorial, [&]() -> int {
        paused = tutorial_pause_check();
        return paused == RESULT_CONTINUE ? RESULT_CARRY_ON : static_cast<int>(TalkPhaseEnd::PAUSED);
    });
    if (end == TalkPhaseEnd::DONE) return RESULT_CONTINUE;
    if (end == TalkPhaseEnd::PAUSED) return paused;
    return RESULT_QUIT;
}

}  // namespace

SceneResult run_tutorial() {
    SceneScope scene("run_tutorial");
    release_stage_media();
    load_tutorial_assets();
    setup_tutorial();
    set_stage_music(MUSIC_SCENE_TUTORIAL);

    return run_frame_loop(
        RESULT_QUIT, RESULT_QUIT,
        [] {
            play_frame_tutorial();
            SceneResult end = talk_due() ? run_tutorial_talk() : tutorial_pause_check();
            if (end != RESULT_CONTINUE) return end;
            // A defeated heroine lies where she fell until the tutorial is left.
            update_life_state();
            check_tutorial_trophies();
            draw_trophy_notices();
            draw_fps();
            return RESULT_CARRY_ON;
        },
        [] {
            tick_stage_counters();
            ++g_tutorial.stamp_frames;
            return RESULT_CARRY_ON;
        });
}
