// Logical input: fifteen bindings, their file KeyConfig.ini, and the per-frame evaluation.
#pragma once

#include <cstdint>
#include <string>

#include "platform/kit.h"

constexpr int BINDING_COUNT = 15;

enum InputKind { KIND_AXIS_X = 0, KIND_AXIS_Y, KIND_AXIS_Z, KIND_AXIS_RX, KIND_AXIS_RY, KIND_AXIS_RZ,
                 KIND_HAT = 6, KIND_BUTTON = 7, KIND_KEY = 8 };

enum LogicalInput {
    IN_LEFT = 0, IN_RIGHT, IN_FORWARD, IN_BACK, IN_CAM_LEFT, IN_CAM_RIGHT, IN_CAM_UP, IN_CAM_DOWN,
    IN_ROD, IN_SHOT, IN_JUMP, IN_EVADE, IN_AIM, IN_CHEESE, IN_PAUSE,
};

struct Binding {
    int32_t PadNo = 0;
    int32_t DirectInputType = 0;
    int32_t SubInfo0 = 0;
    int32_t SubInfo1 = 0;
};

struct KeyConfig {
    Binding bindings[BINDING_COUNT];
};

extern KeyConfig g_key_config;
extern const KeyConfig DEFAULT_KEY_CONFIG;
extern const char* const BINDING_LABELS[BINDING_COUNT];

// Live pad and key state as read_logical_input last saw it, and the baseline the
// key-configuration screen compares against.
struct InputSnapshot {
    JoyState pads[MAX_PADS];
    bool pad_connected[MAX_PADS];
    uint8_t keys[256];
};
extern InputSnapshot g_input_live;
extern InputSnapshot g_input_baseline;

// The file's text for a table, and a table from text: a line that does not match leaves
// that binding and all later ones as they were.
std::string format_key_config(const KeyConfig& k);
void parse_key_config(const std::string& text, KeyConfig* k);

constexpr const char* KEY_CONFIG_FILE_NAME = "KeyConfig.ini";
void load_key_config();
bool save_key_config(const char* name = KEY_CONFIG_FILE_NAME);
// Reads every pad and the keyboard; updates input_pressed and the camera axes; returns the held bits.
uint32_t read_logical_input();
// The value 0..1000 one binding reads from a snapshot (0 when it points at nothing real).
int binding_value(const Binding& b, const InputSnapshot& in);
void capture_key_config_baseline();
