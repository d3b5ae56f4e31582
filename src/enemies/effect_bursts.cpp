// Bursts: a disc that plays the circle frames as it fades, and up to 32 glowing particles.
#include <algorithm>
#include <cmath>

#include "bosses/boss.h"
#include "core/game_state.h"
#include "enemies/effect_pools.h"
#include "services/manifests.h"
#include "services/stage_manifests.h"
#include "stage/player.h"

namespace {

// The disc shows at ages 0 to 14; the particles get one more frame, at age 15, before the slot is
// freed.
constexpr int BURST_FRAMES = 15;
constexpr int CIRCLE_FRAMES = 15;
constexpr float DUST_RING_Y = 10;
constexpr float PLAYER_DUST_RING_SIZE = 600;
constexpr float DUST_RING_SIZE = 3200;
constexpr float BOSS_RING_SIZE = 5000;
constexpr float PLAYER_RING_SIZE = 600;
constexpr float PLAYER_RING_DROP = 150;    // at her feet rather than her middle
constexpr int PLAYER_RING_PERIOD = 10;
constexpr float EVADE_BURST_SIZE = 600;
constexpr float EVADE_PARTICLE_STEP = 50;
constexpr float EVADE_PARTICLE_SIZE = 30;
constexpr Color4 DUST = {0.25f, 0.25f, 0.25f, 0.0f};
constexpr Color4 RIPPLE = {0.5f, 0.5f, 0.5f, 1.0f};
constexpr Color4 WHITE = {1, 1, 1, 1};

// The clamp lets a colour go beyond 1: the muzzle flash's red of 5 comes to 1275 and is held at
// 255.
int bright(float c) { return std::clamp(static_cast<int>(c * 255), 0, 255); }

// An inward burst plays its ring backwards (the last frame first, as there is no frame 15).
int circle_frame(const BurstEffect& b) {
    int f = b.age % CIRCLE_FRAMES;
    // At age 0 an inward burst shows frame 14, at age 14 frame 0.
    return b.state == 2 ? CIRCLE_FRAMES - 1 - f : f;
}

void draw_disc(const BurstEffect& b) {
    Color4 colour(b.colour[0], b.colour[1], b.colour[2], b.colour[3]);
    // Opacity drops by 0.05 a frame and is still 0.3 at age 14, when the disc ends. A burst of
    // size 0 has a disc without area, so just its particles are seen.
    draw_effect_disc(Vec3(b.position[0], b.position[1], b.position[2]), Vec3(b.size, 0, b.size), Vec3(b.pitch, b.yaw, 0),
                     colour, 1.0f - 0.05f * static_cast<float>(b.age), g_common.circles[circle_frame(b)]);
}

// The first frame moves a particle by its whole distance (the age divides the step from then on).
void draw_particles(BurstEffect& b) {
    float a = static_cast<float>(b.age);
    float divisor = std::max(a, 1.0f);
    set_draw_bright(bright(b.colour[0]), bright(b.colour[1]), bright(b.colour[2]));
    int image = g_stage_common.effects[FX_BRIGHT_DOT];
    int fade = std::max(0, 255 - 8 * b.age);
    for (BurstParticle& p : b.particles) {
        if (p.state == 0) continue;
        // Ages 0 and 1 both give the full distance, age 2 half, age 3 a third. Over the 16 frames
        // of a full burst this adds up to about 4.3 times the distance.
        float step = p.distance / divisor;
        for (int k = 0; k < 3; ++k) p.position[k] += p.heading[k] * step;
        // The loss grows with age and comes to 6 in a full burst. Large particles hardly change,
        // while one that starts at size 1 is gone at age 6.
        p.size -= 0.05f * a;
        if (p.size <= 0) continue;
        // A particle's state picks its blend: 1 brightens, any other live value darkens. It is
        // separate from the burst's own state, where 2 means inward.
        set_draw_blend(p.state == 1 ? BLEND_ADD : BLEND_SUB, fade);
        draw_billboard_3d(Vec3(p.position[0], p.position[1], p.position[2]), 0.5f, 0.5f, p.size, 0, image, true);
    }
}

Vec3 player_at() { return Vec3(g_player.position[0], g_player.position[1], g_player.position[2]); }

}  // namespace

// Claims the first free slot and returns it for the caller to add particles or change state and
// age; null when the pool is full. first_free_burst is a lower bound: no slot below it is free,
// which lets the search skip the busy front of the pool.
BurstEffect* start_burst(Vec3 at, Color4 colour, float size, float yaw, float pitch) {
    for (int i = g_effects.first_free_burst; i < MAX_BURSTS; ++i) {
        BurstEffect& b = g_effects.bursts[i];
        if (b.state != 0) continue;
        g_effects.first_free_burst = i + 1;
        // Resets the age and puts the particles back to their defaults, so a plain ring does not
        // inherit those of the burst that had the slot before.
        b = BurstEffect{};
        b.state = 1;
        b.size = size;
        b.yaw = yaw;
        b.pitch = pitch;
        b.position[0] = at.x;
        b.position[1] = at.y;
        b.position[2] = at.z;
        for (int i = 0; i < 4; ++i) b.colour[i] = colour[i];
        return &b;
    }
    // Until draw_bursts frees a slot, later calls then fail without searching.
    g_effects.first_free_burst = MAX_BURSTS;
    return nullptr;
}

// Takes the null of a full pool, so start_burst can be passed straight in. Particles start from
// the burst's position, which must be set by then.
void add_particles(BurstEffect* b, float step, float size) {
    if (!b) return;
    for (BurstParticle& p : b->particles) {
        p.state = 1;
        // A draw of 0 leaves the particle standing at the centre.
        p.distance = static_cast<float>(random_int(5)) * step;
        p.size = size;
        // Hundredths of a radian up to 6.24, just short of a full turn. One angle sets the ground
        // direction and the other the height, so the heading is not of unit length.
        p.angle_a = static_cast<float>(random_int(624)) / 100.0f;
        p.angle_b = static_cast<float>(random_int(624)) / 100.0f;
        p.heading[0] = std::cos(p.angle_a);
        p.heading[1] = std::sin(p.angle_b);
        p.heading[2] = std::sin(p.angle_a);
        std::copy(b->position, b->position + 3, p.position);
    }
}

void add_inward_particles(BurstEffect* b, float step, float size) {
    add_particles(b, step, size);
    if (!b) return;
    for (BurstParticle& p : b->particles) {
        // Starting four distances back, a particle covers them by about age 11 and so runs into
        // the centre, then slightly past it, before the burst ends.
        float back = 4 * p.distance;
        for (int k = 0; k < 3; ++k) p.position[k] -= p.heading[k] * back;
    }
}

// Moves and ages the bursts as well as drawing them, so a second call in a frame would make them
// run at double speed.
void draw_bursts() {
    for (int i = 0; i < MAX_BURSTS; ++i) {
        BurstEffect& b = g_effects.bursts[i];
        if (b.state == 0) continue;
        if (b.age < BURST_FRAMES) draw_disc(b);
        draw_particles(b);
        if (++b.age > BURST_FRAMES) {
            b.state = 0;
            // Lowered but not raised here, which keeps the rule that nothing below the mark is
            // free.
            g_effects.first_free_burst = std::min(g_effects.first_free_burst, i);
        }
    }
}

void spawn_player_dust_ring() {
    start_burst(Vec3(g_player.position[0], DUST_RING_Y, g_player.position[2]), DUST, PLAYER_DUST_RING_SIZE, 0, 0);
}

void spawn_dust_ring(float x, float z) { start_burst(Vec3(x, DUST_RING_Y, z), DUST, DUST_RING_SIZE, 0, 0); }

void spawn_boss_ring() {
    if (const Boss* b = current_boss()) start_burst(Vec3(b->pos[0], DUST_RING_Y, b->pos[2]), DUST, BOSS_RING_SIZE, 0, 0);
}

// A ripple on the wall she is pressing against, every tenth frame.
void spawn_player_ring(bool upright) {
    // The caller may ask on every frame; the filter is here.
    if (g_game.scene_frame % PLAYER_RING_PERIOD != 0) return;
    Vec3 at = player_at() - Vec3(0, PLAYER_RING_DROP, 0);
    start_burst(at, RIPPLE, PLAYER_RING_SIZE, upright ? static_cast<float>(PI / 2) : 0.0f, static_cast<float>(PI / 2));
}

void spawn_evade_burst() {
    // A pitch of a quarter turn stands the disc up, and this yaw points its face along (cos
    // facing, sin facing) on the ground: facing 0 gives +x.
    float yaw = static_cast<float>(PI / 2 - g_player.facing);
    add_particles(start_burst(player_at(), WHITE, EVADE_BURST_SIZE, yaw, static_cast<float>(PI / 2)), EVADE_PARTICLE_STEP,
                  EVADE_PARTICLE_SIZE);
}
