/*
 * Turns the run's totals, ranks and counters in g_game, g_chain and g_items into nine rows and has
 * present_results play them. The texts are formatted into a local FinalResultsRows, and the
 * ResultsScreen only points into it, so it has to stay alive until the presentation returns.
 * Leaving the screen early returns false and skips the notices, the switch to silence and the
 * media reload.
 */
#include "story/final_results.h"

#include <algorithm>
#include <cstdio>

#include "core/game_state.h"
#include "core/save_data.h"
#include "platform/kit.h"
#include "services/manifests.h"
#include "services/music_tracks.h"
#include "services/notice.h"
#include "services/scene_name.h"
#include "services/stage_manifests.h"
#include "services/trophies.h"
#include "stage/hit_chain.h"
#include "stage/items.h"
#include "story/results_screen.h"
#include "story/stage_tally.h"

namespace {

constexpr int STAGES = 6;
constexpr const char* RANK_LETTERS[5] = {"S", "A", "B", "C", "D"};
constexpr const char* NOTICE_TROPHY_MENU = "タイトルメニューにtrophyが追加されました。 ";
constexpr const char* NOTICE_MUSIC_ROOM = "trophyにMUSIC ROOMが追加されました。 ";

// Out-of-range ranks take the nearest letter: -1 gives "S" and 7 gives "D".
const char* rank_letter(int rank) { return RANK_LETTERS[std::clamp(rank, 0, 4)]; }

// A lower rank is better (0 is S), hence the min. A total equal to the old high score keeps the
// earlier date.
void record_final(int total, int rank) {
    g_save.best_overall_rank = std::min(g_save.best_overall_rank, rank);
    if (total > g_save.final_high_score) {
        g_save.final_high_score = total;
        g_save.final_high_score_date = local_date_time();
    }
    write_save_data();
}

}  // namespace

void format_final_rows(FinalResultsRows* out) {
    for (int i = 0; i < STAGES; ++i) {
        std::snprintf(out->labels[i], sizeof out->labels[i], "STAGE%d %d", i + 1, g_game.stage_totals[i]);
        std::snprintf(out->values[i], sizeof out->values[i], "%s%s", rank_letter(g_game.stage_ranks[i]),
                      g_game.stage_eliminated[i] ? "  Eliminated All" : "");
    }
    std::snprintf(out->labels[6], sizeof out->labels[6], "MAX COMBO ");
    std::snprintf(out->labels[7], sizeof out->labels[7], "EATEN CHEESES ");
    std::snprintf(out->labels[8], sizeof out->labels[8], "RETRIES ");
}

bool run_final_results(bool cleared_before) {
    SceneScope scene("run_final_results");
    FinalResultsRows rows;
    format_final_rows(&rows);
    ResultsScreen rs;
    rs.title_image = g_scene_assets.story[STORY_ALL_CLEAR];
    rs.total_panel = g_scene_assets.story[STORY_FINAL_SCORE];
    rs.total = g_game.score;
    rs.rank = overall_rank(g_game.stage_ranks);
    rs.rows = RESULT_ROWS;
    for (int i = 0; i < RESULT_ROWS; ++i) rs.labels[i] = rows.labels[i];
    // Only the six stage rows get a text; rows 6 to 8 keep a null value_text, which makes
    // draw_frame draw their number from values.
    for (int i = 0; i < STAGES; ++i) rs.value_texts[i] = rows.values[i];
    rs.values[6] = g_chain.best;
    rs.values[7] = g_items.cheese_eaten_count;
    rs.values[8] = g_game.retries;
    rs.input_from = RESULTS_LOCKED_FRAMES;
    // Saved before the presentation, so quitting during it can't lose the record.
    record_final(rs.total, rs.rank);

    // present_results reads its timeline position from scene_frame, so it must start at 0.
    g_game.scene_frame = 0;
    g_game.music_slot = SLOT_VICTORY;
    if (!present_results(rs)) return false;

    if (!cleared_before && g_save.trophy_flags[TROPHY_ALL_CLEAR]) {
        show_notice(NOTICE_TROPHY_MENU);
        show_notice(NOTICE_MUSIC_ROOM);
    }
    g_game.music_slot = SLOT_SILENCE;
    reload_all_media();
    return true;
}
