// 2D drawing on the real kit: images, regions, rotation, transparency, gauges and shapes.
#include "render_support.h"

using namespace render_test;

// A load gives a handle of 0 or more, or -1 on failure, whether the file is missing or unreadable.
// Drawing with -1 must leave the picture alone, so callers need not check the handle first.
TEST(Images, LoadingAndBadFiles) {
    int w = 0, h = 0;
    int solid = load_image("Vel/img/solid.png");
    ASSERT_GE(solid, 0);
    EXPECT_TRUE(get_image_size(solid, &w, &h));
    EXPECT_EQ(w, 16);
    EXPECT_EQ(h, 16);
    int jpeg = load_image("Vel/img/flat.jpg");
    ASSERT_GE(jpeg, 0);
    EXPECT_TRUE(get_image_size(jpeg, &w, &h));
    EXPECT_EQ(w, 16);
    EXPECT_EQ(h, 8);
    EXPECT_EQ(load_image("Vel/img/missing.png"), -1);
    EXPECT_EQ(load_image("Vel/img/broken.png"), -1);

    fresh_frame();
    draw_image(10, 10, jpeg, true);
    draw_image(40, 10, -1, true);  // does nothing
    draw_image_rotated(60, 20, 1.0, 0.5, -1, true);
    Picture p = picture();
    // JPEG is lossy, hence the wider tolerance of 6.
    EXPECT_TRUE(near(p.at(12, 12), {40, 160, 220, 255}, 6));
    // This pixel would lie inside a 16 pixel image drawn at (40, 10), so black shows that the -1
    // handle drew nothing.
    EXPECT_TRUE(near(p.at(45, 12), {0, 0, 0, 255}));
    delete_image(solid);
    delete_image(jpeg);
    EXPECT_FALSE(get_image_size(solid, &w, &h));
}

// The 16 x 16 fixture has 8 pixel quadrants: red and green on top, blue and white below. Drawn at
// (100, 50) it must fill x 100 to 115 and y 50 to 65 exactly. The probes sit on both sides of the
// seams and edges, where a shift of one pixel or a blurred seam would show.
TEST(Images, PlacementIsPixelExact) {
    int q = load_image("Vel/img/quadrants.png");
    fresh_frame();
    draw_image(100, 50, q, false);
    Picture p = picture();
    EXPECT_TRUE(near(p.at(100, 50), {255, 0, 0, 255}));
    EXPECT_TRUE(near(p.at(107, 57), {255, 0, 0, 255}));
    EXPECT_TRUE(near(p.at(108, 50), {0, 255, 0, 255}));
    EXPECT_TRUE(near(p.at(100, 58), {0, 0, 255, 255}));
    EXPECT_TRUE(near(p.at(115, 65), {255, 255, 255, 255}));
    EXPECT_TRUE(near(p.at(99, 50), {0, 0, 0, 255}));
    EXPECT_TRUE(near(p.at(116, 65), {0, 0, 0, 255}));
    EXPECT_TRUE(near(p.at(115, 66), {0, 0, 0, 255}));
    delete_image(q);
}

// Bilinear filtering on: laid texel for pixel on whole pixels the image comes out exact, and half a
// pixel off its texels still blend.
TEST(Images, BilinearFilteringKeepsAnUnscaledImageExactAndBlendsOffThePixelGrid) {
    int q = load_image("Vel/img/quadrants.png");
    fresh_frame();
    set_bilinear_2d(true);
    draw_image(100, 50, q, false);
    draw_image_f(200.5f, 50, q, false);
    Picture p = picture();
    set_bilinear_2d(false);
    EXPECT_TRUE(near(p.at(107, 57), {255, 0, 0, 255}, 0));
    EXPECT_TRUE(near(p.at(108, 50), {0, 255, 0, 255}, 0));
    EXPECT_TRUE(near(p.at(115, 65), {255, 255, 255, 255}, 0));
    // The pixel at 208 samples halfway between the last red and the first green texel.
    EXPECT_TRUE(near(p.at(208, 52), {128, 128, 0, 255}, 3));
    delete_image(q);
    // A plain image (read nearest, as any filter reads it the same) stretched off the pixel grid
    // keeps its colour to its edges.
    int solid = load_image("Vel/img/solid.png");
    fresh_frame();
    set_bilinear_2d(true);
    draw_image_quad(300.5f, 100.25f, 460.5f, 100.25f, 460.5f, 260.25f, 300.5f, 260.25f, solid, false);
    Picture plain = picture();
    set_bilinear_2d(false);
    for (int x : {301, 380, 459})
        for (int y : {101, 180, 259}) EXPECT_TRUE(near(plain.at(x, y), {200, 100, 50, 255}, 0)) << x << "," << y;
    delete_image(solid);
}

// The blend parameter is 255 in both modes, so only the image's own alpha and the flag decide what
// shows. Without the flag the colour stored under the border appears, magenta here.
TEST(Images, TransparentFlagHonoursOrIgnoresAlpha) {
    int cut = load_image("Vel/img/cutout.png");
    fresh_frame(0, 0, 80);
    for (int mode : {BLEND_NONE, BLEND_ALPHA}) {
        set_draw_blend(mode, 255);
        // The mode's value sets the column, 100 pixels per step, and the opaque copy stands 40 to
        // the right; the checks below use the same offsets.
        draw_image(0 + mode * 100, 0, cut, true);
        draw_image(40 + mode * 100, 0, cut, false);
    }
    Picture p = picture();
    for (int mode : {BLEND_NONE, BLEND_ALPHA}) {
        SCOPED_TRACE(mode);
        EXPECT_TRUE(near(p.at(mode * 100 + 1, 1), {0, 0, 80, 255}));       // border left out
        EXPECT_TRUE(near(p.at(mode * 100 + 6, 6), {0, 255, 0, 255}));
        EXPECT_TRUE(near(p.at(mode * 100 + 41, 1), {255, 0, 255, 255}));   // border drawn opaque
    }
    delete_image(cut);
}

// Covers source rectangles of an image, drawn directly or through a derived handle, and what
// becomes of that handle when its parent is deleted.
TEST(Images, RegionsAndDerivedStrips) {
    int q = load_image("Vel/img/quadrants.png");
    int rows = load_image("Vel/img/rows.png");
    fresh_frame();
    draw_image_region(0, 0, 8, 8, 8, 8, q, false);                         // the white quadrant only
    draw_image_region_stretched(20, 0, 36, 32, 8, 0, 8, 8, q, false);       // green, 2x wider, 4x taller
    // The source runs from 12 to 20 in a 16 pixel image, so only 4 x 4 pixels exist. They are
    // drawn at their own size, not stretched to 8: pixel 53 is white and 54 is still black.
    draw_image_region(50, 0, 12, 12, 8, 8, q, false);                      // half outside: clipped
    int strip = derive_image(rows, 0, 5, 4, 1);                            // grey 50
    ASSERT_GE(strip, 0);
    // One source row is stretched over 40 lines, and it must stay grey 50 right to the corner
    // pixel at (199, 39), with nothing mixed in from outside the strip.
    draw_image_stretched(100, 0, 200, 40, strip, false);
    EXPECT_EQ(derive_image(rows, 0, 15, 4, 2), -1);                        // reaches past the bottom
    Picture p = picture();
    EXPECT_TRUE(near(p.at(0, 0), {255, 255, 255, 255}));
    EXPECT_TRUE(near(p.at(7, 7), {255, 255, 255, 255}));
    EXPECT_TRUE(near(p.at(8, 8), {0, 0, 0, 255}));
    EXPECT_TRUE(near(p.at(20, 0), {0, 255, 0, 255}));
    EXPECT_TRUE(near(p.at(35, 31), {0, 255, 0, 255}));
    EXPECT_TRUE(near(p.at(36, 31), {0, 0, 0, 255}));
    EXPECT_TRUE(near(p.at(50, 0), {255, 255, 255, 255}));
    EXPECT_TRUE(near(p.at(53, 3), {255, 255, 255, 255}));
    EXPECT_TRUE(near(p.at(54, 0), {0, 0, 0, 255}));
    EXPECT_TRUE(near(p.at(150, 20), {50, 50, 50, 255}));
    EXPECT_TRUE(near(p.at(199, 39), {50, 50, 50, 255}));
    delete_image(rows);
    EXPECT_FALSE(get_image_size(strip, nullptr, nullptr));  // went with its parent
    delete_image(q);
}

// Rotated drawing places the image by its centre, takes angles in radians and, with y running
// down, turns clockwise for positive ones.
TEST(Images, RotationScaleAndFlip) {
    int q = load_image("Vel/img/quadrants.png");
    fresh_frame();
    const double QUARTER = 1.5707963;
    draw_image_rotated(100, 100, 4.0, 0, q, false);               // 64 x 64 centred at (100, 100)
    draw_image_rotated(300, 100, 4.0, QUARTER, q, false);         // clockwise: red goes top right
    draw_image_rotated(500, 100, 4.0, 0, q, false, true);         // mirrored: red goes top right
    draw_image_rotated_xy(700, 100, 4.0, 2.0, 0, q, false);       // 64 x 32
    Picture p = picture();
    EXPECT_TRUE(near(p.at(80, 80), {255, 0, 0, 255}));
    EXPECT_TRUE(near(p.at(120, 120), {255, 255, 255, 255}));
    // At scale 4 the first image spans 68 to 131, so 67 is the first pixel outside its left edge.
    EXPECT_TRUE(near(p.at(67, 100), {0, 0, 0, 255}));
    EXPECT_TRUE(near(p.at(320, 80), {255, 0, 0, 255}));
    // The same quarter turn brings blue from the bottom left to the top left.
    EXPECT_TRUE(near(p.at(280, 80), {0, 0, 255, 255}));
    EXPECT_TRUE(near(p.at(520, 80), {255, 0, 0, 255}));
    EXPECT_TRUE(near(p.at(480, 80), {0, 255, 0, 255}));
    EXPECT_TRUE(near(p.at(680, 90), {255, 0, 0, 255}));
    EXPECT_TRUE(near(p.at(680, 110), {0, 0, 255, 255}));
    // At vertical scale 2 the image is 32 tall, from y 84 to 115, so y 80 is above it; with scale
    // 4 both ways it would be covered.
    EXPECT_TRUE(near(p.at(680, 80), {0, 0, 0, 255}));
    delete_image(q);
}

// The four corners are given in the order top left, top right, bottom right, bottom left, and the
// picture is slanted to follow them.
TEST(Images, FreeQuad) {
    int q = load_image("Vel/img/quadrants.png");
    fresh_frame();
    // A parallelogram leaning right: the top edge shifted 32 pixels from the bottom one.
    draw_image_quad(132, 0, 196, 0, 164, 64, 100, 64, q, false);
    Picture p = picture();
    EXPECT_TRUE(near(p.at(140, 4), {255, 0, 0, 255}));
    EXPECT_TRUE(near(p.at(185, 4), {0, 255, 0, 255}));
    EXPECT_TRUE(near(p.at(110, 60), {0, 0, 255, 255}));
    // At y 4 the left edge has come in from 132 to 130, so x 110 is outside the quad though still
    // within its bounding box.
    EXPECT_TRUE(near(p.at(110, 4), {0, 0, 0, 255}));
    delete_image(q);
}

// Start and end are percentages of a full turn, so each quarter of the dial is 25. A sweep from 25
// to 75 lights the two lower quadrants, and one from -25 to 25 runs over the top from nine o'clock
// to three.
TEST(Images, CircleGaugeSweepsClockwiseFromTwelve) {
    int white = load_image("Vel/img/white.png");
    struct Case {
        double start, percent;
        bool top_right, bottom_right, bottom_left, top_left;
    };
    const Case cases[] = {
        {0, 25, true, false, false, false},
        {0, 50, true, true, false, false},
        {25, 75, false, true, true, false},
        {0, 100, true, true, true, true},
        {60, 40, false, false, false, false},   // nothing when the end is before the start
        {-25, 25, true, false, false, true},    // a start before twelve wraps round
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.start << ".." << c.percent);
        // Each case needs a cleared frame, or quadrants lit by an earlier sweep would still show.
        fresh_frame();
        // The end percentage comes before the image and the start after it.
        draw_circle_gauge(200, 200, c.percent, white, c.start, 4.0);  // 64 x 64
        Picture p = picture();
        // The probes lie 20 pixels off the centre both ways, well inside a quadrant and away from
        // the sweep's edges.
        auto lit = [&](int x, int y) { return p.at(x, y).r > 128; };
        EXPECT_EQ(lit(220, 180), c.top_right);
        EXPECT_EQ(lit(220, 220), c.bottom_right);
        EXPECT_EQ(lit(180, 220), c.bottom_left);
        EXPECT_EQ(lit(180, 180), c.top_left);
        // The image reaches 32 pixels from its centre, and this point is 40 away.
        EXPECT_FALSE(lit(240, 200));  // never outside the image
    }
    delete_image(white);
}

// Pins which pixels each shape covers. A box leaves out its far corner: from 10 to 20 it fills 10
// to 19, and the outlined box draws its ring inside the same limits.
TEST(Shapes, BoxesLinesTrianglesCircles) {
    fresh_frame();
    uint32_t red = get_color(255, 0, 0), green = get_color(0, 255, 0);
    draw_box(10, 10, 20, 20, red, true);
    draw_box(30, 10, 40, 20, green, false);
    draw_line(50, 15, 90, 15, red);
    draw_line(50, 30, 90, 30, green, 5);
    draw_triangle(100, 10, 140, 10, 100, 50, red, true);
    draw_circle(200, 50, 20, green, true);
    draw_circle(300, 50, 20, red, false);
    Picture p = picture();
    EXPECT_TRUE(near(p.at(10, 10), {255, 0, 0, 255}));
    EXPECT_TRUE(near(p.at(19, 19), {255, 0, 0, 255}));
    EXPECT_TRUE(near(p.at(20, 20), {0, 0, 0, 255}));
    EXPECT_TRUE(near(p.at(30, 15), {0, 255, 0, 255}));  // outline left edge
    EXPECT_TRUE(near(p.at(39, 19), {0, 255, 0, 255}));  // bottom-right corner of the ring
    EXPECT_TRUE(near(p.at(35, 15), {0, 0, 0, 255}));    // hollow
    EXPECT_TRUE(near(p.at(70, 15), {255, 0, 0, 255}));
    EXPECT_TRUE(near(p.at(70, 16), {0, 0, 0, 255}));    // one pixel thick
    EXPECT_TRUE(near(p.at(70, 28), {0, 255, 0, 255}));
    EXPECT_TRUE(near(p.at(70, 32), {0, 255, 0, 255}));
    EXPECT_TRUE(near(p.at(70, 34), {0, 0, 0, 255}));
    EXPECT_TRUE(near(p.at(105, 15), {255, 0, 0, 255}));
    // The sloping side runs where x + y = 150; this point sums to 180, the one above to 120.
    EXPECT_TRUE(near(p.at(135, 45), {0, 0, 0, 255}));   // beyond the hypotenuse
    EXPECT_TRUE(near(p.at(200, 50), {0, 255, 0, 255}));
    // 16 pixels off both ways is about 22.6 from the centre, beyond the radius of 20; 13 both ways
    // is about 18.4, within it.
    EXPECT_TRUE(near(p.at(216, 66), {0, 0, 0, 255}));   // outside the disc at 45 degrees
    EXPECT_TRUE(near(p.at(213, 63), {0, 255, 0, 255})); // inside it
    EXPECT_TRUE(near(p.at(200, 69), {0, 255, 0, 255}));
    EXPECT_TRUE(near(p.at(320, 50), {255, 0, 0, 255}));
    EXPECT_TRUE(near(p.at(300, 50), {0, 0, 0, 255}));   // ring only
    keep_for_eyes("shapes");
}
