#include "platform/render_scale.h"

#include <algorithm>

namespace kit {

float RenderScaleGovernor::note_frame(int64_t work_us) {
    samples_[static_cast<size_t>(count_++)] = work_us;
    if (count_ < WINDOW) return scale();
    count_ = 0;
    // The median: a load, a first use of a shader or a busy moment elsewhere is not the picture's cost.
    std::nth_element(samples_.begin(), samples_.begin() + WINDOW / 2, samples_.end());
    int64_t median = samples_[WINDOW / 2];
    const int last = static_cast<int>(LEVELS.size()) - 1;
    if (median > SLOW_US) {
        calm_ = 0;
        level_ = std::min(level_ + 1, last);
        return scale();
    }
    if (level_ == 0) return scale();
    // Supposing all of the cost grows with the pixels over-estimates the larger picture, so a
    // step up that passes this is not undone by the next window.
    float up = LEVELS[static_cast<size_t>(level_ - 1)], now = scale();
    double predicted = static_cast<double>(median) * (up * up) / (now * now);
    if (predicted >= static_cast<double>(ROOM_US)) {
        calm_ = 0;
        return scale();
    }
    if (++calm_ >= CALM_WINDOWS) {
        calm_ = 0;
        --level_;
    }
    return scale();
}

}  // namespace kit
