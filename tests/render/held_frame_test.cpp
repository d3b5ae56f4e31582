// A held frame draws nothing, though its drawing is counted, and the window and the picture show
// the last picture again until the frame after it.
#include "render_support.h"

using namespace render_test;

TEST(HeldFrame, DrawsNothingAndShowsTheLastPictureAgain) {
    fresh_frame();
    draw_box(0, 0, 1280, 720, get_color(200, 0, 0), true);
    flip_screen();
    KitCounters before = kit_counters();
    hold_screen();
    fresh_frame(0, 0, 255);
    draw_box(0, 0, 640, 360, get_color(0, 200, 0), true);
    flip_screen();
    EXPECT_EQ(kit_counters().draw_calls_2d, before.draw_calls_2d + 1);   // counted all the same
    EXPECT_TRUE(near(picture().at(100, 100), Rgba{200, 0, 0, 255}, 0));
    EXPECT_TRUE(near(window_pixels().at(700, 500), Rgba{200, 0, 0, 255}, 0));
    // The hold ends with its flip.
    fresh_frame();
    draw_box(0, 0, 1280, 720, get_color(0, 0, 200), true);
    flip_screen();
    EXPECT_TRUE(near(picture().at(100, 100), Rgba{0, 0, 200, 255}, 0));
}
