/*
 * Runs the record table as its own frame loop: draw the rows from g_save, move them one step, then
 * check for input. The Row array lives in run_high_score_screen, so the slide starts afresh on
 * each visit. scene_frame drives both the staggered start of the rows and the moment the final
 * score appears.
 */
#include "story/high_score_screen.h"

#include <cstdio>

#include "core/game_state.h"
#include "core/save_data.h"
#include "menus/options_backdrop.h"
#include "platform/kit.h"
#include "services/frame.h"
#include "services/key_names.h"
#include "services/scene_name.h"
#include "services/sound_manager.h"
#include "services/text_colors.h"

namespace {

// Index 5 is an empty text, so a rank of 5 draws nothing; rank_text gives the same for values
// outside 0 to 5.
constexpr const char* RANK_TEXTS[6] = {"Rank S", "Rank A", "Rank B", "Rank C", "Rank D", ""};
constexpr int ROWS = 7;
constexpr int SLIDE_FRAMES = 900;
constexpr int ROW_SETTLE_X = 120;

const char* rank_text(int rank) { return (rank >= 0 && rank <= 5) ? RANK_TEXTS[rank] : ""; }

struct Row {
    int counter = 0;
    int x = 1280;
};

void slide_rows(Row* rows, int frame) {
    if (frame >= SLIDE_FRAMES) return;
    for (int k = 0; k < ROWS; ++k) {
        // Row k starts at frame 10 * k + 1. The last row starts at frame 61 and reaches its 300
        // steps at frame 360, well before SLIDE_FRAMES.
        if (frame > 10 * k && rows[k].counter < 300) {
            ++rows[k].counter;
            // Each step covers a tenth of the remaining distance: 1280 goes to 1164, then 1060.
            // The cast drops the fraction, so a row comes to rest at 129, where -0.9 becomes 0.
            rows[k].x += static_cast<int>(static_cast<float>(ROW_SETTLE_X - rows[k].x) / 10.0f);
        }
    }
}

void draw_rows(const Row* rows) {
    uint32_t white = g_text_colors.white;
    char text[64];
    for (int i = 0; i < ROWS; ++i) {
        // A stage without a score leaves its line blank; y comes from the index, so the other rows
        // keep their places.
        if (g_save.stage_high_score[i] <= 0) continue;
        int y = 160 + 48 * i;
        std::snprintf(text, sizeof text, "STAGE %d", i + 1);
        set_draw_blend(BLEND_NONE, 0);
        draw_string(rows[i].x, y, text, white);
        std::snprintf(text, sizeof text, " %d", g_save.stage_high_score[i]);
        // The score brightens with the row's counter: the level is -1 at 11, 8 at 12 and passes
        // 255 at 40. The label and the rank need BLEND_NONE set again around it.
        set_draw_blend(BLEND_ADD, rows[i].counter * 9 - 100);
        draw_string(300, y, text, white);
        set_draw_blend(BLEND_NONE, 0);
        draw_string(480, y, rank_text(g_save.stage_last_rank[i]), white);
        if (g_save.stage_eliminated_ever[i]) draw_string(640, y, "Eliminated ALL", white);
        format_result_date(g_save.stage_result_date[i], text, sizeof text);
        draw_string(900, y, text, white);
    }
}

}  // namespace

// Splitting the digits by hand pads single figures, so 8 prints as "08". Just the last two digits
// of each part survive, while the year is printed whole.
void format_result_date(const DateTime& d, char* out, int size) {
    auto tens = [](int v) { return (v / 10) % 10; };
    auto ones = [](int v) { return v % 10; };
    std::snprintf(out, static_cast<size_t>(size), "%d/%d%d/%d%d/%d%d:%d%d", d.year, tens(d.month), ones(d.month),
                  tens(d.day), ones(d.day), tens(d.hour), ones(d.hour), tens(d.minute), ones(d.minute));
}

SceneResult run_high_score_screen() {
    SceneScope scene("run_high_score_screen");
    g_game.scene_frame = 0;
    set_font_size(24);
    Row rows[ROWS];
    for (;;) {
        if (!begin_frame()) return RESULT_TITLE;
        int t0 = now_ms();
        clear_screen();
        draw_options_backdrop();
        set_draw_bright(255, 255, 255);
        set_draw_blend(BLEND_NONE, 0);
        draw_string(80, 40, "HIGH SCORE", g_text_colors.white);
        draw_rows(rows);
        slide_rows(rows, g_game.scene_frame);
        // Confirm is ignored for frames 0 to 30, while Escape works from the first frame.
        if (g_game.scene_frame > 30) {
            char text[64];
            std::snprintf(text, sizeof text, "Final High Score: %d", g_save.final_high_score);
            set_draw_blend(BLEND_NONE, 0);
            draw_string(120, 600, text, g_text_colors.white);
            draw_string(640, 600, rank_text(g_save.best_overall_rank), g_text_colors.white);
            if (title_confirm_down()) return RESULT_TITLE;
        }
        play_requested_sound();
        flip_screen();
        ++g_game.scene_frame;
        if (escape_down()) return RESULT_QUIT;
        wait_frame_end(t0);
    }
}
