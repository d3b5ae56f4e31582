#include "stage/camera.h"

#include "shell/game_state.h"

Camera g_camera;

void reset_camera_start() {
    Camera c;
    c.yaw = PI / 2;
    c.saved_yaw = PI / 2;
    g_camera = c;
}
