// config.dat as it may arrive from disk: any bytes decode to a usable record, and that
// record survives its own encoding unchanged.
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "core/settings.h"

namespace {
bool same(const ConfigData& a, const ConfigData& b) {
    return a.talk_scenes_on == b.talk_scenes_on && a.tutorial_on == b.tutorial_on &&
           a.screen_mode == b.screen_mode && a.aim_mode == b.aim_mode &&
           std::memcmp(&a.bgm_volume, &b.bgm_volume, sizeof a.bgm_volume) == 0 &&
           std::memcmp(&a.se_volume, &b.se_volume, sizeof a.se_volume) == 0 &&
           std::memcmp(&a.window_scale, &b.window_scale, sizeof a.window_scale) == 0;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ConfigData c = decode_settings(data, size);
    // Volumes and scale are always usable numbers.
    if (!(c.bgm_volume >= 0 && c.bgm_volume <= 1) || !(c.se_volume >= 0 && c.se_volume <= 1)) std::abort();
    if (!std::isfinite(c.window_scale) || c.window_scale <= 0) std::abort();

    uint8_t out[CONFIG_FILE_SIZE];
    encode_settings(c, out);
    if (!same(decode_settings(out, sizeof out), c)) std::abort();
    // The fields read as they are stored come back byte for byte.
    if (size >= CONFIG_FILE_SIZE &&
        (out[0] != data[0] || out[1] != data[1] || std::memcmp(out + 4, data + 4, 4) != 0 ||
         std::memcmp(out + 12, data + 12, 4) != 0))
        std::abort();
    return 0;
}
