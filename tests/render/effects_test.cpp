// A kill and a cheese on screen through the real stage frame: the flash, shards and yellow
// crystals of a defeated enemy, and the green aura that rises round the heroine after eating.
// With VEL_RENDER_SHOTS set, the pictures are saved there as effects_*.png.
#include <algorithm>

#include "enemies/crystals.h"
#include "enemies/effect_pools.h"
#include "enemies/enemy_effects.h"
#include "enemies/enemy_shots.h"
#include "enemies/enemy_groups.h"
#include "render_support.h"
#include "screen_points.h"
#include "services/key_config.h"
#include "stage/items.h"
#include "stage_play.h"

using namespace render_test;

namespace {

// The most a channel pair stands out over the third in a square round a point: yellow is red
// and green over blue, green is green over red and blue.
int yellowness(Rgba c) { return std::min(c.r, c.g) - c.b; }
int greenness(Rgba c) { return c.g - std::max(c.r, c.b); }

class EffectsRender : public testing::Test {
protected:
    static void SetUpTestSuite() { load_stage1_media(); }

    // Stage 1 well into play, the boss far off.
    void SetUp() override {
        setup_stage1_play(2000, 100000);
        g_items.cheese_cooldown = 500;   // past the aura that opens every stage
    }
};

}  // namespace

TEST_F(EffectsRender, AKillBurstsIntoShardsAndYellowCrystals) {
    Vec3 at(12800, 700, 6000);
    EnemyGroup& g = g_enemy_groups[0];
    g.in_use = 1;
    g.pattern = 1;
    g.timer = 1000;
    Enemy& e = g.members[0];
    e = Enemy{};
    e.dying = 1;   // just defeated by the hit resolution
    e.size = 4;
    e.position = at;
    Picture burst = play_stage_1(3, "effects_kill_burst");
    EXPECT_EQ(e.dying, 0);
    Point p = on_screen(at);
    EXPECT_GT(best_near(burst, p, 60, yellowness), 60) << "the crystals glint yellow where it died";

    Picture scattered = play_stage_1(20, "effects_kill_crystals");
    int yellow = 0;
    for (const Crystal& c : g_crystal_sets[0].crystals)
        if (c.active && best_near(scattered, on_screen(c.position), 6, yellowness) > 40) ++yellow;
    EXPECT_GE(yellow, 6) << "the crystals that are still flying show yellow";
}

TEST_F(EffectsRender, EatingRaisesAGreenAuraRoundHer) {
    g_items.cheese_stock = 3;
    g_player.hp = 20;
    Picture before = play_stage_1(1);
    g_game.input_held = 1u << IN_CHEESE;
    play_stage_1(1);
    g_game.input_held = 0;
    EXPECT_EQ(g_items.cheese_stock, 2);
    Picture aura = play_stage_1(20, "effects_healing_aura");
    Point her = on_screen(Vec3(g_player.position[0], g_player.position[1] + 50, g_player.position[2]));
    EXPECT_GT(best_near(aura, her, 120, greenness), best_near(before, her, 120, greenness) + 40)
        << "a green glow round the heroine";
}

// An effect disc lies like the floor with its picture's top toward +z, and stood up by -pi/2
// about x it faces a camera looking along +z the right way up: the quadrants fixture's red corner
// shows top left, green top right, blue bottom left.
TEST_F(EffectsRender, EffectDiscsShowTheirPictureUpright) {
    struct Case {
        const char* what;
        Vec3 eye, up, turn;
    };
    const Case cases[] = {
        {"stood up, seen along +z", Vec3(0, 0, -1000), Vec3(0, 1, 0), Vec3(-PI_F / 2, 0, 0)},
        {"lying flat, seen from above with +z up the screen", Vec3(0, 1000, 0), Vec3(0, 0, 1), Vec3(0, 0, 0)},
    };
    int image = load_image("Vel/img/quadrants.png");
    ASSERT_GE(image, 0);
    for (const Case& c : cases) {
        fresh_frame();
        set_camera_position_target(c.eye, Vec3(0, 0, 0), c.up);
        set_depth_test(false);
        draw_effect_disc(Vec3(0, 0, 0), Vec3(300, 0, 300), c.turn, Color4(1, 1, 1, 1), 1, image, BLEND_NONE);
        set_draw_blend(BLEND_NONE, 0);
        Point mid = on_screen(Vec3(0, 0, 0));
        Picture pic = picture();
        Rgba tl = pic.at(mid.x - 40, mid.y - 40), tr = pic.at(mid.x + 40, mid.y - 40), bl = pic.at(mid.x - 40, mid.y + 40);
        EXPECT_TRUE(near(tl, Rgba{255, 0, 0, 255}, 40)) << c.what << " top left";
        EXPECT_TRUE(near(tr, Rgba{0, 255, 0, 255}, 40)) << c.what << " top right";
        EXPECT_TRUE(near(bl, Rgba{0, 0, 255, 255}, 40)) << c.what << " bottom left";
        flip_screen();
    }
    delete_image(image);
    set_depth_test(true);
}

// What bullets and bosses raise, in front of the heroine: each changes the picture where it is.
TEST_F(EffectsRender, BulletAndBossEffectsShowWhereTheyAre) {
    EnemyBullet b;
    b.heading = 0.3f;
    b.elevation = 0.1f;
    auto at = [&b](Vec3 p) -> const EnemyBullet& {
        b.position = p;
        return b;
    };
    struct Case {
        const char* what;
        Vec3 where;
        void (*spawn)(Vec3, const EnemyBullet&);
    };
    const Case cases[] = {
        {"heart sparks", Vec3(11600, 600, 6000), [](Vec3, const EnemyBullet& x) { spawn_bullet_sparks(x, 7); }},
        {"shock ring", Vec3(12800, 300, 7000), [](Vec3, const EnemyBullet& x) { spawn_shock_ring(x); }},
        {"charge glow", Vec3(14000, 800, 6000), [](Vec3, const EnemyBullet& x) { spawn_bullet_charge(x); }},
        {"pillar splash", Vec3(10800, 300, 7500), [](Vec3 p, const EnemyBullet&) { spawn_pillar_splash(p, 3, 900); }},
        {"coloured burst", Vec3(15000, 1200, 8000),
         [](Vec3 p, const EnemyBullet&) { spawn_coloured_burst(p, 0, PI_F / 2, 75, Color4(0, 0.5f, 1, 1)); }},
    };
    Picture before = play_stage_1(1);
    for (const Case& c : cases) c.spawn(c.where, at(c.where));
    Picture after = play_stage_1(4, "effects_bullets");
    for (const Case& c : cases) {
        Point p = on_screen(c.where);
        int changed = 0;
        for (int y = std::max(0, p.y - 40); y <= std::min(719, p.y + 40); ++y)
            for (int x = std::max(0, p.x - 40); x <= std::min(1279, p.x + 40); ++x) {
                Rgba u = before.at(x, y), v = after.at(x, y);
                changed += std::abs(u.r - v.r) + std::abs(u.g - v.g) + std::abs(u.b - v.b) > 60;
            }
        EXPECT_GT(changed, 40) << c.what;
    }
}
