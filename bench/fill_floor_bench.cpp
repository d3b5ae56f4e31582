// The fill floor of the machine at hand: what one bare full-screen textured layer, one additive
// layer, a clear and the present cost at 1280x720, each step timed on its own (drawing finished
// before and after it). Every rendered figure of the table reads as so many of these. Needs a
// display (run it under xvfb-run); draws only what it makes itself.
//
// Counters (medians, ms): layer_ms, add_layer_ms, clear_ms, present_ms; process_cpu_ms the CPU
// time of every thread per frame of all four steps.
#include <benchmark/benchmark.h>

#include "bench_support.h"

namespace {

constexpr int W = 1280, H = 720;

// A half-size picture with something in every pixel, so no step can skip texels, stretched over
// the screen as the soft backdrops are: every pixel a bilinear read (laid texel for pixel, the kit
// would read it nearest, the cheaper case).
int make_layer() {
    int layer = make_screen(W / 2, H / 2, false);
    set_draw_target(layer);
    clear_screen();
    set_draw_blend(BLEND_NONE, 255);
    for (int y = 0; y < H / 2; y += 20)
        for (int x = 0; x < W / 2; x += 20) draw_box(x, y, x + 20, y + 20, get_color(x % 256, y % 256, 128), true);
    set_draw_target(SCREEN_BACK);
    return layer;
}

template <class Step>
double timed(Step&& step) {
    kit_finish_drawing();
    bench::Stopwatch sw;
    step();
    kit_finish_drawing();
    return sw.ms();
}

void BM_FillFloor(benchmark::State& state) {
    if (!bench::start_window_kit_or_skip(state, bench::empty_store(), "fill floor bench")) return;
    int layer = make_layer();
    bench::FrameTimes layer_ms("layer_"), add_ms("add_layer_"), clear_ms("clear_"), present_ms("present_");
    auto frame = [&](bool record) {
        process_messages();
        double c = timed([] { clear_screen(); });
        double l = timed([layer] {
            set_draw_blend(BLEND_NONE, 255);
            draw_image_stretched(0, 0, W, H, layer, false);
        });
        double a = timed([layer] {
            set_draw_blend(BLEND_ADD, 255);
            draw_image_stretched(0, 0, W, H, layer, false);
        });
        double p = timed([] { flip_screen(); });
        if (!record) return c + l + a + p;
        clear_ms.add(c);
        layer_ms.add(l);
        add_ms.add(a);
        present_ms.add(p);
        return c + l + a + p;
    };
    for (int warm = 0; warm < 3; ++warm) frame(false);
    double cpu_before = bench::process_cpu_ms();
    for (auto _ : state) state.SetIterationTime(frame(true) / 1000.0);
    double n = static_cast<double>(layer_ms.size());
    if (n > 0) {
        layer_ms.report(state);
        add_ms.report(state);
        clear_ms.report(state);
        present_ms.report(state);
        state.counters["process_cpu_ms"] = (bench::process_cpu_ms() - cpu_before) / n;
    }
    set_draw_blend(BLEND_NONE, 0);
    delete_image(layer);
    bench::end_kit();
}
BENCHMARK(BM_FillFloor)->Iterations(120)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
