// The capsule outline stands in for a capsule lit by its glow alone: from the side, at a slant,
// foreshortened and shrunk to a ball it must cover the pixels the one-division 3D capsule covers.
// (Seen end-on with its near end much closer than its far end, the outline falls short of the
// near end's ball on the side toward the far end: a known limit of the flat outline.)
#include <cmath>

#include "render_support.h"

using namespace render_test;

namespace {

constexpr float PI_3 = 3.1415926353f / 3;

int count_lit(const Picture& p, int* both_with = nullptr, const Picture* other = nullptr) {
    int n = 0, both = 0;
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x) {
            bool on = p.at(x, y).r > 128;
            n += on;
            if (other) both += on && other->at(x, y).r > 128;
        }
    if (both_with) *both_with = both;
    return n;
}

void fresh_view() {
    fresh_frame();
    set_use_lighting(false);
    set_fog(false);
    set_depth_test(true);
    set_depth_write(true);
    set_camera_position_target(Vec3(0, 0, -900), Vec3(0, 0, 0));
    set_camera_near_far(10, 10000);
    set_camera_perspective(PI_3);
    set_draw_blend(BLEND_NONE, 255);
}

TEST(CapsuleOutline, CoversWhatTheGlowingCapsuleCoversFromAnySide) {
    struct Case {
        const char* view;
        Vec3 a, b;
    };
    const Case cases[] = {
        {"side-on", Vec3(-250, 0, 0), Vec3(250, 0, 0)},
        {"oblique", Vec3(-150, -120, -300), Vec3(180, 90, 350)},
        {"foreshortened", Vec3(60, 30, 300), Vec3(0, 0, 900)},
        {"a ball", Vec3(30, 30, 0), Vec3(30, 30, 0)},
    };
    uint32_t white = get_color(255, 255, 255);
    for (const Case& c : cases) {
        fresh_view();
        set_draw_material(Color4(0), Color4(0), Color4(0), Color4(1, 1, 1, 1), 0);
        draw_capsule_3d(c.a, c.b, 60, 1, white, white, true);
        Picture solid = picture();
        flip_screen();
        fresh_view();
        draw_capsule_outline_3d(c.a, c.b, 60, white);
        Picture outline = picture();
        flip_screen();
        int both = 0;
        int solid_lit = count_lit(solid), outline_lit = count_lit(outline, &both, &solid);
        ASSERT_GT(solid_lit, 2000) << c.view;
        // The octagonal 3D capsule is a little narrower than its radius across its flats.
        EXPECT_GT(both, solid_lit * 95 / 100) << c.view;
        EXPECT_LT(outline_lit - both, solid_lit * 12 / 100) << c.view;
    }
}

}  // namespace
