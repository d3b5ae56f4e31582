// The hazard kinds that mark something without touching anyone: the warning row a charging boss
// lays on the floor, the stars circling over a dazed boss, and the markers orbiting the heroine.
#include <algorithm>
#include <cmath>

#include "bosses/boss.h"
#include "core/game_state.h"
#include "core/stage_desc.h"
#include "enemies/enemy_groups.h"
#include "enemies/hazard_kinds.h"
#include "services/sound_manager.h"
#include "services/stage_manifests.h"
#include "stage/player.h"
#include "stage/player_steps.h"

namespace {

// Warning marks: each lights 2 frames after the one before it, holds, then fades.
constexpr int MARK_DELAY = 2;
constexpr int MARK_LIFE = 70;
constexpr int MARK_FADE_FROM = 60;
constexpr float MARK_ALPHA_STEP = 25.5f;
constexpr float MARK_ALPHA_MAX = 160;

constexpr float STAR_PITCH = 0.1f;
constexpr float STAR_TURN = PI_F / 50;
constexpr int STAR_LIFE = 700;

// Orbiting markers.
constexpr float ORBIT_RADIUS = 500;
constexpr float ORBIT_FAST = 0.05f;
constexpr float ORBIT_SLOW = 0.02f;
constexpr int MARKER_LIFE = 700;
constexpr int MARKER_FADE_FROM = 660;
constexpr float MARKER_ALPHA_STEP = 25.5f;

float tf(int t) { return static_cast<float>(t); }

bool outside_field(Vec3 p) { return p.x < 0 || p.x > ARENA_MAX || p.z < 0 || p.z > ARENA_MAX; }

}  // namespace

void update_warning_mark(int i, Block& b) {
    int f = b.timer - MARK_DELAY * i;
    if (outside_field(b.position) || f > MARK_LIFE) {
        remove_block(b);
        return;
    }
    if (f <= 0) return;
    float alpha = std::min(tf(f) * MARK_ALPHA_STEP, MARK_ALPHA_MAX);
    // The fade starts from the held level: going brighter first would flash the mark.
    if (f > MARK_FADE_FROM) alpha = std::min(MARK_ALPHA_MAX, 255 - tf(f - MARK_FADE_FROM) * MARK_ALPHA_STEP);
    int blend = current_stage().alpha_warning_marks ? BLEND_ALPHA : BLEND_ADD;
    draw_floor_mark(b.position, b.size, g_stage_common.effects[FX_DANGER_ZONE], Color4(1, 0, 0, 1), blend,
                    static_cast<int>(alpha), -b.yaw);
}

void update_boss_stars(Block& b) {
    int t = b.timer;
    if (t > STAR_LIFE) {
        remove_block(b);
        return;
    }
    const Boss* boss = current_boss();
    if (t <= 0 || !boss) return;
    const StageBoss& place = current_stage().boss;
    Vec3 at(boss->pos[0], boss->pos[1] + place.stars_height, boss->pos[2]);
    int m = g_scene_assets.stars_model;
    set_model_position(m, at);
    set_model_scale(m, Vec3(place.stars_scale));
    set_model_rotation(m, Vec3(STAR_PITCH, STAR_TURN * tf(t), 0));
    draw_model(m);
    // The chirp goes out on its own; a sound the frame requested before stays pending.
    int pending = g_game.sound_request;
    request_positional_sound(POSITIONAL_CHIRP, at);
    g_game.sound_request = pending;
}

void update_orbit_marker(const HazardGroup& g, int i, Block& b) {
    int t = b.timer;
    if (t > MARKER_LIFE) {
        remove_block(b);
        return;
    }
    // The ring turns as a whole; each marker keeps its share of the circle.
    float s = g_player.combo_step == COMBO_LEAP ? ORBIT_FAST : ORBIT_SLOW;
    b.spin += s * PI_F;
    float n = static_cast<float>(std::max(g.count, 1));
    float h = b.spin + 2 * static_cast<float>(i) / n * PI_F;
    const float* p = g_player.position;
    Vec3 target(p[0] + std::cos(h) * ORBIT_RADIUS, p[1], p[2] + std::sin(h) * ORBIT_RADIUS);
    b.position += (target - b.position) / 10.0f;

    float alpha = std::min(tf(t) * MARKER_ALPHA_STEP, 255.0f);
    if (t > MARKER_FADE_FROM) alpha = 255 - tf(t - MARKER_FADE_FROM) * MARKER_ALPHA_STEP;
    int m = g_scene_assets.enemy_models[MODEL_OCTAHEDRON];
    set_model_texture(m, 0, g_stage_common.floor_textures[1]);
    set_material_diffuse(m, 0, Color4(0.5f, 0.5f, 1, 1));
    set_material_blend(m, 0, BLEND_ALPHA, std::clamp(static_cast<int>(alpha), 0, 255));
    set_model_opacity(m, 1.0f);
    set_model_position(m, b.position);
    set_model_scale(m, b.size / 2.0f);
    set_model_rotation(m, Vec3(0, b.spin, 0));
    draw_unlit(m);
    set_material_blend(m, 0, BLEND_NONE, 255);
}
