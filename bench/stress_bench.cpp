// The stage-1 play frame with every pool saturated: all 128 enemy groups full (4096 enemies), all
// 512 volleys with all 128 bullets flying, every effect pool full (bursts, puffs, sparks, smokes,
// sparkle clouds, rings, splashes, crystals with their sparkles, debris) and every score popup in
// use. The tables are put back before every frame (outside the timing), so each frame does the same
// work: the worst frame a stage can ask for.
//
// BM_StressFrame (headless): play_frame_stage_1 per frame: median_ms, p99_ms.
// BM_StressFrameRendered (under xvfb-run, 1280x720): clear, play_frame_stage_1, flip, timed by the
// kit's own frame clock: median_ms/p99_ms of the whole work, update_* the game's part, draw_* the
// kit's handing of the picture to the GPU (the software rasteriser's waits included), and the
// CPU time of every thread and the 3D batch's GL draws per frame.
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <vector>

#include "bench_support.h"
#include "core/game_state.h"
#include "effect_pool_fill.h"
#include "enemies/crystals.h"
#include "enemies/death_debris.h"
#include "enemies/effect_pools.h"
#include "enemies/enemy_effects.h"
#include "enemies/enemy_groups.h"
#include "enemies/enemy_shots.h"
#include "services/stage_manifests.h"
#include "shell/stage_runner.h"
#include "stage/player.h"
#include "stage/score_popups.h"

namespace {

constexpr float CENTRE = 12800;

float spread(int range) { return static_cast<float>(random_int(range) - range / 2); }
Vec3 around(int range, float height) {
    return Vec3(CENTRE + spread(range), height + static_cast<float>(random_int(1200)), CENTRE + spread(range));
}

void fill_enemy_groups() {
    clear_all_enemy_groups();
    for (int g = 0; g < MAX_ENEMY_GROUPS; ++g) {
        EnemyGroup& group = g_enemy_groups[g];
        group.in_use = 1;
        group.pattern = 1 + g % 5;
        group.count = GROUP_CAPACITY;
        group.timer = 1000;
        group.centre = around(12000, 300);
        for (Enemy& e : group.members) {
            e = Enemy{};
            e.alive = ENEMY_ACTIVE;
            e.type = 1;
            e.hp = e.hp_max = e.hp_seen = 20;
            e.radius = 40;
            e.size = 4;
            e.position = around(16000, 300);
            e.previous_position = e.position;
        }
    }
}

// Volleys of plain and of every-frame kinds (homing, swirling, sparking …).
void fill_volleys() {
    constexpr int KINDS[] = {9, 6, 10, 20, 7, 11, 15, 16, 22, 4};
    clear_all_volleys();
    for (int i = 0; i < MAX_VOLLEYS; ++i) {
        EnemyVolley& v = g_volleys[i];
        v.active = 1;
        v.kind = KINDS[i % std::size(KINDS)];
        v.timer = 100;
        v.count = VOLLEY_CAPACITY;
        v.radius = 100;
        v.origin = around(12000, 1000);
        for (EnemyBullet& b : v.bullets) {
            b.state = 2;
            b.age = random_int(250);
            b.speed = 60 + static_cast<float>(random_int(200));
            b.heading = static_cast<float>(random_int(628)) / 100;
            b.elevation = static_cast<float>(random_int(40) - 20) / 100;
            b.position = around(14000, 300);
            b.previous_position = b.position;
        }
    }
}

// Every effect pool and every score popup in use.
void fill_effect_pools() {
    bench::fill_effect_pools([] { return around(12000, 300); }, CENTRE, CENTRE, 12000, 4);
    clear_score_popups();
    for (int i = 0; i < MAX_SCORE_POPUPS; ++i) {
        Vec3 at = around(8000, 300);
        const float p[3] = {at.x, at.y, at.z};
        spawn_score_popup(p, 100 * (1 + i % 9), i % 3);
    }
}

// Everything the frame changes, taken once after the fill and put back before every frame.
struct Snapshot {
    std::vector<EnemyGroup> groups = std::vector<EnemyGroup>(MAX_ENEMY_GROUPS);
    std::vector<EnemyVolley> volleys = std::vector<EnemyVolley>(MAX_VOLLEYS);
    std::unique_ptr<EffectPools> effects = std::make_unique<EffectPools>();
    std::unique_ptr<EnemyEffectPools> enemy_effects = std::make_unique<EnemyEffectPools>();
    std::vector<CrystalSet> sets = std::vector<CrystalSet>(MAX_CRYSTAL_SETS);
    std::vector<DebrisBurst> debris = std::vector<DebrisBurst>(MAX_DEBRIS_BURSTS);
    Player player;
    GameState game;

    void take() {
        std::copy(std::begin(g_enemy_groups), std::end(g_enemy_groups), groups.begin());
        std::copy(std::begin(g_volleys), std::end(g_volleys), volleys.begin());
        *effects = g_effects;
        *enemy_effects = g_enemy_effects;
        std::copy(std::begin(g_crystal_sets), std::end(g_crystal_sets), sets.begin());
        std::copy(std::begin(g_debris), std::end(g_debris), debris.begin());
        player = g_player;
        game = g_game;
    }
    void put_back() const {
        std::copy(groups.begin(), groups.end(), std::begin(g_enemy_groups));
        std::copy(volleys.begin(), volleys.end(), std::begin(g_volleys));
        g_effects = *effects;
        g_enemy_effects = *enemy_effects;
        std::copy(sets.begin(), sets.end(), std::begin(g_crystal_sets));
        std::copy(debris.begin(), debris.end(), std::begin(g_debris));
        g_player = player;
        g_game = game;
    }
};

Snapshot& saturated_stage() {
    setup_stage_1();
    seed_random(11);
    g_game.scene_frame = 1000;
    g_player.life_frames = 1000;
    fill_enemy_groups();
    fill_volleys();
    fill_effect_pools();
    static Snapshot start;
    start.take();
    return start;
}

void report_counts(benchmark::State& state) {
    state.counters["enemies"] = count_enemies_alive();
    state.counters["volleys"] = count_volleys_active();
}

void BM_StressFrame(benchmark::State& state) {
    if (bench::start_headless_kit(VEL_STORE)) load_stage_assets_1();
    Snapshot& start = saturated_stage();
    bench::time_headless_steps(state, [&] { start.put_back(); }, play_frame_stage_1);
    start.put_back();
    report_counts(state);
}
BENCHMARK(BM_StressFrame)->Iterations(200)->Unit(benchmark::kMillisecond);

void BM_StressFrameRendered(benchmark::State& state) {
    bool fresh = false;
    if (!bench::start_window_kit_or_skip(state, VEL_STORE, "stress bench", &fresh)) return;
    if (fresh) load_stage_assets_1();
    Snapshot& start = saturated_stage();
    // The tables go back after the frame's clock has stopped (they are as taken before the first).
    auto frame = [&start] {
        int t0 = now_ms();
        clear_screen();
        play_frame_stage_1();
        flip_screen();
        wait_frame_end(t0);
        start.put_back();
    };
    bench::time_rendered_frames(state, frame, {.kit_frame_clock = true});
    start.put_back();
    report_counts(state);
    bench::end_kit();
}
BENCHMARK(BM_StressFrameRendered)->Iterations(60)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
