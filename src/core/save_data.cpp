/*
 * Keeps the progress record in g_save and moves it to and from save.dat. Loading reads the bytes,
 * sets aside a copy if their size is wrong, then decodes them field by field; writing encodes into
 * a fixed buffer and replaces the file in one call. load_save_data must run before the first
 * write, or the defaults in g_save would replace the stored progress.
 */
#include "core/save_data.h"

#include <cstring>
#include <vector>

#include "core/damaged_files.h"
#include "core/le_bytes.h"
#include "services/notice.h"

SaveData g_save;

namespace {
constexpr const char* FILE_NAME = SAVE_FILE_NAME;
constexpr const char* WRITE_FAILED = "セーブデータの書き出しに失敗しました。";

// Byte positions in the file, matching the asserts in save_data.h. Seven dates of 24 bytes from 92
// end at 260, and the final date ends at 284, the file size.
enum Offset : size_t {
    OFF_TROPHIES = 0, OFF_ELIMINATED = 10, OFF_LIFETIME = 24, OFF_HIGH = 28, OFF_RANK = 56,
    OFF_FINAL_HIGH = 84, OFF_BEST_RANK = 88, OFF_DATES = 92, OFF_FINAL_DATE = 260,
};
constexpr size_t DATE_SIZE = 24;

void put_date(uint8_t* p, const DateTime& d) {
    const int32_t f[6] = {d.year, d.month, d.day, d.hour, d.minute, d.second};
    for (int i = 0; i < 6; ++i) put_i32(p + 4 * i, f[i]);
}

DateTime get_date(const uint8_t* p) {
    return DateTime{get_i32(p), get_i32(p + 4), get_i32(p + 8), get_i32(p + 12), get_i32(p + 16), get_i32(p + 20)};
}
}  // namespace

void encode_save(const SaveData& s, uint8_t out[SAVE_FILE_SIZE]) {
    // Bytes 17 to 23, the padding and the reserved field, get no value below and stay zero.
    std::memset(out, 0, SAVE_FILE_SIZE);
    std::memcpy(out + OFF_TROPHIES, s.trophy_flags, TROPHY_COUNT);
    std::memcpy(out + OFF_ELIMINATED, s.stage_eliminated_ever, SAVE_STAGE_SLOTS);
    put_i32(out + OFF_LIFETIME, s.lifetime_score);
    for (int i = 0; i < SAVE_STAGE_SLOTS; ++i) {
        put_i32(out + OFF_HIGH + 4 * i, s.stage_high_score[i]);
        put_i32(out + OFF_RANK + 4 * i, s.stage_last_rank[i]);
        put_date(out + OFF_DATES + DATE_SIZE * i, s.stage_result_date[i]);
    }
    put_i32(out + OFF_FINAL_HIGH, s.final_high_score);
    put_i32(out + OFF_BEST_RANK, s.best_overall_rank);
    put_date(out + OFF_FINAL_DATE, s.final_high_score_date);
}

SaveData decode_save(const uint8_t* bytes, size_t size) {
    uint8_t b[SAVE_FILE_SIZE] = {};
    std::memcpy(b, bytes, size < SAVE_FILE_SIZE ? size : SAVE_FILE_SIZE);
    SaveData s;
    std::memcpy(s.trophy_flags, b + OFF_TROPHIES, TROPHY_COUNT);
    std::memcpy(s.stage_eliminated_ever, b + OFF_ELIMINATED, SAVE_STAGE_SLOTS);
    s.lifetime_score = get_i32(b + OFF_LIFETIME);
    for (int i = 0; i < SAVE_STAGE_SLOTS; ++i) {
        s.stage_high_score[i] = get_i32(b + OFF_HIGH + 4 * i);
        int32_t r = get_i32(b + OFF_RANK + 4 * i);
        // 0 to 5 pass; -1 or 9 becomes 5, RANK_NONE.
        s.stage_last_rank[i] = (r >= 0 && r <= RANK_NONE) ? r : RANK_NONE;
        s.stage_result_date[i] = get_date(b + OFF_DATES + DATE_SIZE * i);
    }
    s.final_high_score = get_i32(b + OFF_FINAL_HIGH);
    int32_t best = get_i32(b + OFF_BEST_RANK);
    // This rank has no "none" value, so anything outside 0 to 4 falls back to its starting value,
    // 4.
    s.best_overall_rank = (best >= 0 && best <= 4) ? best : 4;
    s.final_high_score_date = get_date(b + OFF_FINAL_DATE);
    return s;
}

SaveData default_save(DateTime now) {
    SaveData s;
    for (DateTime& d : s.stage_result_date) d = now;
    return s;
}

void load_save_data() {
    std::vector<uint8_t> bytes;
    if (!read_user_file(FILE_NAME, &bytes, SAVE_FILE_SIZE + 1)) {
        g_save = default_save(local_date_time());
        return;
    }
    // Copy now, while the file still holds its old bytes; the next write_save_data replaces them.
    if (bytes.size() != SAVE_FILE_SIZE) keep_damaged_copy(FILE_NAME);
    g_save = decode_save(bytes.data(), bytes.size());
}

bool write_save_data() {
    uint8_t b[SAVE_FILE_SIZE];
    encode_save(g_save, b);
    if (write_user_file_atomic(FILE_NAME, b, sizeof b)) return true;
    // g_save is untouched by a failed write, so a later call can try again with the same progress.
    show_notice(WRITE_FAILED);
    return false;
}
