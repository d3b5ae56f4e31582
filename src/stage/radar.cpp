// The radar map in the top-right corner with the enemy counter under it, and the score.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "bosses/boss.h"
#include "core/game_state.h"
#include "core/stage_stats.h"
#include "enemies/enemy_groups.h"
#include "platform/kit.h"
#include "services/manifests.h"
#include "services/stage_manifests.h"
#include "stage/camera.h"
#include "stage/hud.h"
#include "stage/player.h"

namespace {

// One radar pixel per 100 world units, world x to the right and world z upwards.
constexpr int RADAR_LEFT = 1002, RADAR_TOP = 20, RADAR_SIZE = 256;
constexpr float RADAR_BOTTOM = 277;
constexpr float RADAR_SCALE = 0.01f;
constexpr int COUNTER_RIGHT = 1260, COUNTER_Y = 280;
constexpr float FAN_PIVOT_X = 0, FAN_PIVOT_Y = 63;   // the view fan turns about its apex
constexpr int BOSS_MARKER_TYPE = 100;

float radar_x(float world_x) { return RADAR_LEFT + RADAR_SCALE * world_x; }
float radar_y(float world_z) { return RADAR_BOTTOM - RADAR_SCALE * world_z; }

// The image turned clockwise by angle about its own point (px, py), which lands on (x, y).
void draw_image_pivoted(float x, float y, float px, float py, double angle, int image) {
    int w = 0, h = 0;
    if (!get_image_size(image, &w, &h)) return;
    float c = static_cast<float>(std::cos(angle)), s = static_cast<float>(std::sin(angle));
    const float cx[4] = {-px, w - px, w - px, -px}, cy[4] = {-py, -py, h - py, h - py};
    float out[8];
    for (int i = 0; i < 4; ++i) {
        out[2 * i] = x + cx[i] * c - cy[i] * s;
        out[2 * i + 1] = y + cx[i] * s + cy[i] * c;
    }
    draw_image_quad(out[0], out[1], out[2], out[3], out[4], out[5], out[6], out[7], image, true);
}

// Draws every enemy alive and not dying as a dot and returns how many there are.
int draw_enemy_dots() {
    int shown = 0;
    for (const EnemyGroup& g : g_enemy_groups) {
        if (!g.in_use) continue;
        for (const Enemy& e : g.members) {
            if (e.alive < ENEMY_APPEARING || e.dying) continue;
            double scale = e.type == BOSS_MARKER_TYPE ? 3 : 1;
            draw_image_rotated(radar_x(e.position.x), radar_y(e.position.z), scale, -e.yaw,
                               g_stage_common.floor_textures[4], true);
            ++shown;
        }
    }
    return shown;
}

void draw_enemy_counter(int shown) {
    char text[64];
    // A boss retry marks the placed count -1 (no perfect award); the counter shows none placed.
    std::snprintf(text, sizeof text, "EnemyNum: %d / %d ", shown, std::max(0, g_stage_stats.enemies_placed));
    draw_string(COUNTER_RIGHT - get_string_width(text), COUNTER_Y, text, get_color(255, 255, 255));
}

void draw_map() {
    set_draw_blend(BLEND_ALPHA, 96);
    set_draw_bright(0, 0, 0);
    draw_image_stretched(RADAR_LEFT, RADAR_TOP, RADAR_LEFT + RADAR_SIZE, RADAR_TOP + RADAR_SIZE, g_common.digits[BLANK_DIGIT],
                         true);
    set_draw_blend(BLEND_ALPHA, 192);
    set_draw_bright(0, 255, 255);
    draw_image(RADAR_LEFT, RADAR_TOP, g_stage_common.hud[HUD_FIELD_MESH], true);

    const Player& p = g_player;
    float px = radar_x(p.position[0]), py = radar_y(p.position[2]);
    set_draw_blend(BLEND_ALPHA, 180);
    draw_image_pivoted(px, py, FAN_PIVOT_X, FAN_PIVOT_Y, PI / 4 - g_camera.yaw, g_stage_common.hud[HUD_RADAR_VIEW]);
    set_draw_blend(BLEND_ALPHA, 255);
    draw_image_rotated(px, py, 1, -p.facing, g_stage_common.hud[HUD_RADAR_ARROW], true);

    set_draw_bright(255, 255, 255);
    int shown = draw_enemy_dots();
    const Boss* b = current_boss();
    if (!(b && b->active)) {
        set_draw_blend(BLEND_ALPHA, 192);
        set_draw_bright(0, 255, 255);
        draw_enemy_counter(shown);
    }
}

}  // namespace

bool radar_shown() {
    const Boss* b = current_boss();
    return !b || b->gauge_mode == GAUGE_FIGHT;
}

void draw_radar() {
    if (radar_shown()) draw_map();
    set_draw_blend(BLEND_NONE, 0);
    set_draw_bright(255, 255, 255);
    char text[32];
    std::snprintf(text, sizeof text, "SCORE %d", g_game.score);
    draw_string(0, 700, text, get_color(255, 255, 255));
}
