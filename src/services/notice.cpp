/*
 * Fades a blurred picture of the screen, widens a white band across it, and shows the text once
 * the band is full. The loop runs its own frames, so the caller waits until Z, the pad button,
 * Escape, a timeout or a failed begin_frame ends it. Each exit passes the clean-up that frees the
 * picture.
 */
#include "services/notice.h"

#include "core/game_state.h"
#include "platform/kit.h"
#include "services/fade.h"
#include "services/frame.h"
#include "services/key_names.h"
#include "services/scene_name.h"
#include "services/sound_manager.h"

namespace {
constexpr int BAND_MAX = 320;
constexpr int BAND_STEP = 30;
constexpr int DISMISS_AFTER = 60;
constexpr int TIMEOUT = 600;
}  // namespace

int show_notice(const char* text) {
    SceneScope scene("show_notice");
    int backdrop = blurred_screen_copy();
    set_font_size(16, 6);
    set_draw_bright(255, 255, 255);
    int alpha = 255, band = 0, frames = 0;
    int result = 4;
    for (;;) {
        int t0 = now_ms();
        clear_screen();
        set_draw_blend(BLEND_ALPHA, alpha);
        draw_image(0, 0, backdrop, false);
        set_draw_blend(BLEND_ALPHA, 128);
        draw_box(640 - band, 300, 640 + band, 420, get_color(255, 255, 255), true);
        band += BAND_STEP;
        // Widths run 0, 30 ... 300; the eleventh pass clamps 330 to 320, and each later pass
        // clamps again, so the text stays drawn.
        if (band > BAND_MAX) {
            band = BAND_MAX;
            set_draw_blend(BLEND_NONE, 0);
            draw_string(400, 350, text, get_color(255, 255, 255));
        }
        flip_screen();
        if (!begin_frame()) break;
        if (escape_down()) {
            result = 3;
            break;
        }
        if (frames > DISMISS_AFTER && (key_down(KEY_Z) || (read_pad() & PAD_1))) {
            request_sound(SOUND_PICKUP);
            play_requested_sound();
            break;
        }
        if (frames > TIMEOUT) break;
        wait_frame_end(t0);
        // Sixteen steps take 255 down to 127, where the dimming stops.
        if (alpha >= 129) alpha -= 8;
        ++frames;
    }
    set_draw_blend(BLEND_NONE, 0);
    delete_image(backdrop);
    return result;
}
