// A reduced backdrop: drawn by the scene's own camera at a fraction of the size, then stretched
// opaque under whatever follows, leaving the 2D drawing state as it found it.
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

// Drawn straight into the window, the stretch is drawn as an image; into a scaled-down picture it
// goes into the picture's colour alone. Both must give the same.
TEST(Backdrop, DrawsWhereTheSceneCameraLooksAndCoversWhatWasThere) {
    for (float scale : {1.0f, 0.7f}) {
        SCOPED_TRACE(scale);
        kit_set_render_scale(scale);
        fresh_frame(BACKGROUND.r, BACKGROUND.g, BACKGROUND.b);
        draw_marker();
        Spot full = red_spot(picture());

        fresh_frame(BACKGROUND.r, BACKGROUND.g, BACKGROUND.b);
        draw_box(0, 0, 1280, 720, get_color(0, 255, 0), true);   // must be covered, not blended with
        begin_reduced_backdrop(2);
        draw_marker();
        end_reduced_backdrop();
        draw_box(600, 600, 700, 700, get_color(0, 0, 255), true);   // what follows goes over it
        Picture p = picture();
        keep_for_eyes(scale == 1.0f ? "backdrop_half" : "backdrop_half_scaled");
        Spot half = red_spot(p);

        ASSERT_GT(full.count, 100);
        EXPECT_NEAR(half.x, full.x, 2.0) << "the backdrop keeps the scene's camera";
        EXPECT_NEAR(half.y, full.y, 2.0);
        EXPECT_NEAR(half.count, full.count, full.count * 0.1) << "stretched back to the same size";
        EXPECT_TRUE(near(p.at(10, 10), BACKGROUND, 3)) << "cleared to the background, opaque over the green";
        int inside = static_cast<int>(650 * scale);   // the picture's own pixels
        EXPECT_TRUE(near(p.at(inside, inside), {0, 0, 255, 255}, 3));
    }
    kit_set_render_scale(1.0f);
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

}  // namespace
