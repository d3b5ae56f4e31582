// The effect pools at their worst.
//
// BM_EffectPoolsSaturated (headless): every pool full — 512 bursts x 32 particles, 2048 flame
// puffs, 2048 heart sparks, 512 smokes, 8 sparkle clouds, 2048 appearing rings, 1024 lightning
// rings, 128 splash rings, 128 debris bursts x 32 shards, 256 crystal sets x 8 crystals x 16
// sparkles and 128 impact flashes — through update_impact_flashes, update_crystal_sparkles,
// update_death_effects, draw_appear_rings and draw_effect_pools. The pools are put back before
// every frame, so each frame does the same work. Counters: median_ms, p99_ms.
//
// BM_EffectsRendered (under xvfb-run): a stage-1 frame (camera, field, effect pools, flip) with
// 512 hit bursts of 32 particles and 2048 flame puffs in view (Arg 1), or none (Arg 0): median_ms
// and p99_ms from clear to the end of the flip, draw_ms the main thread's CPU time in
// draw_effect_pools, cpu_ms the CPU time of every thread (the software rasteriser's included) per
// frame, which a busy machine does not inflate as it does the wall time, gl_batch_draws per frame.
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>

#include "bench_support.h"
#include "core/game_state.h"
#include "effect_pool_fill.h"
#include "enemies/crystals.h"
#include "enemies/death_debris.h"
#include "enemies/effect_pools.h"
#include "enemies/enemy_effects.h"
#include "enemies/enemy_shots.h"
#include "enemies/impact_flashes.h"
#include "services/stage_manifests.h"
#include "shell/stage_runner.h"
#include "stage/camera.h"
#include "stage/field.h"
#include "stage/player.h"
#include "stage/shots.h"

namespace {

constexpr float CENTRE = 12800;
constexpr int MID_LIFE = 4;   // every record part-way through its life, so none ends in the frame

float spread(int range) { return static_cast<float>(random_int(range) - range / 2); }

Vec3 around(Vec3 centre, int range) { return centre + Vec3(spread(range), spread(range / 4), spread(range)); }

// Every pool full round the centre, and every shot slot holding a struck shot.
void fill_every_pool(Vec3 centre, int range) {
    bench::fill_effect_pools([&] { return around(centre, range); }, centre.x, centre.z, range, MID_LIFE);
    for (int i = 0; i < SHOT_SLOTS; ++i) {
        Shot& s = shot_at(i);
        s = Shot{};
        Vec3 at = around(centre, range);
        s.position[0] = at.x, s.position[1] = at.y, s.position[2] = at.z;
        s.spent = SHOT_STRUCK;
    }
}

// The pools as filled, aged to mid-life, and put back before every frame.
struct Snapshot {
    std::unique_ptr<EffectPools> effects = std::make_unique<EffectPools>();
    std::unique_ptr<EnemyEffectPools> enemy_effects = std::make_unique<EnemyEffectPools>();
    std::unique_ptr<CrystalSet[]> sets = std::make_unique<CrystalSet[]>(MAX_CRYSTAL_SETS);
    std::unique_ptr<DebrisBurst[]> debris = std::make_unique<DebrisBurst[]>(MAX_DEBRIS_BURSTS);
    Shot shots[SHOT_POOLS][SHOTS_PER_POOL];
    ImpactFlash flashes[SHOT_SLOTS];
    GameState game;

    void take() {
        *effects = g_effects;
        *enemy_effects = g_enemy_effects;
        std::copy(std::begin(g_crystal_sets), std::end(g_crystal_sets), sets.get());
        std::copy(std::begin(g_debris), std::end(g_debris), debris.get());
        std::memcpy(shots, g_shots, sizeof shots);
        std::copy(std::begin(g_impact_flashes), std::end(g_impact_flashes), flashes);
        game = g_game;
    }
    void put_back() const {
        g_effects = *effects;
        g_enemy_effects = *enemy_effects;
        std::copy(sets.get(), sets.get() + MAX_CRYSTAL_SETS, g_crystal_sets);
        std::copy(debris.get(), debris.get() + MAX_DEBRIS_BURSTS, g_debris);
        std::memcpy(g_shots, shots, sizeof shots);
        std::copy(flashes, flashes + SHOT_SLOTS, g_impact_flashes);
        g_game = game;
    }
};

void effect_steps() {
    update_impact_flashes();
    update_crystal_sparkles();
    update_death_effects();
    draw_appear_rings();
    draw_effect_pools();
}

int bursts_in_use() {
    int n = 0;
    for (const BurstEffect& b : g_effects.bursts) n += b.state != 0;
    return n;
}

void BM_EffectPoolsSaturated(benchmark::State& state) {
    if (bench::start_headless_kit(VEL_STORE)) load_stage_assets_1();
    setup_stage_1();
    seed_random(5);
    g_game.scene_frame = 1000;   // a sparkle-starting frame: every crystal looks for a free slot
    fill_every_pool(Vec3(CENTRE, 1000, CENTRE), 12000);
    for (int f = 0; f < MID_LIFE; ++f) effect_steps();
    g_game.scene_frame = 1000;
    for (int i = 0; i < SHOT_SLOTS; ++i) shot_at(i).spent = SHOT_FLASHING;
    static Snapshot start;
    start.take();
    bench::time_headless_steps(state, [] { start.put_back(); }, effect_steps);
    state.counters["bursts"] = bursts_in_use();
}
BENCHMARK(BM_EffectPoolsSaturated)->Iterations(300)->Unit(benchmark::kMillisecond);

// 512 hit bursts and 2048 puffs ahead of the camera, mid-life.
void fill_view() {
    clear_effect_pools();
    Vec3 ahead(CENTRE, 700, 11000);
    for (int i = 0; i < MAX_BURSTS; ++i) spawn_hit_burst(bench::enemy_at(around(ahead, 8000)));
    for (int i = 0; i < MAX_FLAME_PUFFS; ++i) spawn_trail_puff(bench::enemy_at(around(ahead, 8000)));
    for (int f = 0; f < MID_LIFE; ++f) draw_effect_pools();
}

void BM_EffectsRendered(benchmark::State& state) {
    bool fresh = false;
    if (!bench::start_window_kit_or_skip(state, VEL_STORE, "effects bench", &fresh)) return;
    if (fresh) load_stage_assets_1();
    setup_stage_1();
    g_game.scene_frame = 1000;
    seed_random(3);
    bool with_effects = state.range(0) != 0;
    clear_effect_pools();
    if (with_effects) fill_view();
    static Snapshot start;
    start.take();
    double draw_ms = 0;
    auto frame = [&draw_ms] {
        start.put_back();
        clear_screen();
        update_camera();
        draw_stage1_field();
        double cpu = bench::thread_cpu_ms();
        draw_effect_pools();
        draw_ms += bench::thread_cpu_ms() - cpu;
        flip_screen();
    };
    bench::time_rendered_frames(state, frame,
                                {.work_ms = &draw_ms, .shot = with_effects ? "effects_bench.png" : nullptr,
                                 .cpu_name = "cpu_ms"});
    bench::end_kit();
}
BENCHMARK(BM_EffectsRendered)->Arg(0)->Arg(1)->Iterations(120)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
