/*
 * Turns each struck shot slot into a short additive spark. The slot's spent marker is the state: a
 * struck slot is started and run in the same pass, then run on each later pass until it is marked
 * unspent. Flash i belongs to shot slot i.
 */
#include "enemies/impact_flashes.h"

#include <cmath>

#include "platform/kit.h"
#include "services/stage_manifests.h"

ImpactFlash g_impact_flashes[SHOT_SLOTS];

namespace {

constexpr int FLASH_FRAMES = 30;
constexpr int START_SIZE = 50;
constexpr double SPREAD = 120;       // divided by the age: a quick jump that settles
constexpr double SHRINK = 0.05;      // times the age, per frame
constexpr int GLOW = 192;

void start(ImpactFlash& f, const Shot& s, int32_t& state) {
    for (int i = 0; i < 3; ++i) f.position[i] = s.position[i];
    f.age = 1;
    f.angle_a = random_int(624) / 100.0;
    f.angle_b = random_int(624) / 100.0;
    f.size = START_SIZE;
    state = SHOT_FLASHING;
}

void run(ImpactFlash& f, int32_t& state, int image) {
    // The age starts at 1, so this cannot divide by zero; the steps run 120, 60, 40 and so on.
    double step = SPREAD / f.age;
    f.position[0] += std::cos(f.angle_a) * step;
    f.position[1] += std::sin(f.angle_b) * step;
    f.position[2] += std::sin(f.angle_a) * step;
    // Rounding down costs at least 1 a frame: 50 becomes 49, then 48, and the last frame draws at
    // 10.
    int old_age = f.age++;
    f.size = static_cast<int32_t>(std::floor(f.size - old_age * SHRINK));
    if (f.age > FLASH_FRAMES) state = SHOT_UNSPENT;
    Vec3 at(static_cast<float>(f.position[0]), static_cast<float>(f.position[1]), static_cast<float>(f.position[2]));
    if (f.size > 0) draw_billboard_3d(at, 0.5f, 0.5f, static_cast<float>(f.size), 0, image, true);
}

}  // namespace

void update_impact_flashes() {
    int image = g_stage_common.effects[FX_BRIGHT_DOT];
    // Sparks leave the depth buffer alone, so they do not hide one another.
    set_depth_write(false);
    set_draw_blend(BLEND_ADD, GLOW);
    set_draw_bright(255, 255, 255);
    for (int i = 0; i < SHOT_SLOTS; ++i) {
        Shot& s = shot_at(i);
        ImpactFlash& f = g_impact_flashes[i];
        if (s.spent == SHOT_STRUCK) start(f, s, s.spent);
        if (s.spent == SHOT_FLASHING) run(f, s.spent, image);
    }
    set_draw_blend(BLEND_NONE, 0);
    set_depth_write(true);
}
