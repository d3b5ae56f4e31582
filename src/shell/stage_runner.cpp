#include "shell/stage_runner.h"

#include "bosses/boss.h"
#include "bosses/wave_schedules.h"
#include "core/stage_desc.h"
#include "enemies/crystals.h"
#include "enemies/death_debris.h"
#include "enemies/effect_pools.h"
#include "enemies/enemy_groups.h"
#include "enemies/enemy_shots.h"
#include "enemies/hazard_groups.h"
#include "enemies/impact_flashes.h"
#include "menus/pause_menu.h"
#include "menus/retry_menu.h"
#include "menus/trophies.h"
#include "platform/kit.h"
#include "services/manifests.h"
#include "services/sound_manager.h"
#include "services/stage_manifests.h"
#include "shell/fade.h"
#include "shell/frame.h"
#include "shell/game_state.h"
#include "shell/play_frame.h"
#include "shell/scene_name.h"
#include "shell/story.h"
#include "shell/talk_phase.h"
#include "stage/aim_mode.h"
#include "stage/camera.h"
#include "stage/field.h"
#include "stage/hit_resolution.h"
#include "stage/hud.h"
#include "stage/lock_on.h"
#include "stage/melee.h"
#include "stage/player.h"
#include "stage/shots.h"
#include "stage/stage_counters.h"
#include "stage/stage_setup.h"
#include "story/stage_results.h"
#include "story/talk_engine.h"
#include "story/talk_scripts.h"

bool g_stage_enters_at_boss = false;

namespace {

constexpr int STAGE_1 = 0;
constexpr int SLOT_INTRO = 4;
constexpr int SLOT_ROAD = 5;

// The opening talk: the camera circles the field while the heroine stands.
void intro_talk_frame_1() {
    orbit_field_camera();
    draw_stage1_field();
    update_player_passive();
    update_crystal_sparkles();
    draw_popups_and_banners();
    draw_effect_pools();
    update_music();
    play_requested_sound();
}

void outro_talk_frame_1() {
    update_camera();
    draw_stage1_field();
    update_player_passive();
    draw_popups_and_banners();
    draw_effect_pools();
    update_music();
}

// The boss is down: the closing talk, the results, then on to the next stage.
int finish_stage() {
    if (story_talks_on()) {
        set_draw_target(SCREEN_BACK);
        g_game.scene_frame = OUTRO_SCENE_FRAME;
        g_talk.line = OUTRO_FIRST_LINE;
        TalkPhaseEnd end = run_talk_phase(outro_talk_frame_1, talk_stage_1);
        if (end == TalkPhaseEnd::TITLE) return RESULT_TITLE;
        if (end != TalkPhaseEnd::DONE) return RESULT_QUIT;
    }
    if (!run_stage_results()) return RESULT_QUIT;
    reset_camera_behind();
    return RESULT_NEXT;
}

// The pause menu over the play frame: back to the title drops every medium and reloads the common set.
int pause_check() { return scene_pause_check(); }

}  // namespace

void set_stage_music(int scene) {
    set_music_loop_start(SLOT_INTRO, MUSIC_TRACKS[SCENE_MUSIC[scene].slot4].loop_start_ms);
    set_music_loop_start(SLOT_ROAD, MUSIC_TRACKS[SCENE_MUSIC[scene].slot5].loop_start_ms);
    g_game.music_slot = SLOT_INTRO;
}

void set_up_stage_1() {
    g_game.stage_index = STAGE_1;
    reset_stage_state();
    start_new_run();
    setup_stage1_field();
    reset_talk(TALK_PARTNER_Y_STAGE);
    g_bosses[STAGE_1].appear_frame = STAGES[STAGE_1].boss.appear_frame;
    set_stage_music(MUSIC_SCENE_STAGE_1);
}

// The stage frame in its fixed order.
void play_frame_stage_1() {
    play_frame_opening(draw_stage1_field);
    run_wave_schedule();
    draw_enemies();
    spawn_hazard_groups();
    update_hazards();
    draw_boss();
    update_boss();
    play_frame_combat();
    play_requested_sound();
    update_music();
}

int run_stage_1() {
    SceneScope scene("run_stage_1");
    release_stage_media();
    load_stage_assets_1();
    set_up_stage_1();
    g_game.scene_frame = 0;
    if (story_talks_on() && !g_stage_enters_at_boss) {
        // A quit request skips to the play loop, which sees it too.
        TalkPhaseEnd end = run_talk_phase(intro_talk_frame_1, talk_stage_1);
        if (end == TalkPhaseEnd::ESCAPE) return RESULT_QUIT;
        if (end == TalkPhaseEnd::TITLE) return RESULT_TITLE;
        if (end == TalkPhaseEnd::DONE) {
            reset_camera_behind();
            g_game.scene_frame = 0;
        }
    }
    g_game.music_slot = SLOT_ROAD;
    if (g_stage_enters_at_boss) {
        // The retry's fade lowers the music that is playing, so the road theme starts first.
        g_stage_enters_at_boss = false;
        update_music();
        retry_from_boss();
    }

    for (;;) {
        if (!begin_frame()) return RESULT_QUIT;
        int t0 = now_ms();
        clear_screen();
        gate_input();
        play_frame_stage_1();

        if (g_boss_defeated) return finish_stage();
        if (int end = pause_check(); end != RESULT_NEXT) return end;

        // The life check holds the play phase until the heroine has died; then the retry menu.
        if (!update_life_state()) {
            int choice = run_retry_menu();
            if (choice != RESULT_RETRY_BOSS) return choice;
            retry_from_boss();
            continue;
        }
        draw_trophy_notices();
        draw_fps();
        flip_screen();
        tick_stage_counters();
        if (escape_down()) return RESULT_QUIT;
        wait_frame_end(t0);
    }
}
