// save.dat: layout, round trip, short and damaged files.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/le_bytes.h"
#include "core/save_data.h"
#include "test_support.h"

namespace {

// Checks the save record at two levels: as bytes, through encode_save and decode_save on buffers,
// and as a file, through load_save_data and write_save_data on g_save. The byte tests start from
// one sample record and either look at fixed offsets or damage the buffer before decoding it. The
// file tests need a running kit with a temporary user folder, which the fixture provides. Records
// are compared in encoded form.
std::vector<unsigned char> encoded(const SaveData& s) {
    std::vector<unsigned char> b(SAVE_FILE_SIZE);
    encode_save(s, b.data());
    return b;
}

SaveData sample_save() {
    // This date ends up in the stage result dates; the final score gets a different one below, so
    // a mix-up of the two shows.
    SaveData s = default_save(DateTime{2026, 12, 14, 9, 30, 5});
    s.trophy_flags[0] = 1;
    s.trophy_flags[9] = 1;
    s.stage_eliminated_ever[2] = 1;
    s.lifetime_score = 123456789;
    s.stage_high_score[0] = 54321;
    s.stage_last_rank[0] = 1;
    s.final_high_score = 999999;
    s.best_overall_rank = 0;
    s.final_high_score_date = DateTime{2025, 1, 2, 3, 4, 5};
    return s;
}

}  // namespace

TEST(SaveLayout, FieldsSitAtTheirOffsets) {
    auto b = encoded(sample_save());
    EXPECT_EQ(b[0], 1);
    EXPECT_EQ(b[9], 1);
    EXPECT_EQ(b[12], 1);                       // stage_eliminated_ever[2]
    EXPECT_EQ(get_i32(&b[24]), 123456789);
    EXPECT_EQ(get_i32(&b[28]), 54321);
    EXPECT_EQ(get_i32(&b[56]), 1);
    // Stage 1 was not given a rank in the sample, so its slot holds RANK_NONE rather than 0, which
    // would read as S.
    EXPECT_EQ(get_i32(&b[60]), RANK_NONE);
    EXPECT_EQ(get_i32(&b[84]), 999999);
    EXPECT_EQ(get_i32(&b[88]), 0);
    EXPECT_EQ(get_i32(&b[92]), 2026);          // first result date: year
    EXPECT_EQ(get_i32(&b[92 + 20]), 5);        // ... second
    // Dates take 24 bytes, six 32-bit numbers each: seven stage dates from 92 end at 92 + 7 * 24 =
    // 260, where the final score's date begins.
    EXPECT_EQ(get_i32(&b[260]), 2025);
    EXPECT_EQ(get_i32(&b[280]), 5);
}

TEST(SaveLayout, RoundTripIsByteExact) {
    auto b = encoded(sample_save());
    EXPECT_EQ(encoded(decode_save(b.data(), b.size())), b);
}

TEST(SaveLayout, TenByteFileKeepsTrophiesAndZeroesTheRest) {
    auto b = encoded(sample_save());
    // Ten bytes cover exactly trophy_flags[0] to [9]; all later fields lie past the end.
    SaveData s = decode_save(b.data(), 10);
    EXPECT_EQ(s.trophy_flags[0], 1);
    EXPECT_EQ(s.trophy_flags[9], 1);
    EXPECT_EQ(s.stage_last_rank[3], 0);        // reads S
    EXPECT_EQ(s.best_overall_rank, 0);         // reads S
    EXPECT_EQ(s.lifetime_score, 0);
}

TEST(SaveLayout, RanksOutsideTheirRangeReadAsNone) {
    auto b = encoded(sample_save());
    put_i32(&b[56 + 4], 1000);
    put_i32(&b[56 + 8], -7);
    put_i32(&b[88], 99);
    SaveData s = decode_save(b.data(), b.size());
    EXPECT_EQ(s.stage_last_rank[1], RANK_NONE);
    EXPECT_EQ(s.stage_last_rank[2], RANK_NONE);
    // The overall rank falls back to 4, the same value a missing file gives.
    EXPECT_EQ(s.best_overall_rank, 4);
}

class SaveFile : public ::testing::Test {
protected:
    TempDir user, store;
    void SetUp() override {
        std::filesystem::create_directories(store.file("Vel"));
        start_headless_kit(user.path, store.file("Vel"));
        ensure_user_data_dir();
    }
    // Runs before the TempDir members are destroyed, so the kit stops while its folders still
    // exist.
    void TearDown() override { stop_kit(); }
};

TEST_F(SaveFile, MissingFileGivesDefaultsDatedNow) {
    load_save_data();
    DateTime now = local_date_time();
    EXPECT_EQ(g_save.stage_last_rank[0], RANK_NONE);
    EXPECT_EQ(g_save.best_overall_rank, 4);
    EXPECT_EQ(g_save.stage_result_date[6].year, now.year);
    EXPECT_EQ(g_save.final_high_score_date.year, 0);
}

TEST_F(SaveFile, WrittenRecordLoadsBackAndDamagedFileIsKeptAside) {
    g_save = sample_save();
    ASSERT_TRUE(write_save_data());
    auto written = read_file(user.file("save.dat"));
    ASSERT_EQ(written.size(), SAVE_FILE_SIZE);
    // Cleared so that the comparison below can only pass with values read from the file.
    g_save = SaveData{};
    load_save_data();
    EXPECT_EQ(encoded(g_save), written);

    std::vector<unsigned char> truncated(written.begin(), written.begin() + 10);
    write_file(user.file("save.dat"), truncated);
    load_save_data();
    EXPECT_EQ(g_save.trophy_flags[0], 1);
    // The copy holds the damaged bytes exactly as found, although the trophies in them were still
    // loaded.
    EXPECT_EQ(read_file(user.file("save.dat.bak")), truncated);
}
