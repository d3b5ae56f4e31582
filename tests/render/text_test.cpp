// Text on the real kit: glyphs from the atlas, widths from the font, line breaks, anti-aliasing.
#include "render_support.h"

using namespace render_test;

namespace {

// Draws strings on the real kit, reads the picture back and measures the marks they leave.
// ink_in() reduces a rectangle to an Ink: its bounds, pixel count and whether intermediate shades
// occur. It counts whatever is not pure black, so the tests that use it call fresh_frame() with
// its default black before drawing. Font size is kit state that outlives a test, so tests using
// the default font set it first.
struct Ink {
    int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1, pixels = 0;
    bool partial = false;  // some pixel between the background and the full text colour
};

// Where the picture differs from black inside a rectangle.
Ink ink_in(const Picture& p, int x0, int y0, int x1, int y1) {
    // With no ink the bounds stay inverted, left at 1 << 30 and right at -1, so check pixels
    // before trusting them. x1 and y1 are exclusive, while right and bottom name the last inked
    // pixel.
    Ink ink;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            int v = std::max({p.at(x, y).r, p.at(x, y).g, p.at(x, y).b});
            if (v == 0) continue;
            ++ink.pixels;
            // The brightest channel decides, so full (255, 200, 0) text gives 255 and is not
            // partial, while a half-covered edge pixel of about 128 is.
            ink.partial |= v < 250;
            ink.left = std::min(ink.left, x), ink.right = std::max(ink.right, x);
            ink.top = std::min(ink.top, y), ink.bottom = std::max(ink.bottom, y);
        }
    return ink;
}

}  // namespace

TEST(Text, DrawsInsideItsWidthInItsColour) {
    set_font_size(24, 6);
    int width = get_string_width("Velmortane");
    EXPECT_GT(width, 24 * 3);
    EXPECT_LT(width, 24 * 10);
    fresh_frame();
    draw_string(100, 100, "Velmortane", get_color(255, 200, 0));
    Picture p = picture();
    Ink ink = ink_in(p, 0, 0, 600, 300);
    ASSERT_GT(ink.pixels, 100);
    EXPECT_GE(ink.left, 100);
    EXPECT_LE(ink.left, 104);
    EXPECT_LE(ink.right, 100 + width);
    EXPECT_GE(ink.right, 100 + width - 6);
    EXPECT_GE(ink.top, 100);
    EXPECT_LT(ink.bottom, 100 + 36);
    // Full-coverage pixels carry the colour exactly.
    bool found = false;
    for (int y = ink.top; y <= ink.bottom && !found; ++y)
        for (int x = ink.left; x <= ink.right && !found; ++x) found = near(p.at(x, y), {255, 200, 0, 255}, 1);
    EXPECT_TRUE(found);
}

TEST(Text, LineBreaksAndWidestLine) {
    set_font_size(20, 6);
    EXPECT_EQ(get_string_width("ab\nabcd\nabc"), get_string_width("abcd"));
    EXPECT_EQ(get_string_width(""), 0);
    fresh_frame();
    draw_string(50, 50, "I\nI", get_color(255, 255, 255));
    Picture p = picture();
    // The two bands meet at y 70, one 20-pixel line below the start. Were the break ignored, the
    // second band would be empty.
    Ink first = ink_in(p, 0, 50, 200, 70), second = ink_in(p, 0, 70, 200, 120);
    EXPECT_GT(first.pixels, 10);
    EXPECT_GT(second.pixels, 10);
    EXPECT_NEAR(second.left, first.left, 1);  // the second line starts at x again
}

TEST(Text, JapaneseFallsBackToAFontThatHasIt) {
    set_default_font_face("メイリオ", true);  // not installed: fontconfig picks another Japanese face
    set_font_size(32, 6);
    const char* line = "ベルモルテーヌ 設定を保存しました。";
    int width = get_string_width(line);
    // The line has 17 full-width characters, 544 pixels at size 32, so 448 leaves room for
    // narrower spacing.
    EXPECT_GT(width, 32 * 14);
    fresh_frame(20, 20, 40);
    draw_string(40, 300, line, get_color(255, 255, 255));
    set_font_size(16, 6);
    draw_string(40, 360, "キーコンフィグデータの書き出しに失敗しました。\n二行目", get_color(120, 200, 255));
    keep_for_eyes("japanese");
    Picture p = picture();
    int lit = 0;
    // The background's red is 20, so only text passes 128. The band ends at 340, above the second
    // string at 360.
    for (int y = 300; y < 340; ++y)
        for (int x = 40; x < 40 + width; ++x) lit += p.at(x, y).r > 128;
    EXPECT_GT(lit, 1500);
    set_default_font_face("", true);
}

TEST(Text, AntialiasingFollowsTheFont) {
    int smooth = create_font("", 28, 6, true);
    int sharp = create_font("", 28, 6, false);
    ASSERT_GE(smooth, 0);
    ASSERT_GE(sharp, 0);
    EXPECT_EQ(get_string_width_font("Wave", smooth), get_string_width_font("Wave", sharp));
    fresh_frame();
    draw_string_font(10, 10, "Wave", get_color(255, 255, 255), smooth);
    draw_string_font(10, 60, "Wave", get_color(255, 255, 255), sharp);
    Picture p = picture();
    EXPECT_TRUE(ink_in(p, 0, 0, 300, 50).partial);
    EXPECT_FALSE(ink_in(p, 0, 55, 300, 110).partial);
    EXPECT_GT(ink_in(p, 0, 55, 300, 110).pixels, 50);
    delete_font(sharp);
    // Wipes the sharp text drawn earlier, so any ink found below could only come from the deleted
    // font.
    fresh_frame();
    draw_string_font(10, 60, "Wave", get_color(255, 255, 255), sharp);  // deleted: nothing
    EXPECT_EQ(ink_in(picture(), 0, 0, 300, 120).pixels, 0);
    EXPECT_EQ(get_string_width_font("Wave", sharp), 0);
    delete_font(smooth);
}

TEST(Text, BlendAndBrightApply) {
    set_font_size(24, 6);
    fresh_frame();
    set_draw_blend(BLEND_ALPHA, 128);
    draw_string(10, 10, "MMMM", get_color(255, 255, 255));
    // Blending goes off before the brightness changes, so each string shows one effect: white at
    // 128 of 255 over black gives 128, and brightness (0, 255, 0) takes white's red to 0.
    set_draw_blend(BLEND_NONE, 0);
    set_draw_bright(0, 255, 0);
    draw_string(10, 60, "MMMM", get_color(255, 255, 255));
    Picture p = picture();
    int brightest = 0, red = 0;
    for (int y = 10; y < 40; ++y)
        for (int x = 10; x < 120; ++x) brightest = std::max(brightest, p.at(x, y).g);
    for (int y = 60; y < 90; ++y)
        for (int x = 10; x < 120; ++x) red = std::max(red, p.at(x, y).r);
    EXPECT_NEAR(brightest, 128, 2);
    EXPECT_EQ(red, 0);
}

// More glyphs than the atlas holds: it starts over, and text drawn before that in the same
// frame must still come out right.
TEST(Text, AtlasOverflowKeepsEarlierText) {
    set_font_size(40, 6);
    fresh_frame();
    draw_string(10, 10, "Atlas", get_color(255, 255, 255));
    std::string many;
    // These 4500 code points, 0x4E00 to 0x5F93, all take three bytes in UTF-8; the first becomes
    // E4 B8 80.
    for (uint32_t cp = 0x4E00; cp < 0x4E00 + 4500; ++cp) {
        many += static_cast<char>(0xE0 | (cp >> 12));
        many += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        many += static_cast<char>(0x80 | (cp & 0x3F));
    }
    draw_string(0, 2000, many.c_str(), get_color(255, 255, 255));  // below the picture
    draw_string(10, 100, "Atlas", get_color(255, 255, 255));
    Picture p = picture();
    Ink a = ink_in(p, 0, 0, 400, 80), b = ink_in(p, 0, 90, 400, 170);
    EXPECT_GT(a.pixels, 100);
    EXPECT_EQ(a.pixels, b.pixels);
    // Equal counts could hide wrong glyphs, so the two words are also compared pixel by pixel, 90
    // rows apart, with no tolerance.
    for (int y = 0; y < 70; ++y)
        for (int x = 0; x < 200; ++x) ASSERT_TRUE(near(p.at(x, 10 + y), p.at(x, 100 + y), 0)) << x << "," << y;
}
