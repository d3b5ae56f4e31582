// Layers left out by name, for measuring what each costs: only the draws named (by their kind and
// what they drew) go, and only while leaving out is on.
#include "render_support.h"

using namespace render_test;

TEST(LeaveOut, OnlyTheNamedKindOfDrawOfTheNamedImageGoesAndOnlyWhileOn) {
    kit_leave_out("2 Vel/img/solid.png");
    kit_leave_out("3 Vel/img/quadrants.png");   // a 3D draw of it; the 2D ones below stay
    int solid = load_image("Vel/img/solid.png");
    int quadrants = load_image("Vel/img/quadrants.png");
    ASSERT_GE(solid, 0);
    ASSERT_GE(quadrants, 0);
    auto frame = [&] {
        fresh_frame();
        draw_image(10, 10, solid, false);
        draw_image(40, 10, quadrants, false);
        return picture();
    };
    kit_leave_out_active(true);
    Picture out = frame();
    kit_leave_out_active(false);
    Picture in = frame();
    EXPECT_TRUE(near(out.at(12, 12), {0, 0, 0, 255}));
    EXPECT_TRUE(near(out.at(41, 11), {255, 0, 0, 255}));
    EXPECT_TRUE(near(in.at(12, 12), {200, 100, 50, 255}));
    EXPECT_TRUE(near(in.at(41, 11), {255, 0, 0, 255}));
    delete_image(solid);
    delete_image(quadrants);
}
