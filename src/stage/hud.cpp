// The fixed HUD in its drawing order, the overlays over the whole screen, and the popup layer.
#include "stage/hud.h"

#include <algorithm>

#include "core/game_state.h"
#include "platform/kit.h"
#include "services/stage_manifests.h"
#include "stage/field.h"
#include "stage/hud_banners.h"
#include "stage/hud_parts.h"
#include "stage/player.h"
#include "stage/score_popups.h"

HudState g_hud;

namespace {

constexpr int SCREEN_W = 1280, SCREEN_H = 720;
constexpr int FLASH_FRAMES = 63;
constexpr int SIGHT_FROM_FRAME = 300;   // after the start titles

void draw_damage_flash() {
    int f = g_player.frames_since_hurt;
    if (f >= FLASH_FRAMES) return;
    set_draw_blend(BLEND_ADD, std::clamp(255 - 4 * f, 0, 255));
    set_draw_bright(255, 255, 255);
    draw_image_stretched(0, 0, SCREEN_W, SCREEN_H, g_stage_common.effects[FX_DAMAGE], true);
}

// A gradient this soft reads the same sampled nearest, and over most of the screen a bilinear
// read would cost nearly twice as much.
void draw_vignette() {
    set_draw_blend(BLEND_SUB, 96);
    set_draw_bright(255, 255, 255);
    set_bilinear_2d(false);
    draw_image_stretched(0, 0, SCREEN_W, SCREEN_H, g_stage_common.effects[FX_VIGNETTE], true);
    set_bilinear_2d(true);
}

// Round and blue with the automatic aim, flattened and green with the manual one.
void draw_sight() {
    if (g_game.scene_frame <= SIGHT_FROM_FRAME) return;
    set_draw_blend(BLEND_ADD, 128);
    if (g_player.aim_auto) {
        set_draw_bright(0, 128, 255);
        draw_image_rotated(640, 360, 2, 0, g_stage_common.site, true);
    } else {
        set_draw_bright(0, 255, 128);
        draw_image_rotated_xy(640, 360, 1.0, 0.5, 0, g_stage_common.site, true);
    }
}

// The picture darkens over the frames she lies dead, before the game-over menu.
void draw_death_fade() {
    if (g_player.life_state != LIFE_DEAD) return;
    set_draw_blend(BLEND_SUB, std::clamp(g_player.life_frames, 0, 255));
    set_draw_bright(255, 255, 255);
    draw_box(0, 0, SCREEN_W, SCREEN_H, get_color(255, 255, 255), true);
}

}  // namespace

void clear_hud_state() { g_hud = HudState{}; }

void start_targeted_marker() {
    g_hud.targeted_marker = true;
    g_hud.marker_counter = 0;
}

void draw_popups_and_banners() {
    draw_score_popups();
    draw_banners();
}

void draw_hud() {
    draw_arena_walls();
    draw_damage_flash();
    draw_vignette();
    draw_sight();
    draw_portrait();
    draw_vital_gauges();
    draw_cheese();
    draw_targeted_marker();
    draw_hit_chain();
    draw_death_fade();
    draw_start_titles();
    draw_boss_warning();
    draw_boss_gauge();
    set_draw_blend(BLEND_NONE, 0);
    set_draw_bright(255, 255, 255);
}
