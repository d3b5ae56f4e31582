// Pieces of the frame skeleton every scene loop shares.
#pragma once

#include <cstdint>

#include "platform/kit.h"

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

// A scene frame's steps return NEXT_FRAME to stay in the loop, FRAME_AGAIN to start the next
// frame at once (what is left of this one, flip and wait included, is skipped), or the code the
// loop ends with.
constexpr int NEXT_FRAME = -1;
constexpr int FRAME_AGAIN = -2;

// The frame skeleton of every playing, talking and pausing scene: the message pump (a failure
// leaves with pump_failed), t0, clear, gated input, `frame` (the scene's update and drawing up to
// the flip), the flip, `after_flip` (its counters and checks), Escape (leaves with escape_code),
// and the wait for the frame's floor.
template <class Frame, class AfterFlip>
int run_frame_loop(int pump_failed, int escape_code, Frame frame, AfterFlip after_flip) {
    for (;;) {
        if (!begin_frame()) return pump_failed;
        int t0 = now_ms();
        clear_screen();
        gate_input();
        int end = frame();
        if (end == FRAME_AGAIN) continue;
        if (end != NEXT_FRAME) return end;
        flip_screen();
        end = after_flip();
        if (end == FRAME_AGAIN) continue;
        if (end != NEXT_FRAME) return end;
        if (escape_down()) return escape_code;
        wait_frame_end(t0);
    }
}
