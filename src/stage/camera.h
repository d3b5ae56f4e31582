// The stage camera record.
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
    int32_t shake_frames = 0;
    float shake_strength = 1.0f;
    float saved_pitch = 0;
};

extern Camera g_camera;

// Start values of the camera record (yaw pi/2, distances 700 and 5400, near 200, far 51200).
void reset_camera_start();
