/*
 * Runs the options menu as one frame loop, options_menu(), shared by the title form and the
 * in-game form. Each pass draws the backdrop, takes a cursor move or a choice once the delay
 * counters allow it, then draws the entries and flips. A choice goes to run_entry(), which looks
 * up the action for the current form in OPTION_ENTRIES and returns RESULT_CARRY_ON to keep the
 * loop going or a code for the menu to leave with. The sub-menus run loops of their own but call
 * draw_options_screen() here, so both sides depend on the same row order and on g_config.
 */
#include "menus/options_menu.h"

#include <cmath>
#include <cstdio>

#include "core/game_state.h"
#include "core/settings.h"
#include "core/stage_desc.h"
#include "menus/key_config_screen.h"
#include "menus/menu_input.h"
#include "menus/options_backdrop.h"
#include "menus/options_submenus.h"
#include "platform/kit.h"
#include "services/fade.h"
#include "services/frame.h"
#include "services/manifests.h"
#include "services/notice.h"
#include "services/scene_name.h"
#include "services/sound_manager.h"
#include "services/text_colors.h"
#include "shell/tutorial_runner.h"

namespace {

// The option images, in the order the common manifest loads them.
enum OptionImage {
    // The first eight follow the menu's rows from top to bottom, because draw_options_screen()
    // takes the picture of row i as OPT_KEYCONFIG + i.
    OPT_KEYCONFIG, OPT_SOUND, OPT_SCREENMODE, OPT_TALKSCENE, OPT_MAM, OPT_SECLET, OPT_TUTORIAL, OPT_RETURN,
    OPT_FRAME, OPT_ON, OPT_OFF, OPT_BGM, OPT_SE, OPT_FULLSCREEN, OPT_WINDOW, OPT_KPO, OPT_SWITCHING,
    OPT_NOT_AVAILABLE, OPT_HEADING,
};

enum EntryAction {
    ACT_KEY_CONFIG, ACT_SOUND, ACT_SCREEN_MODE, ACT_TALK_SCENE, ACT_AIM_MODE, ACT_UNAVAILABLE, ACT_TUTORIAL,
    ACT_RETURN, ACT_REFUSE_SCREEN_MODE, ACT_REFUSE_TUTORIAL,
};

// One menu row with its action in each form. The row's index is the cursor value, so entry 2 opens
// the screen mode from the title and refuses with a notice during play.
struct OptionEntry {
    EntryAction title_form, in_game;
    bool click_in_title;   // the confirm sound before the action, title form only
};

constexpr OptionEntry OPTION_ENTRIES[OPTION_ENTRY_COUNT] = {
    {ACT_KEY_CONFIG, ACT_KEY_CONFIG, true},   {ACT_SOUND, ACT_SOUND, true},
    {ACT_SCREEN_MODE, ACT_REFUSE_SCREEN_MODE, true}, {ACT_TALK_SCENE, ACT_TALK_SCENE, true},
    {ACT_AIM_MODE, ACT_AIM_MODE, true},       {ACT_UNAVAILABLE, ACT_UNAVAILABLE, false},
    {ACT_TUTORIAL, ACT_REFUSE_TUTORIAL, true}, {ACT_RETURN, ACT_RETURN, false},
};

constexpr const char* REFUSED_SCREEN_MODE = "ゲーム中は変更できません。 ";
constexpr const char* REFUSED_TUTORIAL = "ゲーム中はチュートリアルができません。 ";

// Has to stay the index of the ACT_RETURN row. During play it is also the number of entry pictures
// drawn, since that row is then written as text.
constexpr int ENTRY_RETURN = 7;
constexpr int MOVE_DELAY = 8;
// The choice counter starts at 0 and restarts after every sub-screen, so the press that opened or
// closed something is not taken at once as a new choice.
constexpr int SELECT_DELAY = 20;
constexpr int FONT_MENU = 16;
constexpr int FONT_RETURN_GAME = 36;

void draw_volume_slider(float volume, int box_x, int number_x) {
    // The bar grows upward from y 212, by 72 pixels at full volume: 0.5 puts its top at 176 and
    // the number at 162.
    draw_box(box_x, static_cast<int>(212 - 72 * volume), box_x + 20, 212, g_text_colors.white, true);
    // The added 0.1 absorbs floating-point drift before the cast drops the fraction: 0.29999 gives
    // 3.0999 and shows 3, not 2.
    int tenths = static_cast<int>(volume * 10 + 0.1f);
    char text[8];
    std::snprintf(text, sizeof text, "%d", tenths);
    draw_string(tenths == 10 ? number_x - 6 : number_x, static_cast<int>(198 - 72 * volume), text,
                g_text_colors.white);
}

void draw_values() {
    const int* img = g_common.options;
    // Row n has its value at y = 130 + 56 * n, so the sound row, 1, is at 186. Blend and
    // brightness are those draw_options_screen() has set.
    draw_image(640, 186, img[OPT_BGM], true);
    draw_image(810, 186, img[OPT_SE], true);
    draw_image(640, 242, img[g_config.screen_mode == SCREEN_FULL ? OPT_FULLSCREEN : OPT_WINDOW], true);
    draw_image(640, 298, img[g_config.talk_scenes_on ? OPT_ON : OPT_OFF], true);
    draw_image(640, 354, img[g_config.aim_mode == AIM_HOLD ? OPT_KPO : OPT_SWITCHING], true);
    draw_image(640, 410, img[OPT_NOT_AVAILABLE], true);
    draw_volume_slider(g_config.bgm_volume, 740, 745);
    draw_volume_slider(g_config.se_volume, 870, 875);
}

// Runs a sub-screen's result through the menu: RESULT_CARRY_ON or the code to leave with.
SceneResult leave_on(SceneResult result) {
    return (result == RESULT_TITLE || result == RESULT_QUIT) ? result : RESULT_CARRY_ON;
}
SceneResult leave_unless(bool stayed) { return stayed ? RESULT_CARRY_ON : RESULT_QUIT; }

// Back from the tutorial the title form goes on with the title's music and no stage selected.
SceneResult play_tutorial() {
    if (fade_out_to_black() != 0) return RESULT_QUIT;
    SceneResult result = run_tutorial();
    if (result == RESULT_TITLE || result == RESULT_QUIT) return result;
    // Done for the tutorial's other endings too, since draw_options_screen() asks
    // no_stage_selected() which form to draw.
    g_game.stage_index = NO_STAGE;
    if (result == RESULT_NEXT) {
        g_game.music_slot = SLOT_TITLE;
        update_music();
    }
    return RESULT_CARRY_ON;
}

SceneResult refuse(const char* text) {
    play_effect_now(SOUND_KNOCK);
    show_notice(text);
    return RESULT_CARRY_ON;
}

SceneResult run_entry(int entry, bool in_game) {
    const OptionEntry& e = OPTION_ENTRIES[entry];
    if (!in_game && e.click_in_title) play_effect_now(SOUND_CONFIRM);
    switch (in_game ? e.in_game : e.title_form) {
        case ACT_KEY_CONFIG: return leave_on(run_key_config_screen());
        case ACT_SOUND: return leave_on(run_sound_submenu());
        case ACT_SCREEN_MODE: return leave_unless(run_screen_mode_submenu());
        case ACT_TALK_SCENE: return leave_unless(run_talk_scene_submenu());
        case ACT_AIM_MODE: return leave_unless(run_aim_mode_submenu());
        case ACT_UNAVAILABLE: play_effect_now(SOUND_KNOCK); return RESULT_CARRY_ON;
        case ACT_TUTORIAL: return play_tutorial();
        case ACT_REFUSE_SCREEN_MODE: return refuse(REFUSED_SCREEN_MODE);
        case ACT_REFUSE_TUTORIAL: return refuse(REFUSED_TUTORIAL);
        case ACT_RETURN:
            // The sub-menus change g_config without writing it out; in this menu that happens
            // here, in both forms.
            write_settings();
            play_effect_now(SOUND_CONFIRM);
            return in_game ? RESULT_CONTINUE : RESULT_TITLE;
    }
    return RESULT_CARRY_ON;
}

SceneResult options_menu(bool in_game) {
    // The sub-menus set scene_frame to 0 and the loop below advances it, so the count is kept here
    // and put back on RESULT_CONTINUE.
    int saved_frame = g_game.scene_frame;
    if (!in_game) g_game.scene_frame = 0;
    set_font_size(FONT_MENU);
    int cursor = 0, move_frames = 0, select_frames = 0;
    for (;;) {
        if (!begin_frame()) return RESULT_TITLE;
        int t0 = now_ms();
        clear_screen();
        draw_options_backdrop();
        if (move_frames > MOVE_DELAY && move_menu_cursor(&cursor, OPTION_ENTRY_COUNT)) move_frames = 0;
        if (select_frames > SELECT_DELAY) {
            // Back does not leave the menu: it jumps to the last entry, and an accept at least 21
            // frames later leaves from there.
            if (menu_back()) {
                request_sound(SOUND_CURSOR);
                cursor = ENTRY_RETURN;
                select_frames = 0;
            } else if (menu_accept()) {
                SceneResult leave = run_entry(cursor, in_game);
                // A sub-screen may have left another font size behind, and the slider numbers are
                // drawn with the current one.
                set_font_size(FONT_MENU);
                select_frames = 0;
                if (leave == RESULT_CONTINUE) g_game.scene_frame = saved_frame;
                if (leave != RESULT_CARRY_ON) return leave;
            }
        }
        draw_options_screen(cursor);
        play_requested_sound();
        if (!in_game) draw_fps();
        flip_screen();
        ++g_game.scene_frame;
        if (escape_down()) return RESULT_QUIT;
        wait_frame_end(t0);
        ++move_frames;
        ++select_frames;
    }
}

}  // namespace

void draw_options_screen(int cursor) {
    set_draw_bright(160, 192, 255);
    set_draw_blend(BLEND_ADD, 255);
    draw_image(96, 36, g_common.options[OPT_HEADING], true);
    bool title_form = no_stage_selected();
    int entries = title_form ? OPTION_ENTRY_COUNT : ENTRY_RETURN;
    for (int i = 0; i < entries; ++i) draw_image(128, 128 + 56 * i, g_common.options[OPT_KEYCONFIG + i], true);
    if (!title_form) {
        set_font_size(FONT_RETURN_GAME);
        // Takes the place of the eighth picture at the same height: 128 + 56 * 7 = 520.
        draw_string(128, 520, "Return Game", g_text_colors.white);
        set_font_size(FONT_MENU);
    }
    draw_values();
    int a = 144 + 56 * cursor;
    // Swings from 16 to -16 and back in 120 frames. At frame 30 it is 0 and the triangle is a flat
    // line, so the cursor seems to turn on its axis.
    int d = static_cast<int>(std::cos(g_game.scene_frame / 60.0 * PI) * 16);
    draw_triangle(100, a + d, 122, a, 100, a - d, g_text_colors.white, true);
}

SceneResult run_options_menu() {
    SceneScope scene("run_options_menu");
    return options_menu(false);
}

SceneResult run_ingame_options() {
    SceneScope scene("run_ingame_options");
    return options_menu(true);
}
