/*
 * Animates the HUD's banners and the opening titles. A banner's state sits in g_banners:
 * start_banner arms a slot, and draw_banners moves, fades, draws and counts it in one pass, so its
 * speed depends on one call per frame. clear_banners has to run after the HUD images are loaded,
 * because it copies their handles and start_banner does not set them. The titles keep no state and
 * follow from the scene frame alone.
 */
#include "stage/hud_banners.h"

#include <algorithm>

#include "core/game_state.h"
#include "platform/kit.h"
#include "services/stage_manifests.h"

Banner g_banners[BANNER_COUNT];

namespace {

constexpr int REST_X = 1002;
constexpr int SLIDE_FRAMES = 60;
constexpr int FADE_FIRST = 181;
constexpr int FADE_LAST = 299;
constexpr int BANNER_FRAMES = 300;
constexpr float FADE_STEP = 0.05f;
constexpr int PAIR_GAP = 30;   // shown together, the cheese banner rides below the perfect one

struct StartTitle {
    int first, last;   // scene frames
    int blend_base;    // additive parameter = base - 2 x frame
    int scale_offset;  // scale = (frame - offset) / 100
};
constexpr StartTitle READY = {61, 179, 375, 0};
// Same curve as READY, 120 frames later: each goes from strength 253 and scale 0.61 to strength 17
// and scale 1.79.
constexpr StartTitle START = {181, 299, 615, 120};

void slide_and_fade(Banner& b, int kind) {
    // Each step covers a fifth of the way, 1280 to 1225 first. Integer division yields 0 once the
    // gap is under 5, so the banner settles at 1006.
    if (b.timer < SLIDE_FRAMES) b.x += (REST_X - b.x) / 5;
    if (b.timer >= FADE_FIRST && b.timer <= FADE_LAST) {
        // Alpha is used up after about 20 frames and then goes negative; the clamp in draw_banners
        // keeps it at 0.
        b.alpha -= FADE_STEP;
        const Banner& perfect = g_banners[BANNER_PERFECT];
        // The perfect banner comes first in the loop, so its y is already this frame's.
        if (kind == BANNER_CHEESE_GAIN && perfect.active) b.y = perfect.y + PAIR_GAP;
        else b.y += 1;
    }
}

void draw_title(const StartTitle& t, int image) {
    int f = g_game.scene_frame;
    if (f < t.first || f > t.last) return;
    set_draw_bright(0, 255, 255);
    set_draw_blend(BLEND_ADD, std::clamp(t.blend_base - 2 * f, 0, 255));
    draw_image_rotated(640, 360, (f - t.scale_offset) / 100.0, 0, image, true);
}

}  // namespace

void clear_banners() {
    for (Banner& b : g_banners) b = Banner{};
    g_banners[BANNER_PERFECT].image = g_stage_common.hud[HUD_PERFECT];
    g_banners[BANNER_CHEESE_GAIN].image = g_stage_common.hud[HUD_CHEESE_GAIN];
}

void start_banner(int kind) {
    if (kind < 0 || kind >= BANNER_COUNT) return;
    Banner& b = g_banners[kind];
    b.active = 1;
    b.timer = 0;
    b.x = 1280;
    b.y = 320;
    b.alpha = 1.0f;
}

void draw_banners() {
    for (int kind = 0; kind < BANNER_COUNT; ++kind) {
        Banner& b = g_banners[kind];
        if (!b.active) continue;
        slide_and_fade(b, kind);
        set_draw_bright(255, 255, 0);
        set_draw_blend(BLEND_ALPHA, std::clamp(static_cast<int>(b.alpha * 255), 0, 255));
        draw_image(b.x, b.y, b.image, true);
        if (++b.timer >= BANNER_FRAMES) b.active = 0;
    }
    set_draw_blend(BLEND_NONE, 0);
    set_draw_bright(255, 255, 255);
}

void draw_start_titles() {
    draw_title(READY, g_stage_common.get_ready);
    draw_title(START, g_stage_common.get_start);
    set_draw_blend(BLEND_NONE, 0);
    set_draw_bright(255, 255, 255);
}
