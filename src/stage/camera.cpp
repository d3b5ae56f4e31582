#include "stage/camera.h"

#include <algorithm>
#include <cmath>

#include "bosses/boss.h"
#include "core/game_state.h"
#include "core/stage_desc.h"
#include "platform/kit.h"
#include "services/key_config.h"
#include "stage/field_geometry.h"
#include "stage/player.h"

Camera g_camera;

namespace {

constexpr double YAW_STEP = 0.015 * PI;
constexpr double PITCH_STEP = 0.01 * PI;
constexpr double PITCH_LOW = -0.05 * PI;
constexpr double PITCH_HIGH = 0.2 * PI;
constexpr float FOLLOW_DISTANCE = 1000;   // behind her at level pitch
constexpr float FOLLOW_HEIGHT = 500;
constexpr float PITCH_HEIGHT = 750;
constexpr float LOOK_AHEAD = 2000;
constexpr int FLY_IN_FRAMES = 180;
constexpr float FLY_IN_HEIGHT = 18000;
constexpr double FIELD_ORBIT_STEP = 0.0005 * PI;
constexpr float FIELD_ORBIT_DISTANCE = 6400;
constexpr float FIELD_ORBIT_HEIGHT = 3000;
constexpr int SHAKE_LAST_FRAME = 10;       // the shake runs on frames 0..10
constexpr double SHAKE_SCALE = 0.005 * PI;

bool held(int bit) { return (g_game.input_held >> bit) & 1u; }

// The limits test the value before the step, so the last step may pass them.
void turn_by_buttons() {
    Camera& c = g_camera;
    if (held(IN_CAM_LEFT)) c.yaw += YAW_STEP;
    if (held(IN_CAM_RIGHT)) c.yaw -= YAW_STEP;
    if (held(IN_CAM_DOWN) && c.pitch > PITCH_LOW) c.pitch -= PITCH_STEP;
    if (held(IN_CAM_UP) && c.pitch < PITCH_HIGH) c.pitch += PITCH_STEP;
    // Wrapping only once the turn stops keeps a held turn continuous.
    if (!held(IN_CAM_LEFT) && !held(IN_CAM_RIGHT)) c.yaw = wrap_angle(c.yaw);
}

// The camera drops from 18000 above its place over the first 180 frames of play.
float fly_in_offset(int frame) {
    if (frame >= FLY_IN_FRAMES) return 0;
    double s = std::sin(frame * PI / 360);
    return static_cast<float>(FLY_IN_HEIGHT - FLY_IN_HEIGHT * s * s);
}

// How far back and how high the follow camera looks: the stage's boss may ask for a wider view
// of its fight.
struct FollowView {
    float pull_back = 1;
    float look_up = 0;
};

FollowView follow_view(const float* p) {
    const Boss* b = current_boss();
    if (!b || !b->active || b->gauge_mode != GAUGE_FIGHT) return {};
    const StageBoss& row = current_stage().boss;
    return {row.view_pull_back, std::max(0.0f, b->pos[1] - p[1]) * row.view_look_up};
}

// Behind the heroine, closer and lower the more it looks up.
void follow_camera() {
    Camera& c = g_camera;
    turn_by_buttons();
    const float* p = g_player.position;
    FollowView view = follow_view(p);
    double d = (1 - c.pitch) * FOLLOW_DISTANCE * view.pull_back;
    float x = static_cast<float>(p[0] + std::cos(c.yaw + PI) * d);
    float z = static_cast<float>(p[2] + std::sin(c.yaw + PI) * d);
    float y = static_cast<float>(p[1] + FOLLOW_HEIGHT + std::sin(c.pitch + PI) * PITCH_HEIGHT);
    y += fly_in_offset(g_game.scene_frame);
    place_camera(x, y, z, static_cast<float>(p[0] + std::cos(c.yaw) * LOOK_AHEAD),
                 static_cast<float>(p[1] + c.pitch * LOOK_AHEAD + view.look_up), static_cast<float>(p[2] + std::sin(c.yaw) * LOOK_AHEAD));
    c.saved_yaw = c.yaw;
}

void set_near_far() { set_camera_near_far(g_camera.near, g_camera.far); }

void reset_camera_to(double yaw) {
    Camera& c = g_camera;
    set_near_far();
    c.yaw = yaw;
    c.pitch = 0;
    c.saved_pitch = 0;
    c.shake_active = 0;
    c.shake_frames = 0;
    // The offset is along -z whatever the yaw; the next follow frame puts it behind her.
    const float* p = g_player.position;
    place_camera(p[0], p[1] + FOLLOW_HEIGHT, p[2] - FOLLOW_DISTANCE, static_cast<float>(p[0] + std::cos(yaw) * LOOK_AHEAD),
                 p[1], static_cast<float>(p[2] + std::sin(yaw) * LOOK_AHEAD));
}

// One shake step: a random offset that narrows as n grows.
double shake_step(int n) {
    return (5 - 0.5 * n - random_int(SHAKE_LAST_FRAME - n)) * SHAKE_SCALE * g_camera.shake_strength;
}

}  // namespace

void reset_camera_start() {
    Camera c;
    c.yaw = PI / 2;
    c.saved_yaw = PI / 2;
    g_camera = c;
}

void place_camera(float x, float y, float z, float tx, float ty, float tz) {
    Camera& c = g_camera;
    c.position[0] = x;
    c.position[1] = y;
    c.position[2] = z;
    set_camera_position_target(Vec3(x, y, z), Vec3(tx, ty, tz));
}

void update_camera() {
    set_near_far();
    const Boss* b = current_boss();
    switch (b ? b->gauge_mode : GAUGE_FIGHT) {
        case GAUGE_INTRO:
            boss_orbit_camera(current_stage().intro_orbit_radius);
            break;
        case GAUGE_HOLD: break;   // the camera stays where the previous frame put it
        case GAUGE_DEFEATED:
        case GAUGE_WRECKED: boss_focus_camera(); break;
        default: follow_camera(); break;
    }
    shake_camera();
}

void orbit_field_camera() {
    Camera& c = g_camera;
    set_near_far();
    c.yaw += FIELD_ORBIT_STEP;
    double d = (1 - c.pitch) * FIELD_ORBIT_DISTANCE;
    place_camera(static_cast<float>(FIELD_CENTRE + std::cos(c.yaw + PI) * d), FIELD_ORBIT_HEIGHT,
                 static_cast<float>(FIELD_CENTRE + std::sin(c.yaw + PI) * d), FIELD_CENTRE, 0, FIELD_CENTRE);
    shake_camera();
}

void reset_camera_behind() { reset_camera_to(PI / 2); }

void reset_camera_saved_yaw() { reset_camera_to(g_camera.saved_yaw); }

// A new shake restarts an old one and keeps the already shaken pitch as its rest.
void start_camera_shake(float strength) {
    Camera& c = g_camera;
    c.shake_active = 1;
    c.shake_frames = 0;
    c.shake_strength = strength;
    c.saved_pitch = static_cast<float>(c.pitch);
}

// The yaw keeps whatever offset the shake left; the pitch returns exactly.
void shake_camera() {
    Camera& c = g_camera;
    int n = c.shake_frames;
    if (c.shake_active == 1) {
        c.yaw += shake_step(n);
        c.pitch += shake_step(n);
    }
    if (n == SHAKE_LAST_FRAME) {
        c.shake_active = 0;
        c.pitch = c.saved_pitch;
    }
}
