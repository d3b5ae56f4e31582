// Hazards and the menus on screen: a field of hazards in front of the heroine through the real
// stage frame, and the pause and retry menus over a blurred still of it. With VEL_RENDER_SHOTS
// set, the pictures are saved there as hazards_*.png and menu_*.png.
#include <cmath>
#include <cstring>

#include "enemies/hazard_groups.h"
#include "menus/pause_menu.h"
#include "menus/retry_menu.h"
#include "platform/kit_dev.h"
#include "render_support.h"
#include "screen_points.h"
#include "services/key_config.h"
#include "services/key_names.h"
#include "stage_play.h"

using namespace render_test;

namespace {

// The strongest red over green and blue, and the brightest grey, in a square around a point.

// Average brightness of a box of the picture.
double brightness(const Picture& pic, int x1, int y1, int x2, int y2) {
    double sum = 0;
    for (int y = y1; y < y2; ++y)
        for (int x = x1; x < x2; ++x) {
            Rgba c = pic.at(x, y);
            sum += (c.r + c.g + c.b) / 3.0;
        }
    return sum / ((x2 - x1) * (y2 - y1));
}

// Near-white pixels in a box: the menu's writing.
int white_count(const Picture& pic, int x1, int y1, int x2, int y2) {
    int n = 0;
    for (int y = y1; y < y2; ++y)
        for (int x = x1; x < x2; ++x) {
            Rgba c = pic.at(x, y);
            n += c.r > 200 && c.g > 200 && c.b > 200;
        }
    return n;
}

// Screenshots and taps for the menus' own frame loops: frame numbers counted from arm().
struct MenuScript {
    int first = 0;
    int shot_at = -1;
    const char* shot_name = nullptr;
    Picture shot;
    int key = 0, key_at = -1;
};
MenuScript g_menu;

bool menu_hook(int frame) {
    int f = frame - g_menu.first;
    // The frame before this pump was just flipped.
    if (f == g_menu.shot_at + 1) {
        g_menu.shot = picture();
        if (g_menu.shot_name) keep_for_eyes(g_menu.shot_name);
    }
    if (f == g_menu.key_at) kit_inject_key(g_menu.key, true);
    if (f == g_menu.key_at + 1) kit_inject_key(g_menu.key, false);
    return true;
}

void arm(int shot_at, const char* name, int key, int key_at) {
    kit_release_all_input();   // a menu left on a press never saw its release
    g_menu = MenuScript{};
    g_menu.first = kit_frame_number();
    g_menu.shot_at = shot_at;
    g_menu.shot_name = name;
    g_menu.key = key;
    g_menu.key_at = key_at;
    kit_set_frame_hook(menu_hook);
}

class HazardRender : public testing::Test {
protected:
    static void SetUpTestSuite() {
        load_stage1_media();
        // The later stages' hazard models, loaded here as their stages' loaders will.
        g_hazard_assets.stone_model = load_model("Vel/3D_models/Object/kaname_stone.mv1");
        g_hazard_assets.explosion_model = load_model("Vel/3D_models/Enemies/Another/explosion_wb.mv1");
        g_hazard_assets.sphere_model = load_model("Vel/3D_models/Object/sphere_pend.mv1");
        g_hazard_assets.blue = load_image("Vel/3D_models/Enemies/Another/blue.png");
        g_hazard_assets.white = load_image("Vel/3D_models/Enemies/Another/white.png");
        g_hazard_assets.pink = load_image("Vel/3D_models/Boss/Boss05/laser_pink.png");
    }
    static void TearDownTestSuite() { kit_set_frame_hook(nullptr); }

    void SetUp() override { setup_stage1_play(2000, 10000); }

    // A group as a placer makes it during a frame: laid out on the next.
    static int place(int pattern, int count, Vec3 at, int param = 0) {
        return place_hazard_group(pattern, count, at, param);
    }
};

TEST_F(HazardRender, FieldOfHazardsInFrontOfTheHeroine) {
    place(11, 3, Vec3(10700, 400, 6500));          // invisible steps
    place(117, 1, Vec3(11000, 200, 7000));         // a pillar strike: its warning ring first
    place(118, 1, Vec3(15000, 800, 11000));        // a lingering blast
    place(121, 1, Vec3(12800, 700, 13000), 7854);  // a standing stone
    place(121, 1, Vec3(9800, 700, 12000), 0);
    place_warning_row(Vec3(8000, 10, 9000), 6, 0); // a warning row across her path
    place_sized_hazard_group(124, 3, Vec3(12800, 200, 4000), 250);   // markers circling her
    Picture warning = play_stage_1(40, "hazards_field");
    for (int i : {2, 3}) {
        SCOPED_TRACE(i);
        Point mark = on_screen(Vec3(8000 + 2400.0f * i, 10, 9000));
        EXPECT_GT(redness_near(warning, mark, 8), 40) << "the warning marks glow red on the floor";
    }

    Picture strike = play_stage_1(63, "hazards_strike");   // strike frames 100-104: the yellow column
    Point column = on_screen(Vec3(11000, 700, 7000));
    Rgba c = strike.at(column.x, column.y);
    EXPECT_GT(c.r + c.g, 2 * c.b + 150) << "a yellow column where the ring was";
}

TEST_F(HazardRender, PauseAndRetryMenusOverABlurredStill) {
    place(118, 1, Vec3(12000, 800, 9000));
    play_stage_1(30);
    Picture game = picture();
    // The pause menu: opened this frame, read at its 40th frame, left with Z.
    g_game.pause_cooldown = 31;
    g_game.input_held = 1u << IN_PAUSE;
    arm(40, "menu_pause", KEY_Z, 45);
    EXPECT_EQ(check_pause_menu(), PAUSE_BACK);
    const Picture& pause = g_menu.shot;
    ASSERT_FALSE(pause.rgba.empty());
    EXPECT_GT(brightness(pause, 420, 297, 860, 318), brightness(pause, 420, 420, 860, 441) + 40)
        << "the highlight bar on the first line";
    EXPECT_LT(brightness(pause, 0, 0, 1280, 280), brightness(game, 0, 0, 1280, 280))
        << "the still is dimmed behind the menu";

    // The retry menu in the boss fight: three lines, the bar on the first.
    play_stage_1(2);
    g_bosses[0].active = 1;
    g_player.life_state = LIFE_DEAD;
    arm(30, "menu_retry_boss", KEY_ESCAPE, 35);
    EXPECT_EQ(run_retry_menu(), RESULT_QUIT);
    ASSERT_FALSE(g_menu.shot.rgba.empty());
    EXPECT_GT(white_count(g_menu.shot, 500, 380, 780, 400), 150) << "the third line is written";
    g_bosses[0].active = 0;
    play_stage_1(2);
    arm(30, "menu_retry", KEY_ESCAPE, 35);
    EXPECT_EQ(run_retry_menu(), RESULT_QUIT);
    ASSERT_FALSE(g_menu.shot.rgba.empty());
    EXPECT_LT(white_count(g_menu.shot, 500, 380, 780, 400), 20) << "before the boss there is no third line";
    EXPECT_GT(white_count(g_menu.shot, 500, 340, 780, 360), 150) << "the second line is written";
    kit_set_frame_hook(nullptr);
}

}  // namespace
