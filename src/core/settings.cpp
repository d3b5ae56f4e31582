/*
 * Keeps the settings in g_config and carries them to and from config.dat. Decoding repairs volumes
 * and window scale, so code reading g_config after a load gets finite values within range.
 */
#include "core/settings.h"

#include <cmath>
#include <cstring>
#include <vector>

#include "core/damaged_files.h"
#include "core/le_bytes.h"
#include "platform/kit.h"
#include "services/notice.h"

ConfigData g_config;

namespace {
constexpr const char* FILE_NAME = CONFIG_FILE_NAME;
constexpr const char* WRITE_FAILED = "コンフィグデータの書き出しに失敗しました。";
constexpr double MIN_WINDOW_SCALE = 0.25;
constexpr double MAX_WINDOW_SCALE = 8.0;

float usable_volume(float v, float fallback) {
    // Must come before the clamp: NaN fails both comparisons and would pass through. Finite values
    // are clamped, so -0.2 gives 0 and 1.5 gives 1.
    if (!std::isfinite(v)) return fallback;
    return v < 0 ? 0 : (v > 1 ? 1 : v);
}
}  // namespace

void encode_settings(const ConfigData& c, uint8_t out[CONFIG_FILE_SIZE]) {
    // Bytes 2-3 and 8-11 have no field written to them and stay zero.
    std::memset(out, 0, CONFIG_FILE_SIZE);
    out[0] = c.talk_scenes_on;
    out[1] = c.tutorial_on;
    put_i32(out + 4, c.screen_mode);
    put_i32(out + 12, c.aim_mode);
    put_f32(out + 16, c.bgm_volume);
    put_f32(out + 20, c.se_volume);
    put_f64(out + 24, c.window_scale);
}

ConfigData decode_settings(const uint8_t* bytes, size_t size) {
    uint8_t b[CONFIG_FILE_SIZE] = {};
    std::memcpy(b, bytes, size < CONFIG_FILE_SIZE ? size : CONFIG_FILE_SIZE);
    ConfigData c;
    c.talk_scenes_on = b[0];
    c.tutorial_on = b[1];
    c.screen_mode = get_i32(b + 4);
    c.aim_mode = get_i32(b + 12);
    // A NaN or out-of-range volume or scale would silence the game or open an unusable window.
    c.bgm_volume = usable_volume(get_f32(b + 16), 0.7f);
    c.se_volume = usable_volume(get_f32(b + 20), 1.0f);
    double s = get_f64(b + 24);
    // Zero, as a file too short to hold the scale gives, means normal size here; the clamp alone
    // would make it 0.25. Positive values are only limited: 0.1 becomes 0.25 and 20 becomes 8.
    if (!std::isfinite(s) || s <= 0) s = 1.0;
    c.window_scale = s < MIN_WINDOW_SCALE ? MIN_WINDOW_SCALE : (s > MAX_WINDOW_SCALE ? MAX_WINDOW_SCALE : s);
    return c;
}

void load_settings() {
    ensure_user_data_dir();
    std::vector<uint8_t> bytes;
    if (!read_user_file(FILE_NAME, &bytes, CONFIG_FILE_SIZE + 1)) {
        g_config = ConfigData{};
        return;
    }
    // A wrong size doesn't stop the load: the fields present are still used, and the copy keeps
    // the original bytes.
    if (bytes.size() != CONFIG_FILE_SIZE) keep_damaged_copy(FILE_NAME);
    g_config = decode_settings(bytes.data(), bytes.size());
}

bool write_settings() {
    uint8_t b[CONFIG_FILE_SIZE];
    encode_settings(g_config, b);
    if (write_user_file_atomic(FILE_NAME, b, sizeof b)) return true;
    show_notice(WRITE_FAILED);
    return false;
}
