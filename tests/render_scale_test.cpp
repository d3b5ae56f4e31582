// The picture's render scale follows what frames cost: down while they run slow, to the largest
// picture measured to pay, back up when the larger picture will fit; and it checks what it
// learnt by trying, ever more seldom while the tries change nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "platform/render_scale.h"

using kit::RenderScaleGovernor;

namespace {

// A machine whose frame costs a fixed part, a part that grows with the picture's pixels, and a
// stretch back to the window's size whenever the picture is smaller than the window. Overlapped,
// the pixels are drawn while the fixed part runs, and the frame costs the longer of the two.
struct Machine {
    double fixed_ms, per_picture_ms, stretch_ms = 0;
    bool overlapped = false;
    int64_t cost_us(float scale, double load = 1.0) const {
        double pixels = load * per_picture_ms * scale * scale + (scale < 1.0f ? stretch_ms : 0.0);
        double ms = overlapped ? std::max(fixed_ms, pixels) : fixed_ms + pixels;
        return std::llround(ms * 1000.0);
    }
};

struct Outcome {
    float final_scale;
    int changes;
    int slow_windows;
};

// Plays so many frames, the i-th of them at the load the function gives for i (1 without one).
Outcome play(RenderScaleGovernor& g, const Machine& m, int frames, const std::function<double(int)>& load = {}) {
    Outcome r{g.scale(), 0, 0};
    const int W = RenderScaleGovernor::WINDOW;
    int64_t window[RenderScaleGovernor::WINDOW];
    for (int i = 0; i < frames; ++i) {
        float before = g.scale();
        int64_t cost = m.cost_us(before, load ? load(i) : 1.0);
        window[i % W] = cost;
        if (i % W == W - 1) {
            std::nth_element(window, window + W / 2, window + W);
            if (window[W / 2] > RenderScaleGovernor::SLOW_US) ++r.slow_windows;
        }
        float after = g.note_frame(cost);
        if (after != before) ++r.changes;
        r.final_scale = after;
    }
    return r;
}

TEST(RenderScale, SettlesAtTheLargestPictureThatKeepsThePaceAndStaysThere) {
    struct Case {
        Machine machine;
        float expected;
    } cases[] = {
        {{2, 3}, 1.0f},          // a GPU: nothing to give up
        {{2, 14}, 1.0f},         // 16 ms whole: inside the frame, nothing to gain
        {{4, 26}, 0.6f},         // 30 ms whole, 16.7 ms at 0.7 is not room enough, 13.4 at 0.6
        {{3, 16.6}, 0.8f},       // 19.6 ms whole, 16.4 at 0.9 too close to the line, 13.6 at 0.8
        {{2, 18, 2.6}, 0.8f},    // 0.9 costs about as much as the whole picture once stretched
        {{12, 40}, 0.5f},        // never fast enough: the smallest picture, not smaller
    };
    for (const Case& c : cases) {
        RenderScaleGovernor g;
        const int W = RenderScaleGovernor::WINDOW;
        play(g, c.machine, 40 * W);
        // Settled: a try of the whole picture now and then, ever more seldom, each over at once.
        int settled = 0, frames = 300 * W;
        for (int i = 0; i < frames; ++i) settled += g.note_frame(c.machine.cost_us(g.scale())) == c.expected;
        EXPECT_FLOAT_EQ(g.scale(), c.expected) << c.machine.fixed_ms << " + " << c.machine.per_picture_ms;
        EXPECT_GT(settled, frames * 99 / 100) << c.machine.fixed_ms << " + " << c.machine.per_picture_ms;
    }
}

TEST(RenderScale, OddSlowFramesAmongFastOnesChangeNothing) {
    RenderScaleGovernor g;
    // A third of every window taken by loads or a busy neighbour.
    for (int i = 0; i < 3000; ++i) EXPECT_FLOAT_EQ(g.note_frame(i % 3 == 0 ? 100000 : 5000), 1.0f) << i;
}

TEST(RenderScale, JudgesWholeWindowsAndGrowsBackOnlyAfterCalmWindows) {
    RenderScaleGovernor g;
    const int W = RenderScaleGovernor::WINDOW;
    const Machine pixels{0, 40};
    for (int i = 0; i < W - 1; ++i) g.note_frame(pixels.cost_us(1.0f));
    EXPECT_FLOAT_EQ(g.scale(), 1.0f) << "judged only on a whole window";
    EXPECT_LT(g.note_frame(pixels.cost_us(1.0f)), 1.0f);
    play(g, pixels, 20 * W);
    EXPECT_FLOAT_EQ(g.scale(), 0.6f) << "40 ms whole, 14.4 at 0.6";

    // The machine frees up: straight back to the whole picture, after the calm windows.
    int frames_to_grow = 0;
    while (g.scale() < 1.0f && frames_to_grow < 100 * W) {
        g.note_frame(3000);
        ++frames_to_grow;
    }
    EXPECT_FLOAT_EQ(g.scale(), 1.0f);
    // The calm windows, after the one under way (a try of the whole picture restarts it).
    EXPECT_GT(frames_to_grow, RenderScaleGovernor::CALM_WINDOWS * W - W);
    EXPECT_LE(frames_to_grow, RenderScaleGovernor::CALM_WINDOWS * W + W);
}

TEST(RenderScale, AMachineHeldUpByOtherWorkKeepsTheWholePictureAndLooksAgainOnlyNowAndThen) {
    // Slow at every size: whatever it tries, it comes back to the whole picture, and tries again
    // ever more seldom.
    const Machine machines[] = {{40, 0}, {25, 3, 2.6}};
    for (const Machine& m : machines) {
        RenderScaleGovernor g;
        const int W = RenderScaleGovernor::WINDOW, frames = 600 * W;
        int whole = 0;
        for (int i = 0; i < frames; ++i) whole += g.note_frame(m.cost_us(g.scale())) == 1.0f;
        EXPECT_FLOAT_EQ(g.scale(), 1.0f) << m.fixed_ms;
        EXPECT_GT(whole, frames * 19 / 20) << m.fixed_ms;

        // The other work goes and the pixels become the cost: what was learnt gives way.
        const Machine pixels{2, 30, 2.6};
        Outcome r = play(g, pixels, 3 * RenderScaleGovernor::PROBE_MOST_WINDOWS * W);
        EXPECT_LT(r.final_scale, 1.0f) << m.fixed_ms;
    }
}

TEST(RenderScale, WhatALevelSavedOnceTakesItStraightThereTheNextTime) {
    // Busy moments between quiet ones, on machines where the nearest smaller pictures cost as much
    // as the whole one: the first busy moment finds the level that pays, later ones go to it in one
    // step and lose at most the window that shows the load. On the overlapped machine every size
    // costs the same when quiet, which must not teach it that no smaller picture pays.
    const int W = RenderScaleGovernor::WINDOW;
    const Machine machines[] = {{3, 12, 2.6}, {9, 12.5, 2.6, true}};
    for (const Machine& m : machines) {
        RenderScaleGovernor g;
        Outcome first = play(g, m, 30 * W, [](int) { return 1.5; });
        ASSERT_LT(first.final_scale, 1.0f);
        for (int busy = 0; busy < 6; ++busy) {
            Outcome quiet = play(g, m, 20 * W, [](int) { return 0.5; });
            EXPECT_FLOAT_EQ(quiet.final_scale, 1.0f) << "about 10 ms whole when quiet";
            Outcome r = play(g, m, 20 * W, [](int) { return 1.5; });
            EXPECT_LE(r.slow_windows, 1) << busy << (m.overlapped ? " overlapped" : "");
            EXPECT_EQ(r.changes, 1) << busy << (m.overlapped ? " overlapped" : "");
            EXPECT_FLOAT_EQ(r.final_scale, first.final_scale) << busy << (m.overlapped ? " overlapped" : "");
        }
    }
}

TEST(RenderScale, MovesThatMetABurstOfLoadAreFoundOut) {
    // The first moves meet a burst that triples the pixels' cost for the frames they are learnt
    // from, so each says the smaller picture saves nothing. The frames stay slow, and trying again
    // finds the picture that keeps the pace; on the second machine past a picture just under the
    // whole one that truly saves nothing.
    const Machine machines[] = {{2, 30, 2.6}, {4, 20, 3.8}};
    for (const Machine& m : machines) {
        const int W = RenderScaleGovernor::WINDOW;
        RenderScaleGovernor g;
        int burst_left = 0, bursts = 3, slow_windows = 0, windows = 0;
        std::vector<int64_t> window;
        for (int i = 0; i < 300 * W; ++i) {
            float before = g.scale();
            int64_t cost = m.cost_us(before, burst_left-- > 0 ? 3.0 : 1.0);
            window.push_back(cost);
            if (g.note_frame(cost) != before && bursts-- > 0) burst_left = 30;
            if (window.size() == static_cast<size_t>(W)) {
                std::nth_element(window.begin(), window.begin() + W / 2, window.end());
                if (i > 100 * W) {
                    ++windows;
                    slow_windows += window[W / 2] > RenderScaleGovernor::SLOW_US;
                }
                window.clear();
            }
        }
        EXPECT_LT(slow_windows, windows / 10) << m.fixed_ms;
    }
}

TEST(RenderScale, AQuietMomentInWhichTheWholePictureIsCheaperGetsItBack) {
    // Busy, the pixels are most of the cost and a smaller picture is learnt to save half of it.
    // Quiet, other work is, and the stretch back up makes the smaller picture cost more than the
    // whole one, which only trying the whole one shows.
    const int W = RenderScaleGovernor::WINDOW;
    RenderScaleGovernor g;
    Outcome busy = play(g, {3, 24, 2.6}, 30 * W);
    ASSERT_LT(busy.final_scale, 1.0f);
    Outcome quiet = play(g, {11, 2, 2.6}, 30 * W);
    EXPECT_FLOAT_EQ(quiet.final_scale, 1.0f);
    EXPECT_LE(quiet.changes, 1);
}

TEST(RenderScale, AQuietMomentIsFoundOutSoonEvenAfterLongTriesInVain) {
    // Minutes at a middling load, where the whole picture costs more than the room a smaller one
    // leaves, make every try of it fail; the quiet moment after must not wait minutes for the next.
    const int W = RenderScaleGovernor::WINDOW;
    RenderScaleGovernor g;
    play(g, {3, 24, 2.6}, 30 * W);
    Outcome middling = play(g, {3, 14.5, 2.6}, 400 * W);
    ASSERT_LT(middling.final_scale, 1.0f) << "17.5 ms whole against 12.7 at 70 %";
    Outcome quiet = play(g, {11, 2, 2.6}, 70 * W);
    EXPECT_FLOAT_EQ(quiet.final_scale, 1.0f) << "13 ms whole against 14.6 at 70 %";
}

TEST(RenderScale, ATryOfTheWholePictureThatKeepsThePaceStaysThoughASmallerOneIsCheaper) {
    // After a busy moment, a load at which the whole picture costs 16 ms and 70 % 12: no estimate
    // leaves room enough to grow, but the try measures the whole picture keeping the pace.
    const int W = RenderScaleGovernor::WINDOW;
    RenderScaleGovernor g;
    ASSERT_LT(play(g, {3, 24, 2.6}, 30 * W).final_scale, 1.0f);
    const Machine middling{3, 13, 2.6};
    // The tries that failed while busy have stretched the wait.
    Outcome found = play(g, middling, (RenderScaleGovernor::REGROW_MOST_WINDOWS + 2) * W);
    EXPECT_FLOAT_EQ(found.final_scale, 1.0f);
    Outcome kept = play(g, middling, 200 * W);
    EXPECT_EQ(kept.changes, 0);
    EXPECT_EQ(kept.slow_windows, 0);

    // A try that held says such moments come: after the next short busy moment the whole
    // picture is looked for again soon (past a calm step up), not after the wait the busy tries
    // had stretched.
    ASSERT_LT(play(g, {3, 24, 2.6}, 5 * W).final_scale, 1.0f);
    const int soon = RenderScaleGovernor::CALM_WINDOWS + RenderScaleGovernor::REGROW_FIRST_WINDOWS + 2;
    Outcome again = play(g, middling, soon * W);
    EXPECT_FLOAT_EQ(again.final_scale, 1.0f);
}

TEST(RenderScale, AWholePictureJustOverTheLineNowAndThenIsTriedEverMoreSeldom) {
    // Every fourth second the load takes the whole picture to 18 ms, the others leave it at 16:
    // each try of it holds for a few seconds and ends in a slow one, so the tries must thin out
    // rather than cost a slow second every ten.
    const int W = RenderScaleGovernor::WINDOW;
    RenderScaleGovernor g;
    const Machine m{3, 13, 2.6};
    auto load = [W](int i) { return (i / W) % 4 == 3 ? 1.15 : 1.0; };
    play(g, m, 60 * W, load);
    const int windows = 600;
    Outcome r = play(g, m, windows * W, load);
    EXPECT_LT(r.slow_windows, windows / 20);
}

TEST(RenderScale, WhatAMoveSavedIsMeasuredCloseToIt) {
    // A wave building up by half its load a second: the frames either side of the move see nearly
    // the same load, where a second apart they would see the load grow as much as the saving.
    RenderScaleGovernor g;
    const Machine pixels{0, 40};
    int i = 0;
    while (g.scale() == 1.0f && i < 1000) {
        g.note_frame(pixels.cost_us(1.0f, 1.0 + 0.005 * i));
        ++i;
    }
    const int level = static_cast<int>(std::find(RenderScaleGovernor::LEVELS.begin(), RenderScaleGovernor::LEVELS.end(),
                                                 g.scale()) - RenderScaleGovernor::LEVELS.begin());
    ASSERT_GT(level, 0);
    for (int n = 0; n < RenderScaleGovernor::WINDOW; ++n, ++i) g.note_frame(pixels.cost_us(g.scale(), 1.0 + 0.005 * i));
    const double truth = std::pow(static_cast<double>(RenderScaleGovernor::LEVELS[static_cast<size_t>(level)]), 2);
    EXPECT_NEAR(g.cost_share(level), truth, truth * 0.15);
}

TEST(RenderScale, ResetStartsOverAtTheWholePictureAndForgetsWhatItLearnt) {
    RenderScaleGovernor g;
    play(g, {25, 3, 2.6}, 20 * RenderScaleGovernor::WINDOW);
    g.reset();
    EXPECT_FLOAT_EQ(g.scale(), 1.0f);
    for (size_t k = 0; k < RenderScaleGovernor::LEVELS.size(); ++k) {
        float s = RenderScaleGovernor::LEVELS[k];
        EXPECT_DOUBLE_EQ(g.cost_share(static_cast<int>(k)), static_cast<double>(s) * s);
    }
}

}  // namespace
