// The picture's render scale follows what frames cost: down while they run slow, back up only when
// the larger picture will fit, never back and forth.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/render_scale.h"

using kit::RenderScaleGovernor;

namespace {

// A machine whose frame costs a fixed part plus a part that grows with the picture's pixels.
struct Machine {
    double fixed_ms, per_picture_ms;
    int64_t cost_us(float scale) const { return std::llround((fixed_ms + per_picture_ms * scale * scale) * 1000.0); }
};

struct Outcome {
    float final_scale;
    int changes_in_second_half;
};

Outcome play(RenderScaleGovernor& g, const Machine& m, int frames) {
    Outcome r{g.scale(), 0};
    for (int i = 0; i < frames; ++i) {
        float before = g.scale();
        float after = g.note_frame(m.cost_us(before));
        if (after != before && i >= frames / 2) ++r.changes_in_second_half;
        r.final_scale = after;
    }
    return r;
}

TEST(RenderScale, SettlesAtTheLargestPictureThatKeepsThePaceAndStaysThere) {
    struct Case {
        Machine machine;
        float expected;
    } cases[] = {
        {{2, 3}, 1.0f},      // a GPU: nothing to give up
        {{2, 14}, 0.9f},     // 16 ms whole, 13.3 ms at 0.9
        {{4, 26}, 0.6f},     // 30 ms whole, 13.4 ms at 0.6
        {{3, 16.6}, 0.8f},   // just under the line at 0.8, over it at 0.9
        {{12, 40}, 0.5f},    // never fast enough: the smallest picture, not smaller
    };
    for (const Case& c : cases) {
        RenderScaleGovernor g;
        Outcome r = play(g, c.machine, 4000);
        EXPECT_FLOAT_EQ(r.final_scale, c.expected) << c.machine.fixed_ms << " + " << c.machine.per_picture_ms;
        EXPECT_EQ(r.changes_in_second_half, 0) << "no back and forth once settled";
    }
}

TEST(RenderScale, OddSlowFramesAmongFastOnesChangeNothing) {
    RenderScaleGovernor g;
    // A third of every window taken by loads or a busy neighbour.
    for (int i = 0; i < 3000; ++i) EXPECT_FLOAT_EQ(g.note_frame(i % 3 == 0 ? 100000 : 5000), 1.0f) << i;
}

TEST(RenderScale, ShrinksAStepAWindowAndGrowsBackOnlyAfterCalmWindows) {
    RenderScaleGovernor g;
    const int W = RenderScaleGovernor::WINDOW;
    for (int i = 0; i < W - 1; ++i) g.note_frame(40000);
    EXPECT_FLOAT_EQ(g.scale(), 1.0f) << "judged only on a whole window";
    EXPECT_FLOAT_EQ(g.note_frame(40000), 0.9f);
    for (int i = 0; i < 10 * W; ++i) g.note_frame(40000);
    EXPECT_FLOAT_EQ(g.scale(), 0.5f);

    // The machine frees up: one step per few calm windows, all the way back.
    int frames_to_grow = 0;
    while (g.scale() < 1.0f && frames_to_grow < 100 * W) {
        g.note_frame(3000);
        ++frames_to_grow;
    }
    EXPECT_FLOAT_EQ(g.scale(), 1.0f);
    const int steps = static_cast<int>(RenderScaleGovernor::LEVELS.size()) - 1;
    EXPECT_EQ(frames_to_grow, steps * RenderScaleGovernor::CALM_WINDOWS * W);
}

TEST(RenderScale, ResetStartsOverAtTheWholePicture) {
    RenderScaleGovernor g;
    for (int i = 0; i < 5 * RenderScaleGovernor::WINDOW; ++i) g.note_frame(40000);
    ASSERT_LT(g.scale(), 1.0f);
    g.reset();
    EXPECT_FLOAT_EQ(g.scale(), 1.0f);
}

}  // namespace
