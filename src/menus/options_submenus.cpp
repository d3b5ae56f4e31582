/*
 * Runs the sub-menus that open on top of the options screen and change g_config in place. The
 * sound sub-menu has its own loop with two columns, music and effects, and passes each step on to
 * the sound volumes at once. The other three share run_choice(), which gets its two values, arrow
 * positions and read, apply and confirm functions from a Choice. Both loops handle input before
 * they redraw the options screen from g_config, so a change shows in the same frame. Leaving keeps
 * what was changed: no path restores the old value.
 */
#include "menus/options_submenus.h"

#include <cmath>

#include "core/game_state.h"
#include "core/settings.h"
#include "menus/menu_input.h"
#include "menus/options_backdrop.h"
#include "menus/options_menu.h"
#include "platform/kit.h"
#include "services/fade.h"
#include "services/frame.h"
#include "services/manifests.h"
#include "services/scene_name.h"
#include "services/sound_manager.h"
#include "services/text_colors.h"

namespace {

// Must match the sound row in OPTION_ENTRIES, as draw_options_screen() places the cursor by it.
constexpr int ENTRY_SOUND = 1;
// A counter has to exceed this, so a held direction steps at most once in 11 frames.
constexpr int REPEAT_DELAY = 10;
constexpr float VOLUME_STEP = 0.1f;
// Tenths added up in floating point drift a little past the ends; that is not a clamp.
constexpr float CLAMP_SLACK = 0.0001f;

// A full swing from size to -size and back takes 120 frames; frame 0 gives the widest arrow.
float wobble(int frames, float size) { return static_cast<float>(std::cos(frames / 60.0 * PI) * size); }

// Ends a sub-menu frame the same way in every sub-menu; false when Escape was pressed.
bool finish_frame(int t0) {
    play_requested_sound();
    draw_fps();
    flip_screen();
    ++g_game.scene_frame;
    if (escape_down()) return false;
    wait_frame_end(t0);
    return true;
}

// --- Volumes ---------------------------------------------------------------------------------

bool step_volume(float* volume, int dir) {
    *volume += VOLUME_STEP * static_cast<float>(dir);
    request_sound(SOUND_VOLUME_STEP);
    // A step up from 1.0 gives 1.1, which knocks and is cut back to 1.0. A sum of 1.0000001 is cut
    // back without the knock.
    if (*volume > 1.0f + CLAMP_SLACK || *volume < -CLAMP_SLACK) request_sound(SOUND_KNOCK);
    if (*volume > 1.0f) *volume = 1.0f;
    if (*volume < 0.0f) *volume = 0.0f;
    // True at the end stops as well, so the caller restarts its delay and the knock repeats no
    // faster than a step.
    return true;
}

// Passes the stored volume on to the sounds. Column 0 reaches just the track in the current music
// slot, and a slot outside the table means there is none to set. With fade level 100 and volume
// 0.5 the track gets 127; with level 99 it gets 0.
void apply_volumes(int column) {
    if (column == 0) {
        int slot = g_game.music_slot;
        if (slot < 0 || slot >= MUSIC_SLOT_COUNT) return;
        // Integer division: a track that is fading or faded out is silenced, a full one follows the slider.
        int level = g_game.music_fade_level / 100;
        set_sound_volume(g_sounds.music[slot], static_cast<int>(static_cast<float>(level) * 255.0f * g_config.bgm_volume));
    } else {
        set_all_effect_volumes();
    }
}

void draw_volume_arrows(int column, int frames) {
    // The arrows are centred 40 pixels right of the left edge of their bar, which draw_values()
    // puts at 740 and 870.
    int c = column == 0 ? 780 : 910;
    int m = static_cast<int>(wobble(frames, 10));
    bool up = menu_up();
    // Up wins the highlight when both directions are held.
    uint32_t up_color = up ? g_text_colors.blue : g_text_colors.white;
    uint32_t down_color = (!up && menu_down()) ? g_text_colors.blue : g_text_colors.white;
    draw_triangle(c + m, 170, c - m, 170, c, 140, up_color, true);
    draw_triangle(c + m, 180, c - m, 180, c, 210, down_color, true);
}

// --- Left/right choices ----------------------------------------------------------------------

struct Choice {
    const char* scene;     // the sub-menu's name in the runner's dumps
    int entry;             // the options entry the cursor stays on
    // The two have to be neighbours, as run_choice() walks from one to the other: with 0 and 1, a
    // step of 1 from 1 gives 2 and wraps to 0, and a step of -1 from 0 wraps to 1.
    int low, high;         // the two values, stepped with wrap-around
    // arrow_y lies 13 pixels below the top of the row's value picture in draw_values(): 242 + 13 =
    // 255 for the screen mode.
    int left_base_x, right_base_x, arrow_y;
    int (*read)();
    // Runs at each change, and read() must then return the value just applied, or run_choice()
    // would apply it again every frame.
    void (*apply)(int value);
    // Runs once, when accept or back closes the sub-menu.
    void (*confirm)();
};

// Read by what the stored value means, so an odd value from the file starts on what it shows.
int read_screen_mode() { return g_config.screen_mode == SCREEN_FULL ? SCREEN_FULL : SCREEN_WINDOW; }
int read_talk_scenes() { return g_config.talk_scenes_on ? 1 : 0; }
int read_aim_mode() { return g_config.aim_mode == AIM_HOLD ? AIM_HOLD : AIM_TOGGLE; }

void apply_screen_mode(int v) {
    // Stores the choice; the display mode itself is switched in confirm_screen_mode(). Choosing
    // the window also puts its scale back to 1.0.
    g_config.screen_mode = v;
    if (v == SCREEN_WINDOW) {
        g_config.window_scale = 1.0;
        set_window_scale(1.0);
    }
}
void apply_talk_scenes(int v) { g_config.talk_scenes_on = static_cast<uint8_t>(v); }
void apply_aim_mode(int v) { g_config.aim_mode = v; }

// A new display mode invalidates every image, so the common set comes back and the game
// starts over from a clean state.
void confirm_screen_mode() {
    // The order matters: the old images go after the switch, and the common set loads after the
    // delete, which would otherwise take it away too.
    set_window_mode(g_config.screen_mode != SCREEN_FULL);
    delete_all_images();
    load_common_images();
    reset_game_state();
}
void confirm_nothing() {}

constexpr Choice SCREEN_MODE_CHOICE = {"run_screen_mode_submenu", 2, SCREEN_FULL, SCREEN_WINDOW, 630, 980, 255,
                                       read_screen_mode, apply_screen_mode, confirm_screen_mode};
constexpr Choice TALK_SCENE_CHOICE = {"run_talk_scene_submenu", 3, 0, 1, 630, 720, 311,
                                      read_talk_scenes, apply_talk_scenes, confirm_nothing};
constexpr Choice AIM_MODE_CHOICE = {"run_aim_mode_submenu", 4, AIM_HOLD, AIM_TOGGLE, 630, 920, 367,
                                    read_aim_mode, apply_aim_mode, confirm_nothing};

bool run_choice(const Choice& c) {
    SceneScope scene(c.scene);
    g_game.scene_frame = 0;
    int value = c.read();
    // Forces one apply() on the first pass, so an odd stored value that read() mapped to a valid
    // choice is replaced in g_config as well.
    bool applied = false;
    int move_frames = 0;
    for (;;) {
        // A close request counts as staying, and options_menu() goes on to its own begin_frame().
        // Neither this path nor Escape runs confirm(), though g_config may already hold a new
        // value.
        if (!begin_frame()) return true;
        int t0 = now_ms();
        clear_screen();
        draw_options_backdrop();
        if (move_frames > REPEAT_DELAY) {
            int step = menu_horizontal_step();
            if (step) {
                value += step;
                request_sound(SOUND_CURSOR);
                move_frames = 0;
            }
        }
        if (value > c.high) value = c.low;
        if (value < c.low) value = c.high;
        if (!applied || value != c.read()) {
            c.apply(value);
            applied = true;
        }
        // Accept and back do the same, as the value is already applied. Both are ignored for the
        // first 11 frames, so the press that opened the sub-menu does not close it.
        if (g_game.scene_frame > REPEAT_DELAY && (menu_accept() || menu_back())) {
            play_effect_now(SOUND_CONFIRM);
            c.confirm();
            return true;
        }
        draw_options_screen(c.entry);
        int x = static_cast<int>(wobble(move_frames, 12));
        int y = c.arrow_y;
        draw_triangle(c.left_base_x, y + x, c.left_base_x, y - x, c.left_base_x - 10, y, g_text_colors.white, true);
        draw_triangle(c.right_base_x, y + x, c.right_base_x, y - x, c.right_base_x + 10, y, g_text_colors.white, true);
        if (!finish_frame(t0)) return false;
        ++move_frames;
    }
}

}  // namespace

SceneResult run_sound_submenu() {
    SceneScope scene("run_sound_submenu");
    g_game.scene_frame = 0;
    int column = 0, column_frames = 0, volume_frames = 0;
    for (;;) {
        if (!begin_frame()) return RESULT_NEXT;
        int t0 = now_ms();
        clear_screen();
        draw_options_backdrop();
        if (column_frames > REPEAT_DELAY) {
            int step = menu_horizontal_step();
            if (step) {
                // The + 2 keeps the sum from going negative: a step of -1 from column 0 gives 1 %
                // 2, the other column.
                column = (column + step + 2) % 2;
                request_sound(SOUND_CURSOR);
                column_frames = 0;
            }
        }
        if (volume_frames > REPEAT_DELAY) {
            float* volume = column == 0 ? &g_config.bgm_volume : &g_config.se_volume;
            bool changed = false;
            // Both directions are tested, so holding them together steps up and then down again
            // within one frame.
            if (menu_up()) changed = step_volume(volume, 1);
            if (menu_down()) changed = step_volume(volume, -1);
            if (changed) {
                apply_volumes(column);
                volume_frames = 0;
            }
        }
        // Accept does nothing here; back is the normal way out, and it has no delay of its own.
        if (menu_back()) {
            play_effect_now(SOUND_KNOCK);
            return RESULT_NEXT;
        }
        draw_options_screen(ENTRY_SOUND);
        draw_volume_arrows(column, column_frames);
        if (!finish_frame(t0)) return RESULT_QUIT;
        ++column_frames;
        ++volume_frames;
    }
}

bool run_screen_mode_submenu() { return run_choice(SCREEN_MODE_CHOICE); }
bool run_talk_scene_submenu() { return run_choice(TALK_SCENE_CHOICE); }
bool run_aim_mode_submenu() { return run_choice(AIM_MODE_CHOICE); }
