// The defeat sequence of stages 1-3: the field cleared, the trophy checks, three blasts of
// lightning, the last bursts, then the boss gone, its kill time kept and the stage cleared.
#include <cmath>

#include "bosses/boss.h"
#include "core/game_state.h"
#include "core/stage_stats.h"
#include "enemies/effect_pools.h"
#include "enemies/enemy_groups.h"
#include "platform/kit.h"
#include "services/sound_manager.h"
#include "services/trophies.h"
#include "stage/camera.h"
#include "stage/player.h"

namespace {

constexpr int MAX_STROKES = 16;
constexpr int STROKES_PER_BLAST = 4;
constexpr float STROKE_REACH = 12800;
constexpr float STROKE_RISE = 6400;
constexpr float STROKE_HALF_WIDTH = 500;
constexpr float BLAST_SIZE = 6400;
constexpr float LAST_BURST_SIZE = 9600;
constexpr Color4 BLAST_COLOUR = {1.0f, 0.85f, 0.55f, 1.0f};

constexpr float LOW_HP = 10;
constexpr int BLAST_FRAMES[] = {50, 100, 150};
constexpr int ROAR_FRAME = 180;
constexpr int LAST_BURSTS_FROM = 291;
constexpr int LAST_FRAME = 300;
constexpr float BLAST_SHAKE = 0.75f;
constexpr float FINAL_SHAKE = 1.0f;

struct LightningStroke {
    bool live = false;
    float point[3] = {0, 0, 0};
};
LightningStroke g_strokes[MAX_STROKES];

// A burst whose debris flies out about a tenth of its size per step.
void spawn_boss_burst(const Boss& b, float size) {
    add_particles(start_burst(Vec3(b.pos[0], b.pos[1], b.pos[2]), BLAST_COLOUR, size, 0, 0), size / 10, size / 10);
}

void add_stroke(const Boss& b) {
    for (LightningStroke& s : g_strokes) {
        if (s.live) continue;
        double a = random_int(180) / 180.0 * PI;
        double c = random_int(360) / 180.0 * PI;
        s.live = true;
        s.point[0] = static_cast<float>(b.pos[0] + std::cos(c) * STROKE_REACH);
        s.point[1] = static_cast<float>(b.pos[1] + std::cos(a) * STROKE_RISE);
        s.point[2] = static_cast<float>(b.pos[2] + std::sin(c) * STROKE_REACH);
        return;
    }
}

// Each stroke a thin white sliver from the boss out to its point, flickering on even frames.
void draw_strokes(const Boss& b) {
    if (g_game.scene_frame % 2 != 0) return;
    Vec3 from(b.pos[0], b.pos[1], b.pos[2]);
    Vec3 half(STROKE_HALF_WIDTH, STROKE_HALF_WIDTH, STROKE_HALF_WIDTH);
    for (const LightningStroke& s : g_strokes) {
        if (!s.live) continue;
        Vec3 p(s.point[0], s.point[1], s.point[2]);
        draw_triangle_3d(from, p + half, p - half, get_color(255, 255, 255), true);
    }
}

// Trophy 5 for a win at 10 HP or less; the all-complete trophy follows whenever 0-8 are all in.
void check_defeat_trophies() {
    if (g_player.hp <= LOW_HP) unlock_trophy(TROPHY_LOW_HP_WIN);
    unlock_trophy(TROPHY_ALL_COMPLETE);
}

bool is_blast_frame(int t) {
    for (int f : BLAST_FRAMES)
        if (t == f) return true;
    return false;
}

}  // namespace

void spawn_boss_blast(const Boss& b) {
    for (int i = 0; i < STROKES_PER_BLAST; ++i) add_stroke(b);
    spawn_boss_burst(b, BLAST_SIZE);
}

void clear_boss_strokes() {
    for (LightningStroke& s : g_strokes) s = LightningStroke{};
}

bool run_boss_defeat_frames(Boss& b) {
    int t = b.state_timer;
    // The opening step runs on the sequence's first frame, also when TIME UP handed over at the
    // end of a frame and the tick has already moved the timer on.
    if (b.gauge_mode != GAUGE_DEFEATED) {
        b.gauge_mode = GAUGE_DEFEATED;
        clear_all_enemies();
        check_defeat_trophies();
    }
    if (is_blast_frame(t)) {
        spawn_boss_blast(b);
        start_camera_shake(BLAST_SHAKE);
        play_effect_now(SOUND_BOSS_CLANG);
    }
    if (t == ROAR_FRAME) play_effect_now(SOUND_BOSS_ROAR);
    if (t >= LAST_BURSTS_FROM && t <= LAST_FRAME) spawn_boss_burst(b, LAST_BURST_SIZE);
    draw_strokes(b);
    return t > LAST_FRAME;
}

void close_boss_defeat(const Boss& b) {
    clear_boss_strokes();
    spawn_boss_ring();
    start_camera_shake(FINAL_SHAKE);
    g_stage_stats.boss_fight_frames = g_game.scene_frame - b.appear_frame;
    play_effect_now(SOUND_BOSS_DEFEATED);
    g_boss_defeated = true;
}

void run_boss_defeat(Boss& b) {
    if (!run_boss_defeat_frames(b)) return;
    b.active = 0;
    close_boss_defeat(b);
}
