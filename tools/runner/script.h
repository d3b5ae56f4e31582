// The runner's input scripts: one timed action per line.
#pragma once

#include <string>
#include <vector>

enum class ActionKind { PRESS, RELEASE, PAD_CONNECT, PAD_DISCONNECT, PAD_BUTTON, PAD_AXIS, PAD_HAT, QUIT, DEFEAT_BOSS, HEAL };

struct ScriptAction {
    int frame = 0;
    ActionKind kind = ActionKind::QUIT;
    int key = 0;       // scan code for PRESS / RELEASE
    int pad = 0;
    int index = 0;     // button, axis or hat number
    int value = 0;     // down (1/0), axis value or hat angle
};

struct ScriptResult {
    bool ok = true;
    std::string error;   // "line N: ..." when not ok
    std::vector<ScriptAction> actions;   // sorted by frame, file order kept within a frame
};

ScriptResult parse_script(const std::string& text);
