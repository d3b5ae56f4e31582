// The key-configuration screen: what a change of input binds, how a binding reads, and the
// screen driven from the title by runner scripts.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "menus/key_config_screen.h"
#include "services/binding_presets.h"
#include "services/binding_text.h"
#include "services/key_config.h"
#include "services/key_names.h"
#include "test_support.h"

namespace {

// --- detect_new_binding ----------------------------------------------------------------------

InputSnapshot resting_input() {
    InputSnapshot s{};
    for (int p = 0; p < MAX_PADS; ++p) {
        s.pad_connected[p] = p < 3;
        for (int& h : s.pads[p].pov) h = -1;
    }
    return s;
}

enum Source { AXIS, HAT, BUTTON, KEY };
struct Change {
    Source source;
    int pad;      // unused for keys
    int index;    // axis 0-5, hat, button or scan code
    int value;    // axis value, hat angle, 1 = down / 0 = up for buttons and keys
};

void apply(InputSnapshot* s, const Change& c) {
    JoyState& j = s->pads[c.pad];
    int* axes[6] = {&j.x, &j.y, &j.z, &j.rx, &j.ry, &j.rz};
    switch (c.source) {
        case AXIS: *axes[c.index] = c.value; break;
        case HAT: j.pov[c.index] = c.value; break;
        case BUTTON: j.buttons[c.index] = c.value ? 128 : 0; break;
        case KEY: s->keys[c.index] = c.value ? 0x80 : 0; break;
    }
}

struct DetectCase {
    const char* name;
    std::vector<Change> baseline;   // on top of everything at rest
    std::vector<Change> live;       // on top of the baseline
    bool detected;
    Binding expected;               // the binding afterwards (it starts as {0, 7, 9, 4500})
};

const Binding START = {0, KIND_BUTTON, 9, 4500};

const DetectCase DETECT_CASES[] = {
    {"key beats a pad button pressed together", {}, {{BUTTON, 0, 3, 1}, {KEY, 0, 0x1E, 1}}, true,
     {-1, KIND_KEY, 0x1E, 4500}},
    {"button on the higher pad wins", {}, {{BUTTON, 0, 2, 1}, {BUTTON, 1, 5, 1}}, true, {1, KIND_BUTTON, 5, 4500}},
    {"smaller axis on a later pad does not replace a larger one", {}, {{AXIS, 0, 0, -900}, {AXIS, 1, 1, 400}}, true,
     {0, KIND_AXIS_X, -1, 0}},
    {"larger axis on a later pad replaces a smaller one", {}, {{AXIS, 0, 0, 300}, {AXIS, 1, 5, 800}}, true,
     {1, KIND_AXIS_RZ, 1, 0}},
    {"larger axis on the same pad wins", {}, {{AXIS, 0, 3, -700}, {AXIS, 0, 4, 650}}, true, {0, KIND_AXIS_RX, -1, 0}},
    {"an axis after a button on an earlier pad replaces it", {}, {{BUTTON, 0, 1, 1}, {AXIS, 2, 1, 700}}, true,
     {2, KIND_AXIS_Y, 1, 0}},
    {"hat direction", {}, {{HAT, 1, 2, 9000}}, true, {1, KIND_HAT, 2, 9000}},
    {"key held at opening and released counts", {{KEY, 0, 0x39, 1}}, {{KEY, 0, 0x39, 0}}, true,
     {-1, KIND_KEY, 0x39, 4500}},
    {"button held at opening and still held is no change", {{BUTTON, 0, 4, 1}}, {}, false, START},
    {"button released is no change", {{BUTTON, 0, 4, 1}}, {{BUTTON, 0, 4, 0}}, false, START},
    {"hat back to centre is no change", {{HAT, 0, 0, 18000}}, {{HAT, 0, 0, -1}}, false, START},
    {"axis back to zero is no change", {{AXIS, 0, 0, 600}}, {{AXIS, 0, 0, 0}}, false, START},
    {"stick drift is no change", {{AXIS, 0, 1, 30}}, {{AXIS, 0, 1, 120}}, false, START},
    {"a pad that is not connected is not read", {}, {{BUTTON, 5, 0, 1}}, false, START},
};

class DetectNewBinding : public testing::TestWithParam<DetectCase> {};

TEST_P(DetectNewBinding, BindsWhatChanged) {
    const DetectCase& c = GetParam();
    g_input_baseline = resting_input();
    for (const Change& ch : c.baseline) apply(&g_input_baseline, ch);
    g_input_live = g_input_baseline;
    for (const Change& ch : c.live) apply(&g_input_live, ch);
    KeyConfig saved = g_key_config;
    g_key_config.bindings[6] = START;
    EXPECT_EQ(detect_new_binding(6), c.detected);
    const Binding& b = g_key_config.bindings[6];
    EXPECT_EQ(b.PadNo, c.expected.PadNo);
    EXPECT_EQ(b.DirectInputType, c.expected.DirectInputType);
    EXPECT_EQ(b.SubInfo0, c.expected.SubInfo0);
    EXPECT_EQ(b.SubInfo1, c.expected.SubInfo1);
    EXPECT_EQ(g_key_config.bindings[5].DirectInputType, saved.bindings[5].DirectInputType);  // only index 6
    g_key_config = saved;
}

INSTANTIATE_TEST_SUITE_P(Cases, DetectNewBinding, testing::ValuesIn(DETECT_CASES),
                         [](const testing::TestParamInfo<DetectCase>& i) {
                             std::string n = i.param.name;
                             for (char& ch : n)
                                 if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return n;
                         });

TEST(DetectNewBindingIndex, OutsideTheTableChangesNothing) {
    g_input_baseline = resting_input();
    g_input_live = g_input_baseline;
    g_input_live.keys[0x1E] = 0x80;
    KeyConfig saved = g_key_config;
    EXPECT_FALSE(detect_new_binding(-1));
    EXPECT_FALSE(detect_new_binding(BINDING_COUNT));
    EXPECT_EQ(format_key_config(g_key_config), format_key_config(saved));
}

// --- binding_text ----------------------------------------------------------------------------

TEST(BindingText, ReadsEverySourceKind) {
    struct Case {
        Binding b;
        const char* text;
    } cases[] = {
        {{-1, KIND_KEY, 0x39, 0}, "Key SPACE"},
        {{-1, KIND_KEY, 0x2A, 0}, "Key L SHIFT"},
        {{-1, KIND_KEY, 0x00, 0}, "Key UNKNOWN"},
        {{-1, KIND_KEY, 300, 0}, "Key UNKNOWN"},
        {{0, KIND_AXIS_X, -1, 0}, "Pad No.0 LEFT"},
        {{0, KIND_AXIS_X, 1, 0}, "Pad No.0 RIGHT"},
        {{1, KIND_AXIS_Y, -1, 0}, "Pad No.1 UP"},
        {{1, KIND_AXIS_Y, 1, 0}, "Pad No.1 DOWN"},
        {{0, KIND_AXIS_Y, 0, 0}, "Pad No.0 UP"},   // no direction reads as the negative one
        {{0, KIND_AXIS_Z, -1, 0}, "Pad No.0 -Z"},
        {{2, KIND_AXIS_RX, 1, 0}, "Pad No.2 +Rx"},
        {{0, KIND_AXIS_RY, -1, 0}, "Pad No.0 -Ry"},
        {{15, KIND_AXIS_RZ, 1, 0}, "Pad No.15 +Rz"},
        {{0, KIND_HAT, 1, 9000}, "Pad No.0 POV 1 Angle 90°"},
        {{3, KIND_BUTTON, 12, 0}, "Pad No.3 BUTTON 12"},
        {{0, 9, 0, 0}, ""},
        {{0, -1, 0, 0}, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(binding_text(c.b), c.text) << c.text;
}

// --- The screen from the title ---------------------------------------------------------------

// Title menu open at 201; Down at 250 selects the options, Z at 270 opens them; Z at 300
// (released at once) opens the key configuration, which listens from the next frame on.
const char* TO_KEY_CONFIG =
    "40 press Z\n41 release Z\n200 press Z\n201 release Z\n"
    "250 press DOWN\n251 release DOWN\n270 press Z\n271 release Z\n"
    "300 press Z\n301 release Z\n";

struct Scenario {
    TempDir dir;
    std::string data() const { return dir.path + "/data"; }
    std::string dump(int frame) const { return std::to_string(frame) + ":" + dir.file("d" + std::to_string(frame) + ".json"); }
    nlohmann::json at(int frame) const {
        auto bytes = read_file(dir.file("d" + std::to_string(frame) + ".json"));
        return bytes.empty() ? nlohmann::json() : nlohmann::json::parse(bytes.begin(), bytes.end());
    }
    int run(const std::string& script, int frames, const std::vector<int>& dumps) {
        write_file(dir.file("script.txt"), script);
        std::vector<std::string> args = {"--script", dir.file("script.txt"), "--data-dir", data(), "--frames",
                                         std::to_string(frames)};
        for (int f : dumps) {
            args.push_back("--dump");
            args.push_back(dump(f));
        }
        return run_runner(args);
    }
    std::string key_config() const {
        auto bytes = read_file(data() + "/KeyConfig.ini");
        return std::string(bytes.begin(), bytes.end());
    }
};

std::string key_line(int scan_code) {
    char line[96];
    std::snprintf(line, sizeof line, "PadNo = -1  DirectInputType = 8  SubInfo0 = %d  SubInfo1 = 0 \n", scan_code);
    return line;
}

std::string at_frame(int frame, const std::string& action) { return std::to_string(frame) + " " + action + "\n"; }

std::string key_lines(const char* const (&keys)[BINDING_COUNT]) {
    std::string lines;
    for (const char* k : keys) lines += key_line(scan_code_of_name(k));
    return lines;
}

// From the options menu out to the title and into stage 1 (the settings skip talk and tutorial),
// then W held from 530 frames on, when play reads input.
std::string options_to_stage_1_with_w(int first) {
    return at_frame(first, "press X") + at_frame(first + 1, "release X") +             // to the return entry
           at_frame(first + 25, "press Z") + at_frame(first + 26, "release Z") +       // back to the title
           at_frame(first + 50, "press Z") + at_frame(first + 51, "release Z") +       // press-a-button
           at_frame(first + 90, "press Z") + at_frame(first + 91, "release Z") +       // story
           at_frame(first + 530, "press W");
}

// Dumps before W and after holding it: forward held alone, and she went forward.
void expect_walked_forward(const nlohmann::json& before, const nlohmann::json& held) {
    ASSERT_EQ(held["scene"], "run_stage_1");
    EXPECT_EQ(before["input_held"], 0u);
    EXPECT_EQ(held["input_held"], 1u << IN_FORWARD);
    EXPECT_GT(held["player"]["z"].get<double>(), before["player"]["z"].get<double>() + 1000);
}

}  // namespace

TEST(KeyConfigScreen, AKeyboardPlayerBindsEveryActionAndPlaysStageOneWithThoseKeys) {
    const char* keys[BINDING_COUNT] = {"A", "D", "W", "S", "J", "L", "I", "K", "F", "G", "SPACE", "L SHIFT", "E", "C", "P"};
    std::string script = TO_KEY_CONFIG;
    // Per line: confirm, press the new key while listening, then move down to the next line.
    for (int i = 0; i < BINDING_COUNT; ++i) {
        int base = 320 + 25 * i;
        script += at_frame(base, "press Z") + at_frame(base + 1, "release Z");
        script += at_frame(base + 5, std::string("press ") + keys[i]) + at_frame(base + 7, std::string("release ") + keys[i]);
        script += at_frame(base + 16, "press DOWN") + at_frame(base + 17, "release DOWN");
    }
    // The last Down reached the keyboard-layout line; X jumps past the two preset lines.
    script += "693 press X\n694 release X\n"
              "712 press Z\n713 release Z\n";    // "BACK TO OPTION MENU": save and leave
    script += options_to_stage_1_with_w(737);
    Scenario s;
    write_settings_straight_to_stage_1(s.data());
    ASSERT_EQ(s.run(script, 1417, {310, 717, 777, 1257, 1407}), 0);
    EXPECT_EQ(s.at(310)["scene"], "run_key_config_screen");
    EXPECT_EQ(s.at(717)["scene"], "run_options_menu");
    EXPECT_EQ(s.at(777)["scene"], "press_a_button_screen");

    EXPECT_EQ(s.key_config(), key_lines(keys));
    expect_walked_forward(s.at(1257), s.at(1407));
}

TEST(KeyConfigScreen, AConfirmStillHeldAfterOpeningLeavesAtOnceAndSaves) {
    std::string script = "40 press Z\n41 release Z\n200 press Z\n201 release Z\n"
                         "250 press DOWN\n251 release DOWN\n270 press Z\n271 release Z\n"
                         "300 press Z\n306 release Z\n";
    Scenario s;
    ASSERT_EQ(s.run(script, 330, {302, 320}), 0);
    EXPECT_EQ(s.at(302)["scene"], "run_options_menu");
    EXPECT_EQ(s.at(320)["scene"], "run_options_menu");
    EXPECT_EQ(s.key_config(), format_key_config(DEFAULT_KEY_CONFIG));
}

TEST(KeyConfigScreen, CursorWrapsBothWaysAndZHeldThroughTheWaitBindsZ) {
    std::string script = std::string(TO_KEY_CONFIG) +
                         "320 press UP\n321 release UP\n"      // line 0 -> "BACK TO OPTION MENU"
                         "335 press DOWN\n336 release DOWN\n"  // -> line 0 again
                         "350 press Z\n360 release Z\n"        // still down when listening starts
                         "380 press UP\n381 release UP\n"
                         "400 press Z\n401 release Z\n";
    Scenario s;
    ASSERT_EQ(s.run(script, 420, {390, 410}), 0);
    EXPECT_EQ(s.at(390)["scene"], "run_key_config_screen");
    EXPECT_EQ(s.at(410)["scene"], "run_options_menu");
    KeyConfig expected = DEFAULT_KEY_CONFIG;
    expected.bindings[0] = {-1, KIND_KEY, KEY_Z, 0};
    EXPECT_EQ(s.key_config(), format_key_config(expected));
}

TEST(KeyConfigScreen, EscapeWhileListeningQuitsWithoutSaving) {
    std::string script = std::string(TO_KEY_CONFIG) + "320 press Z\n321 release Z\n330 press ESCAPE\n";
    Scenario s;
    ASSERT_EQ(s.run(script, 400, {325, 340}), 0);
    EXPECT_EQ(s.at(325)["scene"], "run_key_config_screen");
    EXPECT_TRUE(s.at(340).is_null());   // the program had ended
    EXPECT_FALSE(file_exists(s.data() + "/KeyConfig.ini"));
    EXPECT_TRUE(file_exists(s.data() + "/config.dat"));
}

// --- The two preset lines -----------------------------------------------------------------------

namespace {

// From the first line, Up wraps to "BACK TO OPTION MENU", then the pad defaults, then the layout.
std::string choose_preset_and_save(int ups) {
    std::string script = TO_KEY_CONFIG;
    for (int i = 0; i < ups; ++i) script += at_frame(320 + 15 * i, "press UP") + at_frame(321 + 15 * i, "release UP");
    script += "365 press Z\n366 release Z\n"   // the preset, at once
              "385 press X\n386 release X\n"   // to "BACK TO OPTION MENU"
              "405 press Z\n406 release Z\n";  // save and leave
    return script;
}

}  // namespace

TEST(KeyConfigScreen, TheKeyboardLayoutInOnePressIsSavedExactlyAndPlaysStageOneWithW) {
    // Move, camera, rod, shot, jump, dash / evade, manual aim, cheese, pause.
    const char* keys[BINDING_COUNT] = {"A", "D", "W", "S", "LEFT", "RIGHT", "UP", "DOWN",
                                       "J", "K", "SPACE", "L SHIFT", "L", "E", "P"};
    std::string script = choose_preset_and_save(3) + options_to_stage_1_with_w(430);
    Scenario s;
    write_settings_straight_to_stage_1(s.data());
    ASSERT_EQ(s.run(script, 1110, {370, 410, 950, 1100}), 0);
    EXPECT_EQ(s.at(370)["scene"], "run_key_config_screen");
    EXPECT_EQ(s.at(410)["scene"], "run_options_menu");

    const std::string expected = key_lines(keys);
    EXPECT_EQ(s.key_config(), expected);
    expect_walked_forward(s.at(950), s.at(1100));
    EXPECT_EQ(s.at(1100)["keyboard_hint"], false);

    // A fresh start reads the layout back from the file: W walks again, Space jumps.
    std::string again = "2 press W\n900 press SPACE\n";
    write_file(s.dir.file("again.txt"), again);
    ASSERT_EQ(run_runner({"--stage", "1", "--script", s.dir.file("again.txt"), "--data-dir", s.data(), "--frames", "1000",
                          "--dump", s.dump(899), "--dump", s.dump(905)}),
              0);
    auto fresh = s.at(899), jumping = s.at(905);
    ASSERT_EQ(fresh["scene"], "run_stage_1");
    EXPECT_EQ(fresh["input_held"], 1u << IN_FORWARD);
    EXPECT_GT(fresh["player"]["z"].get<double>(), 6400.0);
    EXPECT_EQ(jumping["input_held"], (1u << IN_FORWARD) | (1u << IN_JUMP));
    EXPECT_GT(jumping["player"]["y"].get<double>(), fresh["player"]["y"].get<double>());
    EXPECT_EQ(s.key_config(), expected);   // read, not rewritten
}

TEST(KeyConfigScreen, ThePadDefaultsLineRestoresTheFileToTheDefaults) {
    Scenario s;
    std::filesystem::create_directories(s.data());
    KeyConfig mixed = KEYBOARD_KEY_CONFIG;
    mixed.bindings[IN_SHOT] = Binding{2, KIND_HAT, 1, 27000};
    write_file(s.data() + "/KeyConfig.ini", format_key_config(mixed));
    ASSERT_EQ(s.run(choose_preset_and_save(2), 420, {370, 410}), 0);
    EXPECT_EQ(s.at(370)["scene"], "run_key_config_screen");
    EXPECT_EQ(s.at(410)["scene"], "run_options_menu");
    EXPECT_EQ(s.key_config(), format_key_config(DEFAULT_KEY_CONFIG));
}

// A new player without a pad: the first stage tells them where the keyboard layout is, and
// nothing is said once a pad is there.
TEST(KeyConfigScreen, StageOneHintsAtTheKeyboardLayoutOnlyWhenNoBindingCanFire) {
    struct Case {
        const char* script;
        bool hint;
    } cases[] = {
        {"", true},
        {"1 pad 0 connect\n", false},
    };
    for (const Case& c : cases) {
        Scenario s;
        write_file(s.dir.file("script.txt"), c.script);
        ASSERT_EQ(run_runner({"--stage", "1", "--script", s.dir.file("script.txt"), "--data-dir", s.data(), "--frames",
                              "801", "--dump", s.dump(800)}),
                  0);
        auto d = s.at(800);
        ASSERT_EQ(d["scene"], "run_stage_1");
        EXPECT_EQ(d["keyboard_hint"], c.hint) << c.script;
    }
}
