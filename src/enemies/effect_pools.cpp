#include "enemies/effect_pools.h"

#include "enemies/enemy_effects.h"
#include "enemies/wind_gust.h"
#include "services/stage_manifests.h"

EffectPools g_effects;

void clear_effect_pools() {
    for (BurstEffect& b : g_effects.bursts) b.state = 0;
    for (Smoke& s : g_effects.smokes) s.kind = 0;
    for (SparkleCloud& c : g_effects.clouds) c.kind = CLOUD_FREE;
    clear_enemy_effects();
    clear_wind_gust();
}

// Copies rather than the floor model itself, so the discs' materials stay their own.
void prepare_effect_models() {
    for (int& disc : g_effects.discs) {
        delete_model(disc);
        disc = duplicate_model(g_scene_assets.floor_model);
    }
}

// The fixed order of the pools; the depth test stays on while nothing writes depth.
void draw_effect_pools() {
    set_depth_test(true);
    set_depth_write(false);
    draw_flame_puffs();
    draw_smokes();
    draw_sparkle_clouds();
    draw_bursts();
    draw_splash_rings();
    set_depth_write(true);
    set_draw_blend(BLEND_NONE, 0);
    set_draw_bright(255, 255, 255);
}
