// The bursts that attacks, bullets and bosses raise: rod hits on the boss and its parts, the
// player shot's muzzle and end, charging and expiring bullets, and the bosses' coloured bursts
// and charge glows.
#include <cmath>

#include "bosses/boss.h"
#include "core/game_state.h"
#include "enemies/effect_pools.h"
#include "enemies/enemy_effects.h"
#include "enemies/enemy_shots.h"
#include "stage/player.h"

namespace {

constexpr Color4 HIT{1, 1, 0.5f, 1};
constexpr Color4 ORANGE{1, 0.5f, 0, 1};
constexpr Color4 MUZZLE{5, 0.25f, 0, 0};
constexpr Color4 CHARGE_RED{1, 0, 0, 1};
constexpr float BOSS_HIT_SIZE = 1000;
constexpr float BOSS_HIT_STEP = 20;
constexpr float HIT_PARTICLE_SIZE = 30;
constexpr float COLOURED_SIZE = 10;      // times the scale
constexpr float CHARGE_GLOW_SIZE = 12;   // times the scale
constexpr float CHARGE_AHEAD = 100;
constexpr float BULLET_CHARGE_SIZE = 600;
constexpr float BULLET_CHARGE_STEP = 50;
constexpr float BULLET_CHARGE_PARTICLE = 50;
constexpr float FIZZLE_STEP = 20;
constexpr float MUZZLE_AHEAD = 200;
constexpr float MUZZLE_RISE = 100;
constexpr float MUZZLE_SIZE = 100;
constexpr int MUZZLE_START_AGE = 8;   // a short flash: the last half of the ring

// On the surface of a body of the given radius, on the side toward the heroine; the disc faces her.
void surface_hit_burst(Vec3 centre, float radius, float horizontal_distance) {
    const float* pp = g_player.position;
    float g = std::atan2(pp[2] - centre.z, pp[0] - centre.x);
    float u = std::atan2(pp[1] - centre.y, horizontal_distance);
    Vec3 at = centre + Vec3(std::cos(g), std::sin(u), std::sin(g)) * radius;
    add_particles(start_burst(at, HIT, BOSS_HIT_SIZE, PI_F / 2 - g, PI_F / 2 - u), BOSS_HIT_STEP, HIT_PARTICLE_SIZE);
}

void orange_puff(Vec3 at) { add_particles(start_burst(at, ORANGE, 0, 0, 0), FIZZLE_STEP, HIT_PARTICLE_SIZE); }

}  // namespace

void spawn_boss_hit_burst() {
    const Boss* b = current_boss();
    if (!b) return;
    surface_hit_burst(Vec3(b->pos[0], b->pos[1], b->pos[2]), b->hit_radius, b->player_distance);
}

void spawn_part_hit_burst(int k) {
    if (k < 0 || k >= MAX_BOSS_PARTS) return;
    const BossPart& part = g_boss_parts[k];
    float dx = part.pos[0] - g_player.position[0], dz = part.pos[2] - g_player.position[2];
    surface_hit_burst(Vec3(part.pos[0], part.pos[1], part.pos[2]), static_cast<float>(part.hit_radius),
                      std::sqrt(dx * dx + dz * dz));
}

void spawn_coloured_burst(Vec3 point, float yaw, float pitch, float scale, Color4 colour) {
    add_particles(start_burst(point, colour, COLOURED_SIZE * scale, yaw, pitch), scale, scale);
}

// Ahead is the way the turned disc faces.
void spawn_charge_glow(Vec3 point, float yaw, float pitch, Color4 colour, float scale) {
    Vec3 facing(std::sin(pitch) * std::sin(yaw), std::cos(pitch), std::sin(pitch) * std::cos(yaw));
    BurstEffect* b = start_burst(point + facing * CHARGE_AHEAD, colour, CHARGE_GLOW_SIZE * scale, yaw, pitch);
    if (b) b->state = 2;
    add_inward_particles(b, scale, scale);
}

void spawn_muzzle_flash(Vec3 shot_position, double shot_yaw) {
    float yaw = static_cast<float>(shot_yaw);
    Vec3 at = shot_position + Vec3(std::cos(yaw) * MUZZLE_AHEAD, MUZZLE_RISE, std::sin(yaw) * MUZZLE_AHEAD);
    if (BurstEffect* b = start_burst(at, MUZZLE, MUZZLE_SIZE, 0, 0)) b->age = MUZZLE_START_AGE;
}

void spawn_shot_burst(Vec3 shot_position) { orange_puff(shot_position); }

void spawn_bullet_fizzle(const EnemyBullet& b) { orange_puff(b.position); }

// The glow sits at the bullet moved along (cos -h, sin e, sin -h), its disc turned to the bullet's flight.
void spawn_bullet_charge(const EnemyBullet& b) {
    float h = b.heading, e = b.elevation;
    Vec3 at = b.position + Vec3(std::cos(-h), std::sin(e), std::sin(-h)) * CHARGE_AHEAD;
    BurstEffect* burst = start_burst(at, CHARGE_RED, BULLET_CHARGE_SIZE, PI_F / 2 - h, PI_F / 2 - e);
    if (burst) burst->state = 2;
    add_inward_particles(burst, BULLET_CHARGE_STEP, BULLET_CHARGE_PARTICLE);
}
