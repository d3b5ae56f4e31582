// The heroine's side of the HUD: portrait, HP and stamina gauges, cheese stock and meter, and the
// hit-chain counter.
#include <algorithm>

#include "platform/kit.h"
#include "services/manifests.h"
#include "services/stage_manifests.h"
#include "stage/hit_chain.h"
#include "stage/hud.h"
#include "stage/hud_parts.h"
#include "stage/items.h"
#include "stage/player.h"

namespace {

constexpr int BUST_OVERLAY_HURT = 5;   // over the portrait while she is knocked about
constexpr int BUST_OVERLAY_DOWN = 4;   // and while she is dying or dead

struct GaugeBar {
    int y;
    int r, g, b;
};
constexpr GaugeBar HP_BACK = {208, 192, 0, 0};
constexpr GaugeBar HP_BAR = {208, 32, 255, 96};
constexpr GaugeBar STAMINA_BACK = {225, 255, 255, 255};
constexpr GaugeBar STAMINA_BAR = {225, 32, 192, 255};
constexpr int GAUGE_H = 10;
constexpr int GAUGE_FULL = 200;

constexpr int CHEESE_METER_FULL = 1000;
constexpr int METER_FILL_W = 96;

constexpr int CHAIN_BRIGHT_LAST = 89;   // the count shows live up to here, then fades
constexpr int CHAIN_SHOWN = 150;
constexpr int DIGIT_LEFT[CHAIN_DIGITS] = {720, 740, 760};   // hundreds, tens, units, 40 x 80 each
constexpr int DIGIT_TOP = 240, DIGIT_W = 40, DIGIT_H = 80;

// The left part of the gauge image, w pixels of it.
void draw_bar(const GaugeBar& bar, int w) {
    // Covers an empty gauge and also hp below 0, which would give a negative width.
    if (w <= 0) return;
    set_draw_bright(bar.r, bar.g, bar.b);
    draw_image_region(0, bar.y, 0, 0, std::min(w, GAUGE_FULL), GAUGE_H, g_stage_common.hud[HUD_GAUGE], true);
}

void draw_chain_picture(const int32_t digits[CHAIN_DIGITS], bool draw_blanks) {
    draw_image(800, 280, g_common.hits, true);
    for (int i = 0; i < CHAIN_DIGITS; ++i) {
        int d = digits[i];
        if (d == BLANK_DIGIT && !draw_blanks) continue;
        // The clamp keeps the index inside the digit table, whose last entry used here is
        // BLANK_DIGIT.
        draw_image_stretched(DIGIT_LEFT[i], DIGIT_TOP, DIGIT_LEFT[i] + DIGIT_W, DIGIT_TOP + DIGIT_H,
                             g_common.digits[std::clamp(d, 0, BLANK_DIGIT)], true);
    }
}

}  // namespace

int portrait_bust(float hp) {
    if (hp > 50) return 1;
    if (hp > 25) return 2;
    return 3;
}

void chain_digits_of(int32_t count, int32_t out[CHAIN_DIGITS]) {
    // A negative count is treated as 0, which still shows a single 0 in the units. For 1205 the
    // digits are 2, 0, 5; for 7 they are blank, blank, 7.
    int32_t n = std::max(count, 0);
    out[2] = n % 10;
    out[1] = n >= 10 ? n / 10 % 10 : BLANK_DIGIT;
    out[0] = n >= 100 ? n / 100 % 10 : BLANK_DIGIT;
}

void draw_portrait() {
    set_draw_blend(BLEND_ALPHA, 255);
    set_draw_bright(220, 222, 255);
    draw_image_rotated(96, 108, 1.5, 0, g_stage_common.hud[HUD_BACK_CIRCLE], true);
    set_draw_bright(255, 255, 255);
    draw_image(0, 0, g_common.busts[portrait_bust(g_player.hp)], true);
    // These tests rely on the numeric order of the life states, so a state inserted among them can
    // change which overlays appear. When both hold, the second is drawn over the first.
    if (g_player.life_state >= LIFE_BLOWN_OFF) draw_image(0, 0, g_common.busts[BUST_OVERLAY_HURT], true);
    if (g_player.life_state >= LIFE_DYING) draw_image(0, 0, g_common.busts[BUST_OVERLAY_DOWN], true);
}

void draw_vital_gauges() {
    set_draw_blend(BLEND_ALPHA, 192);
    draw_bar(HP_BACK, GAUGE_FULL);
    // The fraction is dropped before doubling, so 37.9 hp gives 74 pixels and anything under 1
    // draws no bar. The back bar has to be drawn first, as this one goes on top of it.
    draw_bar(HP_BAR, 2 * static_cast<int>(g_player.hp));
    draw_bar(STAMINA_BACK, GAUGE_FULL);
    draw_bar(STAMINA_BAR, 2 * static_cast<int>(g_player.stamina));
}

void draw_cheese() {
    set_draw_blend(BLEND_ALPHA, 255);
    set_draw_bright(255, 255, 255);
    draw_image_rotated(50, 650, 1, 0, g_stage_common.hud[HUD_CHEESE], true);
    set_draw_blend(BLEND_ADD, 255);
    // There is room for one digit only, so a stock above 9 shows as 9.
    draw_image_rotated(100, 650, 1, 0, g_common.digits[std::clamp(g_items.cheese_stock, 0, 9)], true);
    set_draw_blend(BLEND_ALPHA, 255);
    draw_box(10, 680, 110, 690, get_color(255, 255, 255), false);
    int meter = std::clamp(g_items.cheese_meter, 0, CHEESE_METER_FULL);
    // A meter of 500 fills 48 pixels and a full one 96, ending at x 108 inside the frame's 110.
    // Below 11 the result truncates to 0 and no fill is drawn.
    int fill = static_cast<int>(static_cast<double>(meter) / CHEESE_METER_FULL * METER_FILL_W);
    if (fill > 0) draw_box(12, 682, 12 + fill, 688, get_color(255, 210, 0), true);
}

void draw_hit_chain() {
    int t = g_chain.timer;
    // The reset timer of 300 lies beyond this limit, which keeps the counter hidden until the
    // first hit of a stage.
    if (t >= CHAIN_SHOWN) return;
    if (t <= CHAIN_BRIGHT_LAST) {
        // The digits are stored while the chain is live because pay_chain_bonus zeroes the count
        // when the timer reaches 90. The fade below then still shows the chain that was paid.
        // CHAIN_BRIGHT_LAST therefore has to stay below CHAIN_BONUS_DELAY.
        chain_digits_of(g_chain.count, g_hud.chain_digits);
        set_draw_blend(BLEND_ADD, 240);
        set_draw_bright(32, 192, 255);
        draw_chain_picture(g_hud.chain_digits, false);
    } else {
        // The product is 480 at timer 90, so the yellow picture holds full strength up to 118,
        // then drops by 8 a frame to 8 at timer 149.
        set_draw_blend(BLEND_ADD, std::min(255, (CHAIN_SHOWN - t) * 8));
        set_draw_bright(255, 255, 0);
        draw_chain_picture(g_hud.chain_digits, true);
    }
}
