// The real 3D kit under a busy stage frame: the heroine, 300 enemy models (static and skinned,
// retextured and recoloured per draw as the enemy drawing does), 2000 effect billboards and 200
// capsules, drawn and presented at 1280 x 720. Needs a display (xvfb-run) and the baked store.
//
// Counters per frame: median_ms and p99_ms wall time from clear to the end of the flip;
// record_ms the main thread's CPU time for the kit calls (posing, uniforms, batching);
// process_cpu_ms the CPU time of every thread, which with a software rasteriser includes the
// rasterising; gl_batch_draws the 3D batch's draw calls.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "bench_support.h"

namespace {

constexpr const char* HEROINE = "Vel/3D_models/Player/tess_02h_animation_05.mv1";
constexpr const char* HEROINE_WALK = "Vel/3D_models/Player/tess_02h_animation_05_01_walk.mv1";
struct EnemyKind {
    const char* model;
    const char* motion;  // nullptr: static
};
constexpr EnemyKind ENEMIES[] = {
    {"Vel/3D_models/Enemies/Cube/Enemy_Cube_01.mv1", nullptr},
    {"Vel/3D_models/Enemies/Octahedron/Enemy_Octahedron01.mv1", nullptr},
    {"Vel/3D_models/Enemies/Sphere/Enemy_sphere01.mv1", nullptr},
    {"Vel/3D_models/Enemies/Wheel/Enemy_wheel01.mv1", nullptr},
    {"Vel/3D_models/Enemies/Spider/spider03b.mv1", "Vel/3D_models/Enemies/Spider/spider03b_walk.mv1"},
    {"Vel/3D_models/Enemies/Bee/bee01.mv1", "Vel/3D_models/Enemies/Bee/bee01_motion.mv1"},
    {"Vel/3D_models/Enemies/Fly/fly.mv1", "Vel/3D_models/Enemies/Fly/fly_motion.mv1"},
};
constexpr int KINDS = static_cast<int>(std::size(ENEMIES));

// The store must be the baked one.
bool kit_up() { return bench::start_window_kit(VEL_STORE, "kit3d bench") && asset_exists(HEROINE); }

using bench::process_cpu_ms;
using bench::thread_cpu_ms;

struct Scene {
    int heroine = -1, heroine_attach = -1;
    float heroine_length = 1;
    int enemy[KINDS] = {}, attach[KINDS] = {};
    float length[KINDS] = {};
    int marble = -1, smoke = -1, sparkle = -1;
};

Scene load_scene() {
    Scene s;
    s.heroine = load_model(HEROINE);
    int walk = load_model(HEROINE_WALK);
    s.heroine_attach = attach_animation(s.heroine, 0, walk);
    s.heroine_length = std::max(1.0f, get_animation_total_time(s.heroine, s.heroine_attach));
    for (int k = 0; k < KINDS; ++k) {
        s.enemy[k] = load_model(ENEMIES[k].model);
        s.attach[k] = -1;
        if (ENEMIES[k].motion) {
            s.attach[k] = attach_animation(s.enemy[k], 0, load_model(ENEMIES[k].motion));
            s.length[k] = std::max(1.0f, get_animation_total_time(s.enemy[k], s.attach[k]));
        }
    }
    s.marble = load_image("Vel/3D_models/Enemies/Marbl.png");
    s.smoke = load_image("Vel/img/effects/smoke1.png");
    s.sparkle = load_image("Vel/img/kirakira.png");
    return s;
}

void set_stage_renderer() {
    set_use_lighting(true);
    set_light_direction(Vec3(0.3f, -1.0f, 0.4f));
    set_fog(true);
    set_fog_color(20, 20, 40);
    set_fog_start_end(6400, 19200);
    set_camera_near_far(200, 51200);
    set_camera_perspective(1.0f);
    set_camera_position_target(Vec3(12800, 900, 9600), Vec3(12800, 300, 12800));
}

void draw_frame(const Scene& s, int frame, int enemies, int billboards, int capsules) {
    set_draw_blend(BLEND_NONE, 255);
    set_draw_bright(255, 255, 255);
    set_depth_test(true);
    set_depth_write(true);
    // The heroine in front of the camera.
    set_animation_time(s.heroine, s.heroine_attach, std::fmod(frame * 0.75f, s.heroine_length));
    set_model_position(s.heroine, Vec3(12800, 200, 11000));
    set_model_scale(s.heroine, Vec3(30));
    set_model_rotation(s.heroine, Vec3(0, frame * 0.02f, 0));
    draw_model(s.heroine);
    // 300 enemies over the field ahead, each drawn the way the enemy drawing does it.
    for (int i = 0; i < enemies; ++i) {
        int k = i % KINDS, m = s.enemy[k];
        float a = static_cast<float>(i) * 2.399f, r = 1200.0f + static_cast<float>(i % 60) * 130.0f;
        Vec3 at(12800 + std::cos(a) * r, 250 + static_cast<float>((i * 37) % 600), 14000 + std::sin(a) * r * 0.6f);
        if (k < 4) set_model_texture(m, 0, s.marble);
        set_material_diffuse(m, 0, Color4(1, 1, 1, 1));
        if (i % 5 == 0)
            for (int t = 0; t < 5; ++t) set_material_diffuse(m, t, Color4(1, 0, 0, 1));
        set_model_position(m, at);
        set_model_scale(m, Vec3(50.0f * (1 + i % 3)));
        set_model_rotation(m, Vec3(0.2f, a + frame * 0.03f, 0));
        set_material_blend(m, 0, BLEND_ALPHA, 255);
        set_model_opacity(m, 1.0f);
        if (s.attach[k] >= 0) set_animation_time(m, s.attach[k], std::fmod(frame * 1.0f + i, s.length[k]));
        draw_model(m);
        if (i % 5 == 0)
            for (int t = 0; t < 5; ++t) set_material_diffuse(m, t, Color4(1, 1, 1, 1));
    }
    // Effects: smoke and sparkles, then glowing capsules (shots and stems).
    set_depth_write(false);
    set_draw_blend(BLEND_ADD, 160);
    for (int i = 0; i < billboards / 2; ++i) {
        float a = i * 0.7f + frame * 0.01f;
        draw_billboard_3d(Vec3(12800 + std::cos(a) * (600 + i * 4), 150 + (i * 13 + frame) % 500, 13000 + std::sin(a) * (300 + i * 3)),
                          0.5f, 0.5f, 120, a, s.smoke, true);
    }
    set_draw_blend(BLEND_ADD, 255);
    for (int i = 0; i < billboards / 2; ++i) {
        float a = i * 1.3f;
        draw_billboard_3d(Vec3(12800 + std::cos(a) * (300 + i * 5), 200 + (i * 29) % 700, 12800 + std::sin(a) * (200 + i * 4)),
                          0.5f, 0.5f, 40, frame * 0.1f + i, s.sparkle, true);
    }
    set_depth_write(true);
    set_draw_blend(BLEND_ADD, 192);
    set_draw_material(Color4(0), Color4(0), Color4(0), Color4(1, 0.5f, 0, 1), 0);
    for (int i = 0; i < capsules; ++i) {
        Vec3 a(11000 + (i % 20) * 180.0f, 300 + (i / 20) * 40.0f, 12000 + (i * 53 + frame * 20) % 4000);
        draw_capsule_3d(a, a + Vec3(0, 0, 250), 25, 1, get_color(255, 0, 0), 0, true);
    }
    set_draw_blend(BLEND_NONE, 255);
}

void stage_frame_3d(benchmark::State& state) {
    if (!kit_up()) {
        state.SkipWithError("no window or no baked store (run under xvfb-run after the bake)");
        return;
    }
    const int enemies = static_cast<int>(state.range(0)), billboards = static_cast<int>(state.range(1));
    const int capsules = static_cast<int>(state.range(2));
    Scene s = load_scene();
    // The first frames compile the rasteriser's shader variants: not part of a frame's work.
    set_background_color(20, 20, 40);
    for (int warm = 0; warm < 3; ++warm) {
        clear_screen();
        set_stage_renderer();
        draw_frame(s, warm, enemies, billboards, capsules);
        flip_screen();
    }
    bench::FrameTimes frames;
    double record_ms = 0;
    int frame = 0;
    int64_t batch_before = kit_gl_draw_calls_3d_batch();
    double cpu_before = process_cpu_ms();
    for (auto _ : state) {
        process_messages();
        bench::Stopwatch start;
        double cpu_start = thread_cpu_ms();
        set_draw_target(SCREEN_BACK);
        clear_screen();
        set_stage_renderer();
        draw_frame(s, frame, enemies, billboards, capsules);
        record_ms += thread_cpu_ms() - cpu_start;
        flip_screen();
        double ms = start.ms();
        frames.add(ms);
        state.SetIterationTime(ms / 1000.0);
        if (frame == 5 && enemies > 0 && billboards > 0)
            if (const char* dir = std::getenv("VEL_RENDER_SHOTS"))
                kit_save_screenshot((std::filesystem::path(dir) / "kit3d_bench.png").c_str());
        ++frame;
    }
    if (frames.size() > 0) {
        double n = static_cast<double>(frames.size());
        frames.report(state);
        state.counters["record_ms"] = record_ms / n;
        state.counters["process_cpu_ms"] = (process_cpu_ms() - cpu_before) / n;
        state.counters["gl_batch_draws"] = static_cast<double>(kit_gl_draw_calls_3d_batch() - batch_before) / n;
    }
    delete_all_models();
}

}  // namespace

// The full frame, then each load alone, then the heroine with the clear and the flip only.
BENCHMARK(stage_frame_3d)
    ->ArgNames({"enemies", "billboards", "capsules"})
    ->Args({300, 2000, 200})
    ->Args({300, 0, 0})
    ->Args({0, 2000, 0})
    ->Args({0, 0, 200})
    ->Args({0, 0, 0})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(3.0);
