// Stretched images with dark stretches, added or taken away, are drawn as their lit cells only:
// the picture must come out as the whole quad draws it, over a busy picture, for every way of
// drawing them.
#include <cmath>
#include <cstdio>

#include "render_support.h"

using namespace render_test;

namespace {

constexpr int W = 256, H = 144;

// Dark in the middle, brightening towards the edges, with one lone lit texel in the dark and a
// faint ring that only a strong draw shows.
int ring_image() {
    static int image = -1;
    if (image >= 0) return image;
    write_png(store_root() / "Vel" / "lit_cells.png", W, H, [](int x, int y) {
        double u = (x + 0.5) / W * 2 - 1, v = (y + 0.5) / H * 2 - 1;
        double d = std::sqrt(u * u + v * v);
        double t = std::clamp((d - 0.6) / 0.85, 0.0, 1.0);
        auto g = static_cast<uint8_t>(std::lround(t * t * (3 - 2 * t) * 255));
        if (x == W / 2 && y == H / 2) return Rgba{255, 128, 0, 255};
        if (std::abs(d - 0.3) < 0.01) return Rgba{2, 2, 2, 255};
        return Rgba{g, g, static_cast<uint8_t>(g / 2), 255};
    });
    image = load_image("Vel/lit_cells.png");
    return image;
}

void busy_picture() {
    fresh_frame();
    for (int y = 0; y < 720; y += 24)
        for (int x = 0; x < 1280; x += 32)
            draw_box(x, y, x + 32, y + 24, get_color((x * 7) % 256, (y * 5) % 256, (x + y) % 256), true);
}

struct Difference {
    size_t differ, pixels;
    int worst;         // the largest step in any channel
    size_t past_one;   // pixels off by more than a step
};

Difference difference(const Picture& a, const Picture& b) {
    Difference d{0, a.rgba.size() / 4, 0, 0};
    for (size_t i = 0; i < a.rgba.size(); i += 4) {
        int step = 0;
        for (size_t c = 0; c < 3; ++c) step = std::max(step, std::abs(a.rgba[i + c] - b.rgba[i + c]));
        d.differ += step > 0 ? 1 : 0;
        d.past_one += step > 1 ? 1 : 0;
        d.worst = std::max(d.worst, step);
    }
    return d;
}

// A 3D quad drawn in pieces against the whole: inside, a rounding step at most; on its rim a pixel
// whose centre lies right on the edge may fall to the other side of it once the edge is in pieces.
void expect_same_sheet(const Picture& pieces, const Picture& whole) {
    ASSERT_EQ(pieces.rgba.size(), whole.rgba.size());
    auto [differ, pixels, worst, past_one] = difference(pieces, whole);
    EXPECT_LE(past_one, 8u) << "worst " << worst;
    EXPECT_LT(static_cast<double>(differ) / static_cast<double>(pixels), 0.002)
        << differ << " of " << pixels << " pixels differ";
}

struct Way {
    const char* what;
    int blend, param;
    int bright;
    bool bilinear;
    int x1, y1, x2, y2;
};

const Way WAYS[] = {
    {"taken away at 96 over the screen, bilinear", BLEND_SUB, 96, 255, true, 0, 0, 1280, 720},
    {"added at full strength over the screen, bilinear", BLEND_ADD, 255, 255, true, 0, 0, 1280, 720},
    {"added, dimmed, nearest, in part of the screen", BLEND_ADD, 200, 90, false, 100, 50, 700, 500},
    {"taken away, shrunk below its size", BLEND_SUB, 255, 255, true, 300, 200, 460, 290},
    {"added past the screen's edges", BLEND_ADD, 128, 255, true, -200, -100, 1400, 800},
};

}  // namespace

TEST(LitCells, DrawTheSamePictureAsTheWholeQuad) {
    int image = ring_image();
    ASSERT_GE(image, 0);
    for (const Way& w : WAYS) {
        SCOPED_TRACE(w.what);
        auto draw = [&](bool whole) {
            busy_picture();
            set_bilinear_2d(w.bilinear);
            set_draw_blend(w.blend, w.param);
            set_draw_bright(w.bright, w.bright, w.bright);
            if (whole)
                draw_image_quad(w.x1, w.y1, w.x2, w.y1, w.x2, w.y2, w.x1, w.y2, image, false);
            else
                draw_image_stretched(w.x1, w.y1, w.x2, w.y2, image, false);
            return picture();
        };
        Picture cells = draw(false), whole = draw(true);
        ASSERT_EQ(cells.rgba.size(), whole.rgba.size());
        auto [differ, pixels, worst, past_one] = difference(cells, whole);
        // Splitting the quad may move a texel coordinate by a rounding step: a bilinear sample by
        // a step of the result, a nearest one, right on a texel's edge, to the neighbouring texel
        // (a step or two on this smooth image).
        EXPECT_LE(worst, w.bilinear ? 1 : 2);
        EXPECT_LT(static_cast<double>(differ) / static_cast<double>(pixels), 0.002)
            << differ << " of " << pixels << " pixels differ";
        std::printf("    %-50s %.3f %% of pixels differ, by at most %d\n", w.what,
                    static_cast<double>(differ) / static_cast<double>(pixels) * 100, worst);
    }
    set_draw_blend(BLEND_NONE, 255);
    set_draw_bright(255, 255, 255);
}

// Scaled and turned about its centre (the sight over the field), the lit cells go as pieces of the
// parallelogram: the same picture as the whole turned quad.
TEST(LitCells, TurnedImagesDrawTheSamePictureAsTheWholeQuad) {
    int image = ring_image();
    ASSERT_GE(image, 0);
    struct Turn {
        const char* what;
        int blend, param;
        double scale_x, scale_y, angle;
    };
    const Turn TURNS[] = {
        {"added, twice its size, turned a little", BLEND_ADD, 128, 2.0, 2.0, 0.3},
        {"taken away, squashed to half its height", BLEND_SUB, 255, 1.0, 0.5, 0.0},
        {"added, squashed and turned past a quarter", BLEND_ADD, 255, 1.5, 0.7, 2.0},
    };
    const float cx = 640, cy = 360;
    for (const Turn& t : TURNS) {
        SCOPED_TRACE(t.what);
        float c = static_cast<float>(std::cos(t.angle)), s = static_cast<float>(std::sin(t.angle));
        float hw = static_cast<float>(W * t.scale_x / 2), hh = static_cast<float>(H * t.scale_y / 2);
        auto corner = [&](float dx, float dy, float* x, float* y) {
            *x = cx + dx * c - dy * s;
            *y = cy + dx * s + dy * c;
        };
        auto draw = [&](bool whole) {
            busy_picture();
            set_bilinear_2d(true);
            set_draw_blend(t.blend, t.param);
            set_draw_bright(255, 255, 255);
            if (whole) {
                float x[4], y[4];
                corner(-hw, -hh, &x[0], &y[0]);
                corner(hw, -hh, &x[1], &y[1]);
                corner(hw, hh, &x[2], &y[2]);
                corner(-hw, hh, &x[3], &y[3]);
                draw_image_quad(x[0], y[0], x[1], y[1], x[2], y[2], x[3], y[3], image, false);
            } else {
                draw_image_rotated_xy(cx, cy, t.scale_x, t.scale_y, t.angle, image, false);
            }
            return picture();
        };
        expect_same_sheet(draw(false), draw(true));
    }
    set_draw_blend(BLEND_NONE, 255);
    set_bilinear_2d(false);
}

TEST(LitCells, TheLoneTexelInTheDarkIsStillDrawn) {
    int image = ring_image();
    fresh_frame();
    set_draw_blend(BLEND_ADD, 255);
    draw_image_stretched(0, 0, W, H, image, false);
    EXPECT_TRUE(near(picture().at(W / 2, H / 2), Rgba{255, 128, 0, 255}, 0));
    // The faint ring at full strength is two steps: drawn too.
    Picture p = picture();
    int ring_x = static_cast<int>(W / 2 + 0.3 * W / 2);
    EXPECT_TRUE(near(p.at(ring_x, H / 2), Rgba{2, 2, 2, 255}, 0));
    set_draw_blend(BLEND_NONE, 255);
}

// Far-off glowing sheets in 3D (a whole image or a section of it, as the stage-4 falls are drawn)
// added or taken away through the coloured quad: the same picture as the whole quad, which the
// plain quad under the draw blend still draws.
TEST(LitCells, SheetsIn3DDrawTheSamePictureAsTheWholeQuad) {
    int image = ring_image();
    ASSERT_GE(image, 0);
    // Section offsets off the cell grid on purpose.
    int section = derive_image(image, 13, 5, 170, 121);
    ASSERT_GE(section, 0);
    struct Sheet {
        const char* what;
        int image, blend, param;
        float turn;   // about the vertical axis: the sheet seen at a slant
    };
    const Sheet sheets[] = {
        {"the whole image added, facing the eye", image, BLEND_ADD, 255, 0},
        {"a section added faintly, at a slant", section, BLEND_ADD, 64, 0.6f},
        {"a section taken away, facing the eye", section, BLEND_SUB, 160, 0},
    };
    for (const Sheet& s : sheets) {
        SCOPED_TRACE(s.what);
        auto draw = [&](bool whole) {
            busy_picture();
            set_camera_perspective(1.0f);
            set_camera_near_far(10, 100000);
            set_camera_position_target(Vec3(0, 0, -5000), Vec3(0, 0, 0));
            float cx = std::cos(s.turn) * 4000, cz = std::sin(s.turn) * 4000;
            Vec3 a(-cx, 2500, -cz), b(cx, 2500, cz), c(cx, -2500, cz), d(-cx, -2500, -cz);
            if (whole) {
                set_draw_blend(s.blend, s.param);
                draw_polygon_3d_image(a, b, c, d, s.image, false);
            } else {
                draw_polygon_3d_image_colored(a, b, c, d, s.image, Color4(1, 1, 1, 1), s.blend, s.param);
            }
            set_draw_blend(BLEND_NONE, 255);
            return picture();
        };
        expect_same_sheet(draw(false), draw(true));
    }
    set_camera_default();
    delete_image(section);
}

namespace {

// A flame off the middle of its picture with a bright rim, black all round it: its lit cells fill
// a box well inside the image, and a cell cut from that box shows.
int flame_image() {
    static int image = -1;
    if (image >= 0) return image;
    write_png(store_root() / "Vel" / "lit_flame.png", 128, 128, [](int x, int y) {
        double u = (x + 0.5 - 50) / 22, v = (y + 0.5 - 70) / 34;
        double t = 1 - std::sqrt(u * u + v * v);
        auto g = static_cast<uint8_t>(t > 0 ? std::lround(80 + t * 175) : 0);
        return Rgba{g, static_cast<uint8_t>(g * 3 / 4), static_cast<uint8_t>(g / 3), 255};
    });
    image = load_image("Vel/lit_flame.png");
    return image;
}

// A round puff whose light falls smoothly to nothing at its rim.
int puff_image() {
    static int image = -1;
    if (image >= 0) return image;
    write_png(store_root() / "Vel" / "lit_puff.png", 64, 64, [](int x, int y) {
        double u = (x + 0.5) / 32 - 1, v = (y + 0.5) / 32 - 1;
        double t = std::max(0.0, 1 - std::sqrt(u * u + v * v));
        auto g = static_cast<uint8_t>(std::lround(t * t * 255));
        return Rgba{g, g, g, 255};
    });
    image = load_image("Vel/lit_puff.png");
    return image;
}

void eye_on_origin() {
    set_camera_perspective(1.0f);
    set_camera_near_far(10, 100000);
    set_camera_position_target(Vec3(0, 0, -5000), Vec3(0, 0, 0));
}

}  // namespace

// Added or taken-away billboards go as one quad round the lit parts of their image, small or large
// on the picture, turned or not: the picture is the whole quad's.
TEST(LitCells, BillboardsDrawTheSamePictureAsTheWholeQuad) {
    int flame = flame_image(), puff = puff_image();
    ASSERT_GE(flame, 0);
    ASSERT_GE(puff, 0);
    struct Board {
        const char* what;
        bool soft;   // the puff, fading smoothly to nothing, else the flame
        int blend, param;
        float size, angle;
        Vec3 at;
    };
    const Board boards[] = {
        {"small, added, upright", false, BLEND_ADD, 240, 1500, 0, Vec3(-800, 200, 0)},
        {"small, taken away, turned", false, BLEND_SUB, 200, 1200, 2.5f, Vec3(600, -300, 0)},
        {"large, added faintly, turned", false, BLEND_ADD, 40, 5000, 0.4f, Vec3(0, 0, 0)},
        // Dimmed, the quad closes in on the brighter middle, which alone can still show.
        {"a soft puff, large, added faintly", true, BLEND_ADD, 6, 6000, 0.2f, Vec3(0, 0, 0)},
        {"a soft puff, large, taken away faintly", true, BLEND_SUB, 20, 6000, 1.1f, Vec3(300, 0, 0)},
        {"a soft puff added too faintly to change a pixel", true, BLEND_ADD, 1, 6000, 0, Vec3(0, 0, 0)},
    };
    for (const Board& b : boards) {
        SCOPED_TRACE(b.what);
        int image = b.soft ? puff : flame;
        auto draw = [&](bool whole) {
            busy_picture();
            eye_on_origin();
            set_draw_blend(b.blend, b.param);
            if (whole) {
                // The billboard's corners as the camera turns them: here right is +x and up +y.
                float h = b.size / 2, c = std::cos(b.angle), s = std::sin(b.angle);
                const float xs[4] = {-h, h, h, -h}, ys[4] = {h, h, -h, -h};
                Vec3 q[4];
                for (int i = 0; i < 4; ++i)
                    q[i] = b.at + Vec3(xs[i] * c + ys[i] * s, -xs[i] * s + ys[i] * c, 0);
                draw_polygon_3d_image(q[0], q[1], q[2], q[3], image, false);
            } else {
                draw_billboard_3d(b.at, 0.5f, 0.5f, b.size, b.angle, image, false);
            }
            set_draw_blend(BLEND_NONE, 255);
            return picture();
        };
        expect_same_sheet(draw(false), draw(true));
    }
    set_camera_default();
}

// What is added beyond the fog's end adds nothing and may be left out; a sheet that reaches back
// into the fog from in front of its end must still be drawn.
TEST(LitCells, AddedQuadsAreLeftOutOnlyWhollyPastTheFog) {
    int image = flame_image();
    ASSERT_GE(image, 0);
    auto draw = [&](Vec3 a, Vec3 b, Vec3 c, Vec3 d) {
        busy_picture();
        eye_on_origin();
        set_fog(true);
        set_fog_color(0, 0, 0);
        set_fog_start_end(2000, 6000);
        if (a.z > -9000) draw_polygon_3d_image_colored(a, b, c, d, image, Color4(1, 1, 1, 1), BLEND_ADD, 255);
        set_fog(false);
        return picture();
    };
    Picture bare = draw(Vec3(0, 0, -10000), {}, {}, {});
    // Wholly past the end: 7000 to 9000 ahead of the eye.
    Picture far = draw(Vec3(-3000, 3000, 2000), Vec3(3000, 3000, 2000), Vec3(3000, -3000, 4000), Vec3(-3000, -3000, 4000));
    EXPECT_EQ(difference(bare, far).differ, 0u);
    // From 4000 ahead (inside the fog) back to 9000 (past it): the near half shows.
    Picture slanted = draw(Vec3(-3000, 3000, -1000), Vec3(3000, 3000, -1000), Vec3(3000, -3000, 4000),
                           Vec3(-3000, -3000, 4000));
    EXPECT_GT(difference(bare, slanted).differ, 1000u);
    set_camera_default();
}

// A quad wholly beyond one edge of the view is left out; one that reaches into the view across an
// edge, or from behind the eye past the near plane, must still be drawn.
TEST(LitCells, QuadsAreLeftOutOnlyWhollyOutOfView) {
    int image = ring_image();
    ASSERT_GE(image, 0);
    auto draw = [&](const std::vector<Vec3>& q) {
        busy_picture();
        eye_on_origin();
        if (!q.empty()) draw_polygon_3d_image(q[0], q[1], q[2], q[3], image, false);
        return picture();
    };
    auto square = [](float x, float y) {
        return std::vector<Vec3>{Vec3(x - 1000, y + 1000, 0), Vec3(x + 1000, y + 1000, 0), Vec3(x + 1000, y - 1000, 0),
                                 Vec3(x - 1000, y - 1000, 0)};
    };
    Picture bare = draw({});
    // 5000 from the eye the view reaches 2731 up and down and 4855 to the sides.
    struct Case {
        const char* what;
        std::vector<Vec3> quad;
        bool shows;
    };
    const Case cases[] = {
        {"across the left edge", square(-4855, 0), true},
        {"across the right edge", square(4855, 0), true},
        {"across the top edge", square(0, 2731), true},
        {"across the bottom edge", square(0, -2731), true},
        {"wholly past the right edge", square(7000, 0), false},
        {"a floor from behind the eye to in front of it",
         {Vec3(-200, -300, -8000), Vec3(200, -300, -8000), Vec3(200, -300, -4000), Vec3(-200, -300, -4000)}, true},
        {"wholly behind the eye", {Vec3(-200, 0, -6000), Vec3(200, 0, -6000), Vec3(200, -300, -5500), Vec3(-200, -300, -5500)}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        size_t differ = difference(bare, draw(c.quad)).differ;
        if (c.shows) EXPECT_GT(differ, 1000u);
        else EXPECT_EQ(differ, 0u);
    }
    set_camera_default();
}

// A wisp laid over with alpha drops its clear texels: an image with clear margins goes as one quad
// round the rest, a sheet or a billboard, with the whole quad's picture.
TEST(LitCells, ClearMarginsAreLeftOutOfQuadsLaidOverWithAlpha) {
    static int wisp = -1;
    if (wisp < 0) {
        write_png(store_root() / "Vel" / "lit_wisp.png", 96, 96, [](int x, int y) {
            double u = (x + 0.5 - 40) / 20, v = (y + 0.5 - 52) / 26;
            double t = 1 - std::sqrt(u * u + v * v);
            auto a = static_cast<uint8_t>(t > 0 ? std::lround(60 + t * 195) : 0);
            return Rgba{230, 240, 255, a};
        });
        wisp = load_image("Vel/lit_wisp.png");
    }
    ASSERT_GE(wisp, 0);
    for (bool billboard : {false, true}) {
        SCOPED_TRACE(billboard ? "billboard" : "sheet");
        auto draw = [&](bool whole) {
            busy_picture();
            eye_on_origin();
            Vec3 a(-1500, 1200, 300), b(1500, 1200, -300), c(1500, -1800, -300), d(-1500, -1800, 300);
            if (billboard) a = Vec3(-1500, 1500, 0), b = Vec3(1500, 1500, 0), c = Vec3(1500, -1500, 0), d = Vec3(-1500, -1500, 0);
            set_draw_blend(BLEND_ALPHA, 160);
            if (whole) draw_polygon_3d_image(a, b, c, d, wisp, true);
            else if (billboard) draw_billboard_3d(Vec3(0, 0, 0), 0.5f, 0.5f, 3000, 0, wisp, true);
            else draw_polygon_3d_image_colored(a, b, c, d, wisp, Color4(1, 1, 1, 1), BLEND_ALPHA, 160);
            set_draw_blend(BLEND_NONE, 255);
            return picture();
        };
        expect_same_sheet(draw(false), draw(true));
    }
    set_camera_default();
}
