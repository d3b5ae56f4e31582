/*
 * Steps the enemies of the groups in use and tests whether one of them touches the heroine. A
 * member fades in or runs its behaviour; then its hit reaction moves it, its position is held to
 * the field, and death is tested before the screen point and distance are refreshed. That order
 * lets damage from a reaction kill in the same call. The timers are read and reset here but not
 * advanced, so the motion curves rely on them ticking between calls.
 */
#include <algorithm>
#include <cmath>

#include "core/game_state.h"
#include "core/stage_stats.h"
#include "enemies/enemy_effects.h"
#include "enemies/enemy_groups.h"
#include "enemies/enemy_motion.h"
#include "enemies/enemy_types.h"
#include "services/sound_manager.h"
#include "stage/player.h"

namespace {

constexpr int APPEAR_FRAMES = 100;
constexpr int KILL_SCORE = 10;
constexpr int REACTION_FRAMES = 30;
constexpr int FINISHER_FRAMES = 20;
constexpr float FINISHER_DAMAGE = 50;
constexpr float CONTACT_RANGE = 8;      // times the hit radius
constexpr float CONTACT_DAMAGE = 20;

// Drops in (or rises) about 300 units while fading in, then turns active.
void appearing_phase(const EnemyGroup& g, Enemy& e) {
    float t = static_cast<float>(e.timer);
    // The step shrinks from 20 units at frame 0 to 10 at frame 10 and about 0.2 at frame 100, so
    // the motion has all but stopped when the enemy turns active.
    float step = 20 / (t * t * 0.01f + 1);
    e.position.y += g.entry_mode == 1 ? step : -step;
    if (e.timer == 0) {
        spawn_appear_effect(e);
        request_sound(SOUND_ENEMY_APPEAR);
    }
    if (e.timer > APPEAR_FRAMES) {
        e.alive = ENEMY_ACTIVE;
        e.timer = 0;
        e.reaction_timer = 0;
    }
}

void push_along(Enemy& e, double angle, float distance) {
    e.position.x += static_cast<float>(std::cos(angle)) * distance;
    e.position.z += static_cast<float>(std::sin(angle)) * distance;
}

void hit_reaction(Enemy& e) {
    float r = static_cast<float>(e.reaction_timer);
    // Weakens as combo_frames grows: 80 units at 0, 40 at 2, 20 at 6.
    float combo_push = 80 / (static_cast<float>(g_player.combo_frames) * 0.5f + 1);
    switch (e.hit_kind) {
        case HIT_LIGHT:
            push_along(e, g_player.facing, combo_push);
            if (e.reaction_timer > REACTION_FRAMES) e.hit_kind = HIT_NONE;
            break;
        case HIT_HEAVY:
            // Climbs until the timer reaches 15, then falls: +75 at 0, 0 at 15, -75 at 30.
            e.position.y += 75 - r * 5;
            push_along(e, g_player.facing, combo_push);
            if (e.reaction_timer > REACTION_FRAMES) e.hit_kind = HIT_NONE;
            break;
        case HIT_FINISHER:
            push_along(e, e.spawn_yaw, 120 - 2 * r);
            e.position.y += 10 - r * 5;
            if (e.reaction_timer > FINISHER_FRAMES) {
                // The damage waits for the end of the push, and clearing hit_kind makes it come
                // off once.
                e.hp -= FINISHER_DAMAGE;
                e.hit_kind = HIT_NONE;
            }
            break;
        default: break;
    }
}

void death_test(Enemy& e) {
    // Exactly 0 hp still lives. Emptying alive below keeps a kill from being scored twice.
    if (!(e.hp < 0 && e.alive > 0)) return;
    e.dying = 1;
    e.lock_state = 0;
    e.alive = ENEMY_EMPTY;
    spawn_hit_burst(e);
    g_game.score += KILL_SCORE;
    g_stage_stats.kills += 1;
    request_sound(SOUND_CRASH);
    play_requested_sound();
}

void common_steps(const EnemyGroup& g, Enemy& e) {
    hit_reaction(e);
    // Clamped after the push, so a hit never leaves an enemy outside the field for a frame.
    if (g.pattern < FIRST_EMITTER_TYPE) {
        e.position.x = std::clamp(e.position.x, 0.0f, ARENA_MAX);
        e.position.z = std::clamp(e.position.z, 0.0f, ARENA_MAX);
    }
    death_test(e);
    e.screen = world_to_screen(e.position);
    float dx = e.position.x - g_player.position[0];
    float dz = e.position.z - g_player.position[2];
    e.player_distance = std::sqrt(dz * dz + dx * dx);
}

}  // namespace

void update_enemies() {
    for (EnemyGroup& g : g_enemy_groups) {
        if (!g.in_use) continue;
        for (int slot = 0; slot < GROUP_CAPACITY; ++slot) {
            Enemy& e = g.members[slot];
            // This may turn the member active, and the next test then runs its behaviour in the
            // same pass.
            if (e.alive == ENEMY_APPEARING && e.type < FIRST_EMITTER_TYPE) appearing_phase(g, e);
            if (e.alive >= ENEMY_ACTIVE) {
                // Saved before the move: hold_enemy compares it with a block's faces to choose
                // between carrying and blocking.
                e.previous_position = e.position;
                enemy_behaviour(g, slot);
            } else if (e.alive == ENEMY_APPEARING && e.type >= FIRST_EMITTER_TYPE) {
                enemy_behaviour(g, slot);
            }
            common_steps(g, e);
        }
    }
}

void enemy_contact_damage() {
    if (!player_can_be_hurt()) return;
    Vec3 p = player_position();
    for (const EnemyGroup& g : g_enemy_groups) {
        if (!g.in_use) continue;
        for (const Enemy& e : g.members) {
            if (e.alive < ENEMY_ACTIVE || e.harmful != 1) continue;
            Vec3 d = e.position - p;
            // A radius of 50 reaches 400 units. The first touch returns, so several enemies cost
            // her one hit per call.
            if (std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z) < e.radius * CONTACT_RANGE) {
                player_small_hit(CONTACT_DAMAGE);
                return;
            }
        }
    }
}
