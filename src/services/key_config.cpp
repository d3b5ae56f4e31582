/*
 * Turns raw pad and keyboard state into logical input through a table of bindings, and keeps that
 * table in a text file. Each frame read_logical_input takes a snapshot, asks binding_value about
 * each binding, and packs the answers into bits whose positions are the LogicalInput values.
 * Loading and saving share one text format, and loading checks a file by writing it out again.
 */
#include "services/key_config.h"

#include <cstdio>
#include <cstring>
#include <sstream>
#include <vector>

#include "core/damaged_files.h"
#include "core/game_state.h"
#include "services/notice.h"

KeyConfig g_key_config;
InputSnapshot g_input_live;
InputSnapshot g_input_baseline;

// Entries stand in LogicalInput order, since the index of a binding is also its bit number.
const KeyConfig DEFAULT_KEY_CONFIG = {{
    {0, KIND_AXIS_X, -1, 0}, {0, KIND_AXIS_X, 1, 0}, {0, KIND_AXIS_Y, -1, 0}, {0, KIND_AXIS_Y, 1, 0},
    {0, KIND_AXIS_RX, -1, 0}, {0, KIND_AXIS_RX, 1, 0}, {0, KIND_AXIS_RY, -1, 0}, {0, KIND_AXIS_RY, 1, 0},
    {0, KIND_BUTTON, 1, 0}, {0, KIND_BUTTON, 5, 0}, {0, KIND_BUTTON, 0, 0}, {0, KIND_BUTTON, 4, 0},
    {0, KIND_BUTTON, 3, 0}, {0, KIND_BUTTON, 2, 0}, {0, KIND_BUTTON, 7, 0},
}};

const char* const BINDING_LABELS[BINDING_COUNT] = {
    "左移動 / LEFT MOVE", "右移動 / RIGHT MOVE", "前移動 / FRONT MOVE", "後移動 / BACK MOVE",
    "カメラ左旋回 / CAM TURN LEFT", "カメラ右旋回 / CAM TURN RIGHT ", "カメラ上旋回 / CAM TURN UP",
    "カメラ下旋回 / CAM TURN DOWN", "近接攻撃 / ROD ATTACK", "ショット / SHOT ATTACK", "ジャンプ / JUMP",
    "ダッシュ・回避 / DASH, AVOID", "手動照準 / MANUAL AIM", "回復チーズ / RECOVERY CHEESE", "ポーズ / PAUSE",
};

namespace {

constexpr const char* FILE_NAME = KEY_CONFIG_FILE_NAME;
constexpr const char* WRITE_FAILED = "キーコンフィグデータの書き出しに失敗しました。";
constexpr size_t MAX_FILE_BYTES = 64 * 1024;
// The held bits of the previous read_logical_input call, from which new presses are found.
uint32_t g_previous_held = 0;

void read_snapshot(InputSnapshot* s) {
    for (int i = 0; i < MAX_PADS; ++i) s->pad_connected[i] = read_joystick(i, &s->pads[i]);
    read_keyboard(s->keys);
}

// Needs a kind from KIND_AXIS_X to KIND_AXIS_RZ, which indexes the array directly; its order must
// match the enum.
int axis_of(const JoyState& j, int kind) {
    const int axes[6] = {j.x, j.y, j.z, j.rx, j.ry, j.rz};
    return axes[kind];
}

}  // namespace

std::string format_key_config(const KeyConfig& k) {
    std::string out;
    char line[160];
    for (const Binding& b : k.bindings) {
        // Even the space before the line end matters: load_key_config compares this text with the
        // file byte for byte.
        std::snprintf(line, sizeof line, "PadNo = %d  DirectInputType = %d  SubInfo0 = %d  SubInfo1 = %d \n", b.PadNo,
                      b.DirectInputType, b.SubInfo0, b.SubInfo1);
        out += line;
    }
    return out;
}

void parse_key_config(const std::string& text, KeyConfig* k) {
    std::istringstream in(text);
    std::string line;
    for (Binding& b : k->bindings) {
        if (!std::getline(in, line)) return;
        Binding parsed;
        int used = 0;
        int n = std::sscanf(line.c_str(), "PadNo = %d DirectInputType = %d SubInfo0 = %d SubInfo1 = %d %n", &parsed.PadNo,
                            &parsed.DirectInputType, &parsed.SubInfo0, &parsed.SubInfo1, &used);
        // All four numbers must be there and only blanks may follow them; used is where the scan
        // stopped. "SubInfo1 = 0 x" is refused for its x.
        if (n != 4 || line.find_first_not_of(" \t\r", static_cast<size_t>(used)) != std::string::npos) return;
        b = parsed;
    }
}

void load_key_config() {
    std::vector<uint8_t> bytes;
    // With no readable file the pad defaults apply, and nothing is reported as damaged.
    if (!read_user_file(FILE_NAME, &bytes, MAX_FILE_BYTES)) {
        g_key_config = DEFAULT_KEY_CONFIG;
        return;
    }
    // Bindings the parser does not reach stay all zero: pad 0, X axis, SubInfo0 0. binding_value
    // reads that as 0, because an axis needs -1 or 1.
    KeyConfig parsed{};
    std::string text(bytes.begin(), bytes.end());
    parse_key_config(text, &parsed);
    // Any difference from our own spelling, such as a missing line or other line ends, counts as
    // damage, even if all values were read.
    if (format_key_config(parsed) != text) keep_damaged_copy(FILE_NAME);
    g_key_config = parsed;
}

bool save_key_config(const char* name) {
    std::string text = format_key_config(g_key_config);
    if (write_user_file_atomic(name, text.data(), text.size())) return true;
    show_notice(WRITE_FAILED);
    return false;
}

int binding_value(const Binding& b, const InputSnapshot& in) {
    int kind = b.DirectInputType;
    if (kind == KIND_KEY) {
        int code = b.SubInfo0;
        return (code >= 0 && code < 256 && in.keys[code]) ? 1000 : 0;
    }
    // Every pad source needs a real pad number; a broken file must never reach past the arrays.
    if (b.PadNo < 0 || b.PadNo >= MAX_PADS || !in.pad_connected[b.PadNo]) return 0;
    const JoyState& j = in.pads[b.PadNo];
    if (kind >= KIND_AXIS_X && kind <= KIND_AXIS_RZ) {
        int v = axis_of(j, kind);
        if (b.SubInfo0 == -1 && v < 0) return -v;
        if (b.SubInfo0 == 1 && v > 0) return v;
        return 0;
    }
    // The hat must match exactly: held at 4500 it does not trigger a binding for 9000.
    if (kind == KIND_HAT) return (b.SubInfo0 >= 0 && b.SubInfo0 < 4 && j.pov[b.SubInfo0] == b.SubInfo1) ? 1000 : 0;
    if (kind == KIND_BUTTON) return (b.SubInfo0 >= 0 && b.SubInfo0 < 32 && j.buttons[b.SubInfo0] == 128) ? 1000 : 0;
    return 0;
}

uint32_t read_logical_input() {
    read_snapshot(&g_input_live);
    int value[BINDING_COUNT];
    uint32_t held = 0;
    for (int i = 0; i < BINDING_COUNT; ++i) {
        value[i] = binding_value(g_key_config.bindings[i], g_input_live);
        if (value[i] > 0) held |= 1u << i;
    }
    // A bit is pressed only in the call where it first appears: held 0101 after 0100 gives 0001.
    // The old bits must be used here before they are replaced.
    g_game.input_pressed = held & ~g_previous_held;
    g_previous_held = held;
    // Opposite directions cancel out, and one alone at 1000 gives 1 or -1.
    g_game.camera_turn_x = static_cast<float>(value[IN_CAM_RIGHT] - value[IN_CAM_LEFT]) / 1000.0f;
    g_game.camera_turn_y = static_cast<float>(value[IN_CAM_DOWN] - value[IN_CAM_UP]) / 1000.0f;
    return held;
}

void capture_key_config_baseline() { read_snapshot(&g_input_baseline); }
