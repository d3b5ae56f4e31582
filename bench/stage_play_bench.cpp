// Stage-1 play frames on the headless kit with the heroine running laps, jumping and rolling:
// the update and drawing work of one frame, without the frame pacing. The core covers the camera,
// the field, the heroine, the popups, banners, effects and the HUD; the full frame adds the enemies,
// waves, hazards, the boss and the shots.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "bench_support.h"
#include "core/game_state.h"
#include "enemies/effect_pools.h"
#include "services/key_config.h"
#include "services/stage_manifests.h"
#include "shell/stage_runner.h"
#include "stage/aim_mode.h"
#include "stage/camera.h"
#include "stage/field.h"
#include "stage/hud.h"
#include "stage/player.h"
#include "stage/stage_counters.h"

namespace {

constexpr uint32_t bit(int b) { return 1u << b; }

// A lap of the four directions, 120 frames each, with a jump every 90 frames and a roll every 200.
uint32_t lap_input(int frame) {
    constexpr int DIRECTIONS[4] = {IN_FORWARD, IN_RIGHT, IN_BACK, IN_LEFT};
    uint32_t held = bit(DIRECTIONS[(frame / 120) % 4]);
    if (frame % 90 < 10) held |= bit(IN_JUMP);
    if (frame % 200 < 5) held |= bit(IN_EVADE);
    return held;
}

void start_stage() {
    if (bench::start_headless_kit(VEL_STORE)) load_stage_assets_1();
}

// The stage-play core of a frame: the stage frame's steps that leave out the enemies and what
// fights them, in its order (the life check runs inside the hit resolution there).
void core_frame() {
    update_aim_mode();
    update_camera();
    draw_stage1_field();
    update_player();
    player_hp_test();
    draw_popups_and_banners();
    draw_effect_pools();
    draw_hud();
    draw_radar();
}

template <void (*Frame)()>
void BM_StageFrame(benchmark::State& state) {
    start_stage();
    setup_stage_1();
    g_game.scene_frame = 181;
    int frame = 0;
    for (auto _ : state) {
        g_game.input_held = lap_input(frame++);
        Frame();
        update_life_state();
        tick_stage_counters();
    }
    benchmark::DoNotOptimize(g_player.position[0]);
    state.counters["frames_per_second"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                                             benchmark::Counter::kIsRate);
}
// The first 3000 frames of play: the opening waves.
BENCHMARK(BM_StageFrame<core_frame>)->Name("BM_StagePlayCoreHeroineMoving")->Iterations(3000);
BENCHMARK(BM_StageFrame<play_frame_stage_1>)->Name("BM_StagePlayFrameWithEnemies")->Iterations(3000);

}  // namespace
