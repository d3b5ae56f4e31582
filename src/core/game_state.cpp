/*
 * Holds the game-wide state and puts it, together with the player, camera, items, bosses, pools
 * and music settings, back to title values. Scenes share it through g_game, so a value left out of
 * the reset carries over into the next title visit.
 */
#include "core/game_state.h"

#include "bosses/boss.h"
#include "core/settings.h"
#include "core/stage_desc.h"
#include "platform/kit.h"
#include "services/key_config.h"
#include "services/sound_manager.h"
#include "stage/camera.h"
#include "stage/items.h"
#include "stage/player.h"
#include "stage/stage_setup.h"

GameState g_game;

namespace {
constexpr int TITLE_LOOP_START_MS = 14505;
constexpr int VICTORY_LOOP_START_MS = 16815;
constexpr int GAME_OVER_LOOP_START_MS = 11500;
}  // namespace

// The limit itself stays: 100000000 is unchanged, 100000001 becomes 1000.
void wrap_scene_frame(int32_t* frame) {
    if (*frame > SCENE_FRAME_WRAP) *frame = 1000;
}

void reset_game_state() {
    reset_player();
    reset_camera_start();
    reset_item_state();

    g_game.score = 0;
    g_game.pause_cooldown = 0;
    g_game.aim_toggle_frames = 0;
    g_game.continue_used = false;
    g_items.cheese_ever_eaten = false;
    g_game.sound_request = 0;
    g_game.stage6_special = false;

    set_default_font_face("メイリオ", true);
    set_draw_bright(255, 255, 255);

    // With no stage selected, current_stage() gives the row without hooks, so no stage's special
    // rules apply on the title.
    g_game.stage_index = NO_STAGE;
    for (Boss& b : g_bosses) {
        b.active = false;
        b.appear_frame = -1;
    }

    // One off-screen picture per stage for the results and the staff roll.
    for (int& snap : g_game.stage_snapshots) {
        // The old handle goes first; the assignment below overwrites it, and each further title
        // visit would otherwise leave seven screens behind.
        delete_image(snap);
        snap = make_screen(1280, 720, false);
    }

    clear_stage_pools();

    reattach_player_animations();

    set_music_loop_start(SLOT_TITLE, TITLE_LOOP_START_MS);
    set_music_loop_start(SLOT_VICTORY, VICTORY_LOOP_START_MS);
    set_music_loop_start(SLOT_GAME_OVER, GAME_OVER_LOOP_START_MS);
    g_game.music_fade_level = 100;
    g_game.music_slot = SLOT_TITLE;
    g_game.music_fading = false;

    set_all_effect_volumes();

    set_depth_test(true);
    set_depth_write(true);

    // The key-configuration screen tells a new binding from what every pad and key showed here.
    capture_key_config_baseline();
}
