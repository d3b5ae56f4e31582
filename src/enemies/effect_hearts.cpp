// Heart sparks: two hearts that leave a stage-4 bullet, drift apart on the ground plane, rise,
// slow down and swell as they fade.
#include <algorithm>
#include <cmath>

#include "core/game_state.h"
#include "enemies/effect_pools.h"
#include "enemies/enemy_effects.h"
#include "enemies/enemy_shots.h"
#include "services/stage_manifests.h"

namespace {

constexpr int HEART_FRAMES = 80;
constexpr float START_OFFSET = 100;
constexpr float START_SIZE = 100;
constexpr float SPEED_STEP = 200;
constexpr float DRIFT_DIVISOR = 20;
constexpr float RISE_DIVISOR = 40;
constexpr float SLOW_DOWN = 0.95f;
constexpr float SWELL = 1.2f;
// 240 less 3 a frame reaches 0 at age 80, the last frame drawn. Change this, FADE_PER_FRAME and
// HEART_FRAMES together, or the hearts vanish while still visible or linger unseen.
constexpr int FADE_START = 240;
constexpr int FADE_PER_FRAME = 3;

}  // namespace

// A slot starts its heart on the side it last flew to, then picks a new side (0, pi or, rarely, 2 pi).
void spawn_bullet_sparks(const EnemyBullet& b, int colour) {
    EnemyEffectPools& fx = g_enemy_effects;
    int i = take_first_free(fx.hearts, fx.first_free_heart, [](const HeartSpark& h) { return h.active == 0; });
    // With the pool full the sparks are simply left out.
    if (i < 0) return;
    HeartSpark& h = fx.hearts[i];
    // Fields are set one by one, not by wiping the slot, because each particle's direction from
    // the last use is still needed below.
    h.active = 1;
    h.age = 0;
    h.colour_kind = colour;
    h.position = b.position;
    for (PuffParticle& p : h.particles) {
        // Any nonzero spin marks the heart as live, so the 1 is added to keep a draw of 0 from
        // hiding it.
        p.spin = random_int(2) + 1;
        p.position = b.position + Vec3(std::sin(p.direction), 0, std::cos(p.direction)) * START_OFFSET;
        // A draw of 0 gives a heart that hangs in place and just swells and fades.
        p.speed = static_cast<float>(random_int(5)) * SPEED_STEP;
        p.size = START_SIZE;
        p.angle = 0;
        // The division is on whole numbers: draws below 100 give 0, 100 to 199 give pi, and 200
        // gives 2 pi. Sideways drift is therefore along z, one way or the other.
        p.direction = static_cast<float>(random_int(200) / 100) * PI_F;
    }
}

void draw_heart_sparks() {
    EnemyEffectPools& fx = g_enemy_effects;
    int image = g_stage_common.effects[FX_HEART];
    for (int i = 0; i < MAX_HEART_SPARKS; ++i) {
        HeartSpark& h = fx.hearts[i];
        if (!h.active) continue;
        EffectTint tint = effect_tint(h.colour_kind, true);
        set_draw_bright(tint.r, tint.g, tint.b);
        set_draw_blend(tint.subtractive ? BLEND_SUB : BLEND_ADD, std::max(0, FADE_START - FADE_PER_FRAME * h.age));
        for (PuffParticle& p : h.particles) {
            if (p.spin == 0) continue;
            // At speed 200 a heart moves 10 sideways and 5 up on its first frame. Losing a
            // twentieth of its speed each frame, it ends about 200 out and 100 up.
            p.position += Vec3(std::sin(p.direction), 0, std::cos(p.direction)) * (p.speed / DRIFT_DIVISOR);
            p.position.y += p.speed / RISE_DIVISOR;
            p.speed *= SLOW_DOWN;
            p.size += SWELL;
            draw_billboard_3d(p.position, 0.5f, 0.5f, p.size, p.angle, image, true);
        }
        if (++h.age > HEART_FRAMES) {
            h.active = 0;
            for (PuffParticle& p : h.particles) p.spin = 0;
            // Lets the next search start no later than the slot just freed.
            fx.first_free_heart = std::min(fx.first_free_heart, i);
        }
    }
}
