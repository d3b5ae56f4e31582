// The program: start-up, the boot screen, the outer loop and the exit sequence.
#pragma once

#include "core/stage_desc.h"

// Where a development run starts instead of the press-a-button screen (the runner's --stage).
struct StartRequest {
    bool tutorial = false;  // the tutorial on its own
    int stage = NO_STAGE;   // a story stage, 1-6; NO_STAGE for none
    bool boss = false;
    bool talks = false;  // a direct stage start that still plays the talk scenes
    bool wanted() const { return tutorial || stage != NO_STAGE; }
};
extern StartRequest g_start_request;

// 0 after a normal quit, -1 when the kit cannot start, 1 when the asset store is missing.
int run_program();
