// KeyConfig.ini and the per-frame logical input.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/game_state.h"
#include "platform/kit_dev.h"
#include "services/key_config.h"
#include "services/key_names.h"
#include "test_support.h"

namespace {

// Follows a key binding along its whole path: as text in KeyConfig.ini, through loading and
// saving, and from injected pad and key states to the value of one binding and the held and
// pressed bits of a frame. The fixture works on global state, g_key_config and the kit's input, so
// SetUp starts the kit first, then releases the input, unplugs the pads and restores the default
// bindings. It ends with one read_logical_input call, because the pressed bits depend on what the
// previous call saw.
class KeyConfigTest : public ::testing::Test {
protected:
    // KeyConfig.ini is looked for in the user folder. Both folders outlive the kit, since TearDown
    // stops it before the fixture's members are destroyed.
    TempDir user, store;
    void SetUp() override {
        std::filesystem::create_directories(store.file("Vel"));
        start_headless_kit(user.path, store.file("Vel"));
        ensure_user_data_dir();
        kit_release_all_input();
        for (int p = 0; p < MAX_PADS; ++p) kit_inject_pad_connect(p, false);
        g_key_config = DEFAULT_KEY_CONFIG;
        read_logical_input();  // forget earlier held bits
    }
    void TearDown() override {
        kit_release_all_input();
        stop_kit();
    }
};

}  // namespace

TEST(KeyConfigFormat, LinesAreWrittenExactly) {
    std::string text = format_key_config(DEFAULT_KEY_CONFIG);
    // The + 1 keeps the line break in the comparison; the space before it is part of the format
    // too.
    EXPECT_EQ(text.substr(0, text.find('\n') + 1),
              "PadNo = 0  DirectInputType = 0  SubInfo0 = -1  SubInfo1 = 0 \n");
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 15);
    KeyConfig back{};
    parse_key_config(text, &back);
    // Comparing the two texts compares every written field of all bindings at once.
    EXPECT_EQ(format_key_config(back), text);
}

TEST(KeyConfigFormat, ABadLineLeavesItAndAllLaterBindingsAsTheyWere) {
    std::string text = format_key_config(DEFAULT_KEY_CONFIG);
    size_t third = 0;
    // Each pass steps just past the next line break, so after two passes the offset is the start
    // of the third line, the one for binding 2.
    for (int i = 0; i < 2; ++i) third = text.find('\n', third) + 1;
    text.insert(third, "garbage line\n");
    KeyConfig k{};
    parse_key_config(text, &k);
    EXPECT_EQ(k.bindings[1].SubInfo0, 1);
    // Parsing stops at the bad line: the valid lines pushed down behind it are not read either,
    // and these bindings keep the zeros they started with.
    for (int i = 2; i < BINDING_COUNT; ++i) {
        EXPECT_EQ(k.bindings[i].PadNo, 0);
        EXPECT_EQ(k.bindings[i].DirectInputType, 0);
        EXPECT_EQ(k.bindings[i].SubInfo0, 0) << i;
    }
}

TEST_F(KeyConfigTest, MissingFileGivesPadDefaultsAndSavedFileLoadsBack) {
    g_key_config = KeyConfig{};
    load_key_config();
    EXPECT_EQ(format_key_config(g_key_config), format_key_config(DEFAULT_KEY_CONFIG));
    g_key_config.bindings[IN_JUMP] = Binding{-1, KIND_KEY, KEY_Z, 0};
    ASSERT_TRUE(save_key_config());
    // Blanking the bindings in memory proves that the values checked next come from the file.
    g_key_config = KeyConfig{};
    load_key_config();
    EXPECT_EQ(g_key_config.bindings[IN_JUMP].DirectInputType, KIND_KEY);
    EXPECT_EQ(g_key_config.bindings[IN_JUMP].SubInfo0, KEY_Z);
    // Neither a missing file nor a well-formed one leaves a backup behind.
    EXPECT_FALSE(file_exists(user.file("KeyConfig.ini.bak")));
}

TEST_F(KeyConfigTest, ShortOrDamagedFileIsKeptAside) {
    write_file(user.file("KeyConfig.ini"), "PadNo = -1  DirectInputType = 8  SubInfo0 = 44  SubInfo1 = 0 \nrubbish");
    load_key_config();
    EXPECT_EQ(g_key_config.bindings[0].SubInfo0, 44);
    // The good first line is kept, while binding 1 stays at its default type instead of taking
    // anything from the damaged line.
    EXPECT_EQ(g_key_config.bindings[1].DirectInputType, 0);
    EXPECT_TRUE(file_exists(user.file("KeyConfig.ini.bak")));
}

TEST_F(KeyConfigTest, EachSourceKindProducesItsValue) {
    struct Case {
        Binding binding;
        int expected;
    };
    kit_inject_pad_connect(1, true);
    kit_inject_pad_axis(1, 0, -400);
    kit_inject_pad_axis(1, 4, 700);
    kit_inject_pad_hat(1, 2, 9000);
    kit_inject_pad_button(1, 31, true);
    kit_inject_key(KEY_X, true);
    // An axis gives its deflection in the bound direction and 0 in the opposite one, so -400 reads
    // as 400 for direction -1. Hats, buttons and keys give 1000 or 0, and a hat must point at the
    // bound angle.
    const Case cases[] = {
        {{1, KIND_AXIS_X, -1, 0}, 400},  // negative direction of a negative axis
        {{1, KIND_AXIS_X, 1, 0}, 0},     // positive direction of a negative axis
        {{1, KIND_AXIS_Y, -1, 0}, 0},    // an axis at rest
        {{1, KIND_AXIS_RY, 1, 0}, 700},
        {{1, KIND_HAT, 2, 9000}, 1000},
        {{1, KIND_HAT, 2, 18000}, 0},
        {{1, KIND_BUTTON, 31, 0}, 1000},
        {{1, KIND_BUTTON, 30, 0}, 0},
        {{-1, KIND_KEY, KEY_X, 0}, 1000},
        {{-1, KIND_KEY, KEY_Z, 0}, 0},
        {{0, KIND_BUTTON, 31, 0}, 0},    // pad 0 is not connected
    };
    InputSnapshot live{};
    for (int p = 0; p < MAX_PADS; ++p) live.pad_connected[p] = read_joystick(p, &live.pads[p]);
    read_keyboard(live.keys);
    for (const Case& c : cases) {
        const Binding& b = c.binding;
        EXPECT_EQ(binding_value(b, live), c.expected)
            << "pad " << b.PadNo << " type " << b.DirectInputType << " sub " << b.SubInfo0;
    }
}

TEST_F(KeyConfigTest, BindingsOutOfRangeReadNothing) {
    InputSnapshot live{};
    // With every pad marked as connected, a 0 cannot be put down to an unplugged pad.
    for (auto& p : live.pad_connected) p = true;
    for (auto& k : live.keys) k = 1;
    // Several entries sit just past an end of their range: pad 16, button 32, hat 4 and key 256.
    // For a key, pad -1 is normal and only the scan code is wrong.
    const Binding broken[] = {
        {16, KIND_BUTTON, 0, 0}, {-5, KIND_AXIS_X, 1, 0}, {0, KIND_BUTTON, 32, 0}, {0, KIND_BUTTON, -1, 0},
        {0, KIND_HAT, 4, 0},     {0, KIND_HAT, -1, 0},    {-1, KIND_KEY, 256, 0},  {-1, KIND_KEY, -3, 0},
        {0, 9, 0, 0},            {0, -2, 0, 0},           {1 << 30, KIND_AXIS_X, -1, 0},
    };
    for (const Binding& b : broken) EXPECT_EQ(binding_value(b, live), 0) << b.PadNo << "/" << b.DirectInputType;
}

TEST_F(KeyConfigTest, PressedOnlyOnTheFirstFrameOfAHoldAndCameraAxes) {
    g_key_config.bindings[IN_JUMP] = Binding{-1, KIND_KEY, KEY_Z, 0};
    g_key_config.bindings[IN_CAM_RIGHT] = Binding{0, KIND_AXIS_RX, 1, 0};
    kit_inject_pad_connect(0, true);
    kit_inject_pad_axis(0, 3, 500);
    kit_inject_key(KEY_Z, true);
    uint32_t held = read_logical_input();
    EXPECT_TRUE(held & (1u << IN_JUMP));
    EXPECT_TRUE(g_game.input_pressed & (1u << IN_JUMP));
    // The axis value is scaled by 1000, so a deflection of 500 turns the camera by 0.5.
    EXPECT_FLOAT_EQ(g_game.camera_turn_x, 0.5f);
    EXPECT_FLOAT_EQ(g_game.camera_turn_y, 0.0f);
    read_logical_input();
    EXPECT_FALSE(g_game.input_pressed & (1u << IN_JUMP));
    kit_inject_key(KEY_Z, false);
    // This read has to see the key up. Without it, the next read would take the key as held all
    // along and report no new press.
    read_logical_input();
    kit_inject_key(KEY_Z, true);
    read_logical_input();
    EXPECT_TRUE(g_game.input_pressed & (1u << IN_JUMP));
}

TEST_F(KeyConfigTest, UnpluggedPadReadsAsReleased) {
    kit_inject_pad_connect(0, true);
    kit_inject_pad_button(0, 1, true);
    EXPECT_TRUE(read_logical_input() & (1u << IN_ROD));
    // The button itself is never released; losing the pad alone must clear the held bit.
    kit_inject_pad_connect(0, false);
    EXPECT_FALSE(read_logical_input() & (1u << IN_ROD));
}

TEST(KeyNames, TableMatchesScanCodesBothWays) {
    EXPECT_STREQ(key_name_of(0x2A), "L SHIFT");
    EXPECT_EQ(scan_code_of_name("Z"), 0x2C);
    EXPECT_EQ(scan_code_of_name("NUMPAD ENTER"), 0x9C);
    // An unknown scan code gives a null pointer and an unknown name gives -1, so callers must
    // check before using either result.
    EXPECT_EQ(key_name_of(0x00), nullptr);
    EXPECT_EQ(scan_code_of_name(""), -1);
    // The table has one more entry after the KEY_NAME_COUNT counted ones, so this index is still
    // inside the array.
    EXPECT_STREQ(KEY_NAMES[KEY_NAME_COUNT].name, "");
}
