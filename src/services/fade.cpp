/*
 * Darkens a blurred still of the last picture in step with the falling music level, and separately
 * measures and draws the frame rate. The fade ends when the level drops below 1 or the player
 * breaks it off, and the still is deleted either way.
 */
#include "services/fade.h"

#include <cstdio>

#include "core/game_state.h"
#include "platform/kit.h"
#include "services/frame.h"
#include "services/scene_name.h"
#include "services/sound_manager.h"

namespace {

// Kept between calls of draw_fps; fps changes once in 50 calls and holds its value in between.
struct FpsMeter {
    int window_frames = 0;
    int window_start_ms = 0;
    double fps = 0;
};
FpsMeter g_fps;

constexpr int BLUR_RADIUS = 16;
constexpr int BLUR_STRENGTH = 1400;

}  // namespace

int blurred_screen_copy() {
    int img = make_screen(1280, 720, false);
    copy_screen(SCREEN_BACK, 0, 0, 1280, 720, img);
    filter_gauss(img, img, BLUR_RADIUS, BLUR_STRENGTH);
    return img;
}

int fade_out_to_black() {
    SceneScope scene("fade_out_to_black");
    int img = blurred_screen_copy();
    // A selected track that has not started yet would start inside the loop and cancel the fade.
    update_music();
    g_game.music_fading = true;
    int result = 0;
    for (;;) {
        int t0 = now_ms();
        clear_screen();
        set_draw_blend(BLEND_ALPHA, 255);
        draw_image(0, 0, img, false);
        // White is subtracted with this strength: level 100 gives 0 and leaves the picture as it
        // is, 50 gives 127, and 0 gives 255, which is black.
        set_draw_blend(BLEND_SUB, static_cast<int>(255 - g_game.music_fade_level * 2.55));
        draw_box(0, 0, 1280, 720, get_color(255, 255, 255), true);
        set_draw_blend(BLEND_NONE, 0);
        update_music();
        if (g_game.music_fade_level < 1) break;
        flip_screen();
        // A close request ends the fade like Escape: the caller's next check then quits.
        if (!begin_frame() || escape_down()) {
            result = 1;
            break;
        }
        wait_frame_end(t0);
    }
    delete_image(img);
    // Only a finished fade marks the music as silent; a broken-off one leaves the slot alone.
    if (result == 0) g_game.music_slot = SLOT_SILENCE;
    return result;
}

void draw_fps() {
    FpsMeter& m = g_fps;
    int now = now_ms();
    if (m.window_frames == 0) m.window_start_ms = now;
    if (m.window_frames == 49) {
        m.fps = 1000.0f / (static_cast<float>(now - m.window_start_ms) / 50.0f);
        m.window_frames = 0;
    } else {
        ++m.window_frames;
    }
    // Nothing is shown until the first 50 calls have given a figure.
    if (m.fps == 0) return;
    set_draw_blend(BLEND_NONE, 0);
    set_font_size(16, 6);
    char text[32];
    std::snprintf(text, sizeof text, "FPS %.1f", m.fps);
    draw_string(1160, 700, text, get_color(255, 255, 255));
}
