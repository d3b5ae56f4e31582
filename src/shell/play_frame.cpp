/*
 * Runs the shared steps of a play frame in two halves, with the scene's own enemy and boss work
 * between them. Stage hooks are called through run_hook at fixed points, so an empty one is
 * skipped.
 */
#include "shell/play_frame.h"

#include "enemies/crystals.h"
#include "enemies/death_debris.h"
#include "enemies/effect_pools.h"
#include "enemies/enemy_groups.h"
#include "enemies/enemy_shots.h"
#include "enemies/impact_flashes.h"
#include "stage/aim_mode.h"
#include "stage/camera.h"
#include "stage/hit_resolution.h"
#include "stage/keyboard_hint.h"
#include "stage/hud.h"
#include "stage/lock_on.h"
#include "stage/melee.h"
#include "stage/player.h"
#include "stage/shots.h"

// draw_field is called directly, without run_hook's null check, so a stage must supply it.
void play_frame_opening(StageStep draw_field, const PlayFrameHooks& hooks) {
    update_aim_mode();
    update_camera();
    draw_field();
    run_hook(hooks.after_field);
    update_player();
    run_hook(hooks.after_player);
    spawn_enemy_groups();
    update_enemies();
}

namespace {

void draw_popups(const PlayFrameHooks& hooks) {
    draw_popups_and_banners();
    draw_effect_pools();
    run_hook(hooks.after_popups);
}

void draw_markers(const PlayFrameHooks& hooks) {
    draw_lock_markers();
    run_hook(hooks.after_markers);
}

}  // namespace

void play_frame_combat(const PlayFrameHooks& hooks) {
    update_lock_on();
    run_hook(hooks.after_lock_on);
    update_volleys();
    draw_volleys();
    // Comes before fire_and_move_shots, so this frame's shot moves are too late for it.
    resolve_hits();
    run_hook(hooks.after_hits);
    fire_and_move_shots();
    draw_shots();
    melee_lunge();
    update_impact_flashes();
    update_crystal_sparkles();
    update_death_effects();
    // Whichever group is drawn second lies over the first; each keeps its own hook.
    if (hooks.popups_before_markers) {
        draw_popups(hooks);
        draw_markers(hooks);
    } else {
        draw_markers(hooks);
        draw_popups(hooks);
    }
    draw_hud();
    draw_radar();
    draw_keyboard_hint();
}
