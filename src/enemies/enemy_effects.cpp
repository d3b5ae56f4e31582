#include "enemies/enemy_effects.h"

#include <algorithm>
#include <cmath>

#include "core/game_state.h"
#include "core/stage_desc.h"
#include "enemies/effect_pools.h"
#include "enemies/enemy_motion.h"
#include "enemies/enemy_shots.h"
#include "services/manifests.h"
#include "services/sound_manager.h"
#include "services/stage_manifests.h"
#include "stage/camera.h"
#include "stage/player.h"

EnemyEffectPools g_enemy_effects;

namespace {

// These are keys into effect_tint's switch, so a new colour needs a case there too.
constexpr int PUFF_BLUE = 2;
constexpr int PUFF_RED = 3;
constexpr int PUFF_GREEN = 4;
constexpr int PUFF_DARK = 5;
constexpr int CIRCLE_FRAMES = 15;
constexpr int PUFF_FRAMES = 40;
constexpr int SPLASH_FRAMES = 60;
constexpr float PUFF_SIZE = 300;
constexpr float APPEAR_RING_SIZE = 1000;
constexpr float APPEAR_SMOKE_DROP = 200;
constexpr float HIT_BURST_SIZE = 900;
constexpr float LANDING_DUST_SIZE = 800;
constexpr float LANDING_DUST_Y = 10;
constexpr float SPLASH_SIZE = 1000;
constexpr float SPRAY_Y = 50;
constexpr Color4 DUST{0.25f, 0.25f, 0.25f, 0};
constexpr Color4 FLASH{0.5f, 0.5f, 0.5f, 0};
constexpr Color4 HIT{1, 1, 0.5f, 1};
constexpr Color4 SPRAY{1, 1, 1, 0.3f};
constexpr Color4 APPEAR_VIOLET{0.25f, 0, 0.25f, 1};
// Indexed by splash kind. Kind 0 marks a free record and is never drawn, and kinds above 3 share
// the last colour.
constexpr Color4 SPLASH_COLOURS[4] = {{1, 1, 1, 1}, {0.9f, 0.9f, 1, 1}, {1, 0.7f, 0, 1}, {0.1f, 0.5f, 1, 1}};

// Four flames rising from one point, each turned 0 or pi (2 pi in one case of 200).
void start_flame_puff(Vec3 at, int colour_kind) {
    int i = take_first_free(g_enemy_effects.puffs, g_enemy_effects.first_free_puff,
                            [](const FlamePuff& f) { return f.active == 0; });
    if (i < 0) return;
    FlamePuff& f = g_enemy_effects.puffs[i];
    f.active = 1;
    f.age = 0;
    f.colour_kind = colour_kind;
    f.position = at;
    for (PuffParticle& p : f.particles) {
        // Never 0, which marks an unused particle. The value also picks the turning direction: 1
        // gives -3 degrees a frame, 2 gives +3.
        p.spin = random_int(2) + 1;
        p.speed = static_cast<float>(random_int(5)) * 100;
        p.size = PUFF_SIZE;
        p.direction = 0;
        p.angle = static_cast<float>(random_int(200) / 100) * PI_F;
        p.position = at;
    }
}

// The disc facing the camera: its face looks along -z before the yaw turns it.
float yaw_facing_camera(Vec3 at) {
    // x comes before z because yaw is measured from the z axis: a point straight ahead of the
    // camera along +z gets 0, one along +x gets pi/2. Height is ignored.
    const float* c = g_camera.position;
    return std::atan2(at.x - c[0], at.z - c[2]);
}

// A splash ring standing up and turned toward the camera, under its spray.
void start_splash(Vec3 point, int kind, float size) {
    for (SplashRing& s : g_enemy_effects.splashes) {
        if (s.kind != 0) continue;
        // The yaw is fixed here, so a ring does not follow the camera once it has started.
        s = SplashRing{.kind = kind, .image = g_scene_assets.water_pillar, .age = 0, .size = size,
                       .pitch = -PI_F / 2, .yaw = yaw_facing_camera(point), .position = point};
        break;
    }
    // Outside the loop, so the spray is tried even when no ring was free. It starts at a fixed
    // height, whatever the point's y.
    add_particles(start_burst(Vec3(point.x, SPRAY_Y, point.z), SPRAY, SPLASH_SIZE, 0, 0), 100, 30);
}

}  // namespace

// Kind 5 darkens instead of glowing; blue and pink are a little deeper on the hearts.
EffectTint effect_tint(int colour_kind, bool heart) {
    switch (colour_kind) {
        case 2: return {20, heart ? 20 : 96, 255, false};
        case 3: return {255, 20, 20, false};
        case 4: return {20, 255, 20, false};
        case 5: return {40, 255, 40, true};
        case 7: return {255, heart ? 96 : 160, heart ? 96 : 160, false};
        default: return {255, 255, 255, false};
    }
}

void clear_enemy_effects() {
    EnemyEffectPools& fx = g_enemy_effects;
    for (FlamePuff& p : fx.puffs) p.active = 0;
    for (HeartSpark& h : fx.hearts) h.active = 0;
    for (AppearRing& r : fx.rings) r.active = 0;
    for (LightningRing& l : fx.lightning) l.active = 0;
    for (SplashRing& s : fx.splashes) s.kind = 0;
    // Everything is free again, so the search must restart at 0; a higher index would hide the
    // free records below it. Splashes have no such index.
    fx.first_free_puff = fx.first_free_heart = fx.first_free_ring = fx.first_free_lightning = 0;
}

void spawn_appear_effect(const Enemy& e) {
    int ring = take_first_free(g_enemy_effects.rings, g_enemy_effects.first_free_ring,
                               [](const AppearRing& r) { return r.active == 0; });
    if (ring >= 0) {
        g_enemy_effects.rings[ring] =
            AppearRing{.active = 1, .yaw = 0, .pitch = PI_F, .size = APPEAR_RING_SIZE, .position = e.position};
    }
    // Independent of the ring: a full ring pool does not stop the smoke. Only one of the record's
    // particles is activated, and draw_smoke skips the others.
    Smoke* s = start_smoke(2, e.position);
    if (!s) return;
    SmokeParticle& p = s->particles[0];
    p.active = 1;
    p.position[0] = e.position.x + static_cast<float>(random_int(1000) - 500);
    p.position[1] = e.position.y - APPEAR_SMOKE_DROP;
    p.position[2] = e.position.z + static_cast<float>(random_int(1000) - 500);
    p.speed = static_cast<float>(random_int(5)) * 10;
    // Drifts the way the heroine faces at this moment; later turns do not change it.
    p.angle = static_cast<float>(PI / 2 - g_player.facing);
    p.width = 30;
    p.height = 100;
}

void spawn_hit_burst(const Enemy& e) {
    // Both angles scatter around a quarter turn: a roll of 0 gives 126 degrees, 20 gives 90. The
    // yaw is then taken relative to the heroine's facing.
    float pitch = (0.7f - static_cast<float>(random_int(40)) / 100) * PI_F;
    float yaw = (0.7f - static_cast<float>(random_int(40)) / 100) * PI_F - static_cast<float>(g_player.facing);
    add_particles(start_burst(e.position, HIT, HIT_BURST_SIZE, yaw, pitch), 30, 30);
}

void spawn_landing_dust(const Enemy& e) {
    // No particles are added, so this burst is a disc only, laid near the ground whatever the
    // enemy's height.
    start_burst(Vec3(e.position.x, LANDING_DUST_Y, e.position.z), DUST, LANDING_DUST_SIZE, 0, 0);
}

void spawn_explosion_flash(Vec3 point, float yaw, float pitch, float size) {
    start_burst(point, FLASH, size, yaw, pitch);
}

void spawn_trail_puff(const Enemy& e) {
    start_flame_puff(e.position, current_stage().blue_enemy_trails ? PUFF_BLUE : PUFF_GREEN);
}

void spawn_bullet_trail(const EnemyBullet& b) { start_flame_puff(b.position, PUFF_RED); }

void spawn_bullet_smoke(const EnemyBullet& b) { start_flame_puff(b.position, PUFF_DARK); }

void spawn_splash(Vec3 point) {
    start_splash(point, 1, SPLASH_SIZE);
    // Adding a roll to the first id relies on the water sounds having consecutive ids.
    request_positional_sound(static_cast<PositionalSound>(POSITIONAL_WATER_FIRST + random_int(2)), point);
}

void spawn_pillar_splash(Vec3 point, int kind, float size) { start_splash(point, kind, size); }

// Drawn before the enemies, so the glow neither writes depth nor leaves its blend and tint behind.
void draw_appear_rings() {
    set_depth_write(false);
    for (int i = 0; i < MAX_APPEAR_RINGS; ++i) {
        AppearRing& r = g_enemy_effects.rings[i];
        if (!r.active) continue;
        // At age 15 the images have run out and nothing is drawn, but the record stays taken until
        // age 16.
        if (r.age < CIRCLE_FRAMES) {
            draw_effect_disc(r.position, Vec3(r.size, 0, r.size), Vec3(r.pitch, r.yaw, 0), APPEAR_VIOLET, 1,
                             g_common.circles[r.age % CIRCLE_FRAMES]);
        }
        // Half speed: a ring shows for 30 frames.
        if (g_game.scene_frame % 2 == 0) ++r.age;
        if (r.age > CIRCLE_FRAMES) {
            r.active = 0;
            g_enemy_effects.first_free_ring = std::min(g_enemy_effects.first_free_ring, i);
        }
    }
    set_depth_write(true);
    set_draw_blend(BLEND_NONE, 0);
    set_draw_bright(255, 255, 255);
}

// Thousands of puffs trail the enemies at a wave's peak, the largest single layer of the game on a
// software rasteriser; their soft blob reads the same sampled nearest, at about 60 % of the cost.
void draw_flame_puffs() {
    int image = g_stage_common.effects[FX_FIRE];
    set_bilinear_3d(false);
    for (int i = 0; i < MAX_FLAME_PUFFS; ++i) {
        FlamePuff& f = g_enemy_effects.puffs[i];
        if (!f.active) continue;
        EffectTint tint = effect_tint(f.colour_kind, false);
        set_draw_bright(tint.r, tint.g, tint.b);
        set_draw_blend(tint.subtractive ? BLEND_SUB : BLEND_ADD, std::max(0, 240 - 6 * f.age));
        for (PuffParticle& p : f.particles) {
            if (p.spin == 0) continue;
            p.position.y += p.speed / 20;
            p.size -= 2;
            p.angle += static_cast<float>(2 * p.spin - 3) * 3 * DEG;
            draw_billboard_3d(p.position, 0.5f, 0.5f, p.size, p.angle, image, true);
        }
        if (++f.age > PUFF_FRAMES) {
            f.active = 0;
            for (PuffParticle& p : f.particles) p.spin = 0;
            g_enemy_effects.first_free_puff = std::min(g_enemy_effects.first_free_puff, i);
        }
    }
    set_bilinear_3d(true);
}

void draw_splash_rings() {
    for (SplashRing& s : g_enemy_effects.splashes) {
        if (s.kind == 0) continue;
        float age = static_cast<float>(s.age);
        // The disc stands upright, so its z scale is the height. With size 1000 it is 1000 wide
        // and flat at age 0, then 1900 wide and 2000 high at age 30, when opacity is one half, and
        // it sinks again after that. The 60 in the sine has to match SPLASH_FRAMES for the ring to
        // be down when it ends.
        Vec3 scale(30 * age + s.size, 0, 2 * s.size * std::sin(age * PI_F / 60));
        Color4 colour = SPLASH_COLOURS[std::clamp(s.kind, 0, 3)];
        draw_effect_disc(s.position, scale, Vec3(s.pitch, s.yaw, 0), colour, 1 - age / SPLASH_FRAMES, s.image);
        if (++s.age >= SPLASH_FRAMES) s.kind = 0;
    }
}
