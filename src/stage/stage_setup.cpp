#include "stage/stage_setup.h"

#include "bosses/boss.h"
#include "core/game_state.h"
#include "core/stage_desc.h"
#include "core/stage_stats.h"
#include "enemies/death_debris.h"
#include "enemies/effect_pools.h"
#include "enemies/enemy_groups.h"
#include "enemies/enemy_shots.h"
#include "enemies/hazard_groups.h"
#include "platform/kit.h"
#include "services/fade.h"
#include "services/sound_manager.h"
#include "services/trophies.h"
#include "stage/camera.h"
#include "stage/field_objects.h"
#include "stage/hit_chain.h"
#include "stage/hud.h"
#include "stage/hud_banners.h"
#include "stage/items.h"
#include "stage/keyboard_hint.h"
#include "stage/lock_on.h"
#include "stage/player.h"
#include "stage/rod_trail.h"
#include "stage/score_popups.h"
#include "stage/shots.h"
#include "stage/stems.h"
#include "story/talk_state.h"

namespace {

constexpr float PARTICLE_RATE = 0.7f;
constexpr float FOG_START = 3200;
constexpr float FOG_END = 19200;
// The default camera's view, which the loading screen's switch to the back buffer leaves in force;
// a narrower one would put the heroine, 500 below the eye and 1000 ahead, under the picture's edge.
constexpr float FIELD_OF_VIEW = static_cast<float>(PI / 3);
constexpr int DEFAULT_APPEAR_FRAME = 3600;
constexpr int BOSS_RESERVE = 100;
constexpr int WORST_RANK = 4;

void clear_boss_parts() {
    for (BossPart& part : g_boss_parts) part.alive = 0;
}

// One call per pool that a stage attempt empties; a new pool adds its line here.
using PoolClear = void (*)();
constexpr PoolClear STAGE_POOL_CLEARS[] = {
    clear_banners,
    clear_score_popups,
    clear_hud_state,
    reset_hit_chain,
    clear_shots,
    clear_rod_trails,
    prepare_trophy_notices,
    clear_effect_pools,
    clear_death_effects,
    clear_all_hazard_groups,
    clear_all_enemy_groups,
    clear_all_volleys,
    clear_stems,
    clear_boss_parts,
    clear_boss_strokes,
    clear_scenery,
    clear_light_motes,
    clear_snow,
};

void setup_renderer() {
    set_use_lighting(true);
    set_light_direction(Vec3(0, 1, 0));
    set_light_enabled(false);
    // The title's lights must not follow into play, however the stage was reached.
    delete_all_extra_lights();
    set_fog(false);
    g_field.fog_start = FOG_START;
    g_field.fog_end = FOG_END;
    set_camera_perspective(FIELD_OF_VIEW);
}

// The player as a retry leaves her: the stage-start values but for the damage timer and the aim mode.
void put_player_back() {
    Player keep = g_player;
    reset_player();
    g_player.frames_since_hurt = keep.frames_since_hurt;
    g_player.aim_auto = keep.aim_auto;
}

void put_camera_back() {
    double saved_yaw = g_camera.saved_yaw;
    reset_camera_start();
    g_camera.saved_yaw = saved_yaw;
}

}  // namespace

void clear_stage_pools() {
    for (PoolClear clear : STAGE_POOL_CLEARS) clear();
}

void reset_stage_state() {
    g_field.particle_rate = PARTICLE_RATE;
    reset_player();
    reset_camera_start();
    setup_renderer();

    g_game.aim_toggle_frames = 0;
    g_game.sound_request = 0;
    g_items.cheese_cooldown = 0;
    reset_stage_stats();
    reset_lock_on();

    // The stage's boss is not there yet.
    if (Boss* b = current_boss()) {
        b->active = 0;
        b->state = 0;
        b->appear_frame = DEFAULT_APPEAR_FRAME;
        b->gauge_mode = GAUGE_FIGHT;
        b->reserve = BOSS_RESERVE;
        b->hp = 0;
    }

    clear_stage_pools();
    g_talk.talk_active = false;
    g_talk.line = 0;
    g_boss_defeated = false;

    reattach_player_animations();
    attach_enemy_animations();
    attach_boss_animations();
    prepare_field_models();

    g_game.music_fade_level = 100;

    // A player whose bindings cannot fire hears why at the first play frame.
    arm_keyboard_hint();
}

void start_new_run() {
    g_game.score = 0;
    g_items.cheese_stock = 3;
    g_items.cheese_meter = 0;
    g_items.cheese_ever_eaten = false;
    g_items.cheese_eaten_count = 0;   // the final results count the cheeses of this run only
    g_game.continue_used = false;
    g_game.retries = 0;
    g_chain.best = 0;
    for (int i = 0; i < RUN_STAGE_SLOTS; ++i) {
        g_game.stage_totals[i] = 0;
        g_game.stage_ranks[i] = WORST_RANK;
        g_game.stage_eliminated[i] = 0;
        g_game.stage_no_damage[i] = 1;
    }
}

// Not reset: cheese stock and cool-down, frames_since_hurt, the no-damage flag and the aim mode.
void retry_from_boss() {
    fade_out_to_black();
    put_player_back();
    put_camera_back();
    if (Boss* b = current_boss()) {
        b->active = 0;
        b->state = 0;
        b->state_timer = 0;
        b->gauge_mode = GAUGE_FIGHT;
        b->reserve = BOSS_RESERVE;
        g_game.scene_frame = b->appear_frame;
    }
    g_stage_stats.boss_fight_frames = 0;
    g_stage_stats.kills = 0;
    g_stage_stats.items = 0;
    g_stage_stats.eliminated_all = false;
    g_stage_stats.enemies_placed = -1;   // no perfect-elimination award after a retry
    clear_stage_pools();
    if (StageStep put_back = current_stage().retry_field) put_back();
    if (current_stage().boss_theme_at_pre_boss) g_game.music_slot = SLOT_ROAD;
    g_game.music_fade_level = 100;
    update_music();
}
