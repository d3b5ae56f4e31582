// The six stage rows side by side: what each stage loads, draws, talks and fights with, and the few
// rules that differ between them. A stage's field and boss live in their own files.
#include "core/stage_desc.h"

#include "bosses/stage1_boss.h"
#include "bosses/stage2_boss.h"
#include "bosses/stage3_boss.h"
#include "bosses/stage4_boss.h"
#include "bosses/stage5_boss.h"
#include "bosses/stage6_boss.h"
#include "core/game_state.h"
#include "enemies/wind_gust.h"
#include "services/later_stage_manifests.h"
#include "services/music_tracks.h"
#include "services/stage_manifests.h"
#include "shell/stage6_finale.h"
#include "stage/camera.h"
#include "stage/field.h"
#include "stage/field_stage2.h"
#include "stage/field_stage3.h"
#include "stage/field_stage4.h"
#include "stage/field_stage5.h"
#include "stage/field_stage6.h"
#include "story/talk_scripts.h"
#include "story/talk_state.h"

const StageDesc STAGES[STAGE_COUNT] = {
    {
        .scene_name = "run_stage_1",
        .music_scene = MUSIC_SCENE_STAGE_1,
        .starts_run = true,
        .load_assets = load_stage_assets_1,
        .setup_field = setup_stage1_field,
        .draw_field = draw_stage1_field,
        .talk = talk_stage_1,
        .talk_partner_y = TALK_PARTNER_Y_STAGE,
        .boss = {.appear_frame = 10000, .hit_radius = 1500, .base_scale = 10, .start_pos = {12800, 5000, 12800},
                 .defeat_state = 8, .time_up_state = 9, .stars_height = 2000, .stars_scale = 250,
                 .draw = draw_boss_stage_1, .update = update_boss_stage_1},
        .play = {.draw_boss_with_update = true},
        .intro = {.camera = orbit_field_camera},
        .outro = {},
        .pre_boss = {},
    },
    {
        .scene_name = "run_stage_2",
        .music_scene = MUSIC_SCENE_STAGE_2,
        .load_assets = load_stage_assets_2,
        .setup_field = setup_stage2_field,
        .retry_field = place_stage2_furniture,
        .draw_field = draw_stage2_field,
        .talk = talk_stage_2,
        .talk_partner_y = TALK_PARTNER_Y_STAGE,
        .boss = {.appear_frame = STAGE2_BOSS_APPEAR_FRAME, .hit_radius = 1500, .base_scale = STAGE2_BOSS_BASE_SCALE,
                 .start_pos = {12800, 0, 25600}, .defeat_state = SKELETON_DEFEATED, .time_up_state = SKELETON_TIME_UP,
                 .stars_height = 2500, .stars_scale = 300, .draw = draw_boss_stage_2, .update = update_boss_stage_2},
        // The skeleton is drawn before the enemies come, the trains run after it moves, and the
        // gates and weeds go over the effects.
        .play = {.after_player = draw_boss_stage_2, .after_boss = update_trains, .after_popups = draw_crossing_gates,
                 .after_markers = draw_stage2_weeds, .popups_before_markers = true},
        .intro = {.camera = orbit_field_camera},
        .outro = {},
        .pre_boss = {},
    },
    {
        .scene_name = "run_stage_3",
        .music_scene = MUSIC_SCENE_STAGE_3,
        .load_assets = load_stage_assets_3,
        .setup_field = setup_stage3_field,
        .retry_field = place_stage3_cacti,
        .draw_field = draw_stage3_field,
        .talk = talk_stage_3,
        .talk_partner_y = TALK_PARTNER_Y_STAGE,
        .boss = {.appear_frame = WORM_APPEAR_FRAME, .hit_radius = 1100, .base_scale = WORM_BASE_SCALE,
                 .start_pos = {12800, 0, 12800}, .defeat_state = 20, .time_up_state = 21, .stars_height = 1500,
                 .stars_scale = 250, .draw = draw_boss_stage_3, .update = update_boss_stage_3},
        // The worm is drawn before the enemies come; the cacti after it moves; tufts and snow over the hits.
        .play = {.after_player = draw_boss_stage_3, .after_boss = draw_scenery, .after_hits = draw_stage3_tufts_and_snow,
                 .popups_before_markers = true},
        .intro = {.camera = orbit_field_camera, .after_player = draw_stage3_talk_extras},
        .outro = {},
        .pre_boss = {},
        .alpha_warning_marks = true,
    },
    {
        .scene_name = "run_stage_4",
        .music_scene = MUSIC_SCENE_STAGE_4,
        .load_assets = load_stage_assets_4,
        .setup_field = setup_stage4_field,
        .retry_field = setup_stage4_objects,
        .draw_field = draw_stage4_field,
        .talk = talk_stage_4,
        .talk_partner_y = TALK_PARTNER_Y_STAGE_4,
        .boss = {.appear_frame = MAIDEN_APPEAR_FRAME, .hit_radius = 40, .base_scale = 1, .start_pos = {12800, 2000, 12800},
                 .defeat_state = MAIDEN_DEFEATED, .time_up_state = MAIDEN_TIME_UP, .stars_height = 1000,
                 .stars_scale = 100, .view_pull_back = 1.7f, .view_look_up = 0.3f, .draw = draw_boss_stage_4,
                 .update = update_boss_stage_4},
        // The field draws the maiden between the stem pool and the water; the plants after her
        // update, the coins after the lock-on.
        .play = {.after_boss = draw_all_scenery, .after_lock_on = draw_stage4_coins, .popups_before_markers = true},
        .intro = {.camera = orbit_field_camera, .after_player = draw_stage4_talk_extras},
        .outro = {.field = draw_stage4_backdrop_and_water},
        .pre_boss = {.after_appear = 299, .frame = stage4_pre_boss_talk_frame, .done = release_stage4_scenery},
        .part_hits = PartHits::PARTS_ALONE,
        .water_bullets = true,
        .boss_theme_at_pre_boss = true,
    },
    {
        .scene_name = "run_stage_5",
        .music_scene = MUSIC_SCENE_STAGE_5,
        .load_assets = load_stage_assets_5,
        .setup_field = setup_stage5_field,
        .draw_field = draw_stage5_field,
        .talk = talk_stage_5,
        .talk_partner_y = TALK_PARTNER_Y_STAGE,
        // Stage 5's boss has no stars of its own: it gets stage 3's, the boss of a like size.
        .boss = {.appear_frame = FISH_APPEAR_FRAME, .hit_radius = 1100, .base_scale = FISH_BASE_SCALE,
                 .start_pos = {12800, -2000, 12800}, .defeat_state = FISH_DEFEATED, .time_up_state = FISH_TIME_UP,
                 .stars_height = 1500, .stars_scale = 250, .draw = draw_boss_stage_5, .update = update_boss_stage_5},
        // The stems over the clouds; the fish before the enemies come; snow over the hits; the gust
        // between the popups and the markers.
        .play = {.after_field = draw_stage5_stems, .after_player = draw_boss_stage_5, .after_boss = draw_scenery,
                 .after_hits = draw_stage5_snow, .after_popups = update_wind_gust, .popups_before_markers = true},
        .intro = {.camera = orbit_field_camera, .after_player = draw_stage5_talk_extras},
        .outro = {.after_player = draw_and_update_boss_stage_5},
        .pre_boss = {},
        .boss_timers_in_talk = true,
        .boss_smoke_columns = true,
        .lance_sound = true,
    },
    {
        .scene_name = "run_stage_6",
        .music_scene = MUSIC_SCENE_STAGE_6,
        .load_assets = load_stage_assets_6,
        .setup_field = setup_stage6_field,
        .draw_field = draw_stage6_hall,
        .talk = talk_stage_6,
        .talk_partner_y = TALK_PARTNER_Y_STAGE_6,
        .boss = {.appear_frame = GUARDIAN_APPEAR_FRAME, .hit_radius = 100, .base_scale = GUARDIAN_BASE_SCALE,
                 .start_pos = {12800, 220, 11800}, .defeat_state = GUARDIAN_KNEELING,
                 .time_up_state = GUARDIAN_TIME_UP, .stars_height = 500, .stars_scale = 100,
                 .draw = draw_boss_stage_6, .update = update_stage6_boss_step},
        // The guardian is drawn after the heroine; the scenery after it moves; the sparks over the hits.
        .play = {.after_player = draw_boss_stage_6, .after_boss = draw_scenery, .after_hits = update_and_draw_sparks,
                 .popups_before_markers = true},
        .intro = {.camera = orbit_field_camera, .after_player = draw_stage6_extras},
        .outro = {},
        .pre_boss = {.after_appear = 0, .frame = stage6_pre_boss_frame, .done = start_guardian_intro},
        .finale = run_stage6_finale,
        .part_hits = PartHits::UNTOUCHABLE,
        .intro_orbit_radius = 7200,
        .blue_enemy_trails = true,
        .boss_theme_at_pre_boss = true,
    },
};

namespace {
const StageDesc OUTSIDE_STAGES{};
}

const StageDesc* stage_desc(int i) { return i >= 0 && i < STAGE_COUNT ? &STAGES[i] : nullptr; }

const StageDesc& current_stage() {
    const StageDesc* s = stage_desc(g_game.stage_index);
    return s ? *s : OUTSIDE_STAGES;
}

bool no_stage_selected() { return g_game.stage_index == NO_STAGE; }

bool in_epilogue() { return g_game.stage_index == EPILOGUE_STAGE; }
