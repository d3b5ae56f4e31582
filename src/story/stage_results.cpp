#include "story/stage_results.h"

#include <cstdio>

#include "bosses/boss.h"
#include "menus/save_data.h"
#include "menus/trophies.h"
#include "platform/kit.h"
#include "services/manifests.h"
#include "services/sound_manager.h"
#include "shell/fade.h"
#include "shell/frame.h"
#include "shell/game_state.h"
#include "shell/scene_name.h"
#include "shell/text_colors.h"
#include "stage/player.h"
#include "story/results_backdrop.h"
#include "story/results_timeline.h"
#include "story/stage_stats.h"
#include "story/stage_tally.h"

namespace {

constexpr int SLOT_VICTORY = 2;
constexpr int LAST_STAGE = 5;

// What differs between the two screens; the presentation is shared.
struct ResultsScreen {
    int title_image;
    int number_image;          // the stage number beside the title, -1 on the final results
    int snapshot;              // -1 on the final results
    int total_panel;
    int total;
    int rank;
    bool new_record;
    const char* labels[RESULT_ROWS];
    int values[RESULT_ROWS];   // drawn by the number rule
    const char* value_texts[RESULT_ROWS];  // drawn as text at x = 1040 instead, when set
    int rows;
    bool stage_trophy_test;
};

void draw_frame(const ResultsScreen& rs, const ResultsTimeline& tl, int t) {
    uint32_t white = g_text_colors.white;
    draw_results_backdrop();

    set_draw_bright(128, 128, 128);
    set_draw_blend(BLEND_NONE, 0);
    draw_image_rotated(static_cast<float>(tl.sx), 360, 1.12, tl.skirt_angle, g_common.result_panels[3], true);
    set_draw_bright(255, 255, 255);
    if (rs.snapshot >= 0)
        draw_image_rotated(static_cast<float>(tl.px), static_cast<float>(tl.py), tl.snap_scale, tl.snap_angle,
                           rs.snapshot, false);

    set_draw_bright(128, 128, 255);
    draw_image(760, tl.ty, rs.title_image, true);
    if (rs.number_image >= 0) {
        set_draw_bright(240, 240, 0);
        draw_image(970, tl.ty, rs.number_image, true);
    }
    set_draw_bright(255, 255, 255);

    for (int i = 0; i < rs.rows; ++i) {
        int y = 160 + 48 * i;
        set_draw_blend(BLEND_NONE, 0);
        draw_string(tl.row_x[i], y, rs.labels[i], white);
        set_draw_blend(BLEND_ADD, tl.row_n[i] * 9 - 100);
        if (rs.value_texts[i]) draw_string(1040, y, rs.value_texts[i], white);
        else draw_result_number(rs.values[i], y, white);
    }

    set_draw_blend(BLEND_ADD, 255);
    draw_image(tl.tx, 620, rs.total_panel, true);
    set_draw_blend(BLEND_ADD, 8 * t - 1770);
    draw_result_number(rs.total, 620, white);
    if (rs.new_record) {
        set_draw_bright(255, 0, 0);
        draw_image_rotated(980, 640, 1, tl.snap_angle, g_common.result_panels[1], true);
        set_draw_bright(255, 255, 255);
    }
    set_draw_blend(BLEND_ALPHA, 255);
    draw_image(tl.bx, 540, g_common.result_panels[2], true);
    set_draw_blend(BLEND_ALPHA, 4 * t - 1080);
    draw_image_rotated(360, 520, tl.rank_scale, 0, g_common.ranks[rs.rank], true);
    set_draw_blend(BLEND_NONE, 0);
}

bool all_stages_ranked_s() {
    for (int i = 0; i < 6; ++i)
        if (g_save.stage_last_rank[i] != RANK_S) return false;
    return true;
}

// The presentation loop; true when the player continued.
bool present(const ResultsScreen& rs) {
    reset_results_backdrop();
    ResultsTimeline tl = start_results_timeline();
    for (;;) {
        if (!begin_frame()) return false;
        int t0 = now_ms();
        clear_screen();
        gate_input();
        int t = g_game.scene_frame;
        draw_frame(rs, tl, t);
        if (t == 60 && rs.snapshot >= 0) filter_mono(rs.snapshot, rs.snapshot, -60, 7);
        advance_results_timeline(&tl, t);
        if (t == 300 && rs.stage_trophy_test && all_stages_ranked_s()) unlock_trophy(3);
        draw_trophy_notices();
        update_music();
        flip_screen();
        ++g_game.pause_cooldown;
        ++g_game.scene_frame;
        wrap_scene_frame(&g_game.scene_frame);
        if (t + 1 >= RESULTS_LOCKED_FRAMES && g_game.input_held != 0) return fade_out_to_black() == 0;
        if (escape_down()) return false;
        wait_frame_end(t0);
    }
}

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
    copy_screen(SCREEN_BACK, 0, 0, 1280, 720, g_game.stage_snapshots[s]);
    if (s == LAST_STAGE) {
        unlock_trophy(0);
        unlock_trophy(1);
        unlock_trophy(2);
    }

    rs.title_image = g_common.stage_clear[0];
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
    return present(rs);
}
