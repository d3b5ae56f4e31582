// The heroine's shadow, her pose and her blinking while invulnerable.
#include <cmath>

#include "core/game_state.h"
#include "platform/kit.h"
#include "services/stage_manifests.h"
#include "stage/camera.h"
#include "stage/lock_on.h"
#include "stage/player.h"

namespace {

constexpr float SHADOW_Y = 1.0f;           // the shadow stays on the floor while she jumps
constexpr float SHADOW_SCALE = 150;
constexpr Color4 SHADOW_GREY = {0.25f, 0.25f, 0.25f, 1.0f};
constexpr float MODEL_SCALE = 30;
constexpr double ANIM_RATE = 0.75;         // three quarters of the authored rate
constexpr int BLINK_FRAMES = 120;
constexpr int BLINK_PERIOD = 6;            // three frames on, three off

void draw_shadow() {
    int m = g_scene_assets.floor_model;
    const float* p = g_player.position;
    set_model_position(m, Vec3(p[0], SHADOW_Y, p[2]));
    set_model_scale(m, Vec3(SHADOW_SCALE, 0, SHADOW_SCALE));
    set_model_rotation(m, Vec3(0));
    set_material_blend(m, 0, BLEND_SUB, 255);
    set_model_opacity(m, 1.0f);
    set_material_diffuse(m, 0, SHADOW_GREY);
    set_model_texture(m, 0, g_stage_common.effects[FX_PLAYER_SHADOW]);
    draw_model(m);
}

// Her model faces -z, so a facing f turns her by -f - pi/2. Shooting, she faces her target instead.
double body_turn() {
    const Player& p = g_player;
    if (p.anim != ANIM_SHOT) return -p.facing - PI / 2;
    if (!p.aim_auto) return -g_camera.yaw - PI / 2;
    if (!g_lock_on.marked) return -p.facing - PI / 2;
    double dx = g_lock_on.marked_position[0] - p.position[0];
    double dz = g_lock_on.marked_position[2] - p.position[2];
    return -std::atan2(dz, dx) - PI / 2;
}

}  // namespace

void draw_player() {
    draw_shadow();
    Player& p = g_player;
    PlayerModels& models = g_player_models;
    int slot = (p.anim >= 0 && p.anim < PLAYER_ANIM_COUNT) ? p.anim : ANIM_STAND;
    int m = models.slots[slot];
    // Animations loop; changing the pose keeps the play position.
    if (p.anim_time >= models.anim_length[slot]) p.anim_time = 0;
    set_animation_time(m, models.attach[slot], static_cast<float>(p.anim_time));
    set_model_position(m, Vec3(p.position[0], p.position[1], p.position[2]));
    set_model_scale(m, Vec3(MODEL_SCALE));
    set_model_rotation(m, Vec3(0, static_cast<float>(body_turn()), 0));
    if (p.visible) draw_model(m);
    p.anim_time += ANIM_RATE;
    // Knock-back, lying down and dying also restart life_frames, but only NORMAL and HIT blink.
    p.visible = p.life_frames > BLINK_FRAMES || g_game.scene_frame % BLINK_PERIOD > 2 || !player_has_control();
}
