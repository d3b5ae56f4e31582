#include "shell/stage6_finale.h"

#include <algorithm>
#include <cmath>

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
#include "services/stage_manifests.h"
#include "shell/story.h"
#include "shell/talk_phase.h"
#include "stage/camera.h"
#include "stage/field.h"
#include "stage/field_stage6.h"
#include "stage/hit_resolution.h"
#include "stage/hud.h"
#include "stage/melee.h"
#include "stage/player.h"
#include "stage/shots.h"
#include "story/stage_results.h"
#include "story/talk_engine.h"
#include "story/talk_state.h"

namespace {

// Well behind the heroine and off to one side, for the guardian towers over her: the whole of it
// in the picture with her at its feet, the camera backing off as the blows drive them apart.
constexpr float CAMERA_BEHIND = 9000, CAMERA_SIDE = 3000, CAMERA_UP = 2500, LOOK_UP = 3500;
constexpr float CAMERA_BACK_SHARE = 0.3f;

constexpr int FLASH_FRAMES = 30;
int flash_frames = 0;

void finale_camera() {
    const Boss* b = current_boss();
    set_camera_near_far(g_camera.near, g_camera.far);
    if (b->state == GUARDIAN_ENDING) {
        // Sent flying: the camera stays and watches it go.
        const float* c = g_camera.position;
        place_camera(c[0], c[1], c[2], b->pos[0], b->pos[1], b->pos[2]);
        shake_camera();
        return;
    }
    const float* p = g_player.position;
    float dx = b->pos[0] - p[0], dz = b->pos[2] - p[2];
    float apart = std::max(std::sqrt(dx * dx + dz * dz), 1.0f);
    float ux = dx / apart, uz = dz / apart;   // from her toward it
    float back = CAMERA_BEHIND + CAMERA_BACK_SHARE * apart;
    // The side (-uz, ux) on the floor points away from the pagoda from where the finale places them.
    float cx = p[0] - ux * back - uz * CAMERA_SIDE, cz = p[2] - uz * back + ux * CAMERA_SIDE;
    float mx = (p[0] + b->pos[0]) / 2, mz = (p[2] + b->pos[2]) / 2;
    place_camera(cx, p[1] + CAMERA_UP, cz, mx, b->pos[1] + LOOK_UP, mz);
    shake_camera();
}

// The third blow's burst of speed lines over the whole picture, fading.
void draw_radial_flash() {
    if (flash_frames <= 0) return;
    set_draw_blend(BLEND_ADD, 255 * flash_frames / FLASH_FRAMES);
    set_draw_bright(255, 255, 255);
    draw_image_stretched(0, 0, 1280, 720, g_stage_common.effects[FX_SPEED_LINES], true);
    set_draw_blend(BLEND_NONE, 0);
    --flash_frames;
}

void strike_on_hit_frame() {
    const Player& p = g_player;
    if (p.combo_step < 1 || p.combo_frames != MELEE_HIT_FRAME) return;
    if (land_finishing_blow(p.combo_step) == 3) flash_frames = FLASH_FRAMES;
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
    flash_frames = 0;
    set_draw_target(SCREEN_BACK);
    bool talking = story_talks_on();
    SceneResult end = run_frame_loop(
        RESULT_QUIT, RESULT_QUIT,
        [&] {
            finale_camera();
            draw_stage6_hall();
            update_player_finale();
            draw_boss_stage_6();
            bool going_on = update_boss_stage_6();
            draw_stage6_extras();
            strike_on_hit_frame();
            resolve_finale_hits();
            update_impact_flashes();
            update_crystal_sparkles();
            update_death_effects();
            draw_radial_flash();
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
