// The stem pool full: 64 stems of every kind with all 64 links each, created, moved and drawn as a
// stage frame does it. The pool is put back before every frame (outside the timing), so each frame
// moves the same links.
//
// BM_StemPool (headless): create_stem_links, update_stems and draw_stems: median_ms, p99_ms.
// BM_StemPoolRendered/N/S (under xvfb-run, 1280x720 window, picture at N %): clear, the stage-1
// field, the three stem steps (S = 1; S = 0: the field alone, to read the stems' share), flip,
// timed by the kit's own frame clock; stems_ms is the CPU time of the stem steps alone,
// gl_batch_draws the 3D batch's GL draws per frame (field included).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>

#include "bench_support.h"
#include "core/game_state.h"
#include "enemies/effect_pools.h"
#include "enemies/hazard_groups.h"
#include "services/stage_manifests.h"
#include "shell/stage_runner.h"
#include "stage/camera.h"
#include "stage/field.h"
#include "stage/stems.h"
#include "stem_pool_fill.h"

namespace {

constexpr int SHAPING_FRAMES = 35;   // the lances have flashed, the columns have risen

void stem_steps() {
    create_stem_links();
    update_stems();
    draw_stems();
}

// The full pool a few frames into its life, and what its kinds place meanwhile cleared again.
struct Snapshot {
    std::unique_ptr<Stem[]> stems = std::make_unique<Stem[]>(MAX_STEMS);
    void take() { std::copy(std::begin(g_stems), std::end(g_stems), stems.get()); }
    void put_back() const {
        std::copy(stems.get(), stems.get() + MAX_STEMS, std::begin(g_stems));
        clear_all_hazard_groups();
        clear_effect_pools();
    }
};

Snapshot& full_pool() {
    setup_stage_1();
    seed_random(9);
    g_game.scene_frame = 1000;
    stem_fill::fill(*current_boss(), true);
    for (int f = 0; f < SHAPING_FRAMES; ++f) {
        update_stems();
        tick_stem_counters();
    }
    static Snapshot start;
    start.take();
    return start;
}

void report_links(benchmark::State& state) {
    int links = 0, harmful = 0;
    for (const Stem& s : g_stems)
        for (const StemLink& l : s.links) {
            links += l.active;
            harmful += l.active && l.harmful;
        }
    state.counters["links"] = links;
    state.counters["harmful_links"] = harmful;
}

void BM_StemPool(benchmark::State& state) {
    if (bench::start_headless_kit(VEL_STORE)) load_stage_assets_1();
    Snapshot& start = full_pool();
    bench::time_headless_steps(state, [&] { start.put_back(); }, stem_steps);
    report_links(state);
}
BENCHMARK(BM_StemPool)->Iterations(300)->Unit(benchmark::kMillisecond);

void BM_StemPoolRendered(benchmark::State& state) {
    bool fresh = false;
    if (!bench::start_window_kit_or_skip(state, VEL_STORE, "stem bench", &fresh)) return;
    if (fresh) load_stage_assets_1();
    kit_set_render_scale(static_cast<float>(state.range(0)) / 100);
    Snapshot& start = full_pool();
    if (state.range(1) == 0) {
        clear_stems();
        start.take();
    }
    double stems_ms = 0;
    auto frame = [&] {
        int t0 = now_ms();
        clear_screen();
        update_camera();
        draw_stage1_field();
        double cpu = bench::thread_cpu_ms();
        stem_steps();
        stems_ms += bench::thread_cpu_ms() - cpu;
        flip_screen();
        wait_frame_end(t0);
        start.put_back();
    };
    bench::time_rendered_frames(state, frame,
                                {.work_ms = &stems_ms, .work_name = "stems_ms",
                                 .shot = state.range(0) == 100 && state.range(1) ? "stems_bench.png" : nullptr,
                                 .kit_frame_clock = true});
    start.put_back();
    report_links(state);
    kit_set_render_scale(1);
    bench::end_kit();
}
BENCHMARK(BM_StemPoolRendered)->Args({100, 1})->Args({50, 1})->Args({100, 0})->Args({50, 0})->Iterations(60)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
