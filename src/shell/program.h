// The program: start-up, the boot screen, the outer loop and the exit sequence.
#pragma once

// Where a development run starts instead of the press-a-button screen (the runner's --stage).
struct StartRequest {
    bool tutorial = false;  // the tutorial on its own
    int stage = 0;          // a story stage, 1-6; 0 for none
    bool boss = false;
    bool talks = false;  // a direct stage start that still plays the talk scenes
    bool wanted() const { return tutorial || stage != 0; }
};
extern StartRequest g_start_request;

// 0 after a normal quit, -1 when the kit cannot start, 1 when the asset store is missing.
int run_program();
