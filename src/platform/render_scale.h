// Chooses how many pixels the picture gets from what frames cost to make. A machine that draws in
// software pays for every pixel; a smaller picture, scaled up at the present, is then the
// difference between full speed and a game in slow motion (its clock is counted in frames).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace kit {

class RenderScaleGovernor {
public:
    static constexpr std::array<float, 6> LEVELS = {1.0f, 0.9f, 0.8f, 0.7f, 0.6f, 0.5f};
    static constexpr int WINDOW = 60;                  // frames judged together, by their median
    static constexpr int64_t SLOW_US = 15000;          // above this a frame risks the 17 ms floor
    static constexpr int64_t ROOM_US = 12500;          // a larger picture must fit under this
    static constexpr int CALM_WINDOWS = 3;             // windows with room before growing

    // One frame's work; returns the scale to draw at from now on.
    float note_frame(int64_t work_us);
    float scale() const { return LEVELS[static_cast<std::size_t>(level_)]; }
    void reset() { *this = RenderScaleGovernor{}; }

private:
    int level_ = 0;
    std::array<int64_t, WINDOW> samples_{};
    int count_ = 0;
    int calm_ = 0;
};

}  // namespace kit
