// Time a frame spends handing its pictures to the GPU (batch flushes, model draws, filters,
// clears, the present), so frame costs can be told apart into game work and drawing.
#pragma once

#include <chrono>
#include <cstdint>

namespace kit {

struct DrawTime {
    int64_t frame_us = 0;   // this frame so far
    int depth = 0;          // spans nest (a clear flushes the 2D batch), only the outer one counts
};
inline DrawTime g_draw_time;

inline int64_t draw_time_now_us() {
    return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

class DrawSpan {
public:
    DrawSpan() {
        if (g_draw_time.depth++ == 0) start_ = draw_time_now_us();
    }
    ~DrawSpan() {
        if (--g_draw_time.depth == 0) g_draw_time.frame_us += draw_time_now_us() - start_;
    }
    DrawSpan(const DrawSpan&) = delete;
    DrawSpan& operator=(const DrawSpan&) = delete;

private:
    int64_t start_ = 0;
};

}  // namespace kit
