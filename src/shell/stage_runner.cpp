#include "shell/stage_runner.h"

#include "bosses/boss.h"
#include "menus/settings.h"
#include "platform/kit.h"
#include "services/sound_manager.h"
#include "services/stage_manifests.h"
#include "shell/fade.h"
#include "shell/frame.h"
#include "shell/scene_name.h"
#include "shell/game_state.h"
#include "stage/camera.h"
#include "stage/aim_mode.h"
#include "stage/items.h"
#include "stage/player.h"
#include "stage/stage_counters.h"
#include "story/stage_stats.h"

namespace {

constexpr int STAGE1_APPEAR_FRAME = 10000;
constexpr int SLOT_INTRO = 4;
constexpr int SLOT_ROAD = 5;

// A new story run starts with stage 1.
void start_new_run() {
    g_game.score = 0;
    g_items.cheese_stock = 3;
    g_items.cheese_meter = 0;
    g_items.cheese_ever_eaten = false;
    g_game.continue_used = false;
    g_game.retries = 0;
    for (int i = 0; i < RUN_STAGE_SLOTS; ++i) {
        g_game.stage_totals[i] = 0;
        g_game.stage_ranks[i] = 4;
        g_game.stage_eliminated[i] = 0;
        g_game.stage_no_damage[i] = 1;
    }
}

void set_up_stage_1() {
    g_game.stage_index = 0;
    reset_stage_stats();
    reset_player();
    reset_camera_start();
    g_boss_defeated = false;
    start_new_run();
    g_player.aim_auto = true;
    Boss& boss = g_bosses[0];
    boss.active = 0;
    boss.state = 0;
    boss.appear_frame = STAGE1_APPEAR_FRAME;
    set_music_loop_start(SLOT_INTRO, MUSIC_TRACKS[SCENE_MUSIC[MUSIC_SCENE_STAGE_1].slot4].loop_start_ms);
    set_music_loop_start(SLOT_ROAD, MUSIC_TRACKS[SCENE_MUSIC[MUSIC_SCENE_STAGE_1].slot5].loop_start_ms);
    g_game.music_slot = SLOT_INTRO;
}

}  // namespace

int run_stage_1() {
    SceneScope scene("run_stage_1");
    release_stage_media();
    load_stage_assets_1();
    set_up_stage_1();
    g_game.scene_frame = 0;
    g_game.music_slot = SLOT_ROAD;

    for (;;) {
        if (!begin_frame()) return RESULT_QUIT;
        int t0 = now_ms();
        clear_screen();
        gate_input();
        update_aim_mode();
        update_music();

        if (g_boss_defeated) return RESULT_NEXT;

        // The life check holds the play phase until the heroine has died.
        if (!update_life_state()) return RESULT_GAME_OVER;
        draw_fps();
        flip_screen();
        tick_stage_counters();
        if (escape_down()) return RESULT_QUIT;
        wait_frame_end(t0);
    }
}
