/*
 * Turns killed enemies into a flash, shards and crystals, and runs the shard bursts. The enemy's
 * dying flag is the request: handle_one_kill finds it, break_up clears it and raises the effects.
 * Bursts sit in a fixed pool and free themselves when their timer runs out. New debris and
 * crystals are spawned before the moving and drawing, so they show in the same frame.
 */
#include "enemies/death_debris.h"

#include <cmath>

#include "core/game_state.h"
#include "enemies/crystals.h"
#include "enemies/enemy_effects.h"
#include "enemies/enemy_groups.h"
#include "enemies/enemy_motion.h"
#include "services/stage_manifests.h"

DebrisBurst g_debris[MAX_DEBRIS_BURSTS];

namespace {

constexpr float FLASH_SIZE = 1600;
constexpr int DEBRIS_FRAMES = 120;
constexpr float SHARD_SPEED = 7.5f;   // times the enemy's size
constexpr float SHARD_LIFT = 2;
constexpr float SHARD_GRAVITY = 2;
// Twelve degrees a frame about the y axis, a full turn in 30 frames.
constexpr float SHARD_SPIN = PI_F / 15;

void scatter_debris(const Enemy& e) { scatter_shards(e.position, e.size, SHARDS_PER_BURST); }

// True once a crystal set was given out: one kill is turned into debris per frame.
bool break_up(Enemy& e) {
    spawn_explosion_flash(e.position, 0, static_cast<float>(random_int(360)) * DEG, FLASH_SIZE);
    scatter_debris(e);
    // Cleared whether or not a crystal set was free, so a kill is broken up once and is not
    // retried for its crystals.
    e.dying = 0;
    return drop_crystals(e.position);
}

// Kills that fall in the same frame are spread over the following ones, each waiting with its
// dying flag set. When no crystal set is free, break_up returns false and the search goes on, so
// all the waiting kills get their flash and debris in this call, without crystals.
void handle_one_kill() {
    for (EnemyGroup& g : g_enemy_groups) {
        if (!g.in_use) continue;
        for (Enemy& e : g.members)
            if (e.alive == ENEMY_EMPTY && e.dying == 1 && break_up(e)) return;
    }
}

void move_and_draw_debris() {
    int model = g_stage_common.debris_shard;
    for (DebrisBurst& d : g_debris) {
        if (!d.active) continue;
        float t = static_cast<float>(d.timer);
        for (Shard& s : d.shards) {
            if (!s.active) continue;
            s.position.x += std::cos(s.heading) * s.speed;
            // For an enemy of size 1 the speed is 7.5, so a shard thrown straight up gains 15,
            // then 13, still 1 at timer 7, and falls from timer 8 on.
            s.position.y += std::sin(s.pitch) * SHARD_LIFT * s.speed - SHARD_GRAVITY * t;
            s.position.z += std::sin(s.heading) * s.speed;
        }
        if (++d.timer > DEBRIS_FRAMES) {
            d.active = 0;
            for (Shard& s : d.shards) s.active = 0;
            continue;
        }
        // Read again because the timer has just moved on; the turn follows the new value.
        t = static_cast<float>(d.timer);
        for (const Shard& s : d.shards) {
            set_model_position(model, s.position);
            set_model_scale(model, Vec3(s.scale));
            set_model_rotation(model, Vec3(t * DEG, s.heading + t * SHARD_SPIN, s.pitch + t * DEG));
            draw_model(model);
        }
    }
}

}  // namespace

// Takes the first idle burst. Position, angles, speed and scale are all written here, so nothing
// of a shard's earlier flight carries over.
void scatter_shards(Vec3 at, float size, int count) {
    for (DebrisBurst& d : g_debris) {
        if (d.active) continue;
        d.active = 1;
        d.timer = 0;
        d.position = at;
        for (int i = 0; i < count && i < SHARDS_PER_BURST; ++i) {
            Shard& s = d.shards[i];
            s.active = 1;
            s.position = at;
            s.heading = static_cast<float>(random_int(360)) * DEG;
            s.pitch = static_cast<float>(random_int(180)) * DEG;
            s.speed = SHARD_SPEED * size;
            // The added 0.1 keeps a draw of 0 from giving a shard no size: draws of 0, 1 and 2
            // give 0.1, 1.1 and 2.1 times the enemy's size.
            s.scale = (static_cast<float>(random_int(2)) + 0.1f) * size;
        }
        return;
    }
}


void update_death_effects() {
    handle_one_kill();
    move_and_draw_debris();
    move_and_draw_crystals();
}

void clear_death_effects() {
    for (DebrisBurst& d : g_debris) {
        d.active = 0;
        for (Shard& s : d.shards) s.active = 0;
    }
    clear_crystals();
}
