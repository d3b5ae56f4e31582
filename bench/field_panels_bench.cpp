// Stage 1's 192 panels beneath the floor, drawn in the reduced backdrop as the field draws them,
// batched as coloured quads against the old way of one tile model each. Needs a display
// (xvfb-run) and the baked store. Both run in one process on the same field, so a busy machine
// slows them alike: compare their process_cpu_ms and median_ms side by side. The old way draws
// the field standing still; the batched way moves it on a step a frame.
#include <benchmark/benchmark.h>

#include "../tests/field_panels_reference.h"
#include "bench_support.h"
#include "services/stage_manifests.h"
#include "shell/stage_runner.h"
#include "stage/camera.h"
#include "stage/field.h"

namespace {

constexpr int BACKDROP_DIVISOR = 3;

bool start_field(benchmark::State& state) {
    bool fresh = false;
    if (!bench::start_window_kit_or_skip(state, VEL_STORE, "field panels bench", &fresh)) return false;
    if (fresh) load_stage_assets_1();
    setup_stage_1();
    return true;
}

template <void (*Panels)()>
void panels_frame() {
    clear_screen();
    update_camera();
    begin_reduced_backdrop(BACKDROP_DIVISOR);
    Panels();
    end_reduced_backdrop();
    flip_screen();
}

template <void (*Panels)()>
void BM_FieldPanels(benchmark::State& state) {
    if (!start_field(state)) return;
    bench::time_rendered_frames(state, panels_frame<Panels>);
}

}  // namespace

BENCHMARK(BM_FieldPanels<draw_stage1_panels>)->Name("BM_FieldPanelsBatched")->UseManualTime()->Iterations(300);
BENCHMARK(BM_FieldPanels<field_reference::draw_panels_as_models>)->Name("BM_FieldPanelsAsModels")->UseManualTime()->Iterations(300);
