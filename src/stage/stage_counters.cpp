/*
 * Advances the frame counters that stage play is timed by: a full set for play and a smaller one
 * for talk scenes. During talk the scenery, enemy, volley, hazard and stem timers get no tick here
 * and so hold still, while the boss's run only if the stage description asks for it. The counters
 * count calls, so a second call in one frame would double the pace of whatever reads them.
 */
#include "stage/stage_counters.h"

#include "bosses/boss.h"
#include "core/game_state.h"
#include "core/stage_desc.h"
#include "enemies/enemy_groups.h"
#include "enemies/enemy_shots.h"
#include "enemies/hazard_groups.h"
#include "stage/camera.h"
#include "stage/field_objects.h"
#include "stage/hit_chain.h"
#include "stage/hud.h"
#include "stage/items.h"
#include "stage/lock_on.h"
#include "stage/player.h"
#include "stage/stems.h"

namespace {
constexpr int COMBO_READY = 100;

void tick_boss_timers() {
    if (Boss* b = current_boss(); b && b->active) {
        ++b->state_timer;
        ++b->sub_timer;
    }
    // Parts count by their own alive value, even while the boss itself is inactive.
    for (BossPart& part : g_boss_parts)
        if (part.alive > 0) ++part.timer;
}

void tick_scenery() {
    for (SceneryObject& s : g_scenery)
        if (s.active) ++s.timer;
}
}  // namespace

// Every frame counter of stage play advances here, once, after the flip.
void tick_stage_counters() {
    ++g_game.scene_frame;
    ++g_game.pause_cooldown;
    ++g_game.aim_toggle_frames;
    ++g_game.talk_frame;
    Player& p = g_player;
    ++p.frames_since_hurt;
    ++p.life_frames;
    ++p.air_frames;
    ++p.combo_frames;
    ++p.evade_frames;
    ++g_items.cheese_cooldown;
    ++g_camera.shake_frames;
    ++g_lock_on.counter;
    ++g_hud.marker_counter;
    ++g_chain.timer;
    tick_scenery();
    tick_enemy_counters();
    tick_volley_counters();
    tick_hazard_counters();
    // Takes a new stem from -1 to 0, the value create_stem_links waits for.
    tick_stem_counters();
    tick_boss_timers();
}

void tick_talk_counters() {
    ++g_game.pause_cooldown;
    ++g_camera.shake_frames;
    ++g_player.life_frames;
    ++g_player.air_frames;
    // Held rather than advanced, so play resumes with the count at 100.
    g_player.combo_frames = COMBO_READY;
    ++g_game.talk_frame;
    wrap_scene_frame(&g_game.talk_frame);
    ++g_game.scene_frame;
    wrap_scene_frame(&g_game.scene_frame);
    if (current_stage().boss_timers_in_talk) tick_boss_timers();
}
