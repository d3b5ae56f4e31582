/*
 * Shows the trophies as two rows of icons with a text panel below, and the music room as a second
 * view beside them. TrophyCursor decides which view a frame draws and what the input does: moving
 * right past the end of a row enters the music room, and moving left returns. move_trophy_cursor()
 * holds these rules, while run_trophy_screen() limits the pace, plays the sounds and handles
 * leaving. The music room is opened before the loop and closed after it, whichever way the loop
 * ends.
 */
#include "menus/trophy_screen.h"

#include <cmath>
#include <cstring>

#include "core/game_state.h"
#include "core/save_data.h"
#include "menus/extras_texts.h"
#include "menus/menu_input.h"
#include "menus/music_room.h"
#include "menus/options_backdrop.h"
#include "platform/kit.h"
#include "services/frame.h"
#include "services/manifests.h"
#include "services/scene_name.h"
#include "services/sound_manager.h"
#include "services/text_colors.h"

namespace {

// The cursor moves assume two rows of this length, 0 to 4 above 5 to 9.
constexpr int ROW = 5;
constexpr int MOVE_DELAY = 8;
constexpr int CONFIRM_AFTER = 15;
constexpr int FONT_SIZE = 24;
constexpr int NAME_BELOW_ICON = 50;
enum TrophyFrameImage { ICON_LOCKED, ICON_UNLOCKED, ICON_FRAME };
// The picture after the trophies' own, drawn as the name of one not yet earned.
constexpr int TROPHY_NONE_IMAGE = TROPHY_COUNT;

struct TrophyScreen {
    TrophyCursor cursor;
    // Copied from the save data on entry, so the view keeps to the state at opening.
    uint8_t shown[TROPHY_COUNT] = {};
    float frame_x = 180, frame_y = 180;
    int move_frames = 0;
};

// Trophy 7 is third in the lower row: x = 180 + 230 * 2 = 640, y = 360.
int grid_x(int i) { return 180 + 230 * (i % ROW); }
int grid_y(int i) { return i < ROW ? 160 : 360; }

void draw_arrow(int tip_x, int base_x, float wobble) {
    // A negative value swaps the two base corners and zero flattens the triangle, so the arrow
    // seems to turn.
    int f = static_cast<int>(wobble);
    set_draw_bright(160, 192, 255);
    set_draw_blend(BLEND_ADD, 255);
    draw_triangle(tip_x, 360, base_x, 360 + f, base_x, 360 - f, g_text_colors.white, true);
}

void draw_trophy_view(TrophyScreen* s) {
    set_draw_bright(255, 255, 255);
    set_draw_blend(BLEND_NONE, 0);
    draw_string(80, 40, "TROPHY", g_text_colors.white);
    set_draw_blend(BLEND_ALPHA, 255);
    for (int i = 0; i < TROPHY_COUNT; ++i)
        draw_image_rotated(static_cast<float>(grid_x(i)), static_cast<float>(grid_y(i)), 1, 0,
                           g_common.trophy_frames[s->shown[i] ? ICON_UNLOCKED : ICON_LOCKED], true);
    // Used as an index into the trophy texts below, so this view must be drawn only while
    // music_room is false and c stands on a trophy.
    int c = s->cursor.c;
    // The frame glides after the cursor by a fifth of the remaining distance per call: from 180
    // towards 410 it goes to 226, then 262.8.
    s->frame_x += (static_cast<float>(grid_x(c)) - s->frame_x) / 5.0f;
    s->frame_y += (static_cast<float>(grid_y(c)) - s->frame_y) / 5.0f;
    set_draw_bright(32, 128, 255);
    set_draw_blend(BLEND_ADD, 240);
    draw_image_rotated(s->frame_x, s->frame_y, 1, 0, g_common.trophy_frames[ICON_FRAME], true);

    set_draw_bright(255, 255, 255);
    set_draw_blend(BLEND_ALPHA, 255);
    // Drawn after the glowing frame, so the names lie on top of it.
    for (int i = 0; i < TROPHY_COUNT; ++i)
        draw_image_rotated(static_cast<float>(grid_x(i)), static_cast<float>(grid_y(i) + NAME_BELOW_ICON), 1, 0,
                           g_common.trophies[s->shown[i] ? i : TROPHY_NONE_IMAGE], true);
    set_draw_blend(BLEND_SUB, 32);
    draw_image_stretched(80, 520, 1200, 700, g_common.dot_white, false);
    set_draw_bright(240, 240, 240);
    set_draw_blend(BLEND_ADD, 255);
    const TrophyTexts& t = TROPHY_TEXTS[c];
    draw_string(120, 560, s->shown[c] ? t.achieved : t.hint, g_text_colors.white);
}

bool held_move(TrophyMove* move) {
    // One direction per call, with up and down before right and left. When nothing is held, *move
    // stays unset and the caller must not use it.
    if (menu_up()) *move = TROPHY_MOVE_UP;
    else if (menu_down()) *move = TROPHY_MOVE_DOWN;
    else if (menu_right()) *move = TROPHY_MOVE_RIGHT;
    else if (menu_left()) *move = TROPHY_MOVE_LEFT;
    else return false;
    return true;
}

}  // namespace

void move_trophy_cursor(TrophyCursor* cursor, int* track_selection, TrophyMove move) {
    int& c = cursor->c;
    switch (move) {
        case TROPHY_MOVE_UP:
            if (cursor->music_room) {
                if (*track_selection > 0) --*track_selection;
            } else {
                c -= ROW;
                // Wraps within the column: up from 2 gives -3, then 7.
                if (c < 0) c += 2 * ROW;
            }
            break;
        case TROPHY_MOVE_DOWN:
            if (cursor->music_room) {
                if (*track_selection < MUSIC_ROOM_TRACK_COUNT - 1) ++*track_selection;
            } else {
                c += ROW;
                if (c > 2 * ROW - 1) c -= 2 * ROW;
            }
            break;
        case TROPHY_MOVE_RIGHT:
            ++c;
            // Right from 4 gives 5, which counts as the end of the upper row and not as the first
            // trophy of the lower one.
            if (c == ROW || c == 2 * ROW) {
                c = TROPHY_CURSOR_MUSIC_ROOM;
                cursor->music_room = true;
            }
            break;
        case TROPHY_MOVE_LEFT:
            // From the music room this returns to the trophies. Among them there is no row check:
            // left from 5 goes to 4, and left from 0 wraps to the last trophy below.
            cursor->music_room = false;
            --c;
            break;
    }
    // Right inside the music room pushes c one too far; this brings it back, and music_room stays
    // true.
    if (c > TROPHY_CURSOR_MUSIC_ROOM) c = TROPHY_CURSOR_MUSIC_ROOM;
    if (c < 0) c = TROPHY_COUNT - 1;
}

SceneResult run_trophy_screen() {
    SceneScope scene("run_trophy_screen");
    g_game.scene_frame = 0;
    TrophyScreen s;
    open_music_room();
    set_font_size(FONT_SIZE);
    std::memcpy(s.shown, g_save.trophy_flags, TROPHY_COUNT);
    SceneResult result = RESULT_TITLE;
    for (;;) {
        if (!begin_frame()) break;
        int t0 = now_ms();
        clear_screen();
        draw_options_backdrop();
        float wobble = static_cast<float>(std::cos(g_game.scene_frame / 60.0 * PI) * 48);
        if (s.cursor.music_room) {
            draw_music_room_screen();
            draw_arrow(20, 44, wobble);
        } else {
            draw_trophy_view(&s);
            draw_arrow(1260, 1236, wobble);
        }
        // The arrow leaves a tint and additive blending behind, so both are reset before the next
        // drawing.
        set_draw_bright(255, 255, 255);
        set_draw_blend(BLEND_NONE, 0);

        TrophyMove move;
        // A held direction moves at most once in nine frames.
        if (s.move_frames > MOVE_DELAY && held_move(&move)) {
            move_trophy_cursor(&s.cursor, &g_music_room.selection, move);
            play_effect_now(SOUND_CURSOR);
            s.move_frames = 0;
        }
        if (g_game.scene_frame > CONFIRM_AFTER) {
            // The trophy view leaves on the title's confirm input, but in the music room accept
            // plays the selected track and back leaves.
            if (!s.cursor.music_room && title_confirm_down()) {
                play_effect_now(SOUND_CURSOR);
                break;
            }
            if (s.cursor.music_room && menu_accept()) {
                play_music_room_track(g_music_room.selection);
            } else if (s.cursor.music_room && menu_back()) {
                s.cursor.music_room = false;
                // Selects the title's track again in place of the one picked here. The break skips
                // update_music() below, so the slot is left for a later call to act on.
                g_game.music_slot = SLOT_TITLE;
                play_effect_now(SOUND_CURSOR);
                break;
            }
        }
        play_requested_sound();
        update_music();
        flip_screen();
        ++g_game.scene_frame;
        ++s.move_frames;
        if (escape_down()) {
            result = RESULT_QUIT;
            break;
        }
        wait_frame_end(t0);
    }
    close_music_room();
    return result;
}
