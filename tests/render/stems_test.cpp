// Stems on screen: the pool filled with every kind over the stage-1 field in front of the heroine.
// Harmful segments must read as white-hot cores in a coloured glow, plain ones (the plants' stems)
// in their own colour. With VEL_RENDER_SHOTS set, the picture is saved there as stems_kinds.png.
#include <algorithm>
#include <cmath>

#include "../../bench/stem_pool_fill.h"
#include "screen_points.h"
#include "stage/camera.h"
#include "stage/stems.h"
#include "stage_play.h"

using namespace render_test;

namespace {

constexpr int SHAPING_FRAMES = 32;   // past the lances' flash at 30, the columns well up
constexpr float FLOOR_Y = 200;
constexpr float CORE_WIDTH = 0.6f;   // of a harmful link's radius
constexpr int SAMPLE_REACH = 2;      // pixels either side of a judged point

bool inside(Point p) { return p.x >= 8 && p.x < 1272 && p.y >= 8 && p.y < 712; }

int whiteness(Rgba c) { return std::min({c.r, c.g, c.b}); }
int greenness(Rgba c) { return c.g - std::max(c.r, c.b); }

class StemsRender : public testing::Test {
protected:
    static void SetUpTestSuite() { load_stage1_media(); }

    void SetUp() override {
        setup_stage1_play(1000, 10000);
        reset_camera_behind();
    }

    // The field, then the stems as the later stages' field drawing runs them; read before the flip.
    static Picture frame() {
        clear_screen();
        update_camera();
        draw_stage1_field();
        create_stem_links();
        update_stems();
        draw_stems();
        Picture p = picture();
        flip_screen();
        tick_stem_counters();
        ++g_game.scene_frame;
        return p;
    }

    // The plants reach down into the lake, through the floor that hides their lower half here.
    static bool above_floor(const Stem& s, int k) {
        return std::min(s.links[k - 1].position.y, s.links[k].position.y) > FLOOR_Y + s.links[k].radius;
    }

    // Whether the square sampled round a point of the picture lies under a harmful segment's
    // white-hot core, which is drawn over everything by design: a plant there, in front or behind,
    // cannot show its own colour.
    static bool under_white_core(Point p) {
        Vec3 right(static_cast<float>(std::sin(g_camera.yaw)), 0, static_cast<float>(-std::cos(g_camera.yaw)));
        for (const Stem& s : g_stems) {
            if (!s.active) continue;
            for (int k = 1; k < STEM_LINKS; ++k) {
                const StemLink& l = s.links[k];
                if (!l.active || !l.harmful) continue;
                Vec3 from = s.links[k - 1].position, mid = (from + l.position) * 0.5f;
                Vec3 a = world_to_screen(from), b = world_to_screen(l.position), m = world_to_screen(mid);
                if (!(a.z > 0 && a.z < 1 && b.z > 0 && b.z < 1)) continue;
                Vec3 side = world_to_screen(mid + right * (l.radius * CORE_WIDTH));
                float half = std::hypot(side.x - m.x, side.y - m.y);
                Vec3 at(static_cast<float>(p.x), static_cast<float>(p.y), 0);
                if (segment_point_distance(Vec3(a.x, a.y, 0), Vec3(b.x, b.y, 0), at) + SAMPLE_REACH <= half) return true;
            }
        }
        return false;
    }

    // A point along a segment (share 0.5: its middle) where it is a few pixels across on screen, or
    // nothing.
    static bool visible_point(const Stem& s, int k, float along, float width_share, Point* out) {
        const StemLink& l = s.links[k];
        Vec3 from = s.links[k - 1].position;
        Vec3 point = from + (l.position - from) * along;
        Vec3 at = world_to_screen(point);
        if (!(at.z > 0 && at.z < 1)) return false;
        Vec3 side = world_to_screen(point + Vec3(0, l.radius * width_share, 0));
        if (std::fabs(side.y - at.y) < 3) return false;   // too thin to judge
        *out = on_screen(point);
        return inside(*out);
    }
};

TEST_F(StemsRender, HarmfulStemsShowWhiteHotCoresAndPlantsGlowGreen) {
    Picture before = frame();
    stem_fill::fill(g_bosses[0], false);
    Picture shot{};
    for (int i = 0; i < SHAPING_FRAMES; ++i) shot = frame();
    keep_for_eyes("stems_kinds");

    int hot_checked = 0, hot = 0, green_checked = 0, green = 0;
    for (const Stem& s : g_stems) {
        if (!s.active) continue;
        for (int k = 1; k < STEM_LINKS; ++k) {
            const StemLink& l = s.links[k];
            Point p;
            if (!l.active) continue;
            if (l.harmful && visible_point(s, k, 0.5f, CORE_WIDTH, &p)) {
                ++hot_checked;
                hot += best_near(shot, p, SAMPLE_REACH, whiteness) > 220;
            } else if (s.kind == STEM_PLANT && above_floor(s, k)) {
                // A plant is judged at three points along each segment, where no core lies over it.
                for (float along : {0.25f, 0.5f, 0.75f}) {
                    if (!visible_point(s, k, along, 1, &p) || under_white_core(p)) continue;
                    ++green_checked;
                    green += best_near(shot, p, SAMPLE_REACH, greenness) > 40 &&
                             best_near(before, p, SAMPLE_REACH, greenness) < 40;
                }
            }
        }
    }
    ASSERT_GT(hot_checked, 10);
    EXPECT_GT(hot * 10, hot_checked * 9) << hot << " of " << hot_checked << " harmful segments white-hot";
    ASSERT_GT(green_checked, 10);
    EXPECT_GT(green * 10, green_checked * 8) << green << " of " << green_checked << " points along plant segments green";
}

}  // namespace
