// The real 2D kit under load: a frame of thousands of rotated alpha sprites and a couple of
// hundred short strings, drawn and presented. Needs a display (run it under xvfb-run).
//
// Counters per frame: median_ms and p99_ms wall time from clear to the end of the flip;
// record_ms the main thread's CPU time for the kit calls themselves (batching, glyph lookup);
// main_thread_ms the main thread's CPU time including the flip (GL submission); process_cpu_ms
// the CPU time of every thread, which with a software rasteriser includes the rasterising.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <vector>

#include "platform/kit.h"
#include "platform/kit_dev.h"

namespace {

bool g_kit_up = false;

bool kit_up() {
    if (g_kit_up) return true;
    KitOptions o;
    o.backend = Backend::REAL;
    o.render = true;
    o.virtual_clock = true;
    o.audio = false;
    o.store_path = (std::filesystem::temp_directory_path() / "velmortane-bench-none" / "Vel").string();
    o.user_dir = (std::filesystem::temp_directory_path() / "velmortane-bench-user").string();
    o.seed = 7;
    set_kit_options(o);
    set_graphics_mode(1280, 720, 32, 60);
    set_window_title("kit2d bench");
    set_bilinear_2d(true);
    g_kit_up = kit_init() == 0 && kit_has_window();
    return g_kit_up;
}

double thread_cpu_ms() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1000.0 + static_cast<double>(t.tv_nsec) / 1e6;
}

double process_cpu_ms() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    auto ms = [](const timeval& t) { return static_cast<double>(t.tv_sec) * 1000.0 + static_cast<double>(t.tv_usec) / 1000.0; };
    return ms(u.ru_utime) + ms(u.ru_stime);
}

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
    std::vector<double> frame_ms;
    double record_ms = 0, main_ms = 0;
    int frame = 0;
    int64_t calls_before = kit_gl_draw_calls_2d();
    double cpu_before = process_cpu_ms();
    for (auto _ : state) {
        process_messages();
        auto start = std::chrono::steady_clock::now();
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
        double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        frame_ms.push_back(ms);
        state.SetIterationTime(ms / 1000.0);
        ++frame;
    }
    if (!frame_ms.empty()) {
        double n = static_cast<double>(frame_ms.size());
        std::vector<double> sorted = frame_ms;
        std::sort(sorted.begin(), sorted.end());
        state.counters["median_ms"] = sorted[sorted.size() / 2];
        state.counters["p99_ms"] = sorted[std::min(sorted.size() - 1, sorted.size() * 99 / 100)];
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
