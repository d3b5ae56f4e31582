/*
 * Shows a still of the game as a backdrop and runs a small frame loop over it until a line is
 * chosen. The boss state, read once on entry, picks one of two constant tables, whose values turn
 * the lit line directly into the result. A retry passes through bank_for_retry() first, while
 * giving up only fades out. Every way out breaks from the loop, so the backdrop is released in one
 * place.
 */
#include "menus/retry_menu.h"

#include <algorithm>

#include "bosses/boss.h"
#include "core/game_state.h"
#include "core/save_data.h"
#include "menus/blurred_backdrop.h"
#include "menus/menu_input.h"
#include "platform/kit.h"
#include "services/fade.h"
#include "services/frame.h"
#include "services/scene_name.h"
#include "services/sound_manager.h"
#include "stage/items.h"

namespace {

constexpr int MOVE_COOLDOWN = 10;
constexpr int RETRY_CHEESE = 3;

struct RetryChoices {
    // lines[i] and values[i] belong together, and count tells how many pairs are in use.
    MenuLine lines[3];
    SceneResult values[3];
    int count;
};

// Once the boss fight has begun the boss can be retried on its own, and that comes first.
constexpr RetryChoices WITH_BOSS = {
    {{"ボス戦からリトライする", 550, 300}, {"ステージ最初からリトライする", 525, 340}, {"リトライしない(Quit)", 560, 380}},
    {RESULT_RETRY_BOSS, RESULT_RETRY, RESULT_GAME_OVER},
    3,
};
// The third pair is filler: with a count of 2 the cursor cannot reach it.
constexpr RetryChoices WITHOUT_BOSS = {
    {{"リトライする", 590, 300}, {"リトライしない(Quit)", 555, 340}, {"", 0, 0}},
    {RESULT_RETRY, RESULT_GAME_OVER, RESULT_NEXT},
    2,
};

bool boss_fight_begun() {
    const Boss* b = current_boss();
    return b && b->active;
}

void bank_for_retry() {
    // The score has to be added and saved before it is zeroed below, or the total would miss this
    // run.
    g_save.lifetime_score += g_game.score;
    write_save_data();
    g_items.cheese_meter = 0;
    g_game.continue_used = true;
    g_game.score = 0;
    ++g_game.retries;
    // Tops the stock up without taking any away: 1 becomes 3, while 5 stays 5.
    g_items.cheese_stock = std::max(g_items.cheese_stock, RETRY_CHEESE);
    play_effect_now(SOUND_CONFIRM);
    g_game.input_held = 0;
}

}  // namespace

SceneResult run_retry_menu() {
    SceneScope scene("retry_menu");
    const bool with_boss = boss_fight_begun();
    const RetryChoices& menu = with_boss ? WITH_BOSS : WITHOUT_BOSS;
    MenuBackdrop backdrop = capture_backdrop();
    int line = 0;
    int since_move = 0;
    SceneResult result = RESULT_CARRY_ON;
    while (result == RESULT_CARRY_ON) {
        if (!begin_frame()) {
            result = RESULT_GAME_OVER;
            break;
        }
        int t0 = now_ms();
        clear_screen();
        draw_backdrop(backdrop);
        draw_highlight_bar(line);
        draw_menu_lines(menu.lines, menu.count);
        flip_screen();
        if (since_move > MOVE_COOLDOWN) {
            int step = menu_vertical_step();
            if (step != 0) {
                line = (line + step + menu.count) % menu.count;
                // Only the three-line menu clicks.
                if (with_boss) play_effect_now(SOUND_CURSOR);
                since_move = 0;
            }
        }
        // The counter is 0 on opening and after a move, so accept is ignored for a moment in both
        // cases.
        if (since_move > MOVE_COOLDOWN && menu_accept()) {
            SceneResult value = menu.values[line];
            if (value == RESULT_GAME_OVER) {
                result = fade_out_to_black() != 0 ? RESULT_QUIT : RESULT_GAME_OVER;
                break;
            }
            bank_for_retry();
            result = value;
            break;
        }
        if (escape_down()) {
            result = RESULT_QUIT;
            break;
        }
        wait_frame_end(t0);
        advance_menu_counter(&since_move);
        fade_backdrop(&backdrop);
    }
    release_backdrop(&backdrop);
    return result;
}
