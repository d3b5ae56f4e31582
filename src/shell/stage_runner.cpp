#include "shell/stage_runner.h"

#include "bosses/boss.h"
#include "core/game_state.h"
#include "enemies/crystals.h"
#include "enemies/effect_pools.h"
#include "enemies/enemy_groups.h"
#include "enemies/hazard_groups.h"
#include "menus/retry_menu.h"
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
#include "shell/story.h"
#include "shell/talk_phase.h"
#include "stage/camera.h"
#include "stage/hud.h"
#include "stage/player.h"
#include "stage/stage_counters.h"
#include "stage/stage_setup.h"
#include "stage/wave_schedules.h"
#include "story/stage_results.h"
#include "story/talk_engine.h"
#include "story/talk_state.h"

bool g_stage_enters_at_boss = false;

namespace {

StageStep field_of(const TalkFrameHooks& talk, const StageDesc& s) { return talk.field ? talk.field : s.draw_field; }

// The opening talk: the camera circles the field while the heroine stands.
void intro_talk_frame(const StageDesc& s) {
    run_hook(s.intro.camera);
    field_of(s.intro, s)();
    update_player_passive();
    run_hook(s.intro.after_player);
    update_crystal_sparkles();
    draw_popups_and_banners();
    draw_effect_pools();
    update_music();
    play_requested_sound();
}

void outro_talk_frame(const StageDesc& s) {
    update_camera();
    field_of(s.outro, s)();
    update_player_passive();
    run_hook(s.outro.after_player);
    draw_popups_and_banners();
    draw_effect_pools();
    update_music();
}

// The boss is down: the closing talk, the results, then on to the next stage.
SceneResult finish_stage(const StageDesc& s) {
    if (story_talks_on()) {
        set_draw_target(SCREEN_BACK);
        g_game.scene_frame = OUTRO_SCENE_FRAME;
        g_talk.line = OUTRO_FIRST_LINE;
        TalkPhaseEnd end = run_talk_phase([&] { outro_talk_frame(s); }, s.talk);
        if (end == TalkPhaseEnd::TITLE) return RESULT_TITLE;
        if (end != TalkPhaseEnd::DONE) return RESULT_QUIT;
    }
    if (!run_stage_results()) return RESULT_QUIT;
    reset_camera_behind();
    return RESULT_NEXT;
}

// Once, on its trigger frame, the talk that brings the boss in (without talks, the boss theme at
// once), then the stage's own step. Scene time stands still over the talk: play resumes on the
// trigger frame. A quit request ends the talk without the step; the play loop then sees it.
SceneResult pre_boss_step(const StageDesc& s) {
    const PreBossTalk& p = s.pre_boss;
    const Boss* b = current_boss();
    if (!p.frame || !b) return RESULT_CARRY_ON;
    int trigger = b->appear_frame + p.after_appear;
    if (g_game.scene_frame != trigger) return RESULT_CARRY_ON;
    if (!story_talks_on()) {
        g_game.music_slot = SLOT_BOSS;
        run_hook(p.done);
        return RESULT_CARRY_ON;
    }
    g_talk.line = PRE_BOSS_FIRST_LINE;
    g_game.scene_frame = 0;
    set_draw_target(SCREEN_BACK);
    TalkPhaseEnd end = run_talk_phase(p.frame, s.talk);
    if (end == TalkPhaseEnd::TITLE) return RESULT_TITLE;
    if (end == TalkPhaseEnd::ESCAPE) return RESULT_QUIT;
    if (end == TalkPhaseEnd::DONE) {
        reset_camera_behind();
        g_game.scene_frame = trigger;
        run_hook(p.done);
    }
    return RESULT_CARRY_ON;
}

}  // namespace

// A scene with no opening track of its own keeps what is playing (the last results' theme).
void set_stage_music(int scene) {
    const SceneMusic& m = SCENE_MUSIC[scene];
    if (m.slot4 != NO_TRACK) set_music_loop_start(SLOT_OPENING, MUSIC_TRACKS[m.slot4].loop_start_ms);
    set_music_loop_start(SLOT_ROAD, MUSIC_TRACKS[m.slot5].loop_start_ms);
    if (m.slot4 != NO_TRACK) g_game.music_slot = SLOT_OPENING;
}

void setup_stage(const StageDesc& s) {
    g_game.stage_index = static_cast<int>(&s - STAGES);
    reset_stage_state();
    if (s.starts_run) start_new_run();
    s.setup_field();
    reset_talk(s.talk_partner_y);
    current_boss()->appear_frame = s.boss.appear_frame;
    set_stage_music(s.music_scene);
}

void play_frame(const StageDesc& s) {
    play_frame_opening(s.draw_field, s.play);
    run_wave_schedule();
    draw_enemies();
    spawn_hazard_groups();
    update_hazards();
    if (s.play.draw_boss_with_update) draw_boss();
    update_boss();
    run_hook(s.play.after_boss);
    play_frame_combat(s.play);
    play_requested_sound();
    update_music();
}

void setup_stage_1() { setup_stage(STAGES[0]); }

void play_frame_stage_1() { play_frame(STAGES[0]); }

SceneResult run_stage(const StageDesc& s) {
    SceneScope scene(s.scene_name);
    release_stage_media();
    s.load_assets();
    setup_stage(s);
    g_game.scene_frame = 0;
    if (story_talks_on() && !g_stage_enters_at_boss) {
        // A quit request skips to the play loop, which sees it too.
        TalkPhaseEnd end = run_talk_phase([&] { intro_talk_frame(s); }, s.talk);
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

    return run_frame_loop(
        RESULT_QUIT, RESULT_QUIT,
        [&] {
            play_frame(s);
            if (SceneResult end = pre_boss_step(s); end != RESULT_CARRY_ON) return end;
            if (g_boss_defeated) return s.finale ? s.finale() : finish_stage(s);
            if (SceneResult end = scene_pause_check(); end != RESULT_CARRY_ON) return end;
            // The life check holds the play phase until the heroine has died; then the retry menu.
            if (!update_life_state()) {
                SceneResult choice = run_retry_menu();
                if (choice != RESULT_RETRY_BOSS) return choice;
                retry_from_boss();
                return RESULT_FRAME_AGAIN;
            }
            draw_trophy_notices();
            draw_fps();
            return RESULT_CARRY_ON;
        },
        [] {
            tick_stage_counters();
            return RESULT_CARRY_ON;
        });
}
