// Layers drawn at a reduced size. A backdrop: drawn by the scene's own camera at a fraction of the
// size, then stretched opaque under whatever follows, leaving the 2D drawing state as it found it.
// A glow: soft added light at a fraction of the size, hidden by the scene in front of it.
#include <cmath>

#include "render_support.h"

using namespace render_test;

namespace {

constexpr Rgba BACKGROUND{0, 0, 40, 255};

// A red triangle in front of a camera that is not the default one.
void draw_marker() {
    set_use_lighting(false);
    set_camera_position_target(Vec3(0, 0, -100), Vec3(0, 0, 0));
    draw_triangle_3d(Vec3(-20, -20, 0), Vec3(0, 20, 0), Vec3(20, -20, 0), get_color(255, 0, 0), true);
}

struct Spot {
    int count = 0;
    double x = 0, y = 0;
};

Spot red_spot(const Picture& p) {
    Spot s;
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x)
            if (Rgba c = p.at(x, y); c.r > 128 && c.g < 64) {
                ++s.count;
                s.x += x;
                s.y += y;
            }
    if (s.count) s.x /= s.count, s.y /= s.count;
    return s;
}

TEST(Backdrop, DrawsWhereTheSceneCameraLooksAndCoversWhatWasThere) {
    fresh_frame(BACKGROUND.r, BACKGROUND.g, BACKGROUND.b);
    draw_marker();
    Spot full = red_spot(picture());

    fresh_frame(BACKGROUND.r, BACKGROUND.g, BACKGROUND.b);
    draw_box(0, 0, 1280, 720, get_color(0, 255, 0), true);   // must be covered, not blended with
    begin_reduced_backdrop(2);
    draw_marker();
    end_reduced_backdrop();
    Picture p = picture();
    keep_for_eyes("backdrop_half");
    Spot half = red_spot(p);

    ASSERT_GT(full.count, 100);
    EXPECT_NEAR(half.x, full.x, 2.0) << "the backdrop keeps the scene's camera";
    EXPECT_NEAR(half.y, full.y, 2.0);
    EXPECT_NEAR(half.count, full.count, full.count * 0.1) << "stretched back to the same size";
    EXPECT_TRUE(near(p.at(10, 10), BACKGROUND, 3)) << "cleared to the background, opaque over the green";
}

TEST(Backdrop, LeavesTheBlendAndBrightItFound) {
    fresh_frame();
    set_draw_blend(BLEND_ADD, 128);
    set_draw_bright(255, 0, 0);
    begin_reduced_backdrop(2);
    end_reduced_backdrop();
    draw_box(100, 100, 200, 200, get_color(255, 255, 255), true);
    EXPECT_TRUE(near(picture().at(150, 150), {128, 0, 0, 255}, 3)) << "half-strength red added after the backdrop";
    set_draw_blend(BLEND_NONE, 255);
    set_draw_bright(255, 255, 255);
}

// A round glow whose light falls smoothly to nothing at its rim, as the trail puffs do.
int glow_image() {
    static int image = -1;
    if (image >= 0) return image;
    write_png(store_root() / "Vel" / "reduced_glow.png", 64, 64, [](int x, int y) {
        double u = (x + 0.5) / 32 - 1, v = (y + 0.5) / 32 - 1;
        auto g = static_cast<uint8_t>(std::lround(std::max(0.0, 1 - std::sqrt(u * u + v * v)) * 200));
        return Rgba{g, g, g, 255};
    });
    image = load_image("Vel/reduced_glow.png");
    return image;
}

enum Glows { NO_GLOWS, WHOLE_SIZE, REDUCED };

// An opaque red wall over the left half of the view at z 0, and two glows added over it: one
// behind the wall (z 40), one in front (z -40), both reaching across the middle.
Picture wall_and_glows(Glows glows) {
    bool reduced = glows == REDUCED;
    fresh_frame(BACKGROUND.r, BACKGROUND.g, BACKGROUND.b);
    set_use_lighting(false);
    set_camera_position_target(Vec3(0, 0, -100), Vec3(0, 0, 0));
    set_depth_test(true);
    set_depth_write(true);
    draw_triangle_3d(Vec3(-200, -200, 0), Vec3(-200, 200, 0), Vec3(0, 200, 0), get_color(255, 0, 0), true);
    draw_triangle_3d(Vec3(-200, -200, 0), Vec3(0, 200, 0), Vec3(0, -200, 0), get_color(255, 0, 0), true);
    set_depth_write(false);
    if (reduced) begin_reduced_glow(3);
    set_draw_blend(BLEND_ADD, 255);
    if (glows != NO_GLOWS) {
        draw_billboard_3d(Vec3(0, 30, 40), 0.5f, 0.5f, 80, 0, glow_image(), false);
        draw_billboard_3d(Vec3(0, -10, -40), 0.5f, 0.5f, 30, 0, glow_image(), false);
    }
    set_draw_blend(BLEND_NONE, 255);
    if (reduced) end_reduced_glow();
    set_depth_write(true);
    return picture();
}

// The light a region of p gains over the same region of base, summed.
double added_light(const Picture& p, const Picture& base, int x0, int y0, int x1, int y1) {
    double sum = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) sum += p.at(x, y).g - base.at(x, y).g;
    return sum;
}

TEST(ReducedGlow, AddsSoftLightWhereTheWholeSizeWouldAndTheSceneInFrontHidesIt) {
    Picture base = wall_and_glows(NO_GLOWS), whole = wall_and_glows(WHOLE_SIZE), reduced = wall_and_glows(REDUCED);
    keep_for_eyes("reduced_glow");
    set_camera_default();
    // The far glow lies round (640, 227), the near one round (640, 464); the wall covers x < 640.
    const struct {
        const char* what;
        int x0, y0, x1, y1;
    } regions[] = {
        {"the far glow beside the wall", 650, 150, 800, 300},
        {"the near glow over the wall", 520, 400, 640, 530},
        {"the near glow beside the wall", 640, 400, 760, 530},
    };
    for (const auto& r : regions) {
        SCOPED_TRACE(r.what);
        double want = added_light(whole, base, r.x0, r.y0, r.x1, r.y1);
        ASSERT_GT(want, 1000);
        EXPECT_NEAR(added_light(reduced, base, r.x0, r.y0, r.x1, r.y1), want, want * 0.1);
    }
    // Behind the wall the far glow does not show, at any size.
    for (int y = 100; y < 290; y += 10)
        for (int x = 480; x < 630; x += 10) {
            SCOPED_TRACE(testing::Message() << x << ", " << y);
            ASSERT_TRUE(near(reduced.at(x, y), whole.at(x, y), 3));
            ASSERT_TRUE(near(reduced.at(x, y), {255, 0, 0, 255}, 3));
        }
}

TEST(ReducedGlow, WithNothingDrawnLeavesThePictureAndTheStateAsTheyWere) {
    fresh_frame(BACKGROUND.r, BACKGROUND.g, BACKGROUND.b);
    set_draw_blend(BLEND_ALPHA, 128);
    begin_reduced_glow(3);
    end_reduced_glow();
    draw_box(100, 100, 200, 200, get_color(255, 255, 255), true);
    Picture p = picture();
    set_draw_blend(BLEND_NONE, 255);
    EXPECT_TRUE(near(p.at(640, 360), BACKGROUND, 1));
    EXPECT_TRUE(near(p.at(150, 150), {128, 128, 148, 255}, 3)) << "half white, on the picture again";
}

}  // namespace
