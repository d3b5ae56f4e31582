// Stage 1 played through the runner: the stick moves the heroine once the opening frames are over.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cmath>
#include <string>

#include "test_support.h"

namespace {

nlohmann::json load_json(const std::string& path) {
    auto bytes = read_file(path);
    return nlohmann::json::parse(bytes.begin(), bytes.end());
}

struct RunnerRun {
    TempDir dir;
    std::string script(const std::string& text) {
        write_file(dir.file("script.txt"), text);
        return dir.file("script.txt");
    }
    std::string dump(int frame) { return std::to_string(frame) + ":" + dir.file("d" + std::to_string(frame) + ".json"); }
    nlohmann::json at(int frame) { return load_json(dir.file("d" + std::to_string(frame) + ".json")); }
};

// The runner frame on which stage 1's scene frame is 0 (the boot screen's length decides it).
int stage_start_frame() {
    RunnerRun r;
    const int probe = 800;
    EXPECT_EQ(run_runner({"--stage", "1", "--data-dir", r.dir.path + "/data", "--frames", "801", "--dump", r.dump(probe)}), 0);
    nlohmann::json d = r.at(probe);
    EXPECT_EQ(d["scene"], "run_stage_1");
    return probe - d["scene_frame"].get<int>();
}

}  // namespace

TEST(StageScenario, StickForwardMovesTheHeroineAlongTheCameraOnceInputOpens) {
    const int start = stage_start_frame();
    const int opens = start + 181;   // the first frame that reads input
    const int released = opens + 120;
    RunnerRun r;
    std::string script = r.script("1 pad 0 connect\n"
                                  "2 pad 0 axis Y -1000\n" +
                                  std::to_string(released) + " pad 0 axis Y 0\n");
    ASSERT_EQ(run_runner({"--stage", "1", "--script", script, "--data-dir", r.dir.path + "/data", "--frames",
                          std::to_string(released + 40), "--dump", r.dump(start + 90), "--dump", r.dump(opens),
                          "--dump", r.dump(opens + 60),
                          "--dump", r.dump(released), "--dump", r.dump(released + 30)}),
              0);
    // The camera drops from 18000 above its place over the first 180 frames (a dump shows the
    // camera of the frame before).
    auto flying = r.at(start + 90);
    double f = flying["scene_frame"].get<int>() - 1;
    double s = std::sin(f * 3.1415926353 / 360);
    EXPECT_NEAR(flying["camera"]["y"].get<double>(), 700 + 18000 - 18000 * s * s, 0.05);

    // Held since frame 2, but nothing moves before the scene's 181st frame.
    auto before = r.at(opens);
    EXPECT_EQ(before["scene_frame"], 181);
    EXPECT_EQ(before["player"]["z"], 6400.0);
    EXPECT_NEAR(before["camera"]["y"].get<double>(), 700, 0.01);
    EXPECT_NEAR(before["camera"]["z"].get<double>(), 6400 - 1000, 0.01);

    // Forward is the camera's +z; walking speed 40 less the 2.5 drag is 37.5 a frame.
    auto walking = r.at(opens + 60);
    EXPECT_EQ(walking["player"]["anim"], 1);
    EXPECT_DOUBLE_EQ(walking["player"]["z"].get<double>(), 6400.0 + 60 * 37.5);

    auto after = r.at(released);
    EXPECT_EQ(after["scene_frame"], 301);
    EXPECT_DOUBLE_EQ(after["player"]["z"].get<double>(), 6400.0 + 120 * 37.5);
    EXPECT_DOUBLE_EQ(after["player"]["x"].get<double>(), 12800.0);
    EXPECT_NEAR(after["camera"]["yaw"].get<double>(), 1.57079631765, 1e-9);

    // Let go, she coasts 35 + 32.5 + ... + 5 more and stops.
    auto coasted = r.at(released + 30);
    EXPECT_DOUBLE_EQ(coasted["player"]["z"].get<double>(), 6400.0 + 120 * 37.5 + 260);
    EXPECT_EQ(coasted["player"]["anim"], 0);
}

TEST(StageScenario, EnteringAtTheBossSkipsTheFlyInAndTheOpeningFrames) {
    const int start = stage_start_frame();
    RunnerRun r;
    const int probe = start + 200;   // past the retry's fade
    ASSERT_EQ(run_runner({"--stage", "1", "--boss", "--data-dir", r.dir.path + "/data", "--frames",
                          std::to_string(probe + 1), "--dump", r.dump(probe)}),
              0);
    auto d = r.at(probe);
    EXPECT_EQ(d["scene"], "run_stage_1");
    EXPECT_GT(d["scene_frame"].get<int>(), 10000);
    EXPECT_LT(d["scene_frame"].get<int>(), 10200);
    EXPECT_EQ(d["player"]["z"], 6400.0);
    // The boss's entrance orbit (as high as it is wide), not the fly-in from 18000 above.
    EXPECT_EQ(d["boss"]["state"], 1);
    EXPECT_NEAR(d["camera"]["y"].get<double>(), 3600, 0.01);
}

TEST(StageScenario, DefeatBossTakesTheBossDownByItsOwnPathAndTheDumpShowsTheFight) {
    const int start = stage_start_frame();
    RunnerRun r;
    const int fighting = start + 600;   // past the retry's fade and the 300-frame intro
    std::string script = r.script(std::to_string(fighting) + " defeat-boss\n");
    ASSERT_EQ(run_runner({"--stage", "1", "--boss", "--script", script, "--data-dir", r.dir.path + "/data",
                          "--frames", std::to_string(fighting + 320), "--dump", r.dump(fighting - 1), "--dump",
                          r.dump(fighting + 1), "--dump", r.dump(fighting + 310)}),
              0);
    auto before = r.at(fighting - 1);
    EXPECT_EQ(before["boss"]["state"], 2);
    EXPECT_EQ(before["boss"]["hp"], 2000.0);
    EXPECT_EQ(before["boss"]["parts_alive"], 0);
    EXPECT_GT(before["boss"]["y"].get<double>(), 0);
    EXPECT_EQ(before["fog"]["on"], false);
    EXPECT_EQ(before["scenery_active"], 0);
    EXPECT_EQ(before["chain_count"], 0);

    // Below zero the phases pass in one update down to the defeat, as after a last hit.
    auto hit = r.at(fighting + 1);
    EXPECT_EQ(hit["boss"]["state"], 8);
    EXPECT_EQ(hit["boss"]["gauge_mode"], 2);
    auto over = r.at(fighting + 310);
    EXPECT_NE(over["scene"], "run_stage_1");
    EXPECT_GT(over["stats"]["boss_fight_frames"].get<int>(), 300);
}
