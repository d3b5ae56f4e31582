#include "menus/pause_menu.h"

#include "core/game_state.h"
#include "core/save_data.h"
#include "core/settings.h"
#include "menus/blurred_backdrop.h"
#include "menus/menu_input.h"
#include "menus/options_menu.h"
#include "platform/kit.h"
#include "services/fade.h"
#include "services/frame.h"
#include "services/key_config.h"
#include "services/notice.h"
#include "services/scene_name.h"
#include "services/sound_manager.h"
#include "services/trophies.h"

namespace {

constexpr int MOVE_COOLDOWN = 10;
constexpr int LINE_Y[3] = {300, 340, 380};

constexpr const char* PAUSE_TEXTS[3] = {"ゲームに戻る(Back to Game)", "設定を変更する(Setting)",
                                        "タイトル画面に戻る(Back to Title Menu)"};
enum PauseEntry { ENTRY_BACK = 0, ENTRY_SETTING = 1, ENTRY_TITLE = 2 };

constexpr MenuLine TUTORIAL_LINES[3] = {
    {"チュートリアルに戻る(Back to Tutorial)", 487, 300},
    {"チュートリアルを終了する(Skip Tutorial)", 485, 340},
    {"タイトル画面に戻る(Back to Title Menu)", 485, 380},
};
// The tutorial menu's values in line order, and where Up and Down take each.
constexpr SceneResult TUTORIAL_VALUES[3] = {RESULT_CONTINUE, RESULT_NEXT, RESULT_TITLE};
constexpr const char* TUTORIAL_REMINDER = "チュートリアルはOPTIONメニューでいつでも確認できます。";

bool pause_held() { return ((g_game.input_held >> IN_PAUSE) & 1u) != 0; }

bool may_open() { return pause_held() && g_game.pause_cooldown > PAUSE_OPEN_COOLDOWN; }

// The frame of a pause menu up to the flip: backdrop, bar, lines, trophy notices.
void draw_pause_frame(const MenuBackdrop& backdrop, int line, const MenuLine* lines) {
    set_draw_blend(BLEND_ALPHA, 255);
    draw_backdrop(backdrop);
    draw_highlight_bar(line);
    draw_menu_lines(lines, 3);
    draw_trophy_notices();
}

// Going back to the title banks the run's score first.
int leave_for_title() {
    if (fade_out_to_black() != 0) return PAUSE_QUIT;
    g_save.lifetime_score += g_game.score;
    write_save_data();
    g_game.score = 0;
    return PAUSE_TO_TITLE;
}

int line_of(int value) {
    for (int i = 0; i < 3; ++i)
        if (TUTORIAL_VALUES[i] == value) return i;
    return 0;
}

// The loop both pause menus share over their blurred still: the frame with the cursor's line
// lit, Escape, the menu's own input (`input`: RESULT_CARRY_ON to stay, RESULT_FRAME_AGAIN after a
// sub-screen, or the menu's result), the pause button closing it; the still fades in between frames.
template <class Line, class Input>
int run_pause_loop(MenuBackdrop& backdrop, const MenuLine* lines, int closed, int quit, bool sound_after_input,
                   Line line, Input input) {
    bool fade_due = false;
    return run_frame_loop(
        closed, quit,
        [&] {
            if (fade_due) fade_backdrop(&backdrop);
            draw_pause_frame(backdrop, line(), lines);
            play_requested_sound();
            update_music();
            return RESULT_CARRY_ON;
        },
        [&]() -> int {
            if (escape_down()) return quit;
            fade_due = false;
            if (g_game.pause_cooldown > MOVE_COOLDOWN) {
                if (int end = input(); end != RESULT_CARRY_ON) return end;
            }
            if (g_game.pause_cooldown > PAUSE_OPEN_COOLDOWN && pause_held()) {
                g_game.pause_cooldown = 0;
                return closed;
            }
            if (sound_after_input) play_requested_sound();
            advance_menu_counter(&g_game.pause_cooldown);
            fade_due = true;
            return RESULT_CARRY_ON;
        });
}

}  // namespace

int check_pause_menu() {
    if (!may_open()) return PAUSE_BACK;
    g_game.pause_cooldown = 0;
    SceneScope scene("pause_menu");
    MenuBackdrop backdrop = capture_backdrop();
    MenuLine lines[3];
    for (int i = 0; i < 3; ++i) lines[i] = MenuLine{PAUSE_TEXTS[i], centred_line_x(PAUSE_TEXTS[i]), LINE_Y[i]};
    int cursor = ENTRY_BACK;
    // A close request goes back to the stage, whose own loop then sees it.
    int result = run_pause_loop(backdrop, lines, PAUSE_BACK, PAUSE_QUIT, false, [&] { return cursor; }, [&]() -> int {
        if (menu_up()) {
            g_game.pause_cooldown = 0;
            cursor = (cursor + 2) % 3;
        }
        if (menu_down()) {
            g_game.pause_cooldown = 0;
            cursor = (cursor + 1) % 3;
        }
        if (!menu_accept()) return RESULT_CARRY_ON;
        if (cursor == ENTRY_TITLE) return leave_for_title();
        if (cursor == ENTRY_BACK) return PAUSE_BACK;
        SceneResult options = run_ingame_options();
        if (options == RESULT_QUIT) return PAUSE_QUIT;
        if (options != RESULT_CONTINUE) return PAUSE_AFTER_OPTIONS;
        // Back from the options: the menu starts over on its first line.
        cursor = ENTRY_BACK;
        g_game.pause_cooldown = 0;
        backdrop.alpha = 255;
        return RESULT_FRAME_AGAIN;
    });
    release_backdrop(&backdrop);
    return result;
}

SceneResult check_tutorial_pause_menu() {
    if (!may_open()) return RESULT_CONTINUE;
    g_game.pause_cooldown = 0;
    SceneScope scene("tutorial_pause_menu");
    MenuBackdrop backdrop = capture_backdrop();
    SceneResult value = RESULT_CONTINUE;
    int result = run_pause_loop(backdrop, TUTORIAL_LINES, RESULT_CONTINUE, RESULT_QUIT, true,
                                [&] { return line_of(value); }, [&]() -> int {
        int step = menu_up() ? 2 : (menu_down() ? 1 : 0);
        if (step != 0) {
            value = TUTORIAL_VALUES[(line_of(value) + step) % 3];
            request_sound(SOUND_CURSOR);
            g_game.pause_cooldown = 0;
        }
        if (!menu_accept()) return RESULT_CARRY_ON;
        play_effect_now(SOUND_CONFIRM);
        if (value == RESULT_CONTINUE) return RESULT_CONTINUE;
        if (g_config.tutorial_on) show_notice(TUTORIAL_REMINDER);
        g_config.tutorial_on = 0;
        write_settings();
        return fade_out_to_black() != 0 ? RESULT_QUIT : value;
    });
    release_backdrop(&backdrop);
    return static_cast<SceneResult>(result);
}
