/*
 * Starts the kit, runs the boot screen and then loops over title scenes until something asks to
 * quit. Each pass resets the game state and runs either a pending start request or the
 * press-a-button screen, which opens the title menu. Their outcomes come back as Next: QUIT ends
 * the outer loop, RESTART begins a new pass, and STAY only keeps the press-a-button screen going.
 */
#include "shell/program.h"

#include <cmath>
#include <cstdio>

#include "core/game_state.h"
#include "core/settings.h"
#include "core/stage_desc.h"
#include "menus/options_menu.h"
#include "menus/trophy_screen.h"
#include "platform/kit.h"
#include "services/fade.h"
#include "services/frame.h"
#include "services/manifests.h"
#include "services/scene_name.h"
#include "services/sound_manager.h"
#include "shell/boot_screen.h"
#include "shell/stage_runner.h"
#include "shell/story.h"
#include "shell/title_background.h"
#include "shell/title_menu.h"
#include "shell/tutorial_runner.h"
#include "story/high_score_screen.h"

StartRequest g_start_request;

namespace {

// Counted in frames: 10800 is three minutes at 60 frames a second.
constexpr int IDLE_LIMIT = 10800;
constexpr int PROMPT_HIDDEN_FRAMES = 150;

enum class Next { QUIT, RESTART, STAY };

void configure_kit() {
    set_archive_extension("dat");
    set_graphics_mode(1280, 720, 32, 60);
    set_window_resizable(true);
    set_window_mode(true);
    set_window_title("Velmortane ver1.03");
    set_bilinear_2d(true);
    set_run_in_background(true);
}

// A game over shows its own screen first; any ending other than QUIT then leads back to a fresh
// title pass.
Next after_story(StoryEnd end) {
    if (end == StoryEnd::QUIT) return Next::QUIT;
    if (end == StoryEnd::GAME_OVER) run_game_over_screen();
    return Next::RESTART;
}

// The title menu's choice; STAY keeps the press-a-button screen going.
Next dispatch_title_choice(int choice) {
    switch (choice) {
        case TITLE_STORY: return after_story(run_story());
        case TITLE_OPTIONS: return run_options_menu() == RESULT_TITLE ? Next::RESTART : Next::QUIT;
        case TITLE_SCORE: return run_high_score_screen() == RESULT_TITLE ? Next::RESTART : Next::QUIT;
        case TITLE_TROPHY: return run_trophy_screen() == RESULT_TITLE ? Next::RESTART : Next::QUIT;
        case TITLE_IDLE_RESET: return Next::RESTART;
        case TITLE_STAY: return Next::STAY;
        default: return Next::QUIT;
    }
}

Next run_start_request() {
    StartRequest r = g_start_request;
    // Cleared before it runs, so the next pass of the outer loop shows the press-a-button screen
    // instead of repeating the request.
    g_start_request = StartRequest{};
    g_stage_enters_at_boss = r.boss;
    if (r.tutorial) return run_tutorial() == RESULT_QUIT ? Next::QUIT : Next::RESTART;
    if (r.stage >= 1 && r.stage <= STAGE_COUNT) return after_story(run_story(r.stage, r.talks));
    // wanted() accepts any stage other than 0, so a number such as -1 gets this far and ends the
    // program with a message.
    std::fprintf(stderr, "velmortane: stage %d cannot be started directly yet\n", r.stage);
    return Next::QUIT;
}

// The press-a-button screen over the title background.
Next press_a_button_screen() {
    SceneScope scene("press_a_button_screen");
    for (;;) {
        if (!begin_frame()) return Next::QUIT;
        int t0 = now_ms();
        hold_title_frame(TITLE_REDRAW_PERIOD);
        clear_screen();
        int f = g_game.scene_frame;
        // The prompt pulses about once every 188 frames. At frame 150 the sine of 5 is about
        // -0.96, giving an alpha of 5, so it emerges from near invisibility instead of popping in.
        int a = f < PROMPT_HIDDEN_FRAMES ? 0 : static_cast<int>(std::sin(static_cast<float>(f) / 30.0f) * 128 + 128);
        draw_title_background();
        set_draw_blend(BLEND_ALPHA, a);
        draw_image_rotated(640, 480, 1, 0, g_common.title[TITLE_PRESS_BUTTON], false);
        set_draw_bright(255, 255, 255);
        draw_fps();
        update_music();
        flip_screen();
        ++g_game.scene_frame;
        if (escape_down()) return Next::QUIT;
        // The fade is tried only once the idle limit has passed. A nonzero result leaves this
        // screen running, and the next frame tries again.
        if (g_game.scene_frame > IDLE_LIMIT && fade_out_to_black() == 0) {
            g_game.music_slot = SLOT_SILENCE;
            reload_all_media();
            return Next::RESTART;
        }
        if (title_confirm_down()) {
            Next next = dispatch_title_choice(run_title_menu());
            if (next != Next::STAY) return next;
        }
        wait_frame_end(t0);
    }
}

void exit_sequence() {
    // The scale must be read while the kit is still running. Saving it lets the boot screen
    // restore a window the player resized.
    g_config.window_scale = get_window_scale();
    write_settings();
    kit_end();
}

}  // namespace

int run_program() {
    configure_kit();
    if (kit_init() != 0) return -1;
    if (!asset_store_found()) {
        std::string damaged = asset_store_damaged();
        if (!damaged.empty())
            std::fprintf(stderr,
                         "velmortane: the asset store %s is there but cannot be opened: it is damaged or cut "
                         "short.\nThe game needs it whole; %s\n",
                         damaged.c_str(), store_rebake_advice(damaged).c_str());
        else
            std::fprintf(stderr,
                         "velmortane: the asset store was not found (looked for %s).\n"
                         "Bake it with: cmake --build build --target assets  (or run ./play, which bakes it)\n",
                         asset_store_searched().c_str());
        // exit_sequence is not used here: the stored settings are loaded only by the boot screen,
        // so writing them now would replace them with values that were never loaded.
        kit_end();
        return 1;
    }
    set_draw_target(SCREEN_BACK);
    // Escape on the boot screen skips the loop but still goes through exit_sequence.
    if (show_boot_screen()) {
        for (;;) {
            g_game.scene_frame = 0;
            reset_game_state();
            setup_title_scene();
            Next next = g_start_request.wanted() ? run_start_request() : press_a_button_screen();
            if (next == Next::QUIT) break;
        }
    }
    exit_sequence();
    return 0;
}
