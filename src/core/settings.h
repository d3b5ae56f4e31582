// The settings record and its file, config.dat (32 bytes, little-endian).
#pragma once

#include <cstddef>
#include <cstdint>

enum ScreenMode { SCREEN_FULL = 16, SCREEN_WINDOW = 17 };
enum AimMode { AIM_HOLD = 18, AIM_TOGGLE = 19 };

struct ConfigData {
    uint8_t talk_scenes_on = 1;
    uint8_t tutorial_on = 1;
    uint8_t padding[2] = {};
    int32_t screen_mode = SCREEN_WINDOW;
    int32_t reserved = 0;          // never read
    int32_t aim_mode = AIM_TOGGLE;
    float bgm_volume = 0.7f;
    float se_volume = 1.0f;
    double window_scale = 1.0;
};

// The record mirrors the file byte for byte; the file is still written field by field.
constexpr const char* CONFIG_FILE_NAME = "config.dat";
constexpr size_t CONFIG_FILE_SIZE = 32;
static_assert(sizeof(ConfigData) == CONFIG_FILE_SIZE);
static_assert(offsetof(ConfigData, screen_mode) == 4 && offsetof(ConfigData, aim_mode) == 12);
static_assert(offsetof(ConfigData, bgm_volume) == 16 && offsetof(ConfigData, se_volume) == 20);
static_assert(offsetof(ConfigData, window_scale) == 24);
extern ConfigData g_config;

// The record as the file stores it, and back. A short input fills only the fields it holds
// (the rest read as zero); values that would break the program are made usable.
void encode_settings(const ConfigData& c, uint8_t out[CONFIG_FILE_SIZE]);
ConfigData decode_settings(const uint8_t* bytes, size_t size);

// Creates the per-user folder, then reads config.dat (defaults when absent).
void load_settings();
// Writes config.dat; a failure shows the notice and play goes on.
bool write_settings();
