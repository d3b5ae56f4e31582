// A scaled-down picture: everything keeps its place in 1280x720 coordinates, the present scales it
// back up, a new scale waits for the next clear, and shrunk drawing averages instead of dropping rows.
#include "render_support.h"

using namespace render_test;

namespace {

// Each check leaves the whole picture behind it.
class RenderScale : public ::testing::Test {
protected:
    void TearDown() override {
        kit_set_render_scale(1.0f);
        fresh_frame();
    }
};

struct Box {
    int x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1;
};

// The bounds of the pure-green pixels.
Box green_box(const Picture& p) {
    Box b;
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x)
            if (Rgba c = p.at(x, y); c.g > 200 && c.r < 60 && c.b < 60) {
                b.x0 = std::min(b.x0, x), b.y0 = std::min(b.y0, y);
                b.x1 = std::max(b.x1, x), b.y1 = std::max(b.y1, y);
            }
    return b;
}

TEST_F(RenderScale, DrawingKeepsItsPlaceAndThePresentScalesItBackUp) {
    kit_set_render_scale(0.5f);
    fresh_frame();
    ASSERT_FLOAT_EQ(kit_render_scale(), 0.5f);
    draw_box(200, 100, 400, 300, get_color(0, 255, 0), true);
    flip_screen();

    Picture p = picture();
    ASSERT_EQ(p.width, 640);
    ASSERT_EQ(p.height, 360);
    Box half = green_box(p);
    EXPECT_EQ(half.x0, 100);
    EXPECT_EQ(half.y0, 50);
    EXPECT_EQ(half.x1, 199);
    EXPECT_EQ(half.y1, 149);

    Picture w = window_pixels();
    ASSERT_EQ(w.width, 1280);
    Box full = green_box(w);
    EXPECT_NEAR(full.x0, 200, 2);
    EXPECT_NEAR(full.y0, 100, 2);
    EXPECT_NEAR(full.x1, 399, 2);
    EXPECT_NEAR(full.y1, 299, 2);
    // Filtered, not blown up in blocks: the edge passes through a half-lit pixel.
    bool soft = false;
    for (int x = 196; x <= 203; ++x) soft |= w.at(x, 200).g > 40 && w.at(x, 200).g < 215;
    EXPECT_TRUE(soft);
}

TEST_F(RenderScale, ANewScaleWaitsForTheNextClear) {
    fresh_frame();
    draw_box(0, 0, 100, 100, get_color(0, 255, 0), true);
    kit_set_render_scale(0.5f);
    // Mid-frame the picture keeps its size and what was drawn on it.
    Picture before = picture();
    EXPECT_EQ(before.width, 1280);
    EXPECT_TRUE(near(before.at(50, 50), {0, 255, 0, 255}));
    EXPECT_FLOAT_EQ(kit_render_scale(), 1.0f);
    fresh_frame();
    EXPECT_EQ(picture().width, 640);
    EXPECT_FLOAT_EQ(kit_render_scale(), 0.5f);
}

TEST_F(RenderScale, ShrunkDrawingAveragesRowsInsteadOfDroppingThem) {
    // Rows of grey 10 * y drawn one to one: at half size each pixel covers two rows, whatever the
    // 2D filtering asked for (a nearest sample would keep one row and lose the other).
    int rows = load_image("Vel/img/rows.png");
    ASSERT_GE(rows, 0);
    kit_set_render_scale(0.5f);
    fresh_frame();
    draw_image(0, 0, rows, false);
    Picture p = picture();
    for (int y = 0; y < 8; ++y) EXPECT_NEAR(p.at(1, y).r, 20 * y + 5, 2) << "row " << y;
    delete_image(rows);
}

TEST_F(RenderScale, FiltersIntoTheScreenLandInItsCoordinates) {
    int canvas = make_screen(64, 32, false);
    ASSERT_GE(canvas, 0);
    set_draw_target(canvas);
    set_background_color(0, 255, 0);
    clear_screen();
    kit_set_render_scale(0.5f);
    fresh_frame();
    // The green canvas copied into the screen's top-left 64x32 units: 32x16 pixels.
    copy_screen(canvas, 0, 0, 64, 32, SCREEN_BACK);
    Box b = green_box(picture());
    EXPECT_EQ(b.x0, 0);
    EXPECT_EQ(b.y0, 0);
    EXPECT_EQ(b.x1, 31);
    EXPECT_EQ(b.y1, 15);
    delete_image(canvas);
}

}  // namespace
