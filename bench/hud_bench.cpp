// The HUD at its busiest: draw_lock_markers, draw_popups_and_banners, draw_hud and draw_radar with
// every enemy slot (128 groups x 32) alive in view — one marked and locked, the rest squares —
// all 256 score popups rising, both banners, a fading three-digit chain, the targeted marker, the
// boss warning strip and the portrait over a dying heroine. The HUD's own records are put back
// before every frame, so each frame does the same work.
//
// BM_HudSaturated (headless): median_ms, p99_ms of the four HUD calls.
// BM_HudRendered (under xvfb-run): a stage-1 frame (camera, field, the HUD, flip); median_ms and
// p99_ms from clear to the end of the flip, draw_ms the main thread's CPU time in the four HUD
// calls, process_cpu_ms the CPU time of every thread per frame.
#include <benchmark/benchmark.h>

#include "bench_support.h"
#include "bosses/boss.h"
#include "core/game_state.h"
#include "enemies/enemy_groups.h"
#include "services/manifests.h"
#include "services/stage_manifests.h"
#include "shell/stage_runner.h"
#include "stage/camera.h"
#include "stage/field.h"
#include "stage/hit_chain.h"
#include "stage/hud.h"
#include "stage/hud_banners.h"
#include "stage/player.h"
#include "stage/score_popups.h"

namespace {

constexpr int WARNING_FRAME = 9600;   // inside the strip's window before the boss at 10000

void fill_enemies() {
    for (int gi = 0; gi < MAX_ENEMY_GROUPS; ++gi) {
        EnemyGroup& g = g_enemy_groups[gi];
        g.in_use = 1;
        for (int s = 0; s < GROUP_CAPACITY; ++s) {
            Enemy& e = g.members[s];
            e.alive = ENEMY_ACTIVE;
            e.lock_state = gi == 0 && s == 0 ? 3 : 1;
            e.hp = 5;
            e.hp_max = 10;
            e.player_distance = 3000;
            e.position = Vec3(200.0f * s, 200, 200.0f * gi);
            e.screen = Vec3(320 + 20.0f * s, 144 + 3.0f * gi, 0.5f);
        }
    }
}

// The HUD's own records as they stand part-way through their lives.
void put_hud_back() {
    for (int i = 0; i < MAX_SCORE_POPUPS; ++i) {
        ScorePopup& p = g_score_popups[i];
        p.active = 1;
        p.age = 20;
        p.value = 1000;
        p.kind = i % 3 == 0 ? POPUP_WHITE : i % 3 == 1 ? POPUP_GREEN : POPUP_YELLOW;
        p.world_position[0] = 12800.0f + 10.0f * i;
        p.world_position[1] = 400;
        p.world_position[2] = 9000;
    }
    for (Banner& b : g_banners) {
        b.active = 1;
        b.timer = 200;
    }
    g_chain.count = 0;
    g_chain.timer = 100;
    for (int i = 0; i < CHAIN_DIGITS; ++i) g_hud.chain_digits[i] = i + 1;
    start_targeted_marker();
    g_hud.marker_counter = 30;
    g_player.life_state = LIFE_DEAD;
    g_player.frames_since_hurt = 10;
    g_game.scene_frame = WARNING_FRAME;
}

void set_up() {
    setup_stage_1();
    fill_enemies();
    g_game.scene_frame = WARNING_FRAME;
    update_camera();
}

void hud_calls() {
    draw_lock_markers();
    draw_popups_and_banners();
    draw_hud();
    draw_radar();
}

void BM_HudSaturated(benchmark::State& state) {
    if (bench::start_headless_kit(VEL_STORE)) {
        load_common_images();
        load_stage_assets_1();
    }
    set_up();
    bench::time_headless_steps(state, put_hud_back, hud_calls);
}
BENCHMARK(BM_HudSaturated)->Unit(benchmark::kMillisecond)->Iterations(300);

void BM_HudRendered(benchmark::State& state) {
    bool fresh = false;
    if (!bench::start_window_kit(VEL_STORE, "hud bench", &fresh)) {
        state.SkipWithError("no window (run under xvfb-run after the bake)");
        return;
    }
    if (fresh) {
        load_common_images();
        load_stage_assets_1();
    }
    set_up();
    double draw_ms = 0;
    auto frame = [&draw_ms] {
        put_hud_back();
        clear_screen();
        update_camera();
        draw_stage1_field();
        double t0 = bench::thread_cpu_ms();
        hud_calls();
        draw_ms += bench::thread_cpu_ms() - t0;
        flip_screen();
    };
    bench::time_rendered_frames(state, frame, &draw_ms, "draw_ms", "hud_saturated.png");
}
BENCHMARK(BM_HudRendered)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(60);

}  // namespace
