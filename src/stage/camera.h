// The stage camera: a third-person orbit that follows the heroine, its fly-in, the talk-scene
// orbit of the field, the two boss cameras and the hit shake.
#pragma once

#include <cstdint>

struct Camera {
    double yaw = 0;
    double pitch = 0;
    float position[3] = {12800, 700, 5400};
    float near = 200;
    float far = 51200;
    double saved_yaw = 0;
    int32_t shake_active = 0;
    int32_t shake_frames = 0;   // advanced by the end-of-frame tick
    float shake_strength = 1.0f;
    float saved_pitch = 0;
};

extern Camera g_camera;

// Start values of the camera record (yaw pi/2, position (12800, 700, 5400), near 200, far 51200).
void reset_camera_start();

// Every play frame, first after input: the boss cameras or the follow camera, then the shake.
void update_camera();
// Every frame of a stage's opening talk scene.
void orbit_field_camera();
// When play begins after the opening talk: yaw pi/2 behind the heroine.
void reset_camera_behind();
// When a boss scene hands control back: the yaw the follow camera last had.
void reset_camera_saved_yaw();
void start_camera_shake(float strength);
void shake_camera();

// Boss gauge modes past the boss record's three: 3 freezes the camera, 4 is the stage-5 wreck.
constexpr int GAUGE_HOLD = 3;
constexpr int GAUGE_WRECKED = 4;

// The two boss cameras (update_camera chooses them by the boss's gauge mode).
void boss_orbit_camera(float radius);
void boss_focus_camera();

// Sends the camera record's position and a target to the renderer.
void place_camera(float x, float y, float z, float tx, float ty, float tz);
