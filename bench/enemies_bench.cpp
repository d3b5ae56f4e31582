// The enemy steps of a play frame with every one of the 128 x 32 enemy slots alive and active,
// on the headless kit with the stage-1 models loaded: spawn_enemy_groups, update_enemies,
// draw_enemies and the end-of-frame tick.
//
// Counters: median_ms and p99_ms per frame of wall time; alive, the enemies present.
#include <benchmark/benchmark.h>

#include "bench_support.h"
#include "core/game_state.h"
#include "enemies/enemy_groups.h"
#include "enemies/enemy_shots.h"
#include "services/stage_manifests.h"
#include "stage/player.h"

namespace {

// Timed patterns of the first stages whose models the stage-1 set loads and whose members stay.
constexpr int PATTERNS[] = {1, 2, 3, 4, 5, 12, 14, 16, 21, 22, 24, 25, 62, 64};
constexpr int SETTLE_FRAMES = 4 * GROUP_CAPACITY + 110;   // every member released and done appearing

void start_kit() {
    if (bench::start_headless_kit(VEL_STORE)) load_stage_assets_1();
}

void enemy_frame() {
    spawn_enemy_groups();
    update_enemies();
    draw_enemies();
    tick_enemy_counters();
    ++g_game.scene_frame;
}

void fill_the_table() {
    clear_all_enemy_groups();
    g_game.stage_index = 0;
    g_game.scene_frame = 0;
    reset_player();
    int n = 0;
    for (int i = 0; i < MAX_ENEMY_GROUPS; ++i) {
        float x = 1600.0f + 1600.0f * static_cast<float>(i % 15);
        float z = 1600.0f + 1600.0f * static_cast<float>(i / 15 % 15);
        place_enemy_group(PATTERNS[n++ % std::size(PATTERNS)], GROUP_CAPACITY, Vec3(x, 800, z));
    }
    tick_enemy_counters();
    for (int f = 0; f < SETTLE_FRAMES; ++f) {
        enemy_frame();
        clear_all_volleys();
    }
}

void BM_EnemyStepsFullTable(benchmark::State& state) {
    start_kit();
    fill_the_table();
    if (count_enemies_alive() != MAX_ENEMY_GROUPS * GROUP_CAPACITY) {
        state.SkipWithError("the table did not fill");
        return;
    }
    bench::FrameTimes frames;
    frames.reserve(static_cast<size_t>(state.max_iterations));
    for (auto _ : state) {
        bench::Stopwatch sw;
        enemy_frame();
        frames.add(sw.ms());
        // Volleys are neither moved nor freed by these steps; keep the table from saturating.
        clear_all_volleys();
    }
    frames.report(state);
    state.counters["alive"] = count_enemies_alive();
}
BENCHMARK(BM_EnemyStepsFullTable)->Iterations(3000)->Unit(benchmark::kMillisecond);

}  // namespace
