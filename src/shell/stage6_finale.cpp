#include "shell/stage6_finale.h"

#include <algorithm>

#include "bosses/boss.h"
#include "bosses/stage6_boss.h"
#include "core/game_state.h"
#include "core/settings.h"
#include "core/stage_desc.h"
#include "enemies/crystals.h"
#include "enemies/death_debris.h"
#include "enemies/effect_pools.h"
#include "enemies/impact_flashes.h"
#include "platform/kit.h"
#include "services/sound_manager.h"
#include "shell/story.h"
#include "shell/talk_phase.h"
#include "stage/camera.h"
#include "stage/field.h"
#include "stage/field_stage6.h"
#include "stage/hit_resolution.h"
#include "stage/hud.h"
#include "stage/player.h"
#include "stage/shots.h"
#include "story/stage_results.h"
#include "story/talk_engine.h"
#include "story/talk_state.h"

namespace {

constexpr float CAMERA_BACK = 9000, CAMERA_UP = 2500, LOOK_HEIGHT = 1200;   // the guardian stands tall

// The two of them side by side, seen from the hall's near end.
void finale_camera() {
    const Boss* b = current_boss();
    const float* p = g_player.position;
    float mx = (p[0] + b->pos[0]) / 2, mz = (p[2] + b->pos[2]) / 2;
    g_camera.position[0] = mx;
    g_camera.position[1] = CAMERA_UP;
    g_camera.position[2] = mz - CAMERA_BACK;
    shake_camera();
    place_camera(g_camera.position[0], g_camera.position[1], g_camera.position[2], mx, LOOK_HEIGHT, mz);
}

}  // namespace

void stage6_pre_boss_frame() {
    orbit_field_camera();
    draw_stage6_hall();
    update_player_passive();
    draw_boss_stage_6();
    update_stage6_boss_step();
    draw_stage6_extras();
    update_crystal_sparkles();
    draw_popups_and_banners();
    draw_effect_pools();
    update_music();
    play_requested_sound();
}

void raise_finale_music() {
    g_game.music_fading = false;
    g_game.music_fade_level = std::min(g_game.music_fade_level + 1, FINALE_MUSIC_TOP);
    // Past 100 the level asks for more than full volume: the track stays at full.
    float level = std::min(g_game.music_fade_level, 100) / 100.0f * 255.0f * g_config.bgm_volume;
    set_sound_volume(g_sounds.music[SLOT_BOSS], static_cast<int>(level));
}

SceneResult run_stage6_finale() {
    const StageDesc& s = current_stage();
    place_for_finale();
    g_game.scene_frame = OUTRO_SCENE_FRAME;
    g_talk.line = OUTRO_FIRST_LINE;
    set_draw_target(SCREEN_BACK);
    bool talking = story_talks_on();
    SceneResult end = run_frame_loop(
        RESULT_QUIT, RESULT_QUIT,
        [&] {
            finale_camera();
            draw_stage6_hall();
            update_player();
            draw_boss_stage_6();
            bool going_on = update_boss_stage_6();
            draw_stage6_extras();
            resolve_hits();
            fire_and_move_shots();
            draw_shots();
            update_impact_flashes();
            update_crystal_sparkles();
            update_death_effects();
            draw_popups_and_banners();
            draw_effect_pools();
            raise_finale_music();
            update_music();
            play_requested_sound();
            if (talking) talking = s.talk();
            if (!going_on) return RESULT_NEXT;
            if (SceneResult paused = scene_pause_check(); paused != RESULT_CARRY_ON) return paused;
            return RESULT_CARRY_ON;
        },
        [] {
            tick_stage_counters();
            return RESULT_CARRY_ON;
        });
    if (end != RESULT_NEXT) return end;
    if (!run_stage_results()) return RESULT_QUIT;
    reset_camera_behind();
    return RESULT_NEXT;
}
