// Lock-on markers over the enemies: a square on each one in view, and on the marked one the
// spinning target, the closing lock ring, its HP ring and the distance read-out.
#include <algorithm>
#include <cstdio>

#include "enemies/enemy_groups.h"
#include "platform/kit.h"
#include "services/stage_manifests.h"
#include "stage/hud.h"
#include "stage/lock_on.h"

namespace {

constexpr double DEGREES_10 = 10.0 / 180.0;   // the spin: 10/180 radian per frame
constexpr int RING_CLOSE_FRAMES = 10;
constexpr float READOUT_X = 750, READOUT_Y = 480;

int clamp255(double v) { return std::clamp(static_cast<int>(v), 0, 255); }

void draw_square(const Enemy& e) {
    set_draw_blend(BLEND_ADD, std::max(0, 255 - static_cast<int>(0.015f * e.player_distance)));
    if (e.lock_state == 0) set_draw_bright(255, 0, 0);
    else set_draw_bright(0, 255, 255);
    draw_image_rotated(e.screen.x, e.screen.y, 1, 0, g_stage_common.hud[HUD_TARGET_SQUARE], true);
}

// The lock ring closes in from 1.75 to 0.75 over the first ten frames of a new lock.
void draw_lock_ring(const Enemy& e) {
    int n = g_lock_on.counter;
    double scale = 0.75;
    if (n < RING_CLOSE_FRAMES) {
        set_draw_blend(BLEND_ADD, std::min(255, 2550 - 255 * n));
        scale = 0.75 + 0.1 * (RING_CLOSE_FRAMES - n);
    } else {
        set_draw_blend(BLEND_ADD, 255);
    }
    draw_image_rotated(e.screen.x, e.screen.y, scale, -e.timer * DEGREES_10, g_stage_common.hud[HUD_LOCK_RING], true);
}

// Green while healthy, through yellow to red as the enemy's hit points run out.
void draw_hp_ring(const Enemy& e) {
    double d = e.hp_max > 0 ? std::clamp(static_cast<double>(e.hp) / e.hp_max, 0.0, 1.0) : 0.0;
    set_draw_blend(BLEND_NONE, 0);
    set_draw_bright(clamp255(255 - 128 * d), clamp255(1024 * d - 64), clamp255(384 * d - 128));
    draw_circle_gauge(e.screen.x, e.screen.y, 100 * d, g_stage_common.hud[HUD_HP_RING]);
}

void draw_distance_readout(const Enemy& e) {
    set_draw_blend(BLEND_ADD, 64);
    set_draw_bright(255, 255, 255);
    int sx = static_cast<int>(e.screen.x), sy = static_cast<int>(e.screen.y);
    draw_line(sx, sy, static_cast<int>(READOUT_X), static_cast<int>(READOUT_Y), get_color(33, 255, 255));
    draw_line(751, 480, 945, 480, get_color(52, 255, 255));
    char text[64];
    std::snprintf(text, sizeof text, "DISTANCE: %f", e.player_distance);
    draw_string(755, 464, text, get_color(52, 255, 255));
}

void draw_marked(const Enemy& e) {
    set_draw_bright(255, 0, 0);
    set_draw_blend(BLEND_NONE, 0);
    draw_image_rotated(e.screen.x, e.screen.y, 1, e.timer * DEGREES_10, g_stage_common.hud[HUD_TARGET_MARK], true);
    if (e.lock_state == 3) draw_lock_ring(e);
    draw_hp_ring(e);
    draw_distance_readout(e);
}

}  // namespace

void draw_lock_markers() {
    for (const EnemyGroup& g : g_enemy_groups) {
        if (!g.in_use) continue;
        for (const Enemy& e : g.members) {
            // In front of the camera: the projected depth lies in 0..1.
            if (e.alive < ENEMY_APPEARING || e.dying || static_cast<int>(e.screen.z) != 0) continue;
            draw_square(e);
            if (e.lock_state >= 2) draw_marked(e);
        }
    }
    set_draw_blend(BLEND_NONE, 0);
    set_draw_bright(255, 255, 255);
}
