// A whole picture the size of the window is drawn straight into the window where the window keeps
// its back buffer over a swap: whatever reads the picture, before or after it was shown, finds it,
// and a scaled-down picture is drawn off-screen and stretched at the present as before.
#include "render_support.h"

using namespace render_test;

namespace {

constexpr Rgba RED{220, 30, 30, 255}, BLUE{30, 30, 220, 255};

class WindowPicture : public ::testing::Test {
protected:
    void TearDown() override {
        kit_set_render_scale(1.0f);
        fresh_frame();
    }
};

// A window's first frame, like the first after a resize, waits for its buffers to match its size.
void settled_frame() {
    fresh_frame();
    flip_screen();
    fresh_frame();
}

// Red on the left half, blue on the right.
void two_halves() {
    draw_box(0, 0, 640, 720, get_color(RED.r, RED.g, RED.b), true);
    draw_box(640, 0, 1280, 720, get_color(BLUE.r, BLUE.g, BLUE.b), true);
}

}  // namespace

TEST_F(WindowPicture, OnlyAWholePictureGoesIntoTheWindow) {
    settled_frame();
    if (!kit_picture_in_window()) GTEST_SKIP() << "this window does not keep its back buffer over a swap";
    kit_set_render_scale(0.5f);
    fresh_frame();
    EXPECT_FALSE(kit_picture_in_window());
    two_halves();
    flip_screen();
    EXPECT_TRUE(near(window_pixels().at(1000, 400), BLUE));
    kit_set_render_scale(1.0f);
    fresh_frame();
    EXPECT_TRUE(kit_picture_in_window());
}

// The pause blur and the fades copy the last picture at the start of the frame after it was shown;
// a filter may read the picture and write it at once.
TEST_F(WindowPicture, TheShownPictureCanStillBeCopiedAndFilteredInPlace) {
    settled_frame();
    two_halves();
    flip_screen();
    int copy = make_screen(1280, 720, false);
    copy_screen(SCREEN_BACK, 0, 0, 1280, 720, copy);
    fresh_frame(0, 200, 0);
    draw_image(0, 0, copy, false);
    Picture p = picture();
    EXPECT_TRUE(near(p.at(100, 100), RED)) << "copied after the flip";
    EXPECT_TRUE(near(p.at(1200, 700), BLUE)) << "copied after the flip";

    filter_gauss(SCREEN_BACK, SCREEN_BACK, 16, 1000);
    p = picture();
    EXPECT_TRUE(near(p.at(100, 360), RED)) << "far from the edge";
    Rgba edge = p.at(640, 360);
    EXPECT_GT(edge.r, BLUE.r + 40) << "blurred across the edge";
    EXPECT_GT(edge.b, RED.b + 40) << "blurred across the edge";
    flip_screen();
    EXPECT_TRUE(near(window_pixels().at(1200, 360), BLUE)) << "shown";
    delete_image(copy);
}
