// Smoke: dust puffs under the heroine's feet, drifting field smoke and the boss's dust.
#include <algorithm>
#include <cmath>

#include "bosses/boss.h"
#include "core/game_state.h"
#include "core/stage_desc.h"
#include "enemies/effect_pools.h"
#include "services/stage_manifests.h"
#include "stage/player.h"

namespace {

constexpr int FRAMES_PER_KIND = 60;   // a record lives kind x 60 frames
constexpr float GROW_WIDTH = 5;
constexpr float GROW_HEIGHT = 10;
constexpr float RISE_DIVISOR = 20;
constexpr float SMOKE_Y = 200;
constexpr float FEET_DROP = 200;
constexpr int AMBIENT_SPREAD = 100000;
constexpr int CLUSTER_SPREAD = 1000;
constexpr int BOSS_SPREAD = 6400;
constexpr int STAGE5_BOSS_SPREAD = 1500;
constexpr int STAGE5_COLUMN_SPREAD = 500;

// How each kind fades: blend, start parameter, loss per frame of age, and its brightness.
struct SmokeLook {
    int blend, start, per_age, r, g, b;
};
constexpr SmokeLook SMOKE_LOOKS[5] = {
    {BLEND_ADD, 240, 6, 64, 64, 64},   // (unused kind 0)
    {BLEND_ADD, 240, 6, 64, 64, 64},   // 1: run and stop dust
    {BLEND_SUB, 240, 2, 64, 64, 64},   // 2: dark drifting smoke
    {BLEND_ADD, 240, 2, 64, 64, 48},   // 3: desert dust
    {BLEND_ADD, 240, 2, 128, 32, 32},  // 4: red smoke
};

struct ParticleStart {
    float speed_step;   // speed = random(5) x step
    float angle;        // base direction
    int angle_spread;   // + random(spread) / 100
    float width, height;
};

void set_particle(SmokeParticle& p, Vec3 at, const ParticleStart& start) {
    p.active = 1;
    p.speed = static_cast<float>(random_int(5)) * start.speed_step;
    p.angle = start.angle + (start.angle_spread > 0 ? static_cast<float>(random_int(start.angle_spread)) / 100.0f : 0);
    p.width = start.width;
    p.height = start.height;
    p.position[0] = at.x;
    p.position[1] = at.y;
    p.position[2] = at.z;
}

// Four puffs at one point (the feet).
void dust_at_feet(const ParticleStart& start) {
    const float* pp = g_player.position;
    Smoke* s = start_smoke(1, Vec3(pp[0], pp[1], pp[2]));
    if (!s) return;
    for (SmokeParticle& p : s->particles) set_particle(p, Vec3(pp[0], pp[1] - FEET_DROP, pp[2]), start);
}

// Four puffs scattered within 500 of the record in x and z, at y_base + random(y_spread).
void scattered_cluster(int kind, Vec3 at, float y_base, int y_spread, const ParticleStart& start) {
    Smoke* s = start_smoke(kind, at);
    if (!s) return;
    for (SmokeParticle& p : s->particles) {
        float x = at.x + static_cast<float>(random_int(CLUSTER_SPREAD) - CLUSTER_SPREAD / 2);
        float y = y_base + static_cast<float>(random_int(y_spread));
        float z = at.z + static_cast<float>(random_int(CLUSTER_SPREAD) - CLUSTER_SPREAD / 2);
        set_particle(p, Vec3(x, y, z), start);
    }
}

float ahead_of_player() { return static_cast<float>(PI / 2 - g_player.facing); }

// The age counts from 1 on the first drawn frame, so it can divide the step at once.
void draw_smoke(Smoke& s) {
    const SmokeLook& look = SMOKE_LOOKS[s.kind];
    float age = static_cast<float>(s.age);
    set_draw_blend(look.blend, std::clamp(look.start - look.per_age * s.age, 0, 255));
    set_draw_bright(look.r, look.g, look.b);
    int image = g_stage_common.effects[FX_SMOKE];
    for (SmokeParticle& p : s.particles) {
        if (!p.active) continue;
        p.position[0] += std::cos(p.angle) * p.speed / age;
        p.position[2] += std::sin(p.angle) * p.speed / age;
        p.position[1] += p.speed / RISE_DIVISOR;
        p.width += GROW_WIDTH;
        p.height += GROW_HEIGHT;
        draw_billboard_3d_xy(Vec3(p.position[0], p.position[1], p.position[2]), 0.5f, 0.5f, p.width, p.height, 0, image,
                             true);
    }
}

}  // namespace

Smoke* start_smoke(int kind, Vec3 at) {
    for (Smoke& s : g_effects.smokes) {
        if (s.kind != 0) continue;
        s = Smoke{};
        s.kind = std::clamp(kind, 1, 4);
        s.position[0] = at.x;
        s.position[1] = at.y;
        s.position[2] = at.z;
        return &s;
    }
    return nullptr;
}

void draw_smokes() {
    for (Smoke& s : g_effects.smokes) {
        if (s.kind == 0) continue;
        if (++s.age > s.kind * FRAMES_PER_KIND) s.kind = 0;
        else draw_smoke(s);
    }
}

void spawn_run_dust() {
    dust_at_feet({20, ahead_of_player() - 1.57f, 314, 30, 20});
}

// Kicked forward as she brakes.
void spawn_stop_dust() {
    dust_at_feet({30, static_cast<float>(-PI / 2 - g_player.facing) - 0.78f, 157, 30, 20});
}

void spawn_ambient_smoke(int kind) {
    const float* pp = g_player.position;
    Vec3 at(pp[0] + static_cast<float>(random_int(AMBIENT_SPREAD) - AMBIENT_SPREAD / 2), SMOKE_Y,
            pp[2] + static_cast<float>(random_int(AMBIENT_SPREAD) - AMBIENT_SPREAD / 2));
    scattered_cluster(kind, at, at.y, 0, {10, ahead_of_player(), 0, 30, 100});
}

// Stage 5's boss raises tall columns behind it; the others a wide ring of dust around them.
void spawn_boss_smoke(int kind) {
    const Boss* b = current_boss();
    if (!b) return;
    if (current_stage().boss_smoke_columns) {
        Vec3 at(b->pos[0] + static_cast<float>(random_int(STAGE5_BOSS_SPREAD) - STAGE5_BOSS_SPREAD / 2), SMOKE_Y,
                b->pos[2] - static_cast<float>(random_int(STAGE5_BOSS_SPREAD)));
        scattered_cluster(kind, at, 0, STAGE5_COLUMN_SPREAD, {10, ahead_of_player(), 0, 300, 1000});
        return;
    }
    Vec3 at(b->pos[0] + static_cast<float>(random_int(BOSS_SPREAD) - BOSS_SPREAD / 2), SMOKE_Y,
            b->pos[2] + static_cast<float>(random_int(BOSS_SPREAD) - BOSS_SPREAD / 2));
    scattered_cluster(kind, at, at.y - FEET_DROP, 0, {10, ahead_of_player(), 0, 30, 100});
}

void spawn_dust_cloud(float x, float z, int spread) {
    spread = std::max(spread, 0);
    Vec3 at(x + static_cast<float>(random_int(spread) - spread / 2), SMOKE_Y,
            z + static_cast<float>(random_int(spread) - spread / 2));
    scattered_cluster(3, at, at.y - FEET_DROP, 0, {10, ahead_of_player(), 0, 30, 100});
}
