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
#include "services/trophies.h"
#include "test_support.h"

namespace {

constexpr int DUMP_EVERY = 100;
constexpr int FRAMES_PER_STAGE = 14000;   // waves up to the boss, its defeat, the results
constexpr int FRAMES_PER_STAGE_TALKING = 20000;   // and the talks before and after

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
        // Z moves the talk scenes on.
        if (f % 40 == 0) s += std::to_string(f) + " press Z\n";
        if (f % 40 == 10) s += std::to_string(f) + " release Z\n";
        if (f % 50 == 0) s += std::to_string(f) + " defeat-boss\n";
        if (f % 30 == 0) s += std::to_string(f) + " heal\n";
    }
    return s;
}

// The scenes a story run went through (each once in a row, with the stage it was at) up to its
// final results, and the save it left.
struct StoryRun {
    std::vector<std::pair<std::string, int>> seen;
    SaveData save;
};

StoryRun play_story(int stages, bool talks) {
    const int frames = (talks ? FRAMES_PER_STAGE_TALKING : FRAMES_PER_STAGE) * stages + 4000;
    TempDir dir;
    std::string data = dir.path + "/data";
    write_settings_straight_to_stage_1(data, talks);
    write_file(dir.file("script.txt"), story_script(frames));
    std::vector<std::string> args = {"--script", dir.file("script.txt"), "--data-dir", data, "--frames",
                                     std::to_string(frames), "--seed", "3"};
    for (int f = DUMP_EVERY; f < frames; f += DUMP_EVERY) {
        args.push_back("--dump");
        args.push_back(std::to_string(f) + ":" + dir.file("d" + std::to_string(f) + ".json"));
    }
    StoryRun run;
    std::string err;
    EXPECT_EQ(run_runner(args, &err), 0) << err;
    for (int f = DUMP_EVERY; f < frames; f += DUMP_EVERY) {
        nlohmann::json d = load_json(dir.file("d" + std::to_string(f) + ".json"));
        std::pair<std::string, int> at{d["scene"].get<std::string>(), d["stage_index"].get<int>()};
        if (run.seen.empty() || run.seen.back() != at) run.seen.push_back(at);
    }
    // The final results return to the title, where the script's presses start the story again.
    auto last = std::find_if(run.seen.begin(), run.seen.end(), [](const auto& s) { return s.first == "run_final_results"; });
    if (last != run.seen.end()) run.seen.erase(last + 1, run.seen.end());
    auto bytes = read_file(data + "/save.dat");
    run.save = decode_save(bytes.data(), bytes.size());
    return run;
}

int playable_stages() {
    int stages = 0;
    while (stages < STAGE_COUNT && STAGES[stages].playable()) ++stages;
    return stages;
}

// In order, with loading screens, fades and talk scenes between them; the game never went back.
void expect_in_order(const StoryRun& run, const std::vector<std::pair<std::string, int>>& expected) {
    size_t next = 0;
    for (const auto& s : run.seen) {
        if (next < expected.size() && s == expected[next]) ++next;
        for (size_t k = 0; k + 1 < next; ++k) EXPECT_NE(s, expected[k]) << "back at " << s.first << " " << s.second;
    }
    EXPECT_EQ(next, expected.size()) << "stopped before " << (next < expected.size() ? expected[next].first : "");
}

std::vector<std::pair<std::string, int>> stages_then_ending(int stages) {
    std::vector<std::pair<std::string, int>> expected;
    for (int i = 0; i < stages; ++i) {
        expected.push_back({"run_stage_" + std::to_string(i + 1), i});
        expected.push_back({"run_stage_results", i});
    }
    expected.push_back({"run_staff_roll", EPILOGUE_STAGE});
    expected.push_back({"run_final_results", EPILOGUE_STAGE});
    return expected;
}

// Clearing the last stage in one go, never continuing: the trophies only a whole run gives.
void expect_whole_run_trophies(const StoryRun& run, int stages) {
    if (stages < STAGE_COUNT) return;
    EXPECT_NE(run.save.trophy_flags[TROPHY_ALL_CLEAR], 0);
    EXPECT_NE(run.save.trophy_flags[TROPHY_NO_CONTINUE], 0);
}

}  // namespace

TEST(StoryScenario, EveryStageInTheGamePlaysInOrderWithItsResultsThenTheEnding) {
    int stages = playable_stages();
    ASSERT_GE(stages, 1);
    StoryRun run = play_story(stages, false);
    expect_in_order(run, stages_then_ending(stages));
    // Every stage's results went into the save: a score and a rank.
    for (int i = 0; i < stages; ++i) {
        EXPECT_GT(run.save.stage_high_score[i], 0) << "stage " << i + 1;
        EXPECT_NE(run.save.stage_last_rank[i], RANK_NONE) << "stage " << i + 1;
    }
    expect_whole_run_trophies(run, stages);
}

// With the talk scenes on: the prologue first, every stage's talks (the last boss's before its fight
// and in its finale), the epilogue before the staff roll.
TEST(StoryScenario, WithTalkScenesTheWholeStoryRunsFromThePrologueToTheFinalResults) {
    int stages = playable_stages();
    StoryRun run = play_story(stages, true);
    auto expected = stages_then_ending(stages);
    expected.insert(expected.begin(), {"run_prologue", 0});
    expected.insert(expected.end() - 2, {"run_epilogue", EPILOGUE_STAGE});
    expect_in_order(run, expected);
    expect_whole_run_trophies(run, stages);
}
