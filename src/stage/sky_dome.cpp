#include "platform/kit.h"
#include "services/stage_manifests.h"
#include "stage/field.h"
#include "stage/player.h"

namespace {
constexpr float DOME_SCALE = 3000;   // well inside the far plane
}

// Centred on the heroine so she never reaches its edge.
void draw_sky_dome(double yaw) { draw_sky_dome(yaw, g_stage_common.sky_photo); }

void draw_sky_dome(double yaw, int image) {
    int m = g_scene_assets.sky_model;
    const float* p = g_player.position;
    set_model_position(m, Vec3(p[0], p[1], p[2]));
    set_model_scale(m, Vec3(DOME_SCALE));
    set_model_rotation(m, Vec3(0, static_cast<float>(yaw), 0));
    set_model_texture(m, 0, image);
    draw_model(m);
}
