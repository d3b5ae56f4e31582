// Pieces of the frame skeleton every scene loop shares.
#pragma once

#include <cstdint>

#include "core/scene_result.h"
#include "platform/kit.h"

// The keyboard as the scene loops read it, refreshed by begin_frame.
extern uint8_t g_keys[256];

// Pumps messages and reads the keyboard; false when the scene must quit.
bool begin_frame();
bool key_down(int scan_code);
bool escape_down();
// Z, X, pad button 1 or pad button 2: the title screens' confirm.
bool title_confirm_down();
// Logical input only when the player can act and the scene is past its first 180 frames.
void gate_input();

// The frame skeleton of every playing, talking and pausing scene: the message pump (a failure
// leaves with pump_failed), t0, clear, gated input, `frame` (the scene's update and drawing up to
// the flip), the flip, `after_flip` (its counters and checks), Escape (leaves with escape_code),
// and the wait for the frame's floor. `frame` and `after_flip` return RESULT_CARRY_ON to stay in the
// loop, RESULT_FRAME_AGAIN to start the next frame at once, or the code the loop ends with: a
// SceneResult, or a menu's or talk phase's own code (an int) beside those two.
template <class Code, class Frame, class AfterFlip>
Code run_frame_loop(Code pump_failed, Code escape_code, Frame frame, AfterFlip after_flip) {
    for (;;) {
        if (!begin_frame()) return pump_failed;
        int t0 = now_ms();
        clear_screen();
        gate_input();
        Code end = frame();
        if (end == RESULT_FRAME_AGAIN) continue;
        if (end != RESULT_CARRY_ON) return end;
        flip_screen();
        end = after_flip();
        if (end == RESULT_FRAME_AGAIN) continue;
        if (end != RESULT_CARRY_ON) return end;
        if (escape_down()) return escape_code;
        wait_frame_end(t0);
    }
}
