// The general effect pools of a stage: coloured bursts with an expanding disc, smoke and
// sparkle clouds (the enemies' puffs, sparks and rings are in enemy_effects.h). Each pool is a
// fixed array; a spawn takes the first free record and a full pool drops the request.
// draw_effect_pools ages, moves and draws them once per play frame.
#pragma once

#include <cstdint>

#include "platform/kit.h"

constexpr int BURST_PARTICLES = 32;
constexpr int MAX_BURSTS = 512;
constexpr int SMOKE_PARTICLES = 4;
constexpr int MAX_SMOKES = 512;
constexpr int CLOUD_SPARKLES = 32;
constexpr int MAX_SPARKLE_CLOUDS = 8;

struct BurstParticle {
    int32_t state = 0;   // 0 unused, 1 additive, 2 subtractive
    float distance = 0;
    float angle_a = 0;
    float angle_b = 0;
    float size = 0;
    float position[3] = {0, 0, 0};
    float heading[3] = {0, 0, 0};   // (cos a, sin b, sin a), kept so the flight needs no trigonometry
};

struct BurstEffect {
    int32_t state = 0;   // 0 free, 1 outward, 2 inward
    int32_t age = 0;
    float yaw = 0;
    float pitch = 0;
    float size = 0;
    float position[3] = {0, 0, 0};
    float colour[4] = {0, 0, 0, 0};
    BurstParticle particles[BURST_PARTICLES];
};

struct SmokeParticle {
    int32_t active = 0;
    float speed = 0;
    float angle = 0;
    float width = 0;
    float height = 0;
    float position[3] = {0, 0, 0};
};

struct Smoke {
    int32_t kind = 0;    // 0 free, 1-4; the record lives kind x 60 frames
    int32_t age = 0;
    float position[3] = {0, 0, 0};
    SmokeParticle particles[SMOKE_PARTICLES];
};

struct CloudSparkle {
    int32_t active = 0;
    int32_t age = 0;
    float angle = 0;
    float size = 0;
    float offset[3] = {0, 0, 0};   // a world position (kind 1) or an offset from the heroine (kind 2)
};

enum SparkleCloudKind { CLOUD_FREE = 0, CLOUD_FIXED = 1, CLOUD_FOLLOWS_PLAYER = 2 };

struct SparkleCloud {
    int32_t kind = CLOUD_FREE;
    int32_t age = 0;
    int32_t colour_kind = 0;
    float size = 0;
    float position[3] = {0, 0, 0};
    CloudSparkle sparkles[CLOUD_SPARKLES];
};

struct EffectPools {
    BurstEffect bursts[MAX_BURSTS];
    Smoke smokes[MAX_SMOKES];
    SparkleCloud clouds[MAX_SPARKLE_CLOUDS];
    // No burst below this is free: a saturated pool answers a spawn without a scan.
    int first_free_burst = 0;
};
extern EffectPools g_effects;

// Empties every pool (stage start and retry).
void clear_effect_pools();
// Ages, moves and draws the pools in their fixed order.
void draw_effect_pools();

// Bursts.
void spawn_player_dust_ring();
void spawn_dust_ring(float x, float z);
void spawn_boss_ring();
void spawn_player_ring(bool upright);
void spawn_evade_burst();
void spawn_coloured_burst(Vec3 point, float yaw, float pitch, float scale, Color4 colour);
// A ring that plays backwards with particles flying in, 100 ahead of the point along yaw and pitch.
void spawn_charge_glow(Vec3 point, float yaw, float pitch, Color4 colour, float scale);
// On the boss's (or boss part k's) surface toward the heroine, where the rod struck.
void spawn_boss_hit_burst();
void spawn_part_hit_burst(int k);
// The player shot's muzzle (200 ahead of the shot along its yaw, 100 up) and where a shot ended.
void spawn_muzzle_flash(Vec3 shot_position, double shot_yaw);
void spawn_shot_burst(Vec3 shot_position);

// Smoke.
void spawn_run_dust();
void spawn_stop_dust();
void spawn_ambient_smoke(int kind);
void spawn_boss_smoke(int kind);

// Sparkle clouds; kind 2 also requests the healing sound, even when no record is free.
void spawn_sparkle_cloud(int kind, Vec3 point, int colour_kind, int count, float radius, float size);

// Stage 3's boss kicks up desert dust around a point.
void spawn_dust_cloud(float x, float z, int spread);

// The pieces the pool files share.
// The first free burst, set up without particles (nullptr when the pool is full).
BurstEffect* start_burst(Vec3 at, Color4 colour, float size, float yaw, float pitch);
// Fills a burst's particles flying out at random multiples of step (nothing for nullptr).
void add_particles(BurstEffect* b, float step, float size);
// The same particles started 4 steps back along their own direction, so they fly in through the centre.
void add_inward_particles(BurstEffect* b, float step, float size);
// The floor tile's square as an effect disc: scaled, turned (x, then y, then z) and placed like the
// tile model, tinted by colour, faded by opacity, blended additively unless told otherwise.
void draw_effect_disc(Vec3 at, Vec3 scale, Vec3 turn, Color4 colour, float opacity, int image, int blend = BLEND_ADD);
// The first free smoke record of the kind at the point, no particle active yet (nullptr when full).
Smoke* start_smoke(int kind, Vec3 at);
void draw_bursts();
void draw_smokes();
void draw_sparkle_clouds();
