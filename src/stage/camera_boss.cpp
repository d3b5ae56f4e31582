// The two cameras that take over while a boss appears or is defeated.
#include <cmath>

#include "bosses/boss.h"
#include "core/game_state.h"
#include "stage/camera.h"

namespace {

constexpr double ORBIT_STEP = 0.001 * PI;
constexpr double FOCUS_HALF_TURN_FRAMES = 360;
constexpr float FOCUS_DISTANCE = 6400;
constexpr float FOCUS_HEIGHT = 1500;
constexpr float FOCUS_RISE = 10;   // per frame of the defeat

}  // namespace

// A slow circle around the entering boss, as high as it is wide.
void boss_orbit_camera(float radius) {
    const Boss* b = current_boss();
    if (!b) return;
    Camera& c = g_camera;
    if (b->state_timer == 1) c.yaw = PI / 2;
    c.yaw += ORBIT_STEP;
    place_camera(static_cast<float>(b->pos[0] + std::cos(c.yaw + PI) * radius), radius,
                 static_cast<float>(b->pos[2] + std::sin(c.yaw + PI) * radius), b->pos[0], b->pos[1], b->pos[2]);
}

// Half a turn around the defeated boss every 360 frames while rising; the yaw follows the view
// so the controls match it when play resumes.
void boss_focus_camera() {
    const Boss* b = current_boss();
    if (!b || b->gauge_mode == GAUGE_WRECKED) return;   // the wreck: the camera keeps its place
    int t = b->state_timer;
    double angle = t / FOCUS_HALF_TURN_FRAMES * PI - b->heading - PI / 2;
    float x = static_cast<float>(b->pos[0] + std::cos(angle) * FOCUS_DISTANCE);
    float z = static_cast<float>(b->pos[2] + std::sin(angle) * FOCUS_DISTANCE);
    place_camera(x, FOCUS_HEIGHT + FOCUS_RISE * t, z, b->pos[0], b->pos[1], b->pos[2]);
    g_camera.yaw = std::atan2(b->pos[2] - z, b->pos[0] - x);
}
