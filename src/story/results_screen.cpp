/*
 * Plays one ResultsScreen from start to finish. Each pass draws the current timeline state, then
 * advances it, so a step made at frame t is seen at t + 1. Positions come from ResultsTimeline,
 * while several brightness ramps are computed directly from t. t is read from g_game.scene_frame,
 * which the caller must set to 0 beforehand.
 */
#include "story/results_screen.h"

#include "core/game_state.h"
#include "core/save_data.h"
#include "platform/kit.h"
#include "services/fade.h"
#include "services/frame.h"
#include "services/manifests.h"
#include "services/sound_manager.h"
#include "services/text_colors.h"
#include "services/trophies.h"
#include "story/results_backdrop.h"
#include "story/stage_tally.h"

namespace {

// The rows are 48 pixels apart; whatever size the scene before left in force, they use this one.
constexpr int ROW_FONT_SIZE = 24;

// Draws from back to front, so the order of the calls decides what covers what. rs.rank indexes
// g_common.ranks directly and has to be a valid rank.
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
        // row_n stops at 30, so the value's level ends at 170; it is still negative up to row_n =
        // 11.
        set_draw_blend(BLEND_ADD, tl.row_n[i] * 9 - 100);
        if (rs.value_texts[i]) draw_string(1040, y, rs.value_texts[i], white);
        else draw_result_number(rs.values[i], y, white);
    }

    set_draw_blend(BLEND_ADD, 255);
    draw_image(tl.tx, 620, rs.total_panel, true);
    // The total turns positive at t = 222 (level 6) and passes 255 at t = 254. The new-record mark
    // below is drawn under the same blend and appears with it.
    set_draw_blend(BLEND_ADD, 8 * t - 1770);
    draw_result_number(rs.total, 620, white);
    if (rs.new_record) {
        set_draw_bright(255, 0, 0);
        draw_image_rotated(980, 640, 1, tl.snap_angle, g_common.result_panels[1], true);
        set_draw_bright(255, 255, 255);
    }
    set_draw_blend(BLEND_ALPHA, 255);
    draw_image(tl.bx, 540, g_common.result_panels[2], true);
    // The level is 0 at t = 270, just before the letter starts to shrink, and passes 255 at t =
    // 334.
    set_draw_blend(BLEND_ALPHA, 4 * t - 1080);
    draw_image_rotated(360, 520, tl.rank_scale, 0, g_common.ranks[rs.rank], true);
    set_draw_blend(BLEND_NONE, 0);
}

bool all_stages_ranked_s() {
    for (int i = 0; i < 6; ++i)
        if (g_save.stage_last_rank[i] != RANK_S) return false;
    return true;
}

}  // namespace

bool present_results(const ResultsScreen& rs) {
    set_font_size(ROW_FONT_SIZE);
    reset_results_backdrop();
    ResultsTimeline tl = start_results_timeline();
    for (;;) {
        if (!begin_frame()) return false;
        int t0 = now_ms();
        clear_screen();
        gate_input();
        int t = g_game.scene_frame;
        draw_frame(rs, tl, t);
        // Runs once, right after the snapshot's slide has ended. It writes back into the same
        // image, so the caller's snapshot stays changed afterwards.
        if (t == 60 && rs.snapshot >= 0) filter_mono(rs.snapshot, rs.snapshot, -60, 7);
        advance_results_timeline(&tl, t);
        if (t == 300 && rs.stage_trophy_test && all_stages_ranked_s()) unlock_trophy(TROPHY_ALL_S);
        draw_trophy_notices();
        update_music();
        flip_screen();
        ++g_game.pause_cooldown;
        ++g_game.scene_frame;
        wrap_scene_frame(&g_game.scene_frame);
        // Tests for a held button, so one kept down since earlier ends the screen on the first
        // permitted frame. It comes before the Escape test and wins if both are down; Escape alone
        // works at any time.
        if (t >= rs.input_from && g_game.input_held != 0) return fade_out_to_black() == 0;
        if (escape_down()) return false;
        wait_frame_end(t0);
    }
}

