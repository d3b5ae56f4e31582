// Start-up and timing the benchmarks share: the kit they need (headless or with a window, ended and
// restarted when a benchmark wants another one than the last left running), CPU clocks, and frame
// times reported as median and 99th percentile.
#pragma once

#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/kit.h"
#include "platform/kit_dev.h"

namespace bench {

inline std::string user_dir() {
    return (std::filesystem::temp_directory_path() / "velmortane-bench-user").string();
}

// A store path that holds nothing: for benchmarks that draw only what they make themselves.
inline std::string empty_store() {
    return (std::filesystem::temp_directory_path() / "velmortane-bench-none" / "Vel").string();
}

namespace detail {
// What the running kit was started with ("" = none running).
inline std::string& running_kit() {
    static std::string key;
    return key;
}

// True when a new kit was started, false when the wanted one was already running.
inline bool start_kit(Backend backend, const std::string& store, uint32_t seed, const char* title) {
    std::string key = std::string(backend == Backend::REAL ? "window:" : "headless:") + store + ":" +
                      std::to_string(seed) + ":" + title;
    if (running_kit() == key) return false;
    if (!running_kit().empty()) kit_end();
    KitOptions o;
    o.backend = backend;
    o.render = backend == Backend::REAL;
    o.virtual_clock = true;
    o.audio = false;
    o.user_dir = user_dir();
    o.store_path = store;
    o.seed = seed;
    set_kit_options(o);
    if (backend == Backend::REAL) {
        set_graphics_mode(1280, 720, 32, 60);
        set_window_title(title);
    }
    running_kit() = kit_init() == 0 ? key : "";
    return true;
}
}  // namespace detail

// The headless kit over the given store. True when it was (re)started just now, so the caller
// loads what it needs; false when the same kit was already running with its loads.
inline bool start_headless_kit(const std::string& store, uint32_t seed = 1) {
    return detail::start_kit(Backend::HEADLESS, store, seed, "");
}

// The real kit with a 1280x720 window (run under xvfb-run). `fresh` tells whether it was started
// just now. False when no window could be opened.
inline bool start_window_kit(const std::string& store, const char* title, bool* fresh = nullptr,
                             uint32_t seed = 7) {
    bool started = detail::start_kit(Backend::REAL, store, seed, title);
    if (fresh) *fresh = started;
    return !detail::running_kit().empty() && kit_has_window();
}

// start_window_kit for a rendered benchmark, which is skipped (and false returned) without a window.
inline bool start_window_kit_or_skip(benchmark::State& state, const std::string& store, const char* title,
                                     bool* fresh = nullptr) {
    bool ok = start_window_kit(store, title, fresh);
    if (!ok) state.SkipWithError("no window (run under xvfb-run after the bake)");
    return ok;
}

// Ends whatever kit is running (for a benchmark that must start its own afterwards).
inline void end_kit() {
    if (!detail::running_kit().empty()) kit_end();
    detail::running_kit().clear();
}

inline double thread_cpu_ms() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1000.0 + static_cast<double>(t.tv_nsec) / 1e6;
}

// CPU time of every thread: with a software rasteriser it includes the rasterising.
inline double process_cpu_ms() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    auto ms = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) * 1000.0 + static_cast<double>(t.tv_usec) / 1000.0;
    };
    return ms(u.ru_utime) + ms(u.ru_stime);
}

// Wall-clock milliseconds since construction.
class Stopwatch {
public:
    double ms() const {
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start_).count();
    }

private:
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

// Per-frame times, reported as `<name>median_ms` and `<name>p99_ms`.
class FrameTimes {
public:
    explicit FrameTimes(const std::string& name = "") : name_(name) {}
    void reserve(size_t n) { ms_.reserve(n); }
    void add(double ms) { ms_.push_back(ms); }
    size_t size() const { return ms_.size(); }
    void report(benchmark::State& state) const {
        if (ms_.empty()) return;
        std::vector<double> sorted = ms_;
        std::sort(sorted.begin(), sorted.end());
        state.counters[name_ + "median_ms"] = sorted[sorted.size() / 2];
        state.counters[name_ + "p99_ms"] = sorted[std::min(sorted.size() - 1, sorted.size() * 99 / 100)];
    }

private:
    std::string name_;
    std::vector<double> ms_;
};

// Times `step` once per iteration, each from the state `restore` puts back (untimed), and reports
// its median and 99th percentile.
template <class Restore, class Step>
void time_headless_steps(benchmark::State& state, Restore&& restore, Step&& step) {
    FrameTimes frames;
    for (auto _ : state) {
        state.PauseTiming();
        restore();
        state.ResumeTiming();
        Stopwatch sw;
        step();
        frames.add(sw.ms());
    }
    frames.report(state);
}

// What time_rendered_frames reports besides a frame's median and 99th percentile time.
struct RenderedFrames {
    // The per-frame mean of what `frame` adds to *work_ms, as work_name.
    double* work_ms = nullptr;
    const char* work_name = "draw_ms";
    // Saved after the warm-up as <folder>/<shot> when VEL_RENDER_SHOTS names a folder.
    const char* shot = nullptr;
    // The name of the CPU time of every thread per frame.
    const char* cpu_name = "process_cpu_ms";
    // Time each frame by the kit's own frame clock (the frame then ends in wait_frame_end) rather
    // than the wall clock round `frame`, and report its update_ and draw_ parts too.
    bool kit_frame_clock = false;
};

// Times a rendered frame once per iteration (use with UseManualTime): three warm-up frames first
// (the rasteriser compiles its shader variants on them), then the shot when asked for. Reports the
// frame's median and 99th percentile time (by default wall time from the start of `frame` to the
// end of its flip), the CPU time of every thread per frame (process_cpu_ms: with a software
// rasteriser it holds the rasterising, and it is what a loaded machine inflates least), the 3D
// batch's GL draws per frame (gl_batch_draws) and what `how` asks for.
template <class Frame>
void time_rendered_frames(benchmark::State& state, Frame&& frame, const RenderedFrames& how) {
    for (int warm = 0; warm < 3; ++warm) frame();
    if (const char* dir = std::getenv("VEL_RENDER_SHOTS"); dir && how.shot)
        kit_save_screenshot((std::filesystem::path(dir) / how.shot).c_str());
    if (how.work_ms) *how.work_ms = 0;
    FrameTimes frames, update("update_"), draw("draw_");
    int64_t batch_before = kit_gl_draw_calls_3d_batch();
    double cpu_before = process_cpu_ms();
    for (auto _ : state) {
        process_messages();
        Stopwatch sw;
        frame();
        double ms = sw.ms();
        if (how.kit_frame_clock) {
            ms = static_cast<double>(kit_last_frame_work_us()) / 1000.0;
            double draw_ms = static_cast<double>(kit_last_frame_draw_us()) / 1000.0;
            update.add(ms - draw_ms);
            draw.add(draw_ms);
        }
        frames.add(ms);
        state.SetIterationTime(ms / 1000.0);
    }
    if (frames.size() == 0) return;
    frames.report(state);
    update.report(state);
    draw.report(state);
    double n = static_cast<double>(frames.size());
    state.counters[how.cpu_name] = (process_cpu_ms() - cpu_before) / n;
    if (how.work_ms) state.counters[how.work_name] = *how.work_ms / n;
    state.counters["gl_batch_draws"] = static_cast<double>(kit_gl_draw_calls_3d_batch() - batch_before) / n;
}

// The same with the draw work, its name and the shot given in place.
template <class Frame>
void time_rendered_frames(benchmark::State& state, Frame&& frame, double* work_ms = nullptr,
                          const char* work_name = "draw_ms", const char* shot = nullptr) {
    time_rendered_frames(state, frame, RenderedFrames{.work_ms = work_ms, .work_name = work_name, .shot = shot});
}

}  // namespace bench
