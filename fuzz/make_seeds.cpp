// Writes the seed corpora of the fuzz targets from the game's own encoders and defaults:
// <out>/<target>/<n>, one file per seed.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "core/save_data.h"
#include "core/settings.h"
#include "services/key_config.h"

namespace fs = std::filesystem;

namespace {
// Puts one seed in the file dir/n, making the directory first if it isn't there. An existing file
// of that number is overwritten. Any failure prints the system's reason after the directory name
// and ends the program with status 1, so a half-written corpus doesn't pass for a finished one.
void write_seed(const fs::path& dir, int n, const void* data, size_t size) {
    fs::create_directories(dir);
    FILE* f = std::fopen((dir / std::to_string(n)).c_str(), "wb");
    // The close is checked too, because buffered bytes may reach the disk only then and a full
    // disk would show up here.
    if (!f || std::fwrite(data, 1, size, f) != size || std::fclose(f) != 0) {
        std::perror(dir.c_str());
        std::exit(1);
    }
}
}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: vel-fuzz-seeds OUT_DIR\n");
        return 2;
    }
    fs::path out = argv[1];

    // Element 0 keeps the defaults; element 1 moves several fields off them, so the two seeds
    // differ in their bytes.
    ConfigData settings[2];
    settings[1].talk_scenes_on = 0;
    settings[1].screen_mode = SCREEN_FULL;
    settings[1].aim_mode = AIM_HOLD;
    settings[1].bgm_volume = 0.25f;
    settings[1].window_scale = 2.0;
    for (int i = 0; i < 2; ++i) {
        uint8_t b[CONFIG_FILE_SIZE];
        encode_settings(settings[i], b);
        write_seed(out / "settings", i, b, sizeof b);
    }

    // The first save is a plain default; the second gets non-zero flags, scores and ranks below.
    SaveData saves[2] = {default_save(DateTime{2026, 12, 14, 9, 30, 0}), default_save(DateTime{2027, 1, 2, 23, 59, 59})};
    saves[1].trophy_flags[3] = 1;
    saves[1].stage_eliminated_ever[0] = 1;
    saves[1].lifetime_score = 1234567;
    saves[1].stage_high_score[0] = 98765;
    saves[1].stage_last_rank[0] = 1;
    saves[1].final_high_score = 500000;
    saves[1].best_overall_rank = 2;
    for (int i = 0; i < 2; ++i) {
        uint8_t b[SAVE_FILE_SIZE];
        encode_save(saves[i], b);
        write_seed(out / "save", i, b, sizeof b);
    }

    KeyConfig keys = DEFAULT_KEY_CONFIG;
    keys.bindings[IN_JUMP] = {0, KIND_KEY, 0x2C, 0};
    keys.bindings[IN_AIM] = {1, KIND_HAT, 2, 27000};
    const std::string key_texts[2] = {format_key_config(DEFAULT_KEY_CONFIG), format_key_config(keys)};
    // The size leaves out the string's closing null, so the seed holds just the text.
    for (int i = 0; i < 2; ++i) write_seed(out / "key_config", i, key_texts[i].data(), key_texts[i].size());

    // The first script covers a comment line and keyboard actions, the second pad actions and a
    // key name with a space in it.
    const std::string scripts[2] = {
        "# boot, then walk and jump\n40 press Z\n45 release Z\n60 press UP\n90 release UP\n120 quit\n",
        "10 pad 0 connect\n12 pad 0 button 3 down\n14 pad 0 button 3 up\n20 pad 0 axis RX -1000\n"
        "22 pad 0 hat 0 9000\n30 pad 0 disconnect\n31 press L SHIFT\n40 quit\n",
    };
    for (int i = 0; i < 2; ++i) write_seed(out / "script", i, scripts[i].data(), scripts[i].size());
    return 0;
}
