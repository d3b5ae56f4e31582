/*
 * Turns a cleared stage into a tally, books it in the run's state and the save data, then fills a
 * ResultsScreen and leaves the showing to present_results, whose answer becomes the return value.
 * Booking comes before showing, so the new-record flag is settled when the screen starts, and
 * write_save_data has already been called if the player quits there.
 */
#include "story/stage_results.h"

#include <cstdio>

#include "bosses/boss.h"
#include "core/game_state.h"
#include "core/save_data.h"
#include "core/stage_stats.h"
#include "platform/kit.h"
#include "services/fade.h"
#include "services/frame.h"
#include "services/manifests.h"
#include "services/scene_name.h"
#include "services/sound_manager.h"
#include "services/text_colors.h"
#include "services/trophies.h"
#include "stage/player.h"
#include "story/results_screen.h"
#include "story/stage_tally.h"

namespace {

constexpr int LAST_STAGE = 5;

// Call it once per clear, because the run's score is added to rather than set. The record test
// reads the old high score before it is replaced, and an equal total is no record.
void record_stage(int s, const StageTally& tally, bool* new_record) {
    g_game.score += tally.score_added;
    *new_record = tally.total > g_save.stage_high_score[s];
    if (*new_record) g_save.stage_high_score[s] = tally.total;
    g_game.stage_totals[s] = tally.total;
    g_game.stage_ranks[s] = tally.rank;
    g_game.stage_eliminated[s] = g_stage_stats.eliminated_all ? 1 : 0;
    g_game.stage_no_damage[s] = g_stage_stats.no_damage ? 1 : 0;
    g_save.stage_last_rank[s] = tally.rank;
    g_save.stage_result_date[s] = local_date_time();
    write_save_data();
}

}  // namespace

bool run_stage_results() {
    SceneScope scene("run_stage_results");
    int s = g_game.stage_index;
    if (s < 0 || s > LAST_STAGE) return true;
    StageTally tally = compute_stage_tally(s, g_stage_stats, static_cast<int>(g_player.hp), g_boss_defeated);
    ResultsScreen rs{};
    record_stage(s, tally, &rs.new_record);

    g_game.scene_frame = 0;
    set_draw_blend(BLEND_NONE, 0);
    set_draw_bright(255, 255, 255);
    g_game.music_slot = SLOT_VICTORY;
    // Taken before present_results is called. The staff roll's slideshow reads the same slot for
    // this stage.
    copy_screen(SCREEN_BACK, 0, 0, 1280, 720, g_game.stage_snapshots[s]);
    if (s == LAST_STAGE) {
        unlock_trophy(TROPHY_ALL_CLEAR);
        unlock_trophy(TROPHY_NO_CONTINUE);
        unlock_trophy(TROPHY_NO_CHEESE);
    }

    rs.title_image = g_common.stage_clear[0];
    // Entry 0 is the title, so stage 0 takes entry 1.
    rs.number_image = g_common.stage_clear[s + 1];
    rs.snapshot = g_game.stage_snapshots[s];
    rs.total_panel = g_common.result_panels[0];
    rs.total = tally.total;
    rs.rank = tally.rank;
    rs.rows = tally.count;
    for (int i = 0; i < tally.count; ++i) {
        rs.labels[i] = tally.lines[i].label;
        rs.values[i] = tally.lines[i].points;
    }
    rs.stage_trophy_test = true;
    return present_results(rs);
}
