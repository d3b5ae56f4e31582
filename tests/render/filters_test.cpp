// Screen copies and the four filters, each read back through the picture.
#include "render_support.h"

using namespace render_test;

namespace {

// The image drawn opaque at the picture's top-left corner, read back.
Picture shown(int image, int r = 0, int g = 0, int b = 0) {
    fresh_frame(r, g, b);
    draw_image(0, 0, image, false);
    return picture();
}

// A w x h off-screen image holding black on its left half and white on its right half.
int black_white(int w, int h) {
    int img = make_screen(w, h, false);
    set_draw_target(img);
    clear_screen();
    draw_box(w / 2, 0, w, h, get_color(255, 255, 255), true);
    set_draw_target(SCREEN_BACK);
    return img;
}

}  // namespace

TEST(Filters, CopyScreenRegions) {
    int q = load_image("Vel/img/quadrants.png");
    int img = make_screen(64, 64, false);
    fresh_frame();
    draw_image(100, 100, q, false);
    copy_screen(SCREEN_BACK, 100, 100, 116, 116, img);
    Picture p = shown(img);
    EXPECT_TRUE(near(p.at(0, 0), {255, 0, 0, 255}));
    EXPECT_TRUE(near(p.at(8, 0), {0, 255, 0, 255}));
    EXPECT_TRUE(near(p.at(15, 15), {255, 255, 255, 255}));
    EXPECT_TRUE(near(p.at(16, 16), {0, 0, 0, 255}));

    copy_screen(img, 8, 8, 16, 16, img);          // onto itself: the white quadrant to the corner
    copy_screen(q, 12, -4, 40, 4, img);           // clipped to the source: green 4 x 4 at (0, 4)
    p = shown(img);
    EXPECT_TRUE(near(p.at(5, 5), {255, 255, 255, 255}));
    EXPECT_TRUE(near(p.at(0, 4), {0, 255, 0, 255}));
    EXPECT_TRUE(near(p.at(3, 7), {0, 255, 0, 255}));
    EXPECT_TRUE(near(p.at(3, 3), {255, 255, 255, 255}));  // above the source: untouched

    int loaded = load_image("Vel/img/solid.png");
    copy_screen(q, 0, 0, 16, 16, loaded);         // a loaded image is no destination
    p = shown(loaded);
    EXPECT_TRUE(near(p.at(0, 0), {200, 100, 50, 255}));
    delete_image(loaded);
    delete_image(img);
    delete_image(q);
}

TEST(Filters, GaussSmoothsEdgesAndKeepsFlatAreas) {
    int src = black_white(64, 16);
    int soft = make_screen(64, 16, false), softer = make_screen(64, 16, false);
    filter_gauss(src, soft, 8, 100);
    filter_gauss(src, softer, 8, 1400);
    Picture a = shown(soft);
    EXPECT_TRUE(near(a.at(2, 8), {0, 0, 0, 255}));
    EXPECT_TRUE(near(a.at(61, 8), {255, 255, 255, 255}));
    EXPECT_NEAR(a.at(31, 8).r + a.at(32, 8).r, 255, 12);   // symmetric about the edge
    for (int x = 24; x < 40; ++x) EXPECT_LE(a.at(x, 8).r, a.at(x + 1, 8).r) << x;
    EXPECT_GT(a.at(29, 8).r, 5);
    Picture b = shown(softer);
    // A stronger blur spreads the edge further: three pixels out it is nearer the middle.
    EXPECT_GT(b.at(29, 8).r, a.at(29, 8).r + 10);

    filter_gauss(src, src, 8, 100);                          // in place gives the same picture
    Picture c = shown(src);
    for (int x = 0; x < 64; x += 3) EXPECT_NEAR(c.at(x, 8).r, a.at(x, 8).r, 1) << x;

    int plain = black_white(64, 16);
    filter_gauss(plain, soft, 0, 100);                       // radius 0 copies
    Picture d = shown(soft);
    EXPECT_TRUE(near(d.at(31, 8), {0, 0, 0, 255}));
    EXPECT_TRUE(near(d.at(32, 8), {255, 255, 255, 255}));
    for (int img : {src, soft, softer, plain}) delete_image(img);
}

TEST(Filters, BrightClipFillsAboveOrBelowTheThreshold) {
    int rows = load_image("Vel/img/rows.png");  // row y is grey 10 y
    int dst = make_screen(4, 16, false);
    filter_bright_clip(rows, dst, CMP_GREATER, 75, true, get_color(255, 0, 0), 255);
    Picture p = shown(dst);
    EXPECT_TRUE(near(p.at(1, 7), {70, 70, 70, 255}));
    EXPECT_TRUE(near(p.at(1, 8), {255, 0, 0, 255}));
    EXPECT_TRUE(near(p.at(1, 15), {255, 0, 0, 255}));

    filter_bright_clip(rows, dst, CMP_LESS, 75, true, get_color(0, 0, 255), 255);
    p = shown(dst);
    EXPECT_TRUE(near(p.at(1, 0), {0, 0, 255, 255}));
    EXPECT_TRUE(near(p.at(1, 7), {0, 0, 255, 255}));
    EXPECT_TRUE(near(p.at(1, 8), {80, 80, 80, 255}));

    // Without a fill the clipped pixels become transparent.
    int with_alpha = make_screen(4, 16, true);
    filter_bright_clip(rows, with_alpha, CMP_LESS, 75, false, 0, 0);
    fresh_frame(0, 90, 0);
    draw_image(0, 0, with_alpha, true);
    p = picture();
    EXPECT_TRUE(near(p.at(1, 3), {0, 90, 0, 255}));
    EXPECT_TRUE(near(p.at(1, 12), {120, 120, 120, 255}));
    for (int img : {rows, dst, with_alpha}) delete_image(img);
}

TEST(Filters, DownscaleAveragesBlocks) {
    int q = load_image("Vel/img/quadrants.png");
    int small = make_screen(8, 8, false);
    filter_downscale(q, small, 2);
    Picture p = shown(small);
    EXPECT_TRUE(near(p.at(0, 0), {255, 0, 0, 255}));
    EXPECT_TRUE(near(p.at(3, 3), {255, 0, 0, 255}));
    EXPECT_TRUE(near(p.at(4, 0), {0, 255, 0, 255}));
    EXPECT_TRUE(near(p.at(7, 7), {255, 255, 255, 255}));

    // One-pixel stripes average to mid grey at every factor.
    int stripes = make_screen(32, 32, false);
    set_draw_target(stripes);
    clear_screen();
    for (int x = 0; x < 32; x += 2) draw_box(x, 0, x + 1, 32, get_color(255, 255, 255), true);
    set_draw_target(SCREEN_BACK);
    for (int factor : {2, 4, 8}) {
        SCOPED_TRACE(factor);
        int out = make_screen(32 / factor, 32 / factor, false);
        filter_downscale(stripes, out, factor);
        p = shown(out);
        EXPECT_TRUE(near(p.at(0, 0), {128, 128, 128, 255}, 3));
        EXPECT_TRUE(near(p.at(32 / factor - 1, 32 / factor - 1), {128, 128, 128, 255}, 3));
        delete_image(out);
    }
    filter_downscale(q, small, 3);  // not a supported factor: nothing changes
    p = shown(small);
    EXPECT_TRUE(near(p.at(0, 0), {255, 0, 0, 255}));
    for (int img : {q, small, stripes}) delete_image(img);
}

TEST(Filters, MonoWithColourDifferences) {
    int solid = load_image("Vel/img/solid.png");  // (200, 100, 50): brightness 124
    int grey = make_screen(16, 16, false), sepia = make_screen(16, 16, false);
    filter_mono(solid, grey, 0, 0);
    copy_screen(solid, 0, 0, 16, 16, sepia);
    filter_mono(sepia, sepia, -60, 7);
    Picture p = shown(grey);
    EXPECT_TRUE(near(p.at(5, 5), {124, 124, 124, 255}));
    p = shown(sepia);
    EXPECT_TRUE(near(p.at(5, 5), {134, 140, 18, 255}, 3));
    for (int img : {solid, grey, sepia}) delete_image(img);
}
