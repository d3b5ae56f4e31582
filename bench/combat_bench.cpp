// The enemy volleys at their worst: every one of the 512 x 128 bullet slots flying, in a mix of
// kinds (straight, homing, ground homing, swirling, falling, rising, sparking, fading), against
// 1000 active enemies and 128 of the heroine's shots in flight.
//
// BM_VolleysAndHitsFullTable (headless): update_volleys + resolve_hits per frame (counters
// median_ms, p99_ms wall time; update_cpu_ms and hits_cpu_ms the thread's CPU time in each), and
// the headless draw_volleys (move, cull, shape, expire, free) as draw_median_ms, draw_p99_ms and
// draw_cpu_ms. The tables are put back before every frame, so each frame does the same work.
//
// BM_VolleysRendered (under xvfb-run): a stage-1 frame (camera, field, volleys, flip) with
// 20000 bullets around the heroine, or none for comparison: median_ms and p99_ms from clear to the
// end of the flip, draw_ms the main thread's CPU time in draw_volleys, gl_batch_draws per frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "bench_support.h"
#include "core/game_state.h"
#include "enemies/effect_pools.h"
#include "enemies/enemy_effects.h"
#include "enemies/enemy_groups.h"
#include "enemies/enemy_shots.h"
#include "services/stage_manifests.h"
#include "shell/stage_runner.h"
#include "stage/camera.h"
#include "stage/field.h"
#include "stage/hit_resolution.h"
#include "stage/player.h"
#include "stage/shots.h"

namespace {

constexpr int ENEMIES = 1000;
constexpr float CENTRE = 12800;

struct KindMix {
    int kind;
    float speed;
    float radius;
};
// Kinds whose flight does something every frame, and plain ones.
constexpr KindMix MIX[] = {{9, 120, 50},  {6, 60, 50},  {10, 180, 100}, {20, 60, 50}, {7, 30, 150},
                           {11, 120, 150}, {15, 270, 150}, {16, 30, 150}, {22, 30, 50}, {4, 120, 50}};

float spread(int range) { return static_cast<float>(random_int(range) - range / 2); }

// Fills `volleys` of the table with flying bullets around the heroine; the rest stay free.
void fill_volleys(int volleys, int per_volley) {
    clear_all_volleys();
    for (int i = 0; i < volleys; ++i) {
        EnemyVolley& v = g_volleys[i];
        const KindMix& m = MIX[i % std::size(MIX)];
        v.active = 1;
        v.kind = m.kind;
        v.timer = 100;
        v.count = per_volley;
        v.radius = m.radius;
        v.origin = Vec3(CENTRE + spread(12000), 1000, CENTRE + spread(12000));
        for (int k = 0; k < per_volley; ++k) {
            EnemyBullet& b = v.bullets[k];
            b.state = 2;
            b.age = random_int(250);
            b.speed = m.speed;
            b.heading = static_cast<float>(random_int(628)) / 100;
            b.elevation = static_cast<float>(random_int(40) - 20) / 100;
            b.position = Vec3(CENTRE + spread(14000), 300 + static_cast<float>(random_int(1500)), CENTRE + spread(14000));
            b.previous_position = b.position;
        }
    }
}

// 1000 active enemies over the field, a tenth of them harmful.
void fill_enemies() {
    clear_all_enemy_groups();
    for (int n = 0; n < ENEMIES; ++n) {
        EnemyGroup& g = g_enemy_groups[n / GROUP_CAPACITY];
        g.in_use = 1;
        g.pattern = 1;
        g.count = GROUP_CAPACITY;
        g.timer = 1000;
        Enemy& e = g.members[n % GROUP_CAPACITY];
        e = Enemy{};
        e.alive = ENEMY_ACTIVE;
        e.type = 1;
        e.hp = e.hp_max = e.hp_seen = 20;
        e.radius = 40;
        e.size = 4;
        e.harmful = n % 10 == 0;
        e.position = Vec3(CENTRE + spread(16000), 300 + static_cast<float>(random_int(1200)), CENTRE + spread(16000));
        e.previous_position = e.position;
    }
}

void fill_shots() {
    for (int i = 0; i < SHOT_SLOTS; ++i) {
        Shot& s = shot_at(i);
        s = Shot{};
        s.active = 1;
        s.age = 5;
        s.yaw = static_cast<float>(random_int(628)) / 100;
        s.position[0] = CENTRE + spread(8000);
        s.position[1] = 400;
        s.position[2] = CENTRE + spread(8000);
        std::memcpy(s.previous_position, s.position, sizeof s.position);
    }
}

// The state every headless frame starts from.
struct Snapshot {
    std::vector<EnemyVolley> volleys = std::vector<EnemyVolley>(MAX_VOLLEYS);
    std::vector<EnemyGroup> groups = std::vector<EnemyGroup>(MAX_ENEMY_GROUPS);
    Shot shots[SHOT_POOLS][SHOTS_PER_POOL];
    Player player;
    GameState game;

    void take() {
        std::copy(std::begin(g_volleys), std::end(g_volleys), volleys.begin());
        std::copy(std::begin(g_enemy_groups), std::end(g_enemy_groups), groups.begin());
        std::memcpy(shots, g_shots, sizeof shots);
        player = g_player;
        game = g_game;
    }
    void put_back() const {
        std::copy(volleys.begin(), volleys.end(), std::begin(g_volleys));
        std::copy(groups.begin(), groups.end(), std::begin(g_enemy_groups));
        std::memcpy(g_shots, shots, sizeof shots);
        g_player = player;
        g_game = game;
    }
};

void start_stage_kit() {
    if (bench::start_headless_kit(VEL_STORE)) load_stage_assets_1();
    setup_stage_1();
    g_game.scene_frame = 1000;
    g_player.life_frames = 1000;   // she can be hurt
}

void BM_VolleysAndHitsFullTable(benchmark::State& state) {
    start_stage_kit();
    fill_volleys(MAX_VOLLEYS, VOLLEY_CAPACITY);
    fill_enemies();
    fill_shots();
    static Snapshot start;
    start.take();
    bench::FrameTimes steps, draws("draw_");
    double update_cpu = 0, hits_cpu = 0, draw_cpu = 0;
    for (auto _ : state) {
        // The effect pools are left full after the first frames, as a long fight at this load keeps them.
        state.PauseTiming();
        start.put_back();
        state.ResumeTiming();
        bench::Stopwatch sw;
        double cpu = bench::thread_cpu_ms();
        update_volleys();
        double cpu_update = bench::thread_cpu_ms();
        resolve_hits();
        double cpu_hits = bench::thread_cpu_ms();
        steps.add(sw.ms());
        update_cpu += cpu_update - cpu;
        hits_cpu += cpu_hits - cpu_update;
        bench::Stopwatch dw;
        double cpu_draw = bench::thread_cpu_ms();
        draw_volleys();
        draw_cpu += bench::thread_cpu_ms() - cpu_draw;
        draws.add(dw.ms());
    }
    double n = static_cast<double>(steps.size());
    state.counters["update_cpu_ms"] = update_cpu / n;
    state.counters["hits_cpu_ms"] = hits_cpu / n;
    state.counters["draw_cpu_ms"] = draw_cpu / n;
    steps.report(state);
    draws.report(state);
    state.counters["volleys"] = count_volleys_active();
    state.counters["enemies"] = count_enemies_alive();
}
BENCHMARK(BM_VolleysAndHitsFullTable)->Iterations(300)->Unit(benchmark::kMillisecond);

void BM_VolleysRendered(benchmark::State& state) {
    bool fresh = false;
    if (!bench::start_window_kit(VEL_STORE, "combat bench", &fresh)) {
        state.SkipWithError("no window (run under xvfb-run after the bake)");
        return;
    }
    if (fresh) load_stage_assets_1();
    setup_stage_1();
    g_game.scene_frame = 1000;
    const int bullets = static_cast<int>(state.range(0));
    const int full = bullets / VOLLEY_CAPACITY, rest = bullets % VOLLEY_CAPACITY;
    seed_random(3);
    fill_volleys(full + (rest > 0 ? 1 : 0), VOLLEY_CAPACITY);
    if (rest > 0) {
        EnemyVolley& last = g_volleys[full];
        for (int k = rest; k < VOLLEY_CAPACITY; ++k) last.bullets[k].state = 0;
        last.count = rest;
    }
    // Each frame starts from the same bullets (the copy back, about a megabyte, is in the frame time).
    const int used = full + (rest > 0 ? 1 : 0);
    static std::vector<EnemyVolley> start;
    start.assign(g_volleys, g_volleys + used);
    double draw_ms = 0;
    auto frame = [&draw_ms] {
        std::copy(start.begin(), start.end(), g_volleys);
        clear_screen();
        update_camera();
        draw_stage1_field();
        update_volleys();
        double cpu = bench::thread_cpu_ms();
        draw_volleys();
        draw_ms += bench::thread_cpu_ms() - cpu;
        flip_screen();
    };
    bench::time_rendered_frames(state, frame, &draw_ms, "draw_ms", bullets > 0 ? "combat_bench.png" : nullptr);
}
BENCHMARK(BM_VolleysRendered)->Arg(0)->Arg(20000)->Iterations(120)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
