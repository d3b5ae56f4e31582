// The six stage rows side by side. Stages 2-6 carry what is already known of them (their loaders,
// talks, music, boss numbers and rules); their field and boss come with their own files.
#include "core/stage_desc.h"

#include "bosses/stage1_boss.h"
#include "bosses/stage2_boss.h"
#include "bosses/stage3_boss.h"
#include "bosses/stage6_boss.h"
#include "services/later_stage_manifests.h"
#include "services/music_tracks.h"
#include "services/stage_manifests.h"
#include "shell/game_state.h"
#include "shell/stage6_finale.h"
#include "stage/camera.h"
#include "stage/field.h"
#include "stage/field_stage2.h"
#include "stage/field_stage3.h"
#include "stage/field_stage6.h"
#include "story/talk_scripts.h"
#include "story/talk_state.h"

const StageDesc STAGES[STAGE_COUNT] = {
    {
        .scene_name = "run_stage_1",
        .music_scene = MUSIC_SCENE_STAGE_1,
        .starts_run = true,
        .load_assets = load_stage_assets_1,
        .set_up_field = setup_stage1_field,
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
        .set_up_field = setup_stage2_field,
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
        .set_up_field = setup_stage3_field,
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
        .talk = talk_stage_4,
        .talk_partner_y = TALK_PARTNER_Y_STAGE_4,
        .boss = {.appear_frame = 10000, .hit_radius = 40, .base_scale = 1, .start_pos = {12800, 2000, 12800},
                 .defeat_state = 20, .time_up_state = 21, .stars_height = 1000, .stars_scale = 100},
        .play = {.popups_before_markers = true},
        .intro = {.camera = orbit_field_camera},
        .outro = {},
        .pre_boss = {.after_appear = 299},
        .part_hits = PartHits::PARTS_ALONE,
        .water_bullets = true,
        .boss_theme_at_pre_boss = true,
    },
    {
        .scene_name = "run_stage_5",
        .music_scene = MUSIC_SCENE_STAGE_5,
        .load_assets = load_stage_assets_5,
        .talk = talk_stage_5,
        .talk_partner_y = TALK_PARTNER_Y_STAGE,
        // Stage 5's boss has no stars of its own: it gets stage 3's, the boss of a like size.
        .boss = {.appear_frame = 11400, .hit_radius = 1100, .base_scale = 17.5f, .start_pos = {12800, -2000, 12800},
                 .defeat_state = 20, .time_up_state = 21, .stars_height = 1500, .stars_scale = 250},
        .play = {.popups_before_markers = true},
        .intro = {.camera = orbit_field_camera},
        .outro = {},
        .pre_boss = {},
        .boss_timers_in_talk = true,
        .boss_smoke_columns = true,
        .lance_sound = true,
    },
    {
        .scene_name = "run_stage_6",
        .music_scene = MUSIC_SCENE_STAGE_6,
        .load_assets = load_stage_assets_6,
        .set_up_field = setup_stage6_field,
        .draw_field = draw_stage6_hall,
        .talk = talk_stage_6,
        .talk_partner_y = TALK_PARTNER_Y_STAGE_6,
        .boss = {.appear_frame = GUARDIAN_APPEAR_FRAME, .hit_radius = 100, .base_scale = GUARDIAN_BASE_SCALE,
                 .start_pos = {12800, 220, 11800}, .defeat_state = GUARDIAN_KNEELING,
                 .time_up_state = GUARDIAN_TIME_UP, .stars_height = 500, .stars_scale = 100,
                 .draw = draw_boss_stage_6, .update = update_boss_stage_6_step},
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
