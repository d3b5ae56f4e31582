/*
 * Moves things by adding to their positions each frame, with a strength that follows half a sine
 * wave. The one shared WindGust holds the whole state: start_wind_gust arms it, update_wind_gust
 * applies a frame and counts it, and the count switches it off. Enemies, smoke and the heroine
 * share one direction and one curve and differ only in their push, while the arrows are drawn from
 * the same counter.
 */
#include "enemies/wind_gust.h"

#include <cmath>

#include "bosses/boss.h"
#include "core/game_state.h"
#include "enemies/effect_pools.h"
#include "enemies/enemy_groups.h"
#include "enemies/enemy_motion.h"
#include "services/sound_manager.h"
#include "services/stage_manifests.h"
#include "stage/player.h"

WindGust g_wind_gust;

namespace {

// Tied to the one degree per frame in update_wind_gust: 180 frames make half a sine wave. A longer
// gust would turn the sine negative and pull everything back.
constexpr int GUST_FRAMES = 180;
constexpr int SPIDER_CHAIN_PATTERN = 44;   // the chains hold their ground
constexpr float ENEMY_PUSH = 200;
constexpr float SMOKE_PUSH = 500;
constexpr float PLAYER_PUSH = 100;
constexpr int ARROWS = 6;
constexpr int ARROW_PHASES[ARROWS] = {0, 5, 10, 0, 5, 10};
constexpr float ARROW_SIZE = 200;
constexpr float ARROW_Y = 20;
constexpr Color4 ARROW_BLUE{0, 0.5f, 1, 1};

bool boss_in_intro() {
    // The pointer is tested first, so having no boss counts as no intro.
    const Boss* b = current_boss();
    return b && b->active && b->state == 1;
}

void push_enemies(float dx, float dz) {
    for (EnemyGroup& g : g_enemy_groups) {
        if (!g.in_use || g.pattern == SPIDER_CHAIN_PATTERN) continue;
        for (Enemy& e : g.members) {
            if (e.alive <= 0) continue;
            e.position.x += dx;
            e.position.z += dz;
        }
    }
}

void push_smoke(float dx, float dz) {
    for (Smoke& s : g_effects.smokes) {
        if (s.kind == 0) continue;
        for (SmokeParticle& p : s.particles) {
            if (!p.active) continue;
            p.position[0] += dx;
            p.position[2] += dz;
        }
    }
}

// Six arrows stand around her, pointing downwind, flickering in three phases.
void draw_arrows(float a) {
    const float* p = g_player.position;
    set_depth_write(false);
    for (int i = 0; i < ARROWS; ++i) {
        // In degrees from the wind direction the arrows stand at about 120, 180, 240, 60, 0 and
        // -60, so they are evenly spaced. The ones straight downwind and upwind (i = 4 and 1)
        // stand at half the radius of the others.
        float o = (static_cast<float>(i) / 3 + 0.666f) * PI_F;
        float radius = (i == 1 || i == 4) ? 500.0f : 1000.0f;
        float angle = i <= 2 ? a + o : a - o;
        Vec3 at(p[0] + std::cos(angle) * radius, ARROW_Y, p[2] + std::sin(angle) * radius);
        // Falls from 1 to 1/60 over 60 frames, then jumps back to 1. At counter 0 the three phases
        // give 1, 0.92 and 0.83.
        float opacity = 1 - static_cast<float>((g_wind_gust.counter + ARROW_PHASES[i]) % 60) / 60;
        draw_effect_disc(at, Vec3(ARROW_SIZE, 0, ARROW_SIZE), Vec3(0, -a, 0), ARROW_BLUE, opacity,
                         g_stage_common.effects[FX_WIND_ARROW]);
    }
    set_depth_write(true);
    set_draw_blend(BLEND_NONE, 0);
    set_draw_bright(255, 255, 255);
}

}  // namespace

// Calling this during a gust restarts it from zero strength in the new direction.
void start_wind_gust(float direction) {
    g_wind_gust.direction = direction;
    g_wind_gust.counter = 0;
    g_wind_gust.active = 1;
    request_sound(SOUND_GUST);
}

void update_wind_gust() {
    WindGust& w = g_wind_gust;
    if (!w.active) return;
    // 0 at the start, 1 at frame 90 and nearly 0 at frame 179. Summed over the gust this is about
    // 115, so the heroine is pushed roughly 11,500 units in all.
    float s = std::sin(static_cast<float>(w.counter) * DEG);
    // A quarter turn from the wind: direction 0 pushes along +z only.
    float side = w.direction + PI_F / 2;
    spawn_ambient_smoke(1);
    spawn_ambient_smoke(1);
    push_enemies(std::cos(side) * ENEMY_PUSH * s, std::sin(side) * ENEMY_PUSH * s);
    push_smoke(std::cos(side) * SMOKE_PUSH * s, std::sin(side) * SMOKE_PUSH * s);
    // During a boss's intro she is neither pushed nor shown arrows, but the counter runs on, so
    // the gust does not last longer for it.
    if (!boss_in_intro()) {
        g_player.position[0] += std::cos(side) * PLAYER_PUSH * s;
        g_player.position[2] += std::sin(side) * PLAYER_PUSH * s;
        draw_arrows(w.direction);
    }
    // The last push uses counter 179; the gust then ends with the counter at 180.
    if (++w.counter > GUST_FRAMES - 1) w.active = 0;
}

void clear_wind_gust() { g_wind_gust = WindGust{}; }
