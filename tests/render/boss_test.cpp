// The stage-1 boss on screen: the charge with its stars and then its warning row, and the defeat
// with its lightning, each driven through the real stage frame from a boss record set up by hand.
// With VEL_RENDER_SHOTS set, the pictures are saved there as boss_*.png.
#include <cmath>

#include "bosses/boss.h"
#include "bosses/stage1_boss.h"
#include "enemies/hazard_groups.h"
#include "render_support.h"
#include "screen_points.h"
#include "stage/camera.h"
#include "stage/items.h"
#include "stage_play.h"

using namespace render_test;

namespace {

bool inside(Point p) { return p.x >= 0 && p.x < 1280 && p.y >= 0 && p.y < 720; }

// The mean of red over green and blue in a square around a point.
double red_excess(const Picture& pic, Point p, int r = 24) {
    double sum = 0;
    int n = 0;
    for (int y = std::max(0, p.y - r); y <= std::min(719, p.y + r); ++y)
        for (int x = std::max(0, p.x - r); x <= std::min(1279, p.x + r); ++x, ++n) {
            Rgba c = pic.at(x, y);
            sum += c.r - std::max(c.g, c.b);
        }
    return n ? sum / n : 0;
}

int gold_pixels_near(const Picture& pic, Point p, int r) {
    int n = 0;
    for (int y = std::max(0, p.y - r); y <= std::min(719, p.y + r); ++y)
        for (int x = std::max(0, p.x - r); x <= std::min(1279, p.x + r); ++x) {
            Rgba c = pic.at(x, y);
            n += c.r > 180 && c.g > 140 && c.b < 110;
        }
    return n;
}

int white_pixels(const Picture& pic) {
    int n = 0;
    for (int y = 0; y < pic.height; ++y)
        for (int x = 0; x < pic.width; ++x) {
            Rgba c = pic.at(x, y);
            n += c.r > 245 && c.g > 245 && c.b > 245;
        }
    return n;
}

class BossRender : public testing::Test {
protected:
    Boss& b = g_bosses[0];

    static void SetUpTestSuite() { load_stage1_media(); }

    // Stage 1 well into play, the heroine 8800 in front of the sphere at the field's centre,
    // looking at it along +z.
    void SetUp() override {
        setup_stage1_play(20000, 10000);
        g_items.cheese_cooldown = 1000;   // no healing glow from the stage start
    }

    void fighting(int state, int timer) {
        b.active = 1;
        b.state = state;
        b.state_timer = b.sub_timer = timer;
        b.gauge_mode = GAUGE_FIGHT;
        b.hp = 400;
        b.hp_max = 2000;
        b.hit_radius = 1500;
        b.scale = 10;
        b.speed = 0;
        b.pos[0] = b.pos[2] = 12800;
        b.pos[1] = 210;
        b.heading = heading_to_player(b);
    }
};

TEST_F(BossRender, ChargeShowsStarsOverTheSphereThenARedWarningRowTowardTheHeroine) {
    fighting(SPHERE_CHARGE, 0);
    b.hp = 1000;   // between the charge and frenzy thresholds
    Picture stars = play_stage_1(14, "boss_charge_stars");
    ASSERT_EQ(b.state, SPHERE_CHARGE);
    // Gold stars turn over the sphere's top.
    Point over = on_screen(Vec3(b.pos[0], b.pos[1] + 2000, b.pos[2]));
    ASSERT_TRUE(inside(over));
    EXPECT_GT(gold_pixels_near(stars, over, 80), 100);

    // Skip the rest of the aiming: the row comes at frame 300 and lights mark by mark.
    b.state_timer = b.sub_timer = 298;
    Picture row = play_stage_1(18, "boss_charge_warning");
    EXPECT_LT(gold_pixels_near(row, over, 80) * 2, gold_pixels_near(stars, over, 80)) << "the stars gave way";
    // Marks 2 and 3 lie between the sphere and the heroine, lit red by now.
    float dir = static_cast<float>(-b.heading);
    for (int i : {2, 3}) {
        SCOPED_TRACE(i);
        Point mark = on_screen(Vec3(12800 + std::cos(dir) * 2400 * i, 10, 12800 + std::sin(dir) * 2400 * i));
        ASSERT_TRUE(inside(mark));
        EXPECT_GT(red_excess(row, mark), red_excess(stars, mark) + 25);
    }
}

TEST_F(BossRender, DefeatLightningFlickersOnEvenFramesOnly) {
    fighting(SPHERE_DEFEATED, 0);
    b.hp = -1;
    play_stage_1(1);
    b.state_timer = b.sub_timer = 48;
    play_stage_1(5, "boss_defeat_blast");
    ASSERT_EQ(b.state, SPHERE_DEFEATED);
    // Past the blast's burst only the strokes change from one frame to the next.
    b.state_timer = b.sub_timer = 70;
    Picture a = play_stage_1(1, "boss_defeat_lightning_a");
    Picture c = play_stage_1(1, "boss_defeat_lightning_b");
    const Picture& even = g_game.scene_frame % 2 == 1 ? c : a;   // the tick has moved the frame on
    const Picture& odd = g_game.scene_frame % 2 == 1 ? a : c;
    EXPECT_GT(white_pixels(even), white_pixels(odd) + 2000);
    b.state_timer = b.sub_timer = 290;
    play_stage_1(6, "boss_defeat_last_bursts");
    play_stage_1(6);
    EXPECT_EQ(b.active, 0);
    EXPECT_TRUE(g_boss_defeated);
}

TEST_F(BossRender, TimeUpWritesItsWordsOverTheFieldWhileTheSphereBouncesOn) {
    fighting(SPHERE_BOUNCE, 0);
    b.pos[1] = 3000;
    g_game.scene_frame = BOSS_TIME_UP_FRAME - 1;
    Picture before = play_stage_1(1);
    // Fading in: sin(t / 20) x 128 + 128 is near full 30 frames in.
    Picture shown = play_stage_1(31, "boss_time_up");
    ASSERT_EQ(b.state, SPHERE_TIME_UP);
    auto bright_in_words = [](const Picture& p) {
        int n = 0;
        for (int y = 360; y < 410; ++y)
            for (int x = 512; x < 760; ++x) {
                Rgba c = p.at(x, y);
                n += c.r > 235 && c.g > 235 && c.b > 235;
            }
        return n;
    };
    EXPECT_GT(bright_in_words(shown), bright_in_words(before) + 300);
}

}  // namespace
