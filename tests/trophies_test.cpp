// Trophies: unlocking with the all-complete chain, the sliding notices, the trophy screen's
// cursor, the music room's spectrum bars, and the screen reached from the title.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cstring>
#include <filesystem>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/game_state.h"
#include "core/save_data.h"
#include "menus/music_room.h"
#include "menus/trophy_screen.h"
#include "platform/kit.h"
#include "platform/kit_dev.h"
#include "services/key_names.h"
#include "services/scene_name.h"
#include "services/sound_manager.h"
#include "services/trophies.h"
#include "stage/items.h"
#include "test_support.h"

namespace {

// Fixture that gives each test its own folder and kit and puts the game's globals back to their
// defaults, so flags, notices and logged sounds from one test can't affect the next.
class Trophies : public testing::Test {
protected:
    TempDir dir;
    void SetUp() override {
        start_headless_kit(dir.path);
        g_save = SaveData{};
        g_game = GameState{};
        g_items = ItemState{};
        for (TrophyNotice& t : g_trophy_notices) t = TrophyNotice{};
        // Setting the count to 0 is enough to empty the log here, because fanfares() reads just
        // the entries below count.
        g_sound_log.count = 0;
    }
    void TearDown() override {
        // A test may leave a hook and a held key behind; both are taken away while the kit is
        // still running.
        kit_set_frame_hook(nullptr);
        kit_release_all_input();
        stop_kit();
    }
    // Sets the flags from 0 to last inclusive by hand, without unlock_trophy, so no notice, sound
    // or file write comes from the setup. unlock_up_to(7) leaves 8 and 9 still locked.
    void unlock_up_to(int last) {
        for (int i = 0; i <= last; ++i) g_save.trophy_flags[i] = 1;
    }
    // Decodes the file on disk instead of looking at g_save, so a flag seen here proves that a
    // write took place.
    SaveData stored() const {
        auto bytes = read_file(dir.file("save.dat"));
        return decode_save(bytes.data(), bytes.size());
    }
    int fanfares() const {
        int n = 0;
        // The comparison adds 1 for a log entry with id 45 and 0 for another id.
        for (int i = 0; i < g_sound_log.count; ++i) n += g_sound_log.ids[i] == 45;
        return n;
    }
};

}  // namespace

TEST_F(Trophies, TheLastMissingTrophyAlsoUnlocksAllCompleteWithTwoStackedNotices) {
    unlock_up_to(7);
    // With 0 to 7 set beforehand, 8 is the last one missing, so this single call must also bring
    // in 9, with a second notice and a second fanfare.
    EXPECT_TRUE(unlock_trophy(8));
    EXPECT_EQ(g_save.trophy_flags[8], 1);
    EXPECT_EQ(g_save.trophy_flags[9], 1);
    EXPECT_EQ(stored().trophy_flags[9], 1);
    EXPECT_EQ(fanfares(), 2);

    // References, not copies: the checks below must see the positions as draw_trophy_notices moves
    // them.
    const TrophyNotice& first = g_trophy_notices[8];
    const TrophyNotice& second = g_trophy_notices[9];
    ASSERT_TRUE(first.active && second.active);
    draw_trophy_notices();
    // -30 to 80 is 110, a fifth of that is 22, and -30 + 22 = -8.
    EXPECT_EQ(first.y, -8);            // a fifth of the way from -30 down to 80
    EXPECT_GT(second.y, first.y + 40); // placed under the first, then sliding the same way
    // Counts on from the call above, so 100 draws have been made when the loop ends, and 300 after
    // the next one. Draw 301 is the one that must switch both notices off.
    for (int i = 1; i < 100; ++i) draw_trophy_notices();
    EXPECT_NEAR(first.y, 80, 4);       // at rest
    EXPECT_EQ(second.y, first.y + 40);
    for (int i = 100; i < 300; ++i) draw_trophy_notices();
    EXPECT_TRUE(first.active && second.active);
    EXPECT_LT(first.y, 0);             // drifted up while fading
    EXPECT_GT(second.y, first.y);
    draw_trophy_notices();
    EXPECT_FALSE(first.active || second.active);
}

TEST_F(Trophies, EachUnlockIsWrittenAtOnceSoTheChainWritesTwice) {
    // save.dat as a folder makes every write fail; each failure shows its notice, and what was
    // unlocked at that moment tells the two writes apart.
    std::filesystem::create_directory(dir.file("save.dat"));
    // Static so that the hook, a lambda without captures, can reach it. It is cleared because a
    // static outlives one run of the test.
    static std::set<std::pair<int, int>> seen;
    seen.clear();
    kit_inject_key(KEY_Z, true);   // dismisses each notice as soon as it allows
    kit_set_frame_hook([](int) {
        // A notice stays up for several frames, and the set folds them into one entry per state of
        // flags 8 and 9. The first write fails with {1, 0} and the second with {1, 1}; a single
        // write after both unlocks would leave just {1, 1}.
        if (std::strcmp(g_scene_name, "show_notice") == 0) seen.insert({g_save.trophy_flags[8], g_save.trophy_flags[9]});
        return true;
    });
    unlock_up_to(7);
    EXPECT_TRUE(unlock_trophy(8));
    std::set<std::pair<int, int>> both_writes = {{1, 0}, {1, 1}};
    EXPECT_EQ(seen, both_writes);
    EXPECT_EQ(g_save.trophy_flags[9], 1);   // a failed write keeps the unlock in memory
}

// The flag is set by hand first, so the refusal must come before any side effect: no notice, no
// file and no sound.
TEST_F(Trophies, AnUnlockedTrophyIsNotUnlockedAgain) {
    g_save.trophy_flags[6] = 1;
    EXPECT_FALSE(unlock_trophy(6));
    EXPECT_FALSE(g_trophy_notices[6].active);
    EXPECT_FALSE(file_exists(dir.file("save.dat")));
    EXPECT_EQ(fanfares(), 0);
}

TEST_F(Trophies, TheFanfareDoesNotSwallowASoundRequestedEarlierInTheFrame) {
    g_game.sound_request = 12;  // the boss's explosion, due at the end of the frame
    ASSERT_TRUE(unlock_trophy(5));
    // The fanfare is already in the log while the request still holds 12, so it did not travel
    // through sound_request. play_requested_sound then adds 12 as the last entry.
    EXPECT_EQ(fanfares(), 1);
    EXPECT_EQ(g_game.sound_request, 12);
    play_requested_sound();
    EXPECT_EQ(g_sound_log.ids[g_sound_log.count - 1], 12);
}

TEST_F(Trophies, RecordBasedTrophiesCheckTheirRecords) {
    // arrange is a plain function pointer that works on the globals, so it must run after they are
    // reset. Rank 0 counts as S in the table: "one A" gives the fifth stage 1 and the others 0,
    // and "unranked" checks that a new save does not pass for six S ranks.
    struct Case {
        const char* what;
        int trophy;
        void (*arrange)();
        bool unlocked;
    } cases[] = {
        {"no continue", 1, [] {}, true},
        {"continued", 1, [] { g_game.continue_used = true; }, false},
        {"no cheese", 2, [] {}, true},
        {"ate cheese", 2, [] { g_items.cheese_ever_eaten = true; }, false},
        {"all S", 3, [] { for (int i = 0; i < 6; ++i) g_save.stage_last_rank[i] = 0; }, true},
        {"one A", 3, [] { for (int i = 0; i < 6; ++i) g_save.stage_last_rank[i] = i == 4; }, false},
        {"unranked", 3, [] {}, false},
        {"all eliminated", 4, [] { for (int i = 0; i < 6; ++i) g_save.stage_eliminated_ever[i] = 1; }, true},
        {"stage 6 not eliminated", 4, [] { for (int i = 0; i < 5; ++i) g_save.stage_eliminated_ever[i] = 1; }, false},
        {"event trophy", 5, [] {}, true},
        {"all complete with 0-8", 9, [] { for (int i = 0; i < 9; ++i) g_save.trophy_flags[i] = 1; }, true},
        {"all complete without 4", 9, [] { for (int i = 0; i < 9; ++i) g_save.trophy_flags[i] = i != 4; }, false},
        {"below the table", -1, [] {}, false},
        {"past the table", 10, [] {}, false},
    };
    for (const Case& c : cases) {
        // The reset is needed for every row. Without it, trophy 1 won in "no continue" would still
        // be set in "continued", and the call would return false for the wrong reason.
        g_save = SaveData{};
        g_game = GameState{};
        g_items = ItemState{};
        c.arrange();
        EXPECT_EQ(unlock_trophy(c.trophy), c.unlocked) << c.what;
        // The rows with -1 and 10 have no flag to look up, so for them the return value is the
        // whole check.
        if (c.trophy >= 0 && c.trophy < TROPHY_COUNT) {
            EXPECT_EQ(g_save.trophy_flags[c.trophy] == 1, c.unlocked) << c.what;
        }
    }
}

// The table treats trophies 0 to 9 as two rows of five, so up and down both switch between n and n
// + 5: 2 goes up to 7, and 8 goes down to 3. Right leads into the music room from 4 and from 9,
// the two row ends, while left from the room comes back on 9.
TEST(TrophyCursor, MovesWrapsAndLeadsIntoTheMusicRoom) {
    struct Case {
        const char* what;
        int c;
        bool room;
        int selection;
        TrophyMove move;
        int c_after;
        bool room_after;
        int selection_after;
    } cases[] = {
        {"up from the top row wraps to the bottom", 2, false, 0, TROPHY_MOVE_UP, 7, false, 0},
        {"up from the bottom row", 7, false, 0, TROPHY_MOVE_UP, 2, false, 0},
        {"down from the bottom row wraps to the top", 8, false, 0, TROPHY_MOVE_DOWN, 3, false, 0},
        {"down from the top row", 0, false, 0, TROPHY_MOVE_DOWN, 5, false, 0},
        {"right along a row", 2, false, 0, TROPHY_MOVE_RIGHT, 3, false, 0},
        {"right on the end of the top row", 4, false, 0, TROPHY_MOVE_RIGHT, 10, true, 0},
        {"right on the end of the bottom row", 9, false, 0, TROPHY_MOVE_RIGHT, 10, true, 0},
        {"left from the first trophy wraps to the last", 0, false, 0, TROPHY_MOVE_LEFT, 9, false, 0},
        {"left from the start of the bottom row", 5, false, 0, TROPHY_MOVE_LEFT, 4, false, 0},
        {"left in the music room returns on trophy 9", 10, true, 6, TROPHY_MOVE_LEFT, 9, false, 6},
        {"right in the music room stays there", 10, true, 6, TROPHY_MOVE_RIGHT, 10, true, 6},
        {"down in the music room selects the next track", 10, true, 3, TROPHY_MOVE_DOWN, 10, true, 4},
        {"down on the last track stays", 10, true, 16, TROPHY_MOVE_DOWN, 10, true, 16},
        {"up on the first track stays", 10, true, 0, TROPHY_MOVE_UP, 10, true, 0},
        {"up in the music room", 10, true, 9, TROPHY_MOVE_UP, 10, true, 8},
    };
    for (const Case& k : cases) {
        TrophyCursor cur{k.c, k.room};
        // A local copy, because the move changes it through the pointer. It is compared in the
        // trophy rows too, which shows that moving among trophies leaves the chosen track alone.
        int selection = k.selection;
        move_trophy_cursor(&cur, &selection, k.move);
        EXPECT_EQ(cur.c, k.c_after) << k.what;
        EXPECT_EQ(cur.music_room, k.room_after) << k.what;
        EXPECT_EQ(selection, k.selection_after) << k.what;
    }
}

TEST(MusicRoomSpectrum, BarsFitTheScreenSilenceDrawsNothingAndLoudBarsStayTallest) {
    static float bins[SPECTRUM_BINS];
    float heights[128];
    std::fill(std::begin(bins), std::end(bins), 0.0f);
    int bars = spectrum_bar_heights(bins, SPECTRUM_BINS, heights, 128);
    EXPECT_GT(bars, 40);
    // 62 bars end at 23 + 20 * 62 = 1263 and fit; 63 would end at 1283, past the limit.
    EXPECT_LE(23 + 20 * bars, 1280);   // the last bar's right edge
    // A height of zero or less is what the test takes as nothing to draw.
    for (int k = 0; k < bars; ++k) EXPECT_LE(heights[k], 0.0f);

    // One bar across the whole range of magnitudes: never taller than the knee allows, never
    // shrinking as the sound gets louder.
    float previous = -1000;
    // Growing by a factor instead of a fixed step gives quiet and loud levels equal weight: about
    // fifty values between 0.0001 and 1.
    for (float m = 0.0001f; m < 1.0f; m *= 1.2f) {
        // The other bins stay at 0, so changes in bar 20 come from this bin.
        bins[20] = m;
        spectrum_bar_heights(bins, SPECTRUM_BINS, heights, 128);
        EXPECT_GE(heights[20], previous) << m;
        EXPECT_LE(heights[20], 150.0f) << m;
        previous = heights[20];
    }
}

// --- The trophy screen from the title --------------------------------------------------------

TEST(TrophyScreen, RightOnTheRowEndOpensTheMusicRoomWhereATrackPlaysAndXReturnsToTheTitle) {
    TempDir dir;
    // The save has to be in place before the runner starts, since the runner is a separate process
    // that gets this folder through --data-dir.
    std::filesystem::create_directories(dir.file("data"));
    SaveData save = default_save(DateTime{2024, 1, 1, 0, 0, 0});
    save.trophy_flags[0] = 1;   // the trophy entry shows once the game was cleared
    uint8_t bytes[SAVE_FILE_SIZE];
    encode_save(save, bytes);
    write_file(dir.file("data/save.dat"), std::vector<unsigned char>(bytes, bytes + SAVE_FILE_SIZE));
    // Three DOWN presses go from story past option and score to the trophy entry. Five RIGHT
    // presses then go from trophy 0 to 4 and on into the music room. Each key is let go one frame
    // after it is pressed, so each press counts as a single move.
    std::string script =
        "40 press Z\n41 release Z\n200 press Z\n201 release Z\n"
        "250 press DOWN\n251 release DOWN\n265 press DOWN\n266 release DOWN\n280 press DOWN\n281 release DOWN\n"
        "300 press Z\n301 release Z\n"                 // trophy
        "320 press RIGHT\n321 release RIGHT\n332 press RIGHT\n333 release RIGHT\n"
        "344 press RIGHT\n345 release RIGHT\n356 press RIGHT\n357 release RIGHT\n"
        "368 press RIGHT\n369 release RIGHT\n"         // past trophy 4: the music room
        "380 press DOWN\n381 release DOWN\n"           // track 1
        "395 press Z\n396 release Z\n"                 // play it
        "460 press X\n461 release X\n";                // leave
    write_file(dir.file("s.txt"), script);
    // Builds the frame:path argument for --dump; at() below reads the same file name back for that
    // frame.
    auto dump = [&](int f) { return std::to_string(f) + ":" + dir.file("d" + std::to_string(f) + ".json"); };
    auto at = [&](int f) {
        auto b = read_file(dir.file("d" + std::to_string(f) + ".json"));
        // Parsing an empty buffer throws, so a dump that was not written fails the test here.
        return nlohmann::json::parse(b.begin(), b.end());
    };
    ASSERT_EQ(run_runner({"--script", dir.file("s.txt"), "--data-dir", dir.file("data"), "--frames", "500", "--dump",
                          dump(310), "--dump", dump(390), "--dump", dump(450), "--dump", dump(480)}),
              0);
    EXPECT_EQ(at(310)["scene"], "run_trophy_screen");
    // Frame 390 lies between choosing the track and the Z at 395, so the slot is still 1. It
    // becomes 7 once the track plays and is 1 again after X leaves at 460.
    EXPECT_EQ(at(390)["music_slot"], 1);
    auto playing = at(450);
    EXPECT_EQ(playing["scene"], "run_trophy_screen");
    EXPECT_EQ(playing["music_slot"], 7);
    EXPECT_EQ(at(480)["scene"], "press_a_button_screen");
    EXPECT_EQ(at(480)["music_slot"], 1);
}
