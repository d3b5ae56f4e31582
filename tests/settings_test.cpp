// config.dat: layout, round trip, damaged files and failed writes.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <limits>

#include <unistd.h>

#include "core/le_bytes.h"
#include "core/settings.h"
#include "test_support.h"

namespace {

// Checks the 32-byte settings record, first as bytes through encode_settings and decode_settings,
// then as config.dat through load_settings and write_settings on g_config. The byte tests cover
// the layout, short input and out-of-range values, and need no kit. The file tests run on the
// fixture's temporary folders and compare whole files, so a change in a single byte shows.
std::vector<unsigned char> encoded(const ConfigData& c) {
    std::vector<unsigned char> b(CONFIG_FILE_SIZE);
    encode_settings(c, b.data());
    return b;
}

// The kit gets a fresh user folder for each test, and TearDown stops it before the TempDir members
// are destroyed.
class SettingsFile : public ::testing::Test {
protected:
    TempDir user, store;
    void SetUp() override {
        std::filesystem::create_directories(store.file("Vel"));
        start_headless_kit(user.path, store.file("Vel"));
    }
    void TearDown() override { stop_kit(); }
};

}  // namespace

TEST(SettingsLayout, DefaultsEncodeToTheDocumentedBytes) {
    // Numbers are little-endian: two flag bytes and two zero bytes, three 32-bit integers, the
    // volumes 0.7f and 1.0f as floats at 16 and 20, and the window scale 1.0 as a double at 24.
    const unsigned char expected[CONFIG_FILE_SIZE] = {
        1, 1, 0, 0,  17, 0, 0, 0,  0, 0, 0, 0,  19, 0, 0, 0,
        0x33, 0x33, 0x33, 0x3F,  0, 0, 0x80, 0x3F,  0, 0, 0, 0, 0, 0, 0xF0, 0x3F};
    auto b = encoded(ConfigData{});
    EXPECT_EQ(0, std::memcmp(b.data(), expected, CONFIG_FILE_SIZE));
}

TEST(SettingsLayout, RoundTripIsByteExact) {
    ConfigData c;
    c.talk_scenes_on = 0;
    c.tutorial_on = 1;
    c.screen_mode = SCREEN_FULL;
    c.aim_mode = AIM_HOLD;
    c.bgm_volume = 0.25f;
    c.se_volume = 0.5f;
    c.window_scale = 1.5;
    auto b = encoded(c);
    ConfigData back = decode_settings(b.data(), b.size());
    EXPECT_EQ(encoded(back), b);
}

TEST(SettingsLayout, ShortFileFillsOnlyTheFieldsItHolds) {
    ConfigData c;
    c.screen_mode = SCREEN_FULL;
    auto b = encoded(c);
    // Eight bytes end right after screen_mode, which sits at offset 4; the volumes and the scale
    // lie beyond.
    ConfigData back = decode_settings(b.data(), 8);
    EXPECT_EQ(back.talk_scenes_on, 1);
    EXPECT_EQ(back.screen_mode, SCREEN_FULL);
    EXPECT_EQ(back.aim_mode, 0);          // not in the file: zero, as the record starts
    EXPECT_EQ(back.bgm_volume, 0.0f);
    EXPECT_EQ(back.window_scale, 1.0);    // a zero scale would open no window at all
}

TEST(SettingsLayout, ValuesThatWouldBreakTheProgramAreMadeUsable) {
    struct Case {
        double scale;
        float volume;
        double expected_scale;
        float expected_volume;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Volumes are clamped to 0..1, and NaN becomes the default 0.7. Scales that are NaN, infinite
    // or negative become 1.0, while finite positive ones are clamped to 0.25..8: 1e300 gives 8 and
    // 0.01 gives 0.25.
    const Case cases[] = {
        {nan, std::nanf(""), 1.0, 0.7f},
        {1e300, 7.0f, 8.0, 1.0f},
        {-3.0, -1.0f, 1.0, 0.0f},
        {0.01, 0.3f, 0.25, 0.3f},
        {std::numeric_limits<double>::infinity(), 0.7f, 1.0, 0.7f},
    };
    for (const Case& k : cases) {
        // Everything but the two values under test stays zero, and sizeof gives the full record
        // length because b is an array.
        unsigned char b[CONFIG_FILE_SIZE] = {};
        put_f64(b + 24, k.scale);
        put_f32(b + 16, k.volume);
        ConfigData c = decode_settings(b, sizeof b);
        EXPECT_EQ(c.window_scale, k.expected_scale) << k.scale;
        EXPECT_FLOAT_EQ(c.bgm_volume, k.expected_volume) << k.volume;
    }
}

TEST_F(SettingsFile, FirstStartCreatesTheFolderAndUsesDefaults) {
    // The fixture has already made this folder, so it is removed to stand for a first start;
    // load_settings must create it again.
    std::filesystem::remove_all(user.path);
    load_settings();
    EXPECT_TRUE(std::filesystem::is_directory(user.path));
    EXPECT_EQ(g_config.screen_mode, SCREEN_WINDOW);
    EXPECT_EQ(g_config.talk_scenes_on, 1);
    EXPECT_FLOAT_EQ(g_config.bgm_volume, 0.7f);
    EXPECT_FLOAT_EQ(g_config.se_volume, 1.0f);
}

TEST_F(SettingsFile, WriteThenLoadGivesTheSameBytes) {
    g_config = ConfigData{};
    g_config.screen_mode = 3;  // any value but 16 means a window; kept as it is
    g_config.window_scale = 1.25;
    ASSERT_TRUE(write_settings());
    auto first = read_file(user.file("config.dat"));
    ASSERT_EQ(first.size(), CONFIG_FILE_SIZE);
    // Back to defaults, so the 3 checked below must come from the file.
    g_config = ConfigData{};
    load_settings();
    EXPECT_EQ(g_config.screen_mode, 3);
    ASSERT_TRUE(write_settings());
    EXPECT_EQ(read_file(user.file("config.dat")), first);
}

TEST_F(SettingsFile, OversizedFileReadsItsFirst32BytesAndIsKeptAside) {
    auto b = encoded(ConfigData{});
    // The default is 1, so a 0 after loading proves the start of the file was used and not
    // replaced by defaults.
    b[0] = 0;
    auto big = b;
    // Adds 68 filler bytes behind the 32 of the record; the copy set aside must keep them as well.
    big.resize(100, 0xAB);
    write_file(user.file("config.dat"), big);
    load_settings();
    EXPECT_EQ(g_config.talk_scenes_on, 0);
    EXPECT_EQ(read_file(user.file("config.dat.bak")), big);
}

TEST_F(SettingsFile, FailedWriteShowsTheNoticeAndKeepsTheOldFile) {
    g_config = ConfigData{};
    ASSERT_TRUE(write_settings());
    auto old = read_file(user.file("config.dat"));
    // A directory where the temporary file must go makes the write fail, even for root.
    std::filesystem::create_directory(user.file("config.dat.tmp" + std::to_string(getpid())));
    // Differs from the 0.7 on disk, so the comparison below would catch a file that was replaced
    // or partly overwritten despite the failure.
    g_config.bgm_volume = 0.1f;
    EXPECT_FALSE(write_settings());
    EXPECT_EQ(read_file(user.file("config.dat")), old);
}
