// The program's spine driven by runner scripts: boot, press-a-button, stage entry, quitting.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>

#include "platform/kit.h"
#include "shell/program.h"
#include "test_support.h"

namespace {

// The JSON parser throws on empty or malformed bytes, and GoogleTest reports that as a failure of
// the test that asked for the dump.
nlohmann::json load_json(const std::string& path) {
    auto bytes = read_file(path);
    return nlohmann::json::parse(bytes.begin(), bytes.end());
}

// Ties one run's paths together. dump(30) builds the argument "30:<dir>/d30.json" and at(30) reads
// that same file back, so at() works only for frames that were passed to dump() and that the run
// reached.
struct Scenario {
    TempDir dir;
    std::string script(const std::string& text) {
        // The file name is fixed, so a second call replaces the first script.
        write_file(dir.file("script.txt"), text);
        return dir.file("script.txt");
    }
    std::string data() { return dir.path + "/data"; }
    std::string dump(int frame) { return std::to_string(frame) + ":" + dir.file("d" + std::to_string(frame) + ".json"); }
    nlohmann::json at(int frame) { return load_json(dir.file("d" + std::to_string(frame) + ".json")); }
};

}  // namespace

TEST(Spine, ZThroughBootTitleAndMenuReachesTheStageAndEscapeQuitsWritingSettings) {
    Scenario s;
    write_settings_straight_to_stage_1(s.data());
    // Each press is released five frames later, because the boot screen stays up while Z is held.
    // At 220 the menu is at most 20 frames old, so that confirm is dropped and frame 230 still
    // shows the menu; the one at 260 is taken.
    std::string script = s.script(
        "40 press Z\n45 release Z\n"      // skip the boot screen
        "200 press Z\n205 release Z\n"    // leave the press-a-button screen for the title menu
        "220 press Z\n225 release Z\n"    // too early: the menu ignores a confirm in its first 31 frames
        "260 press Z\n265 release Z\n"    // story
        "500 press ESCAPE\n");
    // The 2000-frame limit lies far beyond the Escape at 500, and the last dump is taken one frame
    // before it. ASSERT stops the test here on a failed run, since the checks below need the
    // dumps.
    ASSERT_EQ(run_runner({"--script", script, "--data-dir", s.data(), "--frames", "2000", "--dump", s.dump(30),
                          "--dump", s.dump(100), "--dump", s.dump(230), "--dump", s.dump(300), "--dump", s.dump(400),
                          "--dump", s.dump(499)}),
              0);
    EXPECT_EQ(s.at(30)["scene"], "show_boot_screen");
    EXPECT_EQ(s.at(100)["scene"], "press_a_button_screen");
    EXPECT_EQ(s.at(100)["music_slot"], 1);
    EXPECT_EQ(s.at(100)["stage_index"], -1);
    EXPECT_EQ(s.at(230)["scene"], "run_title_menu");
    EXPECT_EQ(s.at(300)["scene"], "fade_out_to_black");
    auto stage = s.at(400);
    EXPECT_EQ(stage["scene"], "run_stage_1");
    EXPECT_EQ(stage["stage_index"], 0);
    EXPECT_EQ(stage["music_slot"], 5);
    EXPECT_EQ(stage["player"]["x"], 12800.0);
    EXPECT_EQ(stage["player"]["z"], 6400.0);
    // 499 - 400 = 99: the stage counted one per frame and did not restart in between.
    EXPECT_EQ(s.at(499)["scene_frame"].get<int>() - stage["scene_frame"].get<int>(), 99);
    EXPECT_EQ(read_file(s.data() + "/config.dat").size(), 32u);
    EXPECT_FALSE(file_exists(s.data() + "/save.dat"));  // nothing changed the save yet
}

TEST(Spine, EscapeOnTheBootScreenEndsTheProgramButStillWritesSettings) {
    Scenario s;
    std::string script = s.script("10 press ESCAPE\n");
    ASSERT_EQ(run_runner({"--script", script, "--data-dir", s.data(), "--frames", "1000", "--dump", s.dump(5),
                          "--dump", s.dump(50)}),
              0);
    EXPECT_EQ(s.at(5)["scene"], "show_boot_screen");
    // Frame 50 was requested and is well within the 1000-frame limit, so a missing dump means the
    // run ended first.
    EXPECT_FALSE(file_exists(s.dir.file("d50.json")));  // the program was gone by then
    // The test put no settings in the data directory, so this file comes from the run itself.
    EXPECT_TRUE(file_exists(s.data() + "/config.dat"));
}

TEST(Spine, HoldingZKeepsTheBootScreenUntilItIsReleased) {
    Scenario s;
    std::string script = s.script("35 press Z\n500 release Z\n");
    ASSERT_EQ(run_runner({"--script", script, "--data-dir", s.data(), "--frames", "600", "--dump", s.dump(450),
                          "--dump", s.dump(499), "--dump", s.dump(505)}),
              0);
    EXPECT_EQ(s.at(450)["scene"], "show_boot_screen");  // past its natural end of about 360 frames
    EXPECT_EQ(s.at(499)["scene"], "show_boot_screen");
    EXPECT_EQ(s.at(505)["scene"], "press_a_button_screen");
    // The screen cannot start before the release at 500, so at 505 it is at most five frames old.
    EXPECT_LE(s.at(505)["scene_frame"].get<int>(), 5);
}

TEST(Spine, IdleTitleFadesOutReloadsAndStartsOver) {
    Scenario s;
    std::string script = s.script("40 press Z\n45 release Z\n");
    // Boot ends at 46; the prompt then idles for 10 800 frames and fades for about 99.
    ASSERT_EQ(run_runner({"--script", script, "--data-dir", s.data(), "--frames", "11200", "--dump", s.dump(10800),
                          "--dump", s.dump(10900), "--dump", s.dump(11100)}),
              0);
    EXPECT_EQ(s.at(10800)["scene"], "press_a_button_screen");
    EXPECT_EQ(s.at(10900)["scene"], "fade_out_to_black");
    auto after = s.at(11100);
    EXPECT_EQ(after["scene"], "press_a_button_screen");
    // The fade ends near 46 + 10800 + 99 = 10945, which makes the second prompt about 155 frames
    // old here. Without a restart the count would be near 11050.
    EXPECT_LT(after["scene_frame"].get<int>(), 200);
    EXPECT_EQ(after["music_slot"], 1);
}

TEST(Spine, MalformedScriptStopsWithTheLineNumber) {
    Scenario s;
    std::string err;
    EXPECT_EQ(run_runner({"--script", s.script("1 press Z\n\n3 pres Z\n"), "--data-dir", s.data()}, &err), 1);
    EXPECT_NE(err.find("line 3"), std::string::npos) << err;
    // The bad script stops the run before any settings are written.
    EXPECT_FALSE(file_exists(s.data() + "/config.dat"));
}

TEST(Spine, MissingAssetStoreIsAClearErrorWithExitCodeOne) {
    TempDir user;
    KitOptions o;
    o.backend = Backend::HEADLESS;
    o.virtual_clock = true;
    o.user_dir = user.path;
    o.store_path = user.file("no-such-store.dat");
    // This test calls run_program() directly instead of going through the runner, so the options
    // must be set before that call.
    set_kit_options(o);
    testing::internal::CaptureStderr();
    EXPECT_EQ(run_program(), 1);
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("no-such-store.dat"), std::string::npos) << err;
    EXPECT_NE(err.find("Bake it"), std::string::npos);
    // Unlike quitting with Escape, this failed start leaves no settings behind.
    EXPECT_FALSE(file_exists(user.file("config.dat")));
}
