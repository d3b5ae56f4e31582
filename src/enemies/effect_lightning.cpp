// Lightning rings: a disc that plays one of the four 12-frame lightning strips, round a
// ground-homing bullet or high above a stage-3 strike.
#include <algorithm>
#include <cmath>

#include "bosses/boss.h"
#include "core/game_state.h"
#include "enemies/effect_pools.h"
#include "enemies/enemy_effects.h"
#include "enemies/enemy_shots.h"
#include "services/manifests.h"
#include "stage/player.h"

namespace {

constexpr int KIND_GLOW = 2;
constexpr int KIND_DARK = 3;
constexpr float SHOCK_RING_SIZE = 2000;
constexpr float SHOCK_PARTICLE_STEP = 40;
constexpr float SHOCK_PARTICLE_SIZE = 50;
constexpr float STRIKE_RING_SIZE = 5000;
constexpr float STRIKE_RING_RISE = 5500;
constexpr float STRIKE_FLASH_SIZE = 1600;
constexpr float STRIKE_FLASH_RISE = 500;
constexpr float STRIKE_PARTICLE_STEP = 1000;
constexpr float STRIKE_PARTICLE_SIZE = 320;
constexpr Color4 CYAN{0, 0.7f, 0.7f, 1};
constexpr Color4 WHITE{1, 1, 1, 1};
constexpr Color4 SHOCK_CYAN{0.1f, 0.7f, 0.7f, 0.5f};
constexpr Color4 STRIKE_RED{1, 0, 0, 0};

// Starts a dark ring on a random strip. A full pool drops the ring without telling the caller,
// whose burst still goes ahead.
void start_ring(Vec3 at, float size, float yaw, float pitch) {
    EnemyEffectPools& fx = g_enemy_effects;
    int i = take_first_free(fx.lightning, fx.first_free_lightning, [](const LightningRing& r) { return r.active == 0; });
    if (i < 0) return;
    fx.lightning[i] = LightningRing{.active = 1, .image_set = random_int(LIGHTNING_ROWS - 1), .age = 0,
                                    .kind = KIND_DARK, .yaw = yaw, .pitch = pitch, .size = size, .position = at};
}

// The angle the hit bursts tilt their discs by.
float random_hit_tilt() { return (0.7f - static_cast<float>(random_int(40)) / 100) * PI_F; }

}  // namespace

void spawn_shock_ring(const EnemyBullet& b) {
    start_ring(b.position, SHOCK_RING_SIZE, b.heading, 0);
    float pitch = random_hit_tilt();
    float yaw = random_hit_tilt() - static_cast<float>(g_player.facing);
    // Size 0 leaves the disc without area, so this burst is seen as particles alone. They start at
    // height 0 under the bullet, while the ring stays at the bullet's own height.
    BurstEffect* burst = start_burst(Vec3(b.position.x, 0, b.position.z), SHOCK_CYAN, 0, yaw, pitch);
    add_particles(burst, SHOCK_PARTICLE_STEP, SHOCK_PARTICLE_SIZE);
    // Has to follow add_particles, which sets every state to 1; 2 makes draw_particles subtract
    // their colour.
    if (burst)
        for (BurstParticle& p : burst->particles) p.state = 2;   // they darken the ground
}

// The ring stands upright, high above the point, facing the line from the boss to the heroine.
void spawn_lightning_flash(Vec3 point) {
    const float* pp = g_player.position;
    const Boss* boss = current_boss();
    // With no boss the line is taken from the struck point to her instead.
    Vec3 from = boss ? Vec3(boss->pos[0], boss->pos[1], boss->pos[2]) : point;
    float g = std::atan2(pp[2] - from.z, pp[0] - from.x);
    // The pitch stands the disc up, and the yaw turns its face to (cos g, sin g) on the ground:
    // for g of 0 the yaw is -90 degrees and the ring faces +x.
    start_ring(point + Vec3(0, STRIKE_RING_RISE, 0), STRIKE_RING_SIZE, -g - PI_F / 2, -PI_F / 2);
    // The red burst starts 5000 below the ring, near the point itself. Its particles jump up to
    // five steps of 1000 on the first frame, so they fill a wide space at once.
    add_particles(start_burst(point + Vec3(0, STRIKE_FLASH_RISE, 0), STRIKE_RED, STRIKE_FLASH_SIZE, 0, 0),
                  STRIKE_PARTICLE_STEP, STRIKE_PARTICLE_SIZE);
}

void draw_lightning_rings() {
    EnemyEffectPools& fx = g_enemy_effects;
    for (int i = 0; i < MAX_LIGHTNING_RINGS; ++i) {
        LightningRing& r = fx.lightning[i];
        if (!r.active) continue;
        // The age also indexes the strip, so this test keeps it in range: a ring spends one last
        // call at age 12 undrawn before its slot is freed.
        if (r.age < LIGHTNING_FRAMES) {
            bool cyan = r.kind == KIND_GLOW || r.kind == KIND_DARK;
            int image = g_common.lightning[std::clamp(r.image_set, 0, LIGHTNING_ROWS - 1)][r.age];
            // Subtracting cyan takes out green and blue, so a dark ring leaves what lies behind it
            // reddish. Opacity stays at 1; any fading has to come from the strip's pictures.
            draw_effect_disc(r.position, Vec3(r.size, 0, r.size), Vec3(r.pitch, r.yaw, 0), cyan ? CYAN : WHITE, 1, image,
                             r.kind == KIND_DARK ? BLEND_SUB : BLEND_ADD);
        }
        if (++r.age > LIGHTNING_FRAMES) {
            r.active = 0;
            // Keeps first_free_lightning at or below the lowest free slot, where take_first_free
            // begins.
            fx.first_free_lightning = std::min(fx.first_free_lightning, i);
        }
    }
}
