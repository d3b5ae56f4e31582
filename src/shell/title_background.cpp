#include "shell/title_background.h"

#include "core/game_state.h"
#include "menus/options_backdrop.h"
#include "platform/kit.h"
#include "services/manifests.h"

namespace {

// The wash and the glowing shapes are soft, so the scene is drawn at half size and stretched:
// every pass over it then costs a quarter as much on a software rasteriser.
constexpr int SCENE_W = 640, SCENE_H = 360;
constexpr int GLOW_W = 320, GLOW_H = 180;

struct TitleScene {
    int scene = -1, clipped = -1, small = -1, blurred = -1;
    int blur_strength = 20000;
    int point_light = -1, spot_light = -1;
};
TitleScene g_title;

void prepare_model(int model, Vec3 scale) {
    set_model_position(model, Vec3(0, 0, 0));
    set_model_scale(model, scale);
    set_material_diffuse(model, 0, Color4(1, 1, 1, 1));
    set_model_opacity(model, 0.9f);
}

void replace_screen(int* handle, int w, int h) {
    delete_image(*handle);
    *handle = make_screen(w, h, false);
}

}  // namespace

void setup_title_scene() {
    g_title.blur_strength = 20000;
    prepare_model(g_common.title_octahedron, Vec3(25, 20, 25));
    prepare_model(g_common.title_sphere, Vec3(10, 10, 10));
    set_camera_perspective(0.23561946f);
    set_camera_position_target(Vec3(0, 20, -150), Vec3(0, 0, 0), Vec3(0, 1, 0));
    set_background_color(0, 0, 0);
    set_use_lighting(true);
    set_light_direction(Vec3(0, 0, -1));
    delete_all_extra_lights();
    g_title.point_light = create_point_light(Vec3(35, 35, -35), 100, 0.5f, 0.01f, 0);
    g_title.spot_light = create_spot_light(Vec3(0, -45, 0), Vec3(0, 1, 0), 0.9424778f, 0.62831855f, 200, 0.1f, 0.01f, 0);
    replace_screen(&g_title.scene, SCENE_W, SCENE_H);
    replace_screen(&g_title.clipped, SCENE_W, SCENE_H);
    replace_screen(&g_title.small, GLOW_W, GLOW_H);
    replace_screen(&g_title.blurred, GLOW_W, GLOW_H);
}

void hold_title_frame(int period) {
    if (g_game.scene_frame % period != 0) hold_screen();
}

void draw_title_background() {
    set_draw_bright(255, 255, 255);
    set_draw_target(g_title.scene);
    clear_screen();
    set_camera_near_far(1, 10000);
    set_camera_perspective(0.4712389f);
    set_camera_position_target(Vec3(0, 20, -150), Vec3(0, 0, 0), Vec3(0, 1, 0));

    draw_options_backdrop();

    Vec3 spin(0, static_cast<float>(g_game.scene_frame * 0.01), -0.1f);
    set_model_rotation(g_common.title_sphere, spin);
    draw_model(g_common.title_sphere);
    set_model_rotation(g_common.title_octahedron, spin);
    draw_model(g_common.title_octahedron);

    // Glow: the brightest pixels, shrunk and blurred, added back twice. The scene and the glow
    // are put together at half size (in the clipped image, free again once shrunk), under the
    // wash's tint as when each was stretched on its own, and stretched over the screen once: two
    // full-screen layers fewer, and the soft glow looks the same.
    filter_bright_clip(g_title.scene, g_title.clipped, CMP_GREATER, 230, true, get_color(0, 0, 0), 255);
    filter_downscale(g_title.clipped, g_title.small, SCENE_W / GLOW_W);
    filter_gauss(g_title.small, g_title.blurred, 8, g_title.blur_strength);
    set_bilinear_2d(true);
    set_draw_target(g_title.clipped);
    set_draw_blend(BLEND_NONE, 0);
    draw_image_stretched(0, 0, SCENE_W, SCENE_H, g_title.scene, false);
    set_draw_blend(BLEND_ADD, 255);
    draw_image_stretched(0, 0, SCENE_W, SCENE_H, g_title.blurred, false);
    draw_image_stretched(0, 0, SCENE_W, SCENE_H, g_title.blurred, false);

    set_draw_target(SCREEN_BACK);
    set_draw_blend(BLEND_NONE, 0);
    set_draw_bright(255, 255, 255);
    draw_image_stretched(0, 0, 1280, 720, g_title.clipped, false);

    set_draw_blend(BLEND_ALPHA, 255);
    set_draw_bright(255, 255, 255);
    draw_image_rotated(213, 72, 0.75, 0, g_common.title[TITLE_LOGO], true);
}
