// The pause and retry menus: when the pause menu opens and closes, what a retry banks and restores,
// the boss-retry line only once the boss fight has begun, and the ways out of the retry menu.
#include <gtest/gtest.h>

#include <vector>

#include "bosses/boss.h"
#include "core/game_state.h"
#include "core/save_data.h"
#include "menus/pause_menu.h"
#include "menus/retry_menu.h"
#include "platform/kit.h"
#include "platform/kit_dev.h"
#include "services/key_config.h"
#include "services/key_names.h"
#include "stage/items.h"
#include "stage/player.h"
#include "test_support.h"

namespace {

constexpr int PAUSE_BUTTON = 7;   // the default binding of the pause input
constexpr int KEY_QUIT = -1;      // a window-close request instead of a key

// Keys tapped (pressed for one frame) at frames counted from the start of play().
struct Tap {
    int frame;
    int key;   // a scan code, PAUSE_BUTTON + 1000 for the pad's pause button, or KEY_QUIT
};
std::vector<Tap> g_taps;
int g_first_frame = 0;

bool apply_taps(int frame) {
    int f = frame - g_first_frame;
    for (const Tap& t : g_taps) {
        if (t.key == KEY_QUIT && t.frame == f) return false;
        if (t.key == PAUSE_BUTTON + 1000) {
            if (t.frame == f) kit_inject_pad_button(0, PAUSE_BUTTON, true);
            if (t.frame + 1 == f) kit_inject_pad_button(0, PAUSE_BUTTON, false);
        } else if (t.key >= 0) {
            if (t.frame == f) kit_inject_key(t.key, true);
            if (t.frame + 1 == f) kit_inject_key(t.key, false);
        }
    }
    return true;
}

void play(std::vector<Tap> taps) {
    kit_release_all_input();
    g_taps = std::move(taps);
    g_first_frame = kit_frame_number();
    kit_set_frame_hook(apply_taps);
}

int frames_played() { return kit_frame_number() - g_first_frame; }

class Menus : public testing::Test {
protected:
    TempDir user;

    void SetUp() override {
        start_headless_kit(user.path);
        g_key_config = DEFAULT_KEY_CONFIG;
        kit_inject_pad_connect(0, true);
        g_game = GameState{};
        g_game.stage_index = 0;
        g_game.scene_frame = 1000;   // past the opening frames: input open
        g_player = Player{};
        g_items = ItemState{};
        g_save = SaveData{};
        for (Boss& b : g_bosses) b = Boss{};
    }
    void TearDown() override {
        kit_set_frame_hook(nullptr);
        stop_kit();
    }

    // The stage frame's pause check, with the pause button held on this frame.
    static int pause_with_cooldown(int cooldown, std::vector<Tap> taps) {
        g_game.pause_cooldown = cooldown;
        g_game.input_held = 1u << IN_PAUSE;
        play(std::move(taps));
        return check_pause_menu();
    }
};

TEST_F(Menus, PauseOpensOnlyAfterThirtyFramesOfCooldown) {
    EXPECT_EQ(pause_with_cooldown(30, {{5, KEY_Z}}), PAUSE_BACK);
    EXPECT_EQ(frames_played(), 0) << "a press within 30 frames of the last close does nothing";
    EXPECT_EQ(g_game.pause_cooldown, 30);

    EXPECT_EQ(pause_with_cooldown(31, {{5, KEY_Z}, {20, KEY_Z}}), PAUSE_BACK);
    EXPECT_EQ(frames_played(), 21) << "opened; Z within the first 10 frames is ignored";

    // Pressing pause again closes it, but only once 30 frames have passed.
    EXPECT_EQ(pause_with_cooldown(31, {{10, PAUSE_BUTTON + 1000}, {40, PAUSE_BUTTON + 1000}}), PAUSE_BACK);
    EXPECT_EQ(frames_played(), 41);
    EXPECT_EQ(g_game.pause_cooldown, 0) << "the close restarts the cooldown";
    EXPECT_EQ(pause_with_cooldown(g_game.pause_cooldown, {}), PAUSE_BACK);
    EXPECT_EQ(frames_played(), 0);
}

TEST_F(Menus, PauseMenuWaysOut) {
    // Up from the first line wraps to the title line; the title banks the score.
    g_game.score = 500;
    g_save.lifetime_score = 1000;
    EXPECT_EQ(pause_with_cooldown(31, {{15, KEY_UP}, {30, KEY_Z}}), PAUSE_TO_TITLE);
    EXPECT_EQ(g_save.lifetime_score, 1500);
    EXPECT_EQ(g_game.score, 0);
    EXPECT_FALSE(read_file(user.file("save.dat")).empty()) << "written at once";

    EXPECT_EQ(pause_with_cooldown(31, {{15, KEY_ESCAPE}}), PAUSE_QUIT);
    EXPECT_EQ(pause_with_cooldown(31, {{15, KEY_QUIT}}), PAUSE_BACK) << "the stage loop sees the close itself";
}

struct RetryCase {
    const char* name;
    bool boss_active;
    std::vector<Tap> taps;
    int result;
};

TEST_F(Menus, RetryLinesDependOnTheBossFight) {
    const RetryCase cases[] = {
        {"first line before the boss", false, {{15, KEY_Z}}, RESULT_RETRY},
        {"first line in the boss fight", true, {{15, KEY_Z}}, RESULT_RETRY_BOSS},
        {"second line in the boss fight", true, {{15, KEY_DOWN}, {30, KEY_Z}}, RESULT_RETRY},
        {"Up wraps to quit in the boss fight", true, {{15, KEY_UP}, {30, KEY_Z}}, RESULT_GAME_OVER},
        {"Down twice quits in the boss fight", true, {{15, KEY_DOWN}, {30, KEY_DOWN}, {45, KEY_Z}}, RESULT_GAME_OVER},
        {"second line before the boss quits", false, {{15, KEY_DOWN}, {30, KEY_Z}}, RESULT_GAME_OVER},
        {"Down twice before the boss is back on retry", false, {{15, KEY_DOWN}, {30, KEY_DOWN}, {45, KEY_Z}},
         RESULT_RETRY},
        {"a move within 10 frames of the last is ignored", false, {{15, KEY_DOWN}, {20, KEY_DOWN}, {35, KEY_Z}},
         RESULT_GAME_OVER},
        {"window closed", false, {{15, KEY_QUIT}}, RESULT_GAME_OVER},
        {"Escape", true, {{15, KEY_ESCAPE}}, RESULT_QUIT},
    };
    for (const RetryCase& c : cases) {
        SCOPED_TRACE(c.name);
        g_bosses[0].active = c.boss_active;
        g_player.life_state = LIFE_DEAD;
        play(c.taps);
        EXPECT_EQ(run_retry_menu(), c.result);
    }
}

TEST_F(Menus, RetryBanksTheScoreCountsTheRetryAndRestoresCheese) {
    struct Case {
        int cheese_before, cheese_after;
    } cases[] = {{0, 3}, {2, 3}, {3, 3}, {5, 5}};
    int retries = 0;
    for (const Case& c : cases) {
        g_game.score = 700;
        g_save.lifetime_score = 100;
        g_items.cheese_stock = c.cheese_before;
        g_items.cheese_meter = 40;
        g_game.input_held = 1u << IN_JUMP;
        play({{15, KEY_Z}});
        ASSERT_EQ(run_retry_menu(), RESULT_RETRY);
        EXPECT_EQ(g_save.lifetime_score, 800);
        EXPECT_EQ(g_game.score, 0);
        EXPECT_EQ(g_game.retries, ++retries);
        EXPECT_TRUE(g_game.continue_used);
        EXPECT_EQ(g_items.cheese_stock, c.cheese_after);
        EXPECT_EQ(g_items.cheese_meter, 0);
        EXPECT_EQ(g_game.input_held, 0u);
    }
    SaveData stored = decode_save(read_file(user.file("save.dat")).data(), SAVE_FILE_SIZE);
    EXPECT_EQ(stored.lifetime_score, 800) << "the banked total is on disk";

    // Giving up banks nothing: the game-over screen does that.
    g_game.score = 700;
    play({{15, KEY_DOWN}, {30, KEY_Z}});
    EXPECT_EQ(run_retry_menu(), RESULT_GAME_OVER);
    EXPECT_EQ(g_game.retries, retries);
    EXPECT_EQ(g_game.score, 700);
}

}  // namespace
