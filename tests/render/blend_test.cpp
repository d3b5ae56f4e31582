// Blend modes, their parameter and the draw bright, on images and on shapes.
#include "render_support.h"

using namespace render_test;

namespace {

// One row of the table: what to draw over the grey background, under which blend state, and the
// colour expected at its centre.
struct BlendCase {
    const char* what;
    const char* image;  // nullptr: a filled box in box_color
    bool transparent;
    int mode, param;
    // Only r, g and b reach set_draw_bright; the fourth number in the table's brights is not used.
    Rgba bright;
    Rgba want;          // over a (100, 100, 100) background
};

constexpr uint32_t BOX_COLOR = 0xC86432;  // (200, 100, 50), the colour of solid.png

// The wanted colours follow from strength = param / 255, about one half for 128. Alpha half mixes
// (200, 100, 50) with grey 100 into (150, 100, 75); add half gives 100 + 100, 100 + 50 and 100 +
// 25; sub half gives 0, 50 and 75. Bright scales the source first, so the box with red bright 128
// adds about 100 to red instead of 200. Results are clamped to 0..255.
const BlendCase CASES[] = {
    {"none ignores its parameter but keeps bright", "Vel/img/solid.png", false, BLEND_NONE, 0, {255, 128, 0, 0}, {200, 50, 0, 0}},
    {"alpha half", "Vel/img/solid.png", false, BLEND_ALPHA, 128, {255, 255, 255, 0}, {150, 100, 75, 0}},
    {"alpha zero leaves the target", "Vel/img/solid.png", false, BLEND_ALPHA, 0, {255, 255, 255, 0}, {100, 100, 100, 0}},
    {"alpha above 255 acts as 255", "Vel/img/solid.png", false, BLEND_ALPHA, 300, {255, 255, 255, 0}, {200, 100, 50, 0}},
    {"add full saturates", "Vel/img/solid.png", false, BLEND_ADD, 255, {255, 255, 255, 0}, {255, 200, 150, 0}},
    {"add half", "Vel/img/solid.png", false, BLEND_ADD, 128, {255, 255, 255, 0}, {200, 150, 125, 0}},
    {"add with bright", "Vel/img/white.png", false, BLEND_ADD, 255, {0, 255, 0, 0}, {100, 255, 100, 0}},
    {"sub full floors at zero", "Vel/img/solid.png", false, BLEND_SUB, 255, {255, 255, 255, 0}, {0, 0, 50, 0}},
    {"sub half", "Vel/img/solid.png", false, BLEND_SUB, 128, {255, 255, 255, 0}, {0, 50, 75, 0}},
    {"image alpha times blend alpha", "Vel/img/half_alpha.png", true, BLEND_ALPHA, 255, {255, 255, 255, 0}, {178, 178, 178, 0}},
    {"image alpha in none", "Vel/img/half_alpha.png", true, BLEND_NONE, 0, {255, 255, 255, 0}, {178, 178, 178, 0}},
    {"image alpha ignored when not transparent", "Vel/img/half_alpha.png", false, BLEND_ALPHA, 255, {255, 255, 255, 0}, {255, 255, 255, 0}},
    {"image alpha scales add", "Vel/img/half_alpha.png", true, BLEND_ADD, 255, {255, 255, 255, 0}, {228, 228, 228, 0}},
    {"image alpha scales sub", "Vel/img/half_alpha.png", true, BLEND_SUB, 255, {255, 255, 255, 0}, {0, 0, 0, 0}},
    {"box in alpha", nullptr, false, BLEND_ALPHA, 128, {255, 255, 255, 0}, {150, 100, 75, 0}},
    {"box in add with bright", nullptr, false, BLEND_ADD, 255, {128, 255, 255, 0}, {200, 200, 150, 0}},
    {"box in sub", nullptr, false, BLEND_SUB, 64, {255, 255, 255, 0}, {50, 75, 88, 0}},
};

}  // namespace

// Draws every case into one frame and reads it back once. The checking loop recomputes each
// position from n, so both loops must walk CASES in the same order with the same grid formula.
TEST(Blend, ModesParametersAndBright) {
    fresh_frame(100, 100, 100);
    int n = 0;
    std::vector<int> images;
    for (const BlendCase& c : CASES) {
        // Cells are 40 pixels apart, 20 to a row, so a 16 pixel picture leaves a gap of background
        // beside it.
        int x = (n % 20) * 40, y = (n / 20) * 40;
        set_draw_blend(c.mode, c.param);
        set_draw_bright(c.bright.r, c.bright.g, c.bright.b);
        if (c.image) {
            // The handles are collected and deleted only at the end, so each image outlives the
            // picture that is read back.
            images.push_back(load_image(c.image));
            draw_image(x, y, images.back(), c.transparent);
        } else {
            draw_box(x, y, x + 16, y + 16, BOX_COLOR, true);
        }
        ++n;
    }
    Picture p = picture();
    n = 0;
    for (const BlendCase& c : CASES) {
        SCOPED_TRACE(c.what);
        int x = (n % 20) * 40, y = (n / 20) * 40;
        EXPECT_TRUE(near(p.at(x + 8, y + 8), c.want, 3));
        EXPECT_TRUE(near(p.at(x + 20, y + 8), {100, 100, 100, 0}));  // nothing spills beside it
        ++n;
    }
    for (int im : images) delete_image(im);
}

TEST(Blend, ThousandsOfSpritesTakeAFewDrawCalls) {
    int solid = load_image("Vel/img/solid.png");
    int white = load_image("Vel/img/white.png");
    fresh_frame();
    // Flipping before the counter is read keeps earlier drawing out of the count; the flip at the
    // end submits the sprites before it is read again.
    flip_screen();
    int64_t before = kit_gl_draw_calls_2d();
    set_draw_blend(BLEND_ALPHA, 200);
    for (int i = 0; i < 3000; ++i) draw_image_rotated(i % 1280, (i * 7) % 720, 1.0, i * 0.01, solid, true);
    set_draw_blend(BLEND_ADD, 255);
    for (int i = 0; i < 3000; ++i) draw_image_rotated(i % 1280, (i * 5) % 720, 0.5, i * 0.02, white, true);
    flip_screen();
    // The two runs differ in image and blend mode, so they need a call each, with one to spare; a
    // call per sprite would make 6000.
    EXPECT_LE(kit_gl_draw_calls_2d() - before, 3);
    delete_image(solid);
    delete_image(white);
}
