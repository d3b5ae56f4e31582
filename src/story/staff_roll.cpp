#include "story/staff_roll.h"

#include <cmath>

#include "core/game_state.h"
#include "platform/kit.h"
#include "services/fade.h"
#include "services/frame.h"
#include "services/manifests.h"
#include "services/scene_name.h"
#include "services/sound_manager.h"
#include "services/stage_manifests.h"
#include "services/trophies.h"
#include "story/talk_engine.h"

namespace {

constexpr int PHASE_1_END = 240;        // the sepia picture and "fin."
constexpr int VEIL_PEAK = 270;
constexpr int VEIL_END = 370;
constexpr int EMBLEM_ITEM = 12;
constexpr int EMBLEM_REST_Y = 380;
constexpr int CLOSING_FADE_IN = 240;
constexpr int CLOSING_WAIT_LIMIT = 50000;
constexpr int FAST_SCROLL = 6;
constexpr int SLIDESHOW_STAGES = 6;
constexpr int SLIDE_SPAN = 500;

struct StaffRoll {
    // The epilogue's picture as it shrinks and spins into place.
    int px = 1281, py = 721;
    double k = 1.0, a = 0;
    int item_y[STAFF_ROLL_ITEMS];
    int s = 0;      // the slideshow's scroll
    int v = 0;      // the white veil
    int c = 0;      // the closing card
};

int item_image(int i) {
    if (i == 0) return g_scene_assets.story[STORY_TITLE_CARD];
    if (i == EMBLEM_ITEM) return g_common.emblem;
    return g_scene_assets.story[STORY_CREDITS + i - 1];
}

enum class Wait { INPUT, QUIT, TIMEOUT };

// Holds the picture until a button is held or the program must quit (limit 0: no time limit). It
// waits a frame's length between looks rather than spinning a core.
Wait wait_for_button(int limit) {
    for (int n = 0; limit <= 0 || n < limit; ++n) {
        int t0 = now_ms();
        if (!begin_frame()) return Wait::QUIT;
        gate_input();
        if (g_game.input_held != 0) return Wait::INPUT;
        wait_frame_end(t0);
    }
    return Wait::TIMEOUT;
}

void draw_sepia_picture(StaffRoll& r, int f) {
    // Outside a stage (index -1) there is no snapshot to show.
    int i = g_game.stage_index;
    int snapshot = (i >= 0 && i < RUN_STAGE_SLOTS) ? g_game.stage_snapshots[i] : -1;
    set_draw_bright(255, 255, 255);
    set_draw_blend(BLEND_NONE, 0);
    draw_image_rotated(static_cast<float>(r.px), static_cast<float>(r.py), r.k, r.a, snapshot, false);
    if (f < 60) {
        r.k = 1 - 0.01 * f;
        r.px += (320 - r.px) / 10;
        r.py += (205 - r.py) / 10;
        r.a = f / 180.0 * PI * 12;
    }
    if (f == 60) filter_mono(snapshot, snapshot, -60, 7);
    if (f > 120) {
        set_draw_blend(BLEND_ADD, static_cast<int>((f - 120) * 2.1));
        draw_image(960, 540, g_scene_assets.story[STORY_FIN], false);
        set_draw_blend(BLEND_NONE, 0);
    }
}

// Each stage's picture has a window of 500 scroll pixels: it fades in at the start, out at the end.
void draw_slideshow(const StaffRoll& r, int f) {
    if (f <= VEIL_PEAK) return;
    for (int k = 0; k < SLIDESHOW_STAGES; ++k) {
        int from_end = r.s + SLIDE_SPAN * k + SLIDE_SPAN;
        if (!(-SLIDE_SPAN * k - SLIDE_SPAN < r.s && r.s < -SLIDE_SPAN * k)) continue;
        int alpha = from_end < 128 ? 2 * from_end : -2 * (r.s + SLIDE_SPAN * k);
        set_draw_blend(BLEND_ALPHA, alpha);
        draw_image_rotated(320, 251, 0.45, -0.075, g_game.stage_snapshots[k], false);
    }
    set_draw_blend(BLEND_NONE, 0);
}

// False once the closing card is fully shown.
bool draw_credits(StaffRoll& r, int f) {
    int step = talk_fast_forward_held() ? FAST_SCROLL : 1;
    for (int& y : r.item_y) y -= step;
    r.s -= step;
    draw_slideshow(r, f);

    if (r.item_y[EMBLEM_ITEM] < EMBLEM_REST_Y) {
        r.item_y[EMBLEM_ITEM] = EMBLEM_REST_Y;
        ++r.c;
    }
    if (r.c > 0) {
        set_draw_bright(255, 255, 255);
        set_draw_blend(BLEND_ADD, r.c);
        draw_image_rotated(1088, 648, 1.0, 0.0, g_scene_assets.story[STORY_THANK_YOU], false);
    }
    if (r.c > CLOSING_FADE_IN) return false;

    set_draw_blend(BLEND_ALPHA, 255);
    for (int i = 0; i < STAFF_ROLL_ITEMS; ++i) {
        bool emblem = i == EMBLEM_ITEM;
        draw_image_rotated(emblem ? 640.0f : 960.0f, static_cast<float>(r.item_y[i]), emblem ? 0.5 : 1.0, 0.0,
                           item_image(i), true);
    }

    if (f < VEIL_END) {
        if (f < VEIL_PEAK) r.v += 9;
        if (f > VEIL_PEAK) r.v -= 2;
        set_draw_bright(255, 255, 255);
        set_draw_blend(BLEND_ADD, r.v);
        draw_image_stretched(0, 0, 1280, 720, g_common.dot_white, false);
        if (f == VEIL_PEAK)
            draw_image_rotated(960, static_cast<float>(r.item_y[0]), 1.0, 0.0, g_scene_assets.story[STORY_FIN], false);
    }
    set_draw_blend(BLEND_NONE, 0);
    return true;
}

// The closing card stays until a button; a very long wait ends by itself, without a fade.
bool closing_wait() {
    if (wait_for_button(CLOSING_WAIT_LIMIT) == Wait::TIMEOUT) return true;
    return fade_out_to_black() == 0;
}

}  // namespace

bool run_staff_roll(bool after_talk) {
    SceneScope scene("run_staff_roll");
    StaffRoll r;
    for (int i = 0; i < STAFF_ROLL_ITEMS; ++i) r.item_y[i] = STAFF_ROLL_START_Y[i];
    g_game.scene_frame = after_talk ? 0 : PHASE_1_END + 1;
    for (;;) {
        if (!begin_frame()) return false;
        int t0 = now_ms();
        clear_screen();
        gate_input();
        int f = g_game.scene_frame;
        if (f <= PHASE_1_END) {
            draw_sepia_picture(r, f);
            if (f == PHASE_1_END) {
                // "fin." stays on screen until a button, then the credits begin (a fade cut short by
                // Escape or a quit request skips them).
                wait_for_button(0);
                if (fade_out_to_black() != 0) return true;
            }
        }
        if (f == PHASE_1_END + 1) {
            g_game.music_fade_level = 100;
            g_game.music_slot = SLOT_BOSS;
        }
        if (f > PHASE_1_END && !draw_credits(r, f)) return closing_wait();
        draw_trophy_notices();
        update_music();
        ++g_game.scene_frame;
        flip_screen();
        if (escape_down()) return false;
        wait_frame_end(t0);
    }
}
