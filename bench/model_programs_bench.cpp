// The field's big model draws (sky dome, grid floor, four grid walls, the heroine; then the grid
// floor and walls alone) through the lean model programs and through the general one, frames
// alternating so both see the same load on a shared machine. Needs a display (xvfb-run) and the
// baked store.
//
// Counters: lean_median_ms and general_median_ms, wall time from the clear to the end of the
// flip (p99 too), and lean_cpu_ms and general_cpu_ms, the CPU time of every thread per frame
// (with a software rasteriser it holds the rasterising). With VEL_RENDER_SHOTS set, a frame is
// saved there as model_programs_bench.png.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "bench_support.h"
#include "platform/gl3d_models.h"

namespace {

constexpr const char* HEROINE = "Vel/3D_models/Player/tess_02h_animation_05.mv1";
constexpr const char* HEROINE_WALK = "Vel/3D_models/Player/tess_02h_animation_05_01_walk.mv1";
constexpr const char* FLOOR = "Vel/3D_models/Floor/floor_003.mv1";
constexpr const char* FLOOR_IMAGE = "Vel/3D_models/Floor/field_004.png";
constexpr const char* SKY = "Vel/3D_models/Backscreen/backscreen_001.mv1";
constexpr const char* SKY_IMAGE = "Vel/3D_models/Backscreen/IMG_3593x.jpg";

constexpr float CENTRE = 12800, GRID_SCALE = 19200, FAR_SIDE = 25600;

struct Arena {
    int heroine = -1, walk = -1, floor = -1, floor_image = -1, sky = -1, sky_image = -1;
    float walk_length = 1;
};

Arena load_arena() {
    Arena a;
    a.heroine = load_model(HEROINE);
    a.walk = attach_animation(a.heroine, 0, load_model(HEROINE_WALK));
    a.walk_length = std::max(1.0f, get_animation_total_time(a.heroine, a.walk));
    a.floor = load_model(FLOOR);
    a.floor_image = load_image(FLOOR_IMAGE);
    a.sky = load_model(SKY);
    a.sky_image = load_image(SKY_IMAGE);
    return a;
}

void draw_grid(const Arena& a, Vec3 at, float rx, float rz, int frame) {
    set_model_position(a.floor, at);
    set_model_scale(a.floor, Vec3(GRID_SCALE, 0, GRID_SCALE));
    set_model_rotation(a.floor, Vec3(rx, 0, rz));
    set_material_blend(a.floor, 0, BLEND_ADD, 255);
    set_model_opacity(a.floor, 1.0f - static_cast<float>(frame % 30) / 60.0f);
    set_model_texture(a.floor, 0, a.floor_image);
    draw_model(a.floor);
}

// As the first stage sets its renderer up and draws its field, seen from behind the heroine.
void draw_arena(const Arena& a, int frame, bool grid_only) {
    set_draw_target(SCREEN_BACK);
    clear_screen();
    set_use_lighting(true);
    set_light_direction(Vec3(0, 1, 0));
    set_light_enabled(false);
    set_fog(false);
    set_camera_perspective(1.0471976f);
    set_camera_near_far(200, 51200);
    Vec3 she(CENTRE, 0, 11000);
    float turn = static_cast<float>(frame) * 0.01f;
    set_camera_position_target(she + Vec3(std::sin(turn) * 600, 350, std::cos(turn) * 600), she + Vec3(0, 150, 0));
    set_draw_blend(BLEND_NONE, 255);
    set_depth_test(true);
    set_depth_write(true);
    if (!grid_only) {
        set_model_position(a.sky, she);
        set_model_scale(a.sky, Vec3(3000));
        set_model_texture(a.sky, 0, a.sky_image);
        draw_model(a.sky);
    }
    draw_grid(a, Vec3(CENTRE, 0, CENTRE), 0, 0, frame);
    const float quarter = 1.5707964f;
    draw_grid(a, Vec3(CENTRE, 0, FAR_SIDE), -quarter, 0, frame);
    draw_grid(a, Vec3(CENTRE, 0, 0), quarter, 0, frame);
    draw_grid(a, Vec3(0, 0, CENTRE), 0, -quarter, frame);
    draw_grid(a, Vec3(FAR_SIDE, 0, CENTRE), 0, quarter, frame);
    if (!grid_only) {
        set_animation_time(a.heroine, a.walk, std::fmod(static_cast<float>(frame) * 0.75f, a.walk_length));
        set_model_position(a.heroine, she);
        set_model_scale(a.heroine, Vec3(30));
        draw_model(a.heroine);
    }
    flip_screen();
}

void arena_programs(benchmark::State& state) {
    if (!bench::start_window_kit_or_skip(state, VEL_STORE, "model programs bench")) return;
    if (!asset_exists(FLOOR)) {
        state.SkipWithError("no baked store");
        return;
    }
    Arena a = load_arena();
    const bool grid_only = state.range(0) != 0;
    // The first frames compile the rasteriser's shader variants for both paths.
    for (int warm = 0; warm < 4; ++warm) {
        kit::models_lean_programs(warm % 2 == 0);
        draw_arena(a, warm, grid_only);
    }
    if (const char* dir = std::getenv("VEL_RENDER_SHOTS"))
        kit_save_screenshot((std::filesystem::path(dir) / "model_programs_bench.png").c_str());
    bench::FrameTimes lean("lean_"), general("general_");
    double cpu[2] = {0, 0};
    int frame = 0;
    for (auto _ : state) {
        process_messages();
        bool use_lean = frame % 2 == 0;
        kit::models_lean_programs(use_lean);
        double cpu_start = bench::process_cpu_ms();
        bench::Stopwatch sw;
        draw_arena(a, frame / 2, grid_only);
        double ms = sw.ms();
        cpu[use_lean ? 0 : 1] += bench::process_cpu_ms() - cpu_start;
        (use_lean ? lean : general).add(ms);
        state.SetIterationTime(ms / 1000.0);
        ++frame;
    }
    kit::models_lean_programs(true);
    lean.report(state);
    general.report(state);
    if (lean.size() > 0) state.counters["lean_cpu_ms"] = cpu[0] / static_cast<double>(lean.size());
    if (general.size() > 0) state.counters["general_cpu_ms"] = cpu[1] / static_cast<double>(general.size());
    delete_all_models();
}

}  // namespace

BENCHMARK(arena_programs)->ArgName("grid_only")->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(4.0);
