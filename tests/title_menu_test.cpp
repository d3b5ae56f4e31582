// The title menu's cursor and choices, and the high-score screen's text.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/kit.h"
#include "story/high_score_screen.h"
#include "test_support.h"

namespace {

// Boot skipped at 40, the menu opened at 200 (it opens on the next frame).
const char* OPEN_MENU = "40 press Z\n45 release Z\n200 press Z\n205 release Z\n";

std::string scene_at(const TempDir& dir, int frame) {
    auto bytes = read_file(dir.file("d" + std::to_string(frame) + ".json"));
    if (bytes.empty()) return "";
    return nlohmann::json::parse(bytes.begin(), bytes.end())["scene"];
}

}  // namespace

TEST(TitleMenu, WithoutTheFirstClearTheCursorSkipsTheTrophyEntry) {
    // Down three times: story → option → score → (trophy skipped) quit; confirming quits the program.
    TempDir dir;
    write_file(dir.file("s.txt"), std::string(OPEN_MENU) +
                                      "250 press DOWN\n252 release DOWN\n270 press DOWN\n272 release DOWN\n"
                                      "290 press DOWN\n292 release DOWN\n320 press Z\n");
    ASSERT_EQ(run_runner({"--script", dir.file("s.txt"), "--data-dir", dir.file("data"), "--frames", "900", "--dump",
                          "310:" + dir.file("d310.json"), "--dump", "400:" + dir.file("d400.json")}),
              0);
    EXPECT_EQ(scene_at(dir, 310), "run_title_menu");
    EXPECT_EQ(scene_at(dir, 400), "");  // the program had quit
    EXPECT_TRUE(file_exists(dir.file("data/config.dat")));
}

TEST(TitleMenu, HoldingDownMovesOnceEveryElevenFramesAndScoreOpensTheHighScores) {
    // Held from 250 to 262: moves at the first frame and again 11 frames later: story → option → score.
    TempDir dir;
    write_file(dir.file("s.txt"), std::string(OPEN_MENU) + "250 press DOWN\n262 release DOWN\n300 press X\n305 release X\n");
    ASSERT_EQ(run_runner({"--script", dir.file("s.txt"), "--data-dir", dir.file("data"), "--frames", "400", "--dump",
                          "350:" + dir.file("d350.json")}),
              0);
    EXPECT_EQ(scene_at(dir, 350), "run_high_score_screen");
}

TEST(HighScoreScreen, DatesPrintTwoDigitsForEveryFieldButTheYear) {
    char text[64];
    format_result_date(DateTime{2020, 1, 8, 13, 5, 59}, text, sizeof text);
    EXPECT_STREQ(text, "2020/01/08/13:05");
    format_result_date(DateTime{2026, 12, 31, 0, 0, 0}, text, sizeof text);
    EXPECT_STREQ(text, "2026/12/31/00:00");
}
