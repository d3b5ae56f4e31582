// The talk-scene cursor that other subsystems consult (the talk engine owns it).
#pragma once

#include <cstdint>

struct TalkState {
    bool talk_active = false;
    int32_t line = 0;
};

extern TalkState g_talk;
