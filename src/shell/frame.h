// Pieces of the frame skeleton every scene loop shares.
#pragma once

#include <cstdint>

// The keyboard as the scene loops read it, refreshed by begin_frame.
extern uint8_t g_keys[256];

// Skeleton step 1: pump messages and read the keyboard; false when the scene must quit.
bool begin_frame();
bool key_down(int scan_code);
bool escape_down();
// Z, X, pad button 1 or pad button 2: the title screens' confirm.
bool title_confirm_down();
// Skeleton step 3: logical input only when the player can act and the scene is past its first 180 frames.
void gate_input();
