// The end of a story run: the staff roll's phases and its closing wait, and the final results
// with the overall rank and the records they keep.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "core/game_state.h"
#include "core/save_data.h"
#include "platform/kit.h"
#include "platform/kit_dev.h"
#include "services/key_config.h"
#include "services/key_names.h"
#include "services/manifests.h"
#include "services/scene_name.h"
#include "stage/hit_chain.h"
#include "stage/items.h"
#include "stage/player.h"
#include "story/final_results.h"
#include "story/staff_roll.h"
#include "test_support.h"

namespace {

constexpr int PAD_BUTTON = 1;   // bound to the rod by default: a logical input

// What the frame hook does: hold Q throughout, press the pad button once the scene has stood
// still for `still_frames` frames (a wait), or at a given scene frame.
struct Driver {
    bool hold_q = false;
    int press_when_still = 0;     // 0: never
    std::vector<int> press_at;    // scene frames at which a press starts
    int release_after = 0;        // frames a press lasts (0: held on)
    // Observed:
    int last_scene_frame = -1;
    int still = 0;
    int waited_scene_frame = -1;  // the scene frame at which the press came
    int longest_still = 0;
    int notices = 0;              // notices dismissed with Z (each is shown until dismissed)
    int notice_frames = 0;
    int pressed_for = -1;
};
Driver g_drv;

void press(bool down) { kit_inject_pad_button(0, PAD_BUTTON, down); }

bool drive(int) {
    Driver& d = g_drv;
    kit_inject_key(KEY_Q, d.hold_q);
    int f = g_game.scene_frame;
    d.still = f == d.last_scene_frame ? d.still + 1 : 0;
    d.longest_still = std::max(d.longest_still, d.still);
    d.last_scene_frame = f;
    // A notice takes Z after 60 frames; the next one starts at once.
    if (std::strcmp(g_scene_name, "show_notice") == 0) {
        ++d.notice_frames;
        kit_inject_key(KEY_Z, d.notice_frames == 70);
        if (d.notice_frames == 70) {
            ++d.notices;
            d.notice_frames = -1;
        }
    }
    if (d.pressed_for >= 0) {
        ++d.pressed_for;
        if (d.release_after == 0 || d.pressed_for < d.release_after) return true;
        press(false);
        d.pressed_for = -1;
    }
    bool at_frame = std::find(d.press_at.begin(), d.press_at.end(), f) != d.press_at.end() && d.still == 0;
    if ((d.press_when_still > 0 && d.still >= d.press_when_still) || at_frame) {
        d.waited_scene_frame = f;
        d.pressed_for = 0;
        press(true);
    }
    return true;
}

class StoryEnd : public testing::Test {
protected:
    void SetUp() override {
        start_headless_kit(dir.path);
        ensure_user_data_dir();
        kit_inject_pad_connect(0, true);
        forget_all_handles();   // a restarted kit holds none of the last run's media
        g_save = SaveData{};
        g_key_config = DEFAULT_KEY_CONFIG;
        g_player = Player{};
        g_drv = Driver{};
        kit_set_frame_hook(drive);
    }
    void TearDown() override {
        kit_set_frame_hook(nullptr);
        kit_release_all_input();
        stop_kit();
    }
    TempDir dir;
};

}  // namespace

TEST_F(StoryEnd, TheStaffRollScrollsToItsClosingCardAndWaitsThereForAButton) {
    struct Case {
        const char* what;
        bool hold_q;
        int closing_frame;   // scene frame at which the closing card is complete
    };
    // The emblem starts at y 3570 and rests at 380; the card then brightens for 240 frames.
    const Case cases[] = {
        {"at the normal speed", false, 241 + 3190 + 240},
        {"six times as fast with Q held", true, 241 + 531 + 240},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        g_drv.hold_q = c.hold_q;
        g_drv.press_when_still = 300;
        EXPECT_TRUE(run_staff_roll(false));
        EXPECT_EQ(g_drv.waited_scene_frame, c.closing_frame);
        EXPECT_GE(g_drv.longest_still, 300) << "the card did not wait for the button";
        EXPECT_EQ(g_game.music_slot, 0) << "the fade after the button ends the music";
    }
}

TEST_F(StoryEnd, AfterTheEpilogueTheFinPictureWaitsBeforeTheCreditsAndTheirTheme) {
    g_drv.press_when_still = 200;
    g_drv.release_after = 5;
    g_game.music_slot = 5;
    // Escape ends the roll once the credits run.
    struct EscapeAt {
        static bool hook(int frame) {
            drive(frame);
            if (g_game.scene_frame == 300) kit_inject_key(KEY_ESCAPE, true);
            return true;
        }
    };
    kit_set_frame_hook(EscapeAt::hook);
    EXPECT_FALSE(run_staff_roll(true));
    EXPECT_EQ(g_drv.waited_scene_frame, 240);
    EXPECT_GE(g_game.scene_frame, 300);
    EXPECT_EQ(g_game.music_slot, 6);
    kit_inject_key(KEY_ESCAPE, false);
}

TEST_F(StoryEnd, FinalResultsRankTheRunAndKeepItsRecords) {
    struct Case {
        const char* what;
        int ranks[6];
        int score;
        int best_before, high_before;
        int best_after, high_after;
    };
    const Case cases[] = {
        // Entry 6 always counts as D (4): six S give 4 / 6 = 0.
        {"six S", {0, 0, 0, 0, 0, 0}, 900000, 4, 100, 0, 900000},
        {"six A", {1, 1, 1, 1, 1, 1}, 500000, 4, 100, 1, 500000},
        {"mixed, sum 16 -> C", {2, 2, 2, 2, 2, 2}, 50, 1, 100, 1, 100},
        {"all D stays D", {4, 4, 4, 4, 4, 4}, 0, 4, 0, 4, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        for (int i = 0; i < 6; ++i) g_game.stage_ranks[i] = c.ranks[i];
        g_game.stage_ranks[6] = 4;
        g_game.score = c.score;
        g_save.best_overall_rank = c.best_before;
        g_save.final_high_score = c.high_before;
        g_drv.press_at = {100, 450};   // the first is too early and does nothing
        g_drv.release_after = 3;
        EXPECT_TRUE(run_final_results(true));
        EXPECT_EQ(g_save.best_overall_rank, c.best_after);
        EXPECT_EQ(g_save.final_high_score, c.high_after);
        EXPECT_EQ(g_drv.waited_scene_frame, 450) << "a button before frame 440 ended the screen";
        EXPECT_EQ(g_drv.notices, 0);
    }
}

TEST_F(StoryEnd, AFirstClearAnnouncesTheNewMenusOnce) {
    struct Case {
        bool cleared_before;
        int notices;
    };
    for (Case c : {Case{false, 2}, Case{true, 0}}) {
        TearDown();
        SetUp();
        g_save.trophy_flags[0] = 1;
        g_drv.press_at = {450};
        g_drv.release_after = 3;
        EXPECT_TRUE(run_final_results(c.cleared_before));
        EXPECT_EQ(g_drv.notices, c.notices) << "cleared before: " << c.cleared_before;
    }
}

TEST(FinalRows, StageRowsShowTotalRankAndEliminationAndTheCountersTheirLabels) {
    for (int i = 0; i < 6; ++i) {
        g_game.stage_totals[i] = 10000 * (i + 1) + 7;
        g_game.stage_ranks[i] = i % 5;
        g_game.stage_eliminated[i] = i == 2;
    }
    FinalResultsRows rows;
    format_final_rows(&rows);
    EXPECT_STREQ(rows.labels[0], "STAGE1 10007");
    EXPECT_STREQ(rows.labels[5], "STAGE6 60007");
    EXPECT_STREQ(rows.values[0], "S");
    EXPECT_STREQ(rows.values[2], "B  Eliminated All");
    EXPECT_STREQ(rows.values[4], "D");
    EXPECT_STREQ(rows.labels[6], "MAX COMBO ");
    EXPECT_STREQ(rows.labels[7], "EATEN CHEESES ");
    EXPECT_STREQ(rows.labels[8], "RETRIES ");
}
