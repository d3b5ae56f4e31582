// Every effect pool filled to the brim through the game's own spawn operations, for the
// benchmarks that time the effects at their worst.
#pragma once

#include "enemies/crystals.h"
#include "enemies/death_debris.h"
#include "enemies/effect_pools.h"
#include "enemies/enemy_effects.h"
#include "enemies/enemy_shots.h"
#include "platform/kit.h"

namespace bench {

inline Enemy enemy_at(Vec3 at) {
    Enemy e;
    e.position = at;
    e.size = 3;
    return e;
}

inline EnemyBullet bullet_at(Vec3 at) {
    EnemyBullet b;
    b.position = at;
    b.heading = static_cast<float>(random_int(628)) / 100;
    return b;
}

// Spawns into every pool until it refuses more, each record at the point `where()` gives (called
// in a fixed order, so one seed gives one fill), the smoke over `range` round (x, z). The crystal
// sparkles and debris shards are set flying at `age` frames old.
template <class Where>
void fill_effect_pools(Where where, float x, float z, int range, int age) {
    clear_effect_pools();
    clear_death_effects();
    for (int i = 0; i < MAX_BURSTS; ++i) spawn_hit_burst(enemy_at(where()));
    for (int i = 0; i < MAX_FLAME_PUFFS; ++i) spawn_trail_puff(enemy_at(where()));
    for (int i = 0; i < MAX_HEART_SPARKS; ++i) spawn_bullet_sparks(bullet_at(where()), 7);
    for (int i = 0; i < MAX_SMOKES; ++i) spawn_dust_cloud(x, z, range);
    for (int i = 0; i < MAX_SPARKLE_CLOUDS; ++i) spawn_sparkle_cloud(CLOUD_FIXED, where(), 2, 32, 500, 200);
    // Appearing effects fill the ring pool; their smoke finds the smoke pool already full.
    for (int i = 0; i < MAX_APPEAR_RINGS; ++i) spawn_appear_effect(enemy_at(where()));
    for (int i = 0; i < MAX_LIGHTNING_RINGS; ++i) spawn_shock_ring(bullet_at(where()));
    for (int i = 0; i < MAX_SPLASH_RINGS; ++i) spawn_pillar_splash(where(), 1 + i % 3, 600);
    for (int i = 0; i < MAX_CRYSTAL_SETS; ++i) drop_crystals(where());
    for (CrystalSet& set : g_crystal_sets)
        for (Crystal& c : set.crystals)
            for (Sparkle& s : c.sparkles) s = Sparkle{1, age, 2, 1, 90, c.position, Vec3(1, 0, 1)};
    for (DebrisBurst& d : g_debris) {
        d.active = 1;
        d.position = where();
        for (Shard& s : d.shards) s = Shard{1, 20, 0.5f, 1, 2, d.position};
    }
}

}  // namespace bench
