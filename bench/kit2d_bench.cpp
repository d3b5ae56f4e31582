// The real 2D kit under load: a frame of thousands of rotated alpha sprites and a couple of
// hundred short strings, drawn and presented. Needs a display (run it under xvfb-run).
//
// Counters per frame: median_ms and p99_ms wall time from clear to the end of the flip;
// record_ms the main thread's CPU time for the kit calls themselves (batching, glyph lookup);
// main_thread_ms the main thread's CPU time including the flip (GL submission); process_cpu_ms
// the CPU time of every thread, which with a software rasteriser includes the rasterising.
#include <benchmark/benchmark.h>

#include <cstdio>

#include "bench_support.h"

namespace {

bool kit_up() {
    set_bilinear_2d(true);
    return bench::start_window_kit(bench::empty_store(), "kit2d bench");
}

using bench::process_cpu_ms;
using bench::thread_cpu_ms;

// A soft round sprite drawn by the kit itself, so the benchmark needs no asset files.
int make_sprite(int size) {
    int sprite = make_screen(size, size, true);
    set_draw_target(sprite);
    clear_screen();
    set_draw_blend(BLEND_ALPHA, 255);
    for (int r = size / 2; r > 0; --r) {
        int level = 255 - r * 255 / (size / 2);
        draw_circle(size / 2, size / 2, r, get_color(level, 255, 255 - level / 2), true);
    }
    set_draw_target(SCREEN_BACK);
    return sprite;
}

void sprites_and_text(benchmark::State& state) {
    if (!kit_up()) {
        state.SkipWithError("no window (run under xvfb-run)");
        return;
    }
    const int sprites = static_cast<int>(state.range(0));
    const int size = static_cast<int>(state.range(1));
    const int strings = 200;
    int sprite = make_sprite(size);
    set_font_size(16, 6);
    bench::FrameTimes frames;
    double record_ms = 0, main_ms = 0;
    int frame = 0;
    int64_t calls_before = kit_gl_draw_calls_2d();
    double cpu_before = process_cpu_ms();
    for (auto _ : state) {
        process_messages();
        bench::Stopwatch start;
        double cpu_start = thread_cpu_ms();
        clear_screen();
        set_draw_blend(BLEND_ALPHA, 200);
        for (int i = 0; i < sprites; ++i) {
            float x = static_cast<float>((i * 37 + frame * 3) % 1280);
            float y = static_cast<float>((i * 53 + frame * 2) % 720);
            draw_image_rotated(x, y, 1.0, i * 0.013 + frame * 0.05, sprite, true);
        }
        set_draw_blend(BLEND_NONE, 0);
        char text[32];
        for (int i = 0; i < strings; ++i) {
            std::snprintf(text, sizeof text, "HIT %d", (i * 97 + frame) % 1000);
            draw_string((i % 10) * 128, (i / 10) * 36, text, get_color(255, 255, 255));
        }
        record_ms += thread_cpu_ms() - cpu_start;
        flip_screen();
        main_ms += thread_cpu_ms() - cpu_start;
        double ms = start.ms();
        frames.add(ms);
        state.SetIterationTime(ms / 1000.0);
        ++frame;
    }
    if (frames.size() > 0) {
        double n = static_cast<double>(frames.size());
        frames.report(state);
        state.counters["record_ms"] = record_ms / n;
        state.counters["main_thread_ms"] = main_ms / n;
        state.counters["process_cpu_ms"] = (process_cpu_ms() - cpu_before) / n;
        state.counters["gl_draws"] = static_cast<double>(kit_gl_draw_calls_2d() - calls_before) / n;
    }
    delete_image(sprite);
}

}  // namespace

BENCHMARK(sprites_and_text)
    ->ArgNames({"sprites", "px"})
    ->Args({5000, 16})
    ->Args({5000, 32})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(3.0);
