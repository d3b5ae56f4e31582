// The effects enemies and their bullets leave: appearing rings, trail puffs, heart sparks,
// lightning rings, water splashes, hit bursts, landing dust and explosion flashes. Appearing rings
// are drawn by draw_enemies; the other pools are drawn with the general effect pools.
#pragma once

#include <cstdint>

#include "enemies/enemy_groups.h"

struct EnemyBullet;

constexpr int MAX_FLAME_PUFFS = 2048;
constexpr int PUFF_PARTICLES = 4;
constexpr int MAX_HEART_SPARKS = 2048;
constexpr int HEART_PARTICLES = 2;
constexpr int MAX_APPEAR_RINGS = 2048;
constexpr int MAX_LIGHTNING_RINGS = 1024;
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

struct HeartSpark {
    int32_t active = 0;
    int32_t age = 0;
    int32_t colour_kind = 0;
    Vec3 position{0, 0, 0};
    PuffParticle particles[HEART_PARTICLES];
};

struct AppearRing {
    int32_t active = 0;
    int32_t age = 0;
    float yaw = 0;
    float pitch = 0;
    float size = 0;
    Vec3 position{0, 0, 0};
};

struct LightningRing {
    int32_t active = 0;
    int32_t image_set = 0;   // 0-3: which of the four lightning strips it plays
    int32_t age = 0;
    int32_t kind = 0;        // 2 glows cyan, 3 darkens (subtractive cyan), others glow white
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
    HeartSpark hearts[MAX_HEART_SPARKS];
    AppearRing rings[MAX_APPEAR_RINGS];
    LightningRing lightning[MAX_LIGHTNING_RINGS];
    SplashRing splashes[MAX_SPLASH_RINGS];
    // No record below these is free: a saturated pool answers a spawn without a scan.
    int first_free_puff = 0;
    int first_free_heart = 0;
    int first_free_ring = 0;
    int first_free_lightning = 0;
};
extern EnemyEffectPools g_enemy_effects;

// Empties the five pools (stage start and retry). A heart spark slot keeps the direction it last
// flew in: the next spark in that slot starts on that side of its source.
void clear_enemy_effects();

// The first free record at or above the hint (the hint then moves past it), or -1 when none is.
template <typename Record, int N, typename IsFree>
int take_first_free(Record (&pool)[N], int& hint, IsFree is_free) {
    for (int i = hint; i < N; ++i) {
        if (is_free(pool[i])) {
            hint = i + 1;
            return i;
        }
    }
    hint = N;
    return -1;
}

void spawn_appear_effect(const Enemy& e);
void spawn_hit_burst(const Enemy& e);
void spawn_landing_dust(const Enemy& e);
void spawn_trail_puff(const Enemy& e);
void spawn_explosion_flash(Vec3 point, float yaw, float pitch, float size);
// A water splash with its spray and one of the three water sounds.
void spawn_splash(Vec3 point);
// A splash ring of the given colour kind and size with the same spray, silent (pillar strikes).
void spawn_pillar_splash(Vec3 point, int kind, float size);

// What bullets leave behind.
void spawn_bullet_trail(const EnemyBullet& b);              // red flame puff (homing and rising bullets)
void spawn_bullet_smoke(const EnemyBullet& b);              // dark puff (falling bullets)
void spawn_bullet_sparks(const EnemyBullet& b, int colour);  // two hearts drifting apart (stage 4)
// A red glow ahead of a charging bullet along its flight, its particles flying in.
void spawn_bullet_charge(const EnemyBullet& b);
void spawn_bullet_fizzle(const EnemyBullet& b);             // an orange puff of particles where it expired
// A lightning ring round a ground-homing bullet and dark cyan particles on the ground below it.
void spawn_shock_ring(const EnemyBullet& b);
// Stage 3's boss strike: a lightning ring high above the point facing the heroine, and a red flash.
void spawn_lightning_flash(Vec3 point);

// The draw bright of a flame puff's or heart spark's colour kind, and whether it darkens.
struct EffectTint {
    int r, g, b;
    bool subtractive;
};
EffectTint effect_tint(int colour_kind, bool heart);

// Ages and draws the appearing rings (from draw_enemies).
void draw_appear_rings();
// Age, move and draw the trail puffs and the splash rings (with the other effect pools).
void draw_flame_puffs();
void draw_heart_sparks();
void draw_lightning_rings();
void draw_splash_rings();
