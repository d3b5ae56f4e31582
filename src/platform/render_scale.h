// Chooses how many pixels the picture gets from what frames cost to make. A machine that draws in
// software pays for every pixel; a smaller picture, scaled up at the present, is then the
// difference between full speed and a game in slow motion (its clock is counted in frames).
//
// What a smaller picture saves is learnt, not assumed: scaling it back up costs a pass of its own,
// so a slightly smaller picture can cost more than the whole one, and a frame held up by other
// work than pixels gains nothing from any of them. It is learnt when a slow second made the move:
// in a quiet moment every size costs about the same, which says nothing of the next busy one. What
// that misjudges is found out by trying: a step smaller while frames stay slow, the whole picture
// while they stay calm below it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace kit {

class RenderScaleGovernor {
public:
    static constexpr std::array<float, 6> LEVELS = {1.0f, 0.9f, 0.8f, 0.7f, 0.6f, 0.5f};
    static constexpr int WINDOW = 60;                  // frames judged together, by their median
    static constexpr int64_t SLOW_US = 16700;          // over a 60th of a second the game falls behind
    static constexpr int64_t ROOM_US = 15000;          // a picture moved to must be expected under this
    static constexpr int CALM_WINDOWS = 3;             // windows with room before growing
    static constexpr double PAYS = 0.9;                // a smaller picture must be expected to save a tenth
    static constexpr int PROBE_FIRST_WINDOWS = 1;      // slow with nothing expected to pay: then a step anyway
    static constexpr int REGROW_FIRST_WINDOWS = 10;    // calm below the whole picture: then a try of it
    static constexpr int PROBE_MOST_WINDOWS = 120;     // the wait doubles with every try in vain, up to this
    static constexpr int REGROW_MOST_WINDOWS = 60;     // and so for the whole picture, but a quiet moment below
                                                       // it is found out within a minute
    static constexpr int HOLD_WINDOWS = 5;             // a whole picture come back to that turns slow sooner
                                                       // only flaps: the next try of it waits twice as long
    static constexpr int LEARN_FRAMES = 20;            // either side of a move: the load drifts little meanwhile
    static constexpr int SETTLE_FRAMES = 2;            // a new picture's first frames pay for the change itself

    // One frame's work; returns the scale to draw at from now on.
    float note_frame(int64_t work_us);
    float scale() const { return LEVELS[static_cast<std::size_t>(level_)]; }
    // What a frame at a level is taken to cost against the whole picture at the same moment.
    double cost_share(int level) const { return share_[static_cast<std::size_t>(level)]; }
    void reset() { *this = RenderScaleGovernor{}; }

private:
    static_assert(SETTLE_FRAMES + LEARN_FRAMES < WINDOW, "a move is measured before the next window ends");
    static constexpr std::size_t COUNT = LEVELS.size();
    static constexpr std::array<double, COUNT> pixel_shares() {
        std::array<double, COUNT> s{};
        for (std::size_t i = 0; i < COUNT; ++i) s[i] = static_cast<double>(LEVELS[i]) * LEVELS[i];
        return s;
    }
    enum class Move { NONE, CALM, SLOW, REGROW };      // why the last move was made, while it is measured

    void judge_window(int64_t median);
    void move_to(int level, Move why);
    void after_move(int64_t after);
    void learn(int64_t after);
    double expected_us(int64_t median, int level) const;   // a frame at level, from one at this level
    double pixel_expected_us(int64_t median, int level) const;   // the same if all of it were pixels
    int choose_when_slow(int64_t median) const;
    int choose_larger(int64_t median) const;
    int probe_target(int64_t median) const;
    void try_whole_later();                            // the wait for the next try of the whole picture doubles

    int level_ = 0;
    std::array<int64_t, WINDOW> samples_{};
    int count_ = 0;
    int calm_ = 0;
    // Until a level is seen, all of a frame's cost is taken to grow with the pixels.
    std::array<double, COUNT> share_ = pixel_shares();
    static constexpr std::size_t SEEN = 3;             // measurements a share is the middle of
    std::array<std::array<double, SEEN>, COUNT> seen_{};   // filled by a level's first measurement
    std::array<bool, COUNT> measured_ = {true};        // the whole picture is the yardstick
    int stuck_ = 0;                                    // slow windows in a row without a move
    int probe_after_ = PROBE_FIRST_WINDOWS;
    int held_ = 0;                                     // calm windows in a row below the whole picture
    int regrow_after_ = REGROW_FIRST_WINDOWS;
    // Calm windows at the whole picture since a try of it was kept, counted up to HOLD_WINDOWS.
    int whole_held_ = HOLD_WINDOWS;
    // The move being measured: where from, why, what a frame cost just before and just after.
    Move measuring_ = Move::NONE;
    int moved_from_ = 0;
    int64_t median_before_ = 0;
    int since_move_ = 0;
    std::array<int64_t, LEARN_FRAMES> after_{};
    int after_count_ = 0;
};

}  // namespace kit
