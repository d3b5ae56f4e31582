// A story run from the title through every stage in the game, driven by a runner script: the bosses
// go down through `defeat-boss`, the rod ends each results screen and lands the finisher, and `heal`
// keeps the idle heroine alive until her bosses come.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "core/save_data.h"
#include "core/stage_desc.h"
#include "test_support.h"

namespace {

constexpr int DUMP_EVERY = 100;
constexpr int FRAMES_PER_STAGE = 14000;   // waves up to the boss, its defeat, the results

nlohmann::json load_json(const std::string& path) {
    auto bytes = read_file(path);
    return nlohmann::json::parse(bytes.begin(), bytes.end());
}

std::string story_script(int frames) {
    // Through the boot screen, the press-a-button screen and the title menu's first line (story).
    std::string s = "1 pad 0 connect\n40 press Z\n45 release Z\n200 press Z\n205 release Z\n260 press Z\n265 release Z\n";
    for (int f = 600; f < frames; f += 10) {
        // The rod (button 1) swings on: it ends each results screen and lands the last boss's finisher.
        if (f % 20 == 0) s += std::to_string(f) + " pad 0 button 1 down\n";
        if (f % 20 == 10) s += std::to_string(f) + " pad 0 button 1 up\n";
        if (f % 50 == 0) s += std::to_string(f) + " defeat-boss\n";
        if (f % 30 == 0) s += std::to_string(f) + " heal\n";
    }
    return s;
}

}  // namespace

TEST(StoryScenario, EveryStageInTheGamePlaysInOrderWithItsResultsThenTheEnding) {
    int stages = 0;
    while (stages < STAGE_COUNT && STAGES[stages].playable()) ++stages;
    ASSERT_GE(stages, 1);
    const int frames = FRAMES_PER_STAGE * stages + 4000;

    TempDir dir;
    std::string data = dir.path + "/data";
    write_settings_straight_to_stage_1(data);
    write_file(dir.file("script.txt"), story_script(frames));
    std::vector<std::string> args = {"--script", dir.file("script.txt"), "--data-dir", data, "--frames",
                                     std::to_string(frames), "--seed", "3"};
    for (int f = DUMP_EVERY; f < frames; f += DUMP_EVERY) {
        args.push_back("--dump");
        args.push_back(std::to_string(f) + ":" + dir.file("d" + std::to_string(f) + ".json"));
    }
    ASSERT_EQ(run_runner(args), 0);

    // The scenes the run went through, each once in a row, with the stage it was at.
    std::vector<std::pair<std::string, int>> seen;
    for (int f = DUMP_EVERY; f < frames; f += DUMP_EVERY) {
        nlohmann::json d = load_json(dir.file("d" + std::to_string(f) + ".json"));
        std::pair<std::string, int> at{d["scene"].get<std::string>(), d["stage_index"].get<int>()};
        if (seen.empty() || seen.back() != at) seen.push_back(at);
    }
    // The final results return to the title, where the script's presses start the story again.
    auto last = std::find_if(seen.begin(), seen.end(), [](const auto& s) { return s.first == "run_final_results"; });
    if (last != seen.end()) seen.erase(last + 1, seen.end());
    std::vector<std::pair<std::string, int>> expected;
    for (int i = 0; i < stages; ++i) {
        expected.push_back({"run_stage_" + std::to_string(i + 1), i});
        expected.push_back({"run_stage_results", i});
    }
    expected.push_back({"run_staff_roll", EPILOGUE_STAGE});
    expected.push_back({"run_final_results", EPILOGUE_STAGE});
    // In order, with loading screens and fades between them; the game never went back to a stage.
    size_t next = 0;
    for (const auto& s : seen) {
        if (next < expected.size() && s == expected[next]) ++next;
        for (size_t k = 0; k + 1 < next; ++k) EXPECT_NE(s, expected[k]) << "back at " << s.first << " " << s.second;
    }
    EXPECT_EQ(next, expected.size()) << "stopped before " << (next < expected.size() ? expected[next].first : "");

    // Every stage's results went into the save: a score and a rank.
    auto bytes = read_file(data + "/save.dat");
    SaveData save = decode_save(bytes.data(), bytes.size());
    for (int i = 0; i < stages; ++i) {
        EXPECT_GT(save.stage_high_score[i], 0) << "stage " << i + 1;
        EXPECT_NE(save.stage_last_rank[i], RANK_NONE) << "stage " << i + 1;
    }
}
