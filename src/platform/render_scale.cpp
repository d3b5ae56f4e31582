#include "platform/render_scale.h"

#include <algorithm>

namespace kit {

namespace {
template <typename T, size_t N>
T median_of(std::array<T, N> v) {
    std::nth_element(v.begin(), v.begin() + N / 2, v.end());
    return v[N / 2];
}

// A smaller picture costs at least its share of the pixels, and its stretch back up is never
// worth more than a quarter of a frame: a measurement outside that met a change of load.
constexpr double MOST_SHARE = 1.25;
}  // namespace

void RenderScaleGovernor::learn(int64_t after) {
    if (median_before_ <= 0 || after <= 0) return;
    // The whole picture is the yardstick and keeps its share of one.
    const int from = moved_from_;
    double ratio = static_cast<double>(after) / static_cast<double>(median_before_);
    int learnt = level_ == 0 ? from : level_;
    double share = learnt == from ? share_[static_cast<size_t>(level_)] / ratio
                                  : share_[static_cast<size_t>(from)] * ratio;
    const size_t k = static_cast<size_t>(learnt);
    // The first measurement stands for the level; from then on the middle of the last few, so
    // one move that met a burst of load, or its end, does not decide.
    std::array<double, SEEN>& seen = seen_[k];
    share = std::clamp(share, pixel_shares()[k], MOST_SHARE);
    if (!measured_[k]) seen.fill(share);
    std::rotate(seen.begin(), seen.begin() + 1, seen.end());
    seen.back() = share;
    share_[k] = median_of(seen);
    measured_[k] = true;
}

double RenderScaleGovernor::expected_us(int64_t median, int level) const {
    return static_cast<double>(median) * share_[static_cast<size_t>(level)] / share_[static_cast<size_t>(level_)];
}

double RenderScaleGovernor::pixel_expected_us(int64_t median, int level) const {
    return static_cast<double>(median) * pixel_shares()[static_cast<size_t>(level)] /
           pixel_shares()[static_cast<size_t>(level_)];
}

int RenderScaleGovernor::choose_when_slow(int64_t median) const {
    const double room = static_cast<double>(ROOM_US);
    for (int k = 0; k < static_cast<int>(COUNT); ++k)
        if (expected_us(median, k) <= room) return k;
    // None leaves room: the cheapest, if it pays for its pixels; a larger picture that costs no
    // more always does.
    int best = level_;
    for (int k = static_cast<int>(COUNT) - 1; k >= 0; --k)
        if (expected_us(median, k) <= expected_us(median, best)) best = k;  // ties to the larger picture
    if (best > level_ && expected_us(median, best) > PAYS * static_cast<double>(median)) return level_;
    return best;
}

int RenderScaleGovernor::choose_larger(int64_t median) const {
    const double room = static_cast<double>(ROOM_US);
    // Only by what was measured: the guess for a level never seen leaves out its stretch back up,
    // and a picture just under the whole one would be grown into for nothing.
    for (int k = 0; k < level_; ++k)
        if (measured_[static_cast<size_t>(k)] && expected_us(median, k) <= room) return k;
    // What was learnt may have met a change of load. Supposing all of the cost grows with the
    // pixels over-estimates the next larger picture, so this step does not overshoot.
    if (level_ == 0) return level_;
    return pixel_expected_us(median, level_ - 1) <= room ? level_ - 1 : level_;
}

// The try goes where the pixels alone say there is room, past what was learnt: a level next to
// this one may truly save nothing (the stretch), so a step at a time would try only that.
int RenderScaleGovernor::probe_target(int64_t median) const {
    for (int k = level_ + 1; k < static_cast<int>(COUNT); ++k)
        if (pixel_expected_us(median, k) <= static_cast<double>(ROOM_US)) return k;
    return static_cast<int>(COUNT) - 1;
}

void RenderScaleGovernor::try_whole_later() { regrow_after_ = std::min(2 * regrow_after_, REGROW_MOST_WINDOWS); }

// Called at a window's end, while samples_ still holds its frames in order.
void RenderScaleGovernor::move_to(int level, Move why) {
    if (level == level_) return;
    std::array<int64_t, LEARN_FRAMES> before{};
    std::copy(samples_.end() - LEARN_FRAMES, samples_.end(), before.begin());
    median_before_ = median_of(before);
    moved_from_ = level_;
    measuring_ = why;
    since_move_ = 0;
    after_count_ = 0;
    level_ = level;
}

void RenderScaleGovernor::after_move(int64_t after) {
    Move why = measuring_;
    measuring_ = Move::NONE;
    if (why == Move::SLOW) learn(after);
    if (why != Move::REGROW) return;
    // A try of the whole picture that falls behind and costs more than the picture it left is
    // taken back at once, and the frames since are judged afresh. One that keeps the pace stays,
    // though it leaves less room than a move made on an estimate must: this was measured.
    if (after > SLOW_US && after > median_before_) {
        level_ = moved_from_;
        try_whole_later();
        count_ = 0;
    } else {
        whole_held_ = 0;
    }
}

void RenderScaleGovernor::judge_window(int64_t median) {
    if (median > SLOW_US) {
        // The whole picture, come back to, hardly held: at a load just over the line every try
        // would cost a slow second, so the next comes later.
        if (level_ == 0 && whole_held_ < HOLD_WINDOWS) {
            try_whole_later();
            whole_held_ = HOLD_WINDOWS;
        }
        calm_ = 0;
        held_ = 0;
        int to = choose_when_slow(median);
        // Nothing expected to pay: what was learnt may have met a burst of load (a slow second
        // moves while the load still grows, so a measurement errs toward saving less), or the load
        // may have changed its kind since; the next smaller picture is measured again at once, and
        // after each try in vain twice as long later.
        if (to == level_ && ++stuck_ >= probe_after_ && level_ + 1 < static_cast<int>(COUNT)) {
            to = probe_target(median);
            probe_after_ = std::min(2 * probe_after_, PROBE_MOST_WINDOWS);
        }
        if (to != level_) {
            stuck_ = 0;
            move_to(to, Move::SLOW);
        }
        return;
    }
    stuck_ = 0;
    probe_after_ = PROBE_FIRST_WINDOWS;
    int larger = choose_larger(median);
    if (larger != level_) {
        held_ = 0;
        if (++calm_ >= CALM_WINDOWS) {
            calm_ = 0;
            move_to(larger, Move::CALM);
        }
        return;
    }
    calm_ = 0;
    // The try held: quiet moments come that only trying finds, so the next is looked for soon.
    if (level_ == 0 && whole_held_ < HOLD_WINDOWS && ++whole_held_ == HOLD_WINDOWS) regrow_after_ = REGROW_FIRST_WINDOWS;
    // A quiet moment can leave the pixels so small a share of the cost that the stretch back up
    // makes a smaller picture the dearer one, which nothing learnt in a busy one foresees.
    if (level_ > 0 && ++held_ >= regrow_after_) {
        held_ = 0;
        move_to(0, Move::REGROW);
    }
}

float RenderScaleGovernor::note_frame(int64_t work_us) {
    samples_[static_cast<size_t>(count_++)] = work_us;
    if (measuring_ != Move::NONE && ++since_move_ > SETTLE_FRAMES) {
        after_[static_cast<size_t>(after_count_++)] = work_us;
        if (after_count_ == LEARN_FRAMES) after_move(median_of(after_));
    }
    if (count_ < WINDOW) return scale();
    count_ = 0;
    // The median: a load, a first use of a shader or a busy moment elsewhere is not the picture's cost.
    judge_window(median_of(samples_));
    return scale();
}

}  // namespace kit
