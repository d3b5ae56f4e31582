/*
 * Shows the track list, plays a chosen track and draws its spectrum as bars. The bars come from
 * spectrum_sound, read at the position of the music being heard; this is a separate copy after
 * opening and the room slot's own sound once a track was chosen. open_music_room must come first,
 * play_music_room_track then swaps the sounds, and close_music_room frees them.
 */
#include "menus/music_room.h"

#include <algorithm>
#include <cmath>

#include "core/game_state.h"
#include "core/settings.h"
#include "menus/extras_texts.h"
#include "platform/kit.h"
#include "services/manifests.h"
#include "services/sound_manager.h"
#include "services/text_colors.h"

MusicRoom g_music_room;

namespace {

constexpr float TITLE_START_Y = 360;
constexpr int TITLE_SPACING = 60;
constexpr int TITLE_FOCUS_Y = 300;
constexpr int TITLE_FADE_PER_ROW = 60;
constexpr int MAX_BARS = 128;
constexpr float SILENT_MAGNITUDE = 0.000001f;
constexpr float SILENT_HEIGHT = -120;
constexpr float SOFT_KNEE = 120;
constexpr float SOFT_PEAK_INPUT = 180;   // where the knee's parabola tops out
constexpr int BAR_BASE_Y = 482;
constexpr int FONT_LIST = 24;
constexpr int FONT_LOADING = 18;
constexpr int FADE_STEP = 3;

// Needs a bin of at least 1, as the logarithm of 0 has no finite value. Bins 10 and 11 both fall
// in group 20, bin 12 in group 21.
int bar_group(int bin) { return static_cast<int>(std::log10(static_cast<double>(bin)) * 20.0); }

// Loud bars are tamed by a parabola that meets the straight part smoothly at 120; past the
// parabola's top it is held, so the loudest bins stay the tallest.
float bar_height(int d, float magnitude) {
    if (magnitude <= SILENT_MAGNITUDE) return SILENT_HEIGHT;
    // The weight grows with the bar number, lifting the higher bars. Bar 10 at magnitude 0.1 gives
    // 250 * 0.1 * 3 = 75 and is returned as it is; at 0.2 it gives 150, which the parabola below
    // lowers to 142.5. No bar exceeds 150.
    float h = static_cast<float>(d * d + 150) * magnitude * 3.0f;
    if (h <= SOFT_KNEE) return h;
    h = std::min(h, SOFT_PEAK_INPUT);
    return (240.0f - h) * (h - SOFT_KNEE) / SOFT_KNEE + SOFT_KNEE;
}

void draw_now_loading(int pulse) {
    set_draw_blend(BLEND_ALPHA, static_cast<int>(std::sin(0.05 * pulse) * 128 + 128));
    draw_string(1120, 688, "NowLoading", g_text_colors.white);
}

void draw_spectrum() {
    MusicRoom& m = g_music_room;
    // The theme plays from its own slot while the bars read other data, so the position must come
    // from the slot that is heard.
    int slot = g_game.music_slot == SLOT_MUSIC_ROOM ? SLOT_MUSIC_ROOM : SLOT_TITLE;
    int position = get_sound_position_ms(g_sounds.music[slot]);
    static float bins[2][SPECTRUM_BINS];
    static float heights[2][MAX_BARS];
    int bars = 0;
    for (int ch = 0; ch < 2; ++ch) {
        // If either channel cannot be read, no bars are drawn this frame and the draw state is
        // left alone.
        if (!get_sound_spectrum_at(m.spectrum_sound, position, ch, bins[ch], SPECTRUM_BINS)) return;
        // The count depends on the bin numbers and not on the magnitudes, so both channels give
        // the same one: 61 bars for 3200 bins, the last at x = 1240.
        bars = spectrum_bar_heights(bins[ch], SPECTRUM_BINS, heights[ch], MAX_BARS);
    }
    set_draw_bright(128, 128, 255);
    set_draw_blend(BLEND_ADD, 96);
    for (int k = 0; k < bars; ++k) {
        int d = k + 1;
        int x1 = 20 + 20 * d, x2 = 23 + 20 * d;
        // Silent bars come back as -120; the clamp keeps them from being drawn to the wrong side
        // of the base line.
        float up = std::max(0.0f, heights[0][k]), down = std::max(0.0f, heights[1][k]);
        draw_box(x1, static_cast<int>(482.4f - up), x2, BAR_BASE_Y, g_text_colors.white, true);
        draw_box(x1, BAR_BASE_Y, x2, BAR_BASE_Y + static_cast<int>(down), g_text_colors.white, true);
    }
}

void draw_track_list() {
    MusicRoom& m = g_music_room;
    set_draw_bright(255, 255, 255);
    for (int i = 0; i < MUSIC_ROOM_TRACK_COUNT; ++i) {
        float target = static_cast<float>(TITLE_FOCUS_Y + TITLE_SPACING * (i - m.selection));
        // Each draw covers a fifth of the way left: a title at 360 bound for 300 goes to 348, then
        // to 338.4.
        m.title_y[i] += (target - m.title_y[i]) / 5.0f;
        int strength = 255 - TITLE_FADE_PER_ROW * std::abs(i - m.selection);
        // Titles up to 4 rows from the selection are drawn, at 255, 195, 135, 75 and 15. The move
        // above comes before this test, so hidden titles are in place when they appear.
        if (strength <= 0) continue;
        const char* title = MUSIC_ROOM_TEXTS[i].title;
        int x = 640 - get_string_width(title) / 2;
        set_draw_blend(BLEND_ADD, strength);
        draw_string(x, static_cast<int>(m.title_y[i]), title, g_text_colors.white);
    }
}

void release_room_sounds() {
    MusicRoom& m = g_music_room;
    // After a track was chosen both handles are the same sound, which release_music_slot below
    // frees; deleting it here too would free it twice. The comparison has to come before that
    // release.
    if (m.spectrum_sound != g_sounds.music[SLOT_MUSIC_ROOM]) delete_sound(m.spectrum_sound);
    m.spectrum_sound = -1;
    release_music_slot(SLOT_MUSIC_ROOM);
}

}  // namespace

int spectrum_bar_heights(const float* magnitudes, int bins, float* heights, int max_bars) {
    int bars = 0, last_group = -1;
    for (int i = 0; i < bins && bars < max_bars; ++i) {
        // Bin 0 skips the grouping, which cannot take its logarithm, and makes the first bar.
        if (i > 0) {
            int group = bar_group(i);
            if (group == last_group) continue;
            last_group = group;
        }
        heights[bars] = bar_height(bars + 1, magnitudes[i]);
        ++bars;
    }
    return bars;
}

void open_music_room() {
    // Frees what an earlier visit may have left before the handles are replaced.
    release_room_sounds();
    MusicRoom& m = g_music_room;
    m.selection = 0;
    m.playing = 0;
    for (float& y : m.title_y) y = TITLE_START_Y;
    const MusicTrack& title = MUSIC_TRACKS[MUSIC_ROOM[0].track];
    // A copy used only for the bars; the theme itself goes on playing from its own slot. It gets
    // the same loop start, so positions mean the same in both.
    m.spectrum_sound = load_sound(title.path, 1);
    set_sound_loop_start_ms(m.spectrum_sound, title.loop_start_ms);
}

void close_music_room() { release_room_sounds(); }

void draw_music_room_screen() {
    set_draw_bright(255, 255, 255);
    set_draw_blend(BLEND_NONE, 0);
    draw_string(80, 40, "MUSIC ROOM", g_text_colors.white);
    set_draw_blend(BLEND_ADD, 64);
    draw_box(340, 286, 940, 330, g_text_colors.white, true);
    draw_track_list();
    draw_spectrum();
    set_draw_bright(255, 255, 255);
    set_draw_blend(BLEND_SUB, 32);
    draw_image_stretched(80, 520, 1200, 700, g_common.dot_white, false);
    set_draw_blend(BLEND_ADD, 255);
    set_draw_bright(240, 240, 240);
    // The comment follows the track last loaded, not the selection, so it stays put while the
    // cursor moves.
    draw_string(120, 540, MUSIC_ROOM_TEXTS[g_music_room.playing].comment, g_text_colors.white);
    set_draw_bright(255, 255, 255);
    set_draw_blend(BLEND_NONE, 0);
}

void play_music_room_track(int s) {
    if (s < 0 || s >= MUSIC_ROOM_TRACK_COUNT) return;
    MusicRoom& m = g_music_room;
    int copy = make_screen(1280, 720, false);
    // Taken before the first clear, so the waiting frames can show the room as a dimmed still.
    copy_screen(SCREEN_BACK, 0, 0, 1280, 720, copy);
    set_draw_bright(255, 255, 255);
    g_game.music_fading = true;
    set_font_size(FONT_LOADING);
    int pulse = 0;
    // From a full level of 100 the fade takes 34 frames at 3 a frame. A quit message ends the
    // waiting early, but the rest of the function still runs.
    while (g_game.music_fade_level > 0 && process_messages()) {
        clear_screen();
        set_draw_blend(BLEND_ALPHA, 96);
        draw_image(0, 0, copy, false);
        draw_now_loading(pulse);
        flip_screen();
        g_game.music_fade_level -= FADE_STEP;
        update_music();
        ++pulse;
    }

    release_room_sounds();
    // Loading in the background lets the loop below keep drawing. It is switched off again right
    // after, so later loads are not affected.
    set_async_load(true);
    load_music_slot(SLOT_MUSIC_ROOM, MUSIC_ROOM[s].track);
    // The theme restarts in its own slot at the configured volume, which the fade had lowered, and
    // the fade is ended here. The copy loaded into the room's slot serves only the bars.
    if (s == 0) {
        int title = g_sounds.music[SLOT_TITLE];
        stop_sound(title);
        play_sound(title, PLAY_LOOP);
        set_sound_volume(title, static_cast<int>(g_config.bgm_volume * 255.0f));
        g_game.music_fading = false;
        g_game.music_fade_level = 100;
    }
    set_async_load(false);
    // The loop point and the spectrum handle below need the finished sound, so this waits until no
    // load is pending.
    while (pending_load_count() > 0 && process_messages()) {
        clear_screen();
        set_draw_blend(BLEND_ALPHA, 192);
        draw_image(0, 0, copy, false);
        draw_now_loading(pulse);
        flip_screen();
        finish_pending_loads();
        ++pulse;
    }
    // The title theme's loop point goes on its copy too, so its bars follow slot 1 round the loop.
    set_music_loop_start(SLOT_MUSIC_ROOM, MUSIC_ROOM[s].loop_start_ms);
    // From here the room and the slot share one handle, the case release_room_sounds checks for.
    m.spectrum_sound = g_sounds.music[SLOT_MUSIC_ROOM];

    set_font_size(FONT_LIST);
    set_draw_blend(BLEND_NONE, 0);
    m.playing = s;
    g_game.music_slot = s == 0 ? SLOT_TITLE : SLOT_MUSIC_ROOM;
    delete_image(copy);
}
