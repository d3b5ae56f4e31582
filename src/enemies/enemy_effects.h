// The effects enemies leave: appearing rings, trail puffs, water splashes, hit bursts, landing
// dust and explosion flashes. Appearing rings are drawn by draw_enemies; the puff and splash pools
// are drawn with the other effect pools.
#pragma once

#include <cstdint>

#include "enemies/enemy_groups.h"

constexpr int MAX_FLAME_PUFFS = 2048;
constexpr int PUFF_PARTICLES = 4;
constexpr int MAX_APPEAR_RINGS = 2048;
constexpr int MAX_SPLASH_RINGS = 128;

struct PuffParticle {
    int32_t spin = 0;   // 0 inactive; 1, 2 or 3 turn it -3, +3 or +9 degrees a frame
    float speed = 0;
    float direction = 0;
    float angle = 0;
    float size = 0;
    Vec3 position{0, 0, 0};
};

struct FlamePuff {
    int32_t active = 0;
    int32_t age = 0;
    int32_t colour_kind = 0;
    Vec3 position{0, 0, 0};
    PuffParticle particles[PUFF_PARTICLES];
};

struct AppearRing {
    int32_t active = 0;
    int32_t age = 0;
    float yaw = 0;
    float pitch = 0;
    float size = 0;
    Vec3 position{0, 0, 0};
};

struct SplashRing {
    int32_t kind = 0;   // 0 free, 1-3 colour
    int32_t image = -1;
    int32_t age = 0;
    float size = 0;
    float pitch = 0;
    float yaw = 0;
    Vec3 position{0, 0, 0};
};

struct EnemyEffectPools {
    FlamePuff puffs[MAX_FLAME_PUFFS];
    AppearRing rings[MAX_APPEAR_RINGS];
    SplashRing splashes[MAX_SPLASH_RINGS];
    // No record below these is free: a saturated pool answers a spawn without a scan.
    int first_free_puff = 0;
    int first_free_ring = 0;
};
extern EnemyEffectPools g_enemy_effects;

// Empties the three pools (stage start and retry).
void clear_enemy_effects();

void spawn_appear_effect(const Enemy& e);
void spawn_hit_burst(const Enemy& e);
void spawn_landing_dust(const Enemy& e);
void spawn_trail_puff(const Enemy& e);
void spawn_explosion_flash(Vec3 point, float yaw, float pitch, float size);
// A water splash with its spray and one of the three water sounds.
void spawn_splash(Vec3 point);

// Ages and draws the appearing rings (from draw_enemies).
void draw_appear_rings();
// Age, move and draw the trail puffs and the splash rings (with the other effect pools).
void draw_flame_puffs();
void draw_splash_rings();
