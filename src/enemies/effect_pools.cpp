#include "enemies/effect_pools.h"

#include "enemies/enemy_effects.h"
#include "enemies/wind_gust.h"

EffectPools g_effects;

void clear_effect_pools() {
    for (BurstEffect& b : g_effects.bursts) b.state = 0;
    g_effects.first_free_burst = 0;
    for (Smoke& s : g_effects.smokes) s.kind = 0;
    for (SparkleCloud& c : g_effects.clouds) c.kind = CLOUD_FREE;
    clear_enemy_effects();
    clear_wind_gust();
}

// The fixed order of the pools; the depth test stays on while nothing writes depth.
void draw_effect_pools() {
    set_depth_test(true);
    set_depth_write(false);
    draw_flame_puffs();
    draw_heart_sparks();
    draw_smokes();
    draw_sparkle_clouds();
    draw_bursts();
    draw_lightning_rings();
    draw_splash_rings();
    set_depth_write(true);
    set_draw_blend(BLEND_NONE, 0);
    set_draw_bright(255, 255, 255);
}
