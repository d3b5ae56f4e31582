// The HUD's alerts: the stage-4 boss's reticle closing on the heroine, the scrolling boss warning
// and the boss's gauge.
#include <algorithm>
#include <cmath>

#include "bosses/boss.h"
#include "core/game_state.h"
#include "platform/kit.h"
#include "services/sound_manager.h"
#include "services/stage_manifests.h"
#include "stage/hud.h"
#include "stage/hud_parts.h"
#include "stage/player.h"

namespace {

constexpr double DEGREES_10 = 10.0 / 180.0;
constexpr int MARKER_CLOSE_FRAMES = 10;
constexpr int MARKER_HOLD_LAST = 60;
constexpr int MARKER_LAST = 80;
constexpr float MARKER_HEIGHT = 100;   // above the heroine's position

// The strip runs from 500 to 130 frames before the boss appears, with a beep every 80 frames.
constexpr int WARNING_FROM = 500, WARNING_TO = 130;
constexpr int WARNING_BEEP_PERIOD = 80, WARNING_BEEP_PHASE = 40;

constexpr float GAUGE_LEFT = 332, GAUGE_TOP = 660, GAUGE_BOTTOM = 670;
constexpr float FILL_LEFT = 334, FILL_TOP = 662, FILL_BOTTOM = 668;
constexpr float GAUGE_WIDTH = 616, FILL_WIDTH = 612;
constexpr float INTRO_FILL_PER_FRAME = 2.04f;   // full over the 300-frame intro

void draw_gauge(float frame_right, float fill_right) {
    draw_box_f(GAUGE_LEFT, GAUGE_TOP, frame_right, GAUGE_BOTTOM, get_color(200, 200, 200), false);
    // With no fill left the right edge equals FILL_LEFT, and only the frame is drawn.
    if (fill_right > FILL_LEFT) draw_box_f(FILL_LEFT, FILL_TOP, fill_right, FILL_BOTTOM, get_color(192, 0, 0), true);
}

}  // namespace

// Closes in over ten frames, holds, then fades from frame 61 until it clears after frame 80.
void draw_targeted_marker() {
    if (!g_hud.targeted_marker) return;
    int n = g_hud.marker_counter;
    // The marker switches itself off here, so nothing else has to end it; frame 80 is still drawn,
    // at strength 15.
    if (n > MARKER_LAST) {
        g_hud.targeted_marker = false;
        return;
    }
    const Player& p = g_player;
    Vec3 s = world_to_screen(Vec3(p.position[0], p.position[1] + MARKER_HEIGHT, p.position[2]));
    double scale = 1.5;
    int strength = 255;
    if (n < MARKER_CLOSE_FRAMES) {
        // From 2550 at frame 0 to 255 at frame 9, this clamps to full strength throughout, so only
        // the scale shows the closing: 3.5 at frame 0, 1.7 at frame 9, then 1.5.
        strength = 2550 - 255 * n;
        scale = 1.5 + 0.2 * (MARKER_CLOSE_FRAMES - n);
    } else if (n > MARKER_HOLD_LAST) {
        // Gives 243 at frame 61 and 15 at frame 80.
        strength = 975 - 12 * n;
    }
    set_draw_bright(255, 0, 0);
    set_draw_blend(BLEND_ADD, std::clamp(strength, 0, 255));
    draw_image_rotated(s.x, s.y, scale, -g_game.scene_frame * DEGREES_10, g_stage_common.hud[HUD_LOCK_RING], true);
}

void draw_boss_warning() {
    const Boss* b = current_boss();
    if (!b) return;
    int f = g_game.scene_frame, appear = b->appear_frame;
    // Both ends are exclusive: a boss appearing at frame 11400 has its warning on frames 10901 to
    // 11269.
    if (!(appear - WARNING_FROM < f && f < appear - WARNING_TO)) return;
    set_draw_bright(255, 255, 255);
    // The pulse swings between 0 and 256 about every 63 frames, hence the clamp to 255.
    double pulse = (std::sin((11930 - f) / 10.0) + 1) * 128;
    set_draw_blend(BLEND_ADD, std::clamp(static_cast<int>(pulse), 0, 255));
    // The offset runs from -3 on the first frame to -1107 on the last. It never reaches -1280, so
    // two copies side by side are enough to cover the screen's width.
    int m = 3 * (appear - f - WARNING_FROM);
    draw_image_stretched(m, 160, m + 1280, 480, g_stage_common.warning, true);
    draw_image_stretched(m + 1280, 160, m + 2560, 480, g_stage_common.warning, true);
    // Beeps follow the scene frame, not the strip's start: for a boss at 11400 they fall on 10920,
    // 11000, 11080, 11160 and 11240.
    if (f % WARNING_BEEP_PERIOD == WARNING_BEEP_PHASE) request_sound(SOUND_WARNING);
}

void draw_boss_gauge() {
    const Boss* b = current_boss();
    if (!b) return;
    set_draw_bright(255, 255, 255);
    set_draw_blend(BLEND_ALPHA, 255);
    if (b->gauge_mode == GAUGE_INTRO) {
        // Frame and fill grow together: w is 306 at timer 150 and 612, the whole FILL_WIDTH, at
        // 300.
        float w = INTRO_FILL_PER_FRAME * b->state_timer;
        draw_gauge(GAUGE_LEFT + w, FILL_LEFT + w);
    } else if (b->active && b->gauge_mode != GAUGE_DEFEATED) {
        // A zero hp_max gives an empty gauge instead of a division by zero, and the clamp covers
        // hp that a last hit took below 0. With 30 of 120 left, the fill is 153 wide.
        float d = b->hp_max > 0 ? std::clamp(b->hp / b->hp_max, 0.0f, 1.0f) : 0.0f;
        draw_gauge(GAUGE_LEFT + GAUGE_WIDTH, FILL_LEFT + FILL_WIDTH * d);
    }
}
