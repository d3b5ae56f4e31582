// The heads-up display: the hit-chain digits and their memory, the portrait thresholds, the radar
// and the boss gauge by the boss's state, score popups and banners, lock-on markers and the alerts.
// Drawing is checked through the headless kit's draw counter, with the stage's images loaded.
#include <gtest/gtest.h>

#include "bosses/boss.h"
#include "core/game_state.h"
#include "enemies/enemy_groups.h"
#include "platform/kit.h"
#include "platform/kit_dev.h"
#include "services/manifests.h"
#include "shell/stage_runner.h"
#include "stage/camera.h"
#include "stage/hit_chain.h"
#include "stage/hud.h"
#include "stage/hud_banners.h"
#include "stage/items.h"
#include "stage/player.h"
#include "stage/score_popups.h"
#include "stage/stage_counters.h"
#include "stage/stage_setup.h"
#include "stage_fixture.h"

namespace {

// A short name for a place that holds no digit, to keep the table of expected digits readable.
constexpr int B = BLANK_DIGIT;

// Runs the function once and returns how many 2D draw calls it added. It is a real call: whatever
// the function ages, stores or clears stays changed afterwards.
template <typename F>
int64_t draws(F&& f) {
    int64_t before = kit_counters().draw_calls_2d;
    f();
    return kit_counters().draw_calls_2d - before;
}

// Most checks here take a baseline count first and then compare the difference, so they do not
// depend on how many images the rest of the display draws.
class HudTest : public StageFixture {
protected:
    // The digits, the chain label and the portraits come with the common images of the boot.
    static void SetUpTestSuite() {
        // The kit and the common images are set up once for the whole suite, while the stage
        // itself is set up again before each test.
        start_suite(true);
        load_common_images();
    }
    void SetUp() override {
        setup_stage_1();
        g_game.scene_frame = 1000;
        // Places the camera for this stage, so that world positions can be projected to the screen
        // in the tests.
        update_camera();
    }
    // Fills in only what the radar and the markers read. The screen position is written directly,
    // because no step in these tests projects the enemy.
    static Enemy& place_enemy(int slot, int lock_state) {
        EnemyGroup& g = g_enemy_groups[0];
        g.in_use = 1;
        Enemy& e = g.members[slot];
        e.alive = ENEMY_ACTIVE;
        e.dying = 0;
        e.lock_state = lock_state;
        e.hp = 5;
        e.hp_max = 10;
        e.player_distance = 1500;
        e.screen = Vec3(640, 360, 0.5f);
        e.position = Vec3(12800, 200, 9000);
        return e;
    }
};

TEST_F(HudTest, ChainDigitsShowOnlyThePlacesTheCountReaches) {
    struct Case {
        int count;
        int32_t digits[CHAIN_DIGITS];
    };
    const Case cases[] = {
        {0, {B, B, 0}},     {7, {B, B, 7}},     {10, {B, 1, 0}},    {42, {B, 4, 2}},
        {100, {1, 0, 0}},   {123, {1, 2, 3}},   {999, {9, 9, 9}},   {1000, {0, 0, 0}},
        {1234, {2, 3, 4}},  {20507, {5, 0, 7}},
    };
    // Only the last three digits count: 1234 shows 2 3 4, and 1000 shows three zeros. Leading
    // places are blank below 100, but a count of 0 still has its last digit.
    for (const Case& c : cases) {
        int32_t got[CHAIN_DIGITS];
        chain_digits_of(c.count, got);
        for (int i = 0; i < CHAIN_DIGITS; ++i) EXPECT_EQ(got[i], c.digits[i]) << c.count << " place " << i;
    }

    // While the chain is live only the digits it has are drawn: 123 draws two more than 7.
    g_chain.timer = 0;
    g_chain.count = 7;
    int64_t seven = draws(draw_hud);
    g_chain.count = 123;
    int64_t hundred_twenty_three = draws(draw_hud);
    // The label is drawn in both cases and cancels out, which leaves the two extra digits.
    EXPECT_EQ(hundred_twenty_three - seven, 2);
    g_chain.count = 1000;
    // The zeros of 1000 are real digits, not blanks, so it draws as many images as 123.
    EXPECT_EQ(draws(draw_hud), hundred_twenty_three);
}

TEST_F(HudTest, TheFadingChainKeepsTheDigitsLastShownAfterTheCountIsReset) {
    // A fresh stage has even the last place blank, unlike a count of 0, which would show a 0
    // there.
    EXPECT_EQ(g_hud.chain_digits[0], B);
    EXPECT_EQ(g_hud.chain_digits[2], B);

    g_chain.count = 47;
    // The last frame on which the chain is still live. Drawing it here is what stores blank, 4, 7
    // for the fade.
    g_chain.timer = 89;
    draw_hud();
    // The chain ends at 90: the bonus is paid and the count goes back to 0.
    g_chain.count = 0;
    g_chain.timer = 0x7fff;   // nothing drawn at all, so the baseline has no chain
    int64_t no_chain = draws(draw_hud);
    for (int t : {90, 120, 149}) {
        g_chain.timer = t;
        // Faded: the label and all three places, the blank one as the black image.
        EXPECT_EQ(draws(draw_hud) - no_chain, 4) << t;
        EXPECT_EQ(g_hud.chain_digits[0], B);
        EXPECT_EQ(g_hud.chain_digits[1], 4);
        EXPECT_EQ(g_hud.chain_digits[2], 7);
    }
    // The fade covers timers 90 to 149, so 150 is the first value with nothing to draw.
    g_chain.timer = 150;
    EXPECT_EQ(draws(draw_hud), no_chain);

    // A new attempt starts with a blank memory.
    g_chain.timer = 100;
    // The reset comes while the timer is inside the fade, so digits that were left over would
    // still be there to show.
    reset_stage_state();
    for (int32_t d : g_hud.chain_digits) EXPECT_EQ(d, B);
}

TEST_F(HudTest, PortraitChangesAtFiftyAndTwentyFiveHitPoints) {
    struct Case {
        float hp;
        int bust;
    };
    const Case cases[] = {{100, 1}, {50.5f, 1}, {50, 2}, {25.5f, 2}, {25, 3}, {0, 3}};
    // Each limit belongs to the worse portrait: exactly 50 already gives the second and exactly 25
    // the third.
    for (const Case& c : cases) EXPECT_EQ(portrait_bust(c.hp), c.bust) << c.hp;
}

TEST_F(HudTest, PortraitOverlaysAndDeathFadeFollowTheLifeState) {
    struct Case {
        int life_state;
        int extra;   // draws beyond those of a heroine in control
    };
    const Case cases[] = {{LIFE_HIT, 0}, {4, 0}, {LIFE_BLOWN_OFF, 1}, {LIFE_GETTING_UP, 1}, {LIFE_DYING, 2},
                          {LIFE_DEAD, 3}};
    g_player.life_state = LIFE_NORMAL;
    // Counted with the heroine in control. An extra of 0 below means only that the number of
    // images is the same, not that the same portrait is used.
    int64_t base = draws(draw_hud);
    for (const Case& c : cases) {
        g_player.life_state = c.life_state;
        EXPECT_EQ(draws(draw_hud) - base, c.extra) << c.life_state;
    }
}

TEST_F(HudTest, DamageFlashAndSightShowOnTheirFrames) {
    // Well past the damage flash, which lasts from 0 to 62, so the baseline at frame 300 has
    // neither the flash nor the sight.
    g_player.frames_since_hurt = 100;
    g_game.scene_frame = 300;
    int64_t base = draws(draw_hud);
    struct Case {
        int since_hurt, frame, extra;
    };
    const Case cases[] = {{0, 300, 1}, {62, 300, 1}, {63, 300, 0}, {100, 301, 1}, {0, 301, 2}};
    for (const Case& c : cases) {
        g_player.frames_since_hurt = c.since_hurt;
        g_game.scene_frame = c.frame;
        EXPECT_EQ(draws(draw_hud) - base, c.extra) << c.since_hurt << " " << c.frame;
    }
    g_player.aim_auto = false;   // the flattened manual sight is still one image
    // The last case left the flash on and the scene at frame 301, so the 2 is one flash and one
    // sight.
    EXPECT_EQ(draws(draw_hud) - base, 2);
}

TEST_F(HudTest, RadarAndCounterHideWhileTheBossEntersOrFalls) {
    Boss& b = g_bosses[0];
    struct Case {
        const char* what;
        int active, gauge_mode;
        bool radar;
    };
    const Case cases[] = {
        {"no boss yet", 0, GAUGE_FIGHT, true},
        {"boss fighting", 1, GAUGE_FIGHT, true},
        {"boss entering", 1, GAUGE_INTRO, false},
        {"boss defeated", 1, GAUGE_DEFEATED, false},
    };
    int64_t score_only = 0, with_counter = 0;
    // The order of the cases matters: the first, without a boss, sets the count that the fighting
    // case is compared with.
    for (const Case& c : cases) {
        b.active = static_cast<uint8_t>(c.active);
        b.gauge_mode = c.gauge_mode;
        EXPECT_EQ(radar_shown(), c.radar) << c.what;
        int64_t n = draws(draw_radar);
        if (!c.radar) {
            EXPECT_EQ(n, 1) << c.what;   // the score alone
            score_only = n;
        } else if (!c.active) {
            with_counter = n;
        } else {
            // With the boss active the radar stays and exactly one image, the counter, is missing.
            EXPECT_EQ(n, with_counter - 1) << "the counter hides while the boss is active";
        }
    }
    EXPECT_GT(with_counter, score_only);

    // Every enemy alive and not dying is a dot on the map.
    b.active = 0;
    b.gauge_mode = GAUGE_FIGHT;
    place_enemy(0, 0);
    place_enemy(1, 0);
    place_enemy(2, 0).dying = 1;
    // The baseline was taken with no enemies. Of the three placed here the dying one is left out,
    // which gives two dots.
    EXPECT_EQ(draws(draw_radar) - with_counter, 2);
}

TEST_F(HudTest, PopupsRiseFromTheirSecondFrameAndEndAfterSixty) {
    const float at[3] = {12800, 400, 9000};
    spawn_score_popup(at, 1000, POPUP_WHITE);
    ScorePopup& p = g_score_popups[0];
    ASSERT_EQ(p.active, 1);
    EXPECT_EQ(draws(draw_score_popups), 0);   // its first frame only ages it
    EXPECT_EQ(p.age, 1);
    EXPECT_EQ(draws(draw_score_popups), 1);
    Vec3 s = world_to_screen(Vec3(at[0], at[1], at[2]));
    EXPECT_FLOAT_EQ(p.screen_position[0], s.x);
    EXPECT_FLOAT_EQ(p.screen_position[1], s.y);
    // Two draws have been made, and these 57 bring the age to 59. The next one, the sixtieth, ends
    // the popup.
    for (int f = 2; f < 59; ++f) draw_popups_and_banners();
    EXPECT_EQ(p.active, 1);
    EXPECT_EQ(p.age, 59);
    draw_popups_and_banners();
    EXPECT_EQ(p.active, 0);
    EXPECT_EQ(draws(draw_score_popups), 0);
}

TEST_F(HudTest, PopupPoolTakesTheFirstFreeSlotAndDropsWhenFull) {
    const float at[3] = {12800, 400, 9000};
    // Each popup's value is its own slot number, so a slot that was overwritten or filled out of
    // order shows at once.
    for (int i = 0; i < MAX_SCORE_POPUPS; ++i) spawn_score_popup(at, i, POPUP_GREEN);
    spawn_score_popup(at, 9999, POPUP_YELLOW);
    for (int i = 0; i < MAX_SCORE_POPUPS; ++i) ASSERT_EQ(g_score_popups[i].value, i);
    // A slot in the middle is freed, to show that the search takes a hole and does not simply go
    // on from the last one used.
    g_score_popups[5].active = 0;
    spawn_score_popup(at, 9999, POPUP_YELLOW);
    EXPECT_EQ(g_score_popups[5].value, 9999);
    EXPECT_EQ(g_score_popups[5].kind, POPUP_YELLOW);
    EXPECT_EQ(g_score_popups[5].age, 0);
    reset_stage_state();
    for (const ScorePopup& q : g_score_popups) ASSERT_EQ(q.active, 0);
}

TEST_F(HudTest, ABannerSlidesInFromTheRightThenSinksAndFadesAlone) {
    start_banner(BANNER_CHEESE_GAIN);
    Banner& b = g_banners[BANNER_CHEESE_GAIN];
    const int first_x[] = {1225, 1181, 1146, 1118};   // a fifth of the way each frame, truncated
    // The steps shrink as the banner nears its place: 44, then 35, then 28 pixels.
    for (int x : first_x) {
        EXPECT_EQ(draws(draw_popups_and_banners), 1);
        EXPECT_EQ(b.x, x);
    }
    // With the four draws above this makes 181, for timers 0 to 180, and the banner has neither
    // sunk nor faded by then.
    for (int f = 4; f < 181; ++f) draw_popups_and_banners();
    EXPECT_EQ(b.y, 320);
    EXPECT_FLOAT_EQ(b.alpha, 1.0f);
    draw_popups_and_banners();   // timer 181: the fade begins
    EXPECT_EQ(b.y, 321);
    EXPECT_NEAR(b.alpha, 0.95f, 1e-5);
    // These are 117 more draws, each moving the banner down one pixel: 321 + 117 = 438, the 320 +
    // 118 checked below. The draw at timer 299 then ends it.
    for (int f = 182; f < 299; ++f) draw_popups_and_banners();
    EXPECT_EQ(b.active, 1);
    EXPECT_EQ(b.y, 320 + 118);
    draw_popups_and_banners();
    EXPECT_EQ(b.active, 0);
    EXPECT_EQ(draws(draw_popups_and_banners), 0);
}

TEST_F(HudTest, LockMarkersGrowWithTheLockState) {
    struct Case {
        const char* what;
        int lock_state;
        bool dying;
        float depth;
        int64_t draws;
    };
    // Square; then target, HP ring, two lines and the distance text; the lock ring on a locked one.
    const Case cases[] = {
        {"outside the targeting box", 0, false, 0.5f, 1},
        {"inside it", 1, false, 0.5f, 1},
        {"marked", 2, false, 0.5f, 6},
        {"locked", 3, false, 0.5f, 7},
        {"behind the camera", 3, false, -1.0f, 0},
        {"beyond the far plane", 1, false, 1.0f, 0},
        {"dying", 0, true, 0.5f, 0},
    };
    for (const Case& c : cases) {
        // One enemy at a time, so the count belongs to a single marker. The depth decides first: a
        // locked enemy behind the camera draws nothing at all.
        clear_all_enemy_groups();
        Enemy& e = place_enemy(0, c.lock_state);
        e.dying = c.dying ? 1 : 0;
        e.screen.z = c.depth;
        EXPECT_EQ(draws(draw_lock_markers), c.draws) << c.what;
    }
    // An enemy without hit points to measure still gets its ring drawn empty, not a division by zero.
    clear_all_enemy_groups();
    Enemy& e = place_enemy(0, 3);
    e.hp_max = 0;
    EXPECT_EQ(draws(draw_lock_markers), 7);
}

TEST_F(HudTest, TargetedMarkerClosesInAndClearsAfterEightyFrames) {
    g_player.life_state = LIFE_NORMAL;
    int64_t base = draws(draw_hud);
    start_targeted_marker();
    for (int n = 0; n <= 80; n += 20) {
        // The counter is set by hand instead of being ticked. The marker is one image at every
        // sampled point, including 80 itself.
        g_hud.marker_counter = n;
        EXPECT_EQ(draws(draw_hud) - base, 1) << n;
    }
    // One tick takes the counter from 80 to 81, past the end. After the draw that follows, the
    // marker's flag is off as well.
    tick_stage_counters();
    EXPECT_EQ(g_hud.marker_counter, 81);
    EXPECT_EQ(draws(draw_hud) - base, 0);
    EXPECT_FALSE(g_hud.targeted_marker);
    start_targeted_marker();
    EXPECT_EQ(g_hud.marker_counter, 0);
    reset_stage_state();
    EXPECT_FALSE(g_hud.targeted_marker);
}

TEST_F(HudTest, BossWarningScrollsBetweenFiveHundredAndHundredThirtyFramesBeforeTheBoss) {
    Boss& b = g_bosses[0];
    // The frames in the table rest on this value. Both ends are outside the warning: 10000 - 500 =
    // 9500 and 10000 - 130 = 9870 draw nothing, while 9501 and 9869 do.
    ASSERT_EQ(b.appear_frame, 10000);
    g_game.scene_frame = 5000;
    int64_t base = draws(draw_hud);
    struct Case {
        int frame;
        int64_t extra;
        int sound;
    };
    const Case cases[] = {{9500, 0, 0}, {9501, 2, 0}, {9560, 2, 13}, {9640, 2, 13}, {9641, 2, 0},
                          {9869, 2, 0}, {9870, 0, 0}};
    for (const Case& c : cases) {
        g_game.scene_frame = c.frame;
        // Cleared before each draw, so that a request from the previous case is not taken for one
        // made by this frame.
        g_game.sound_request = 0;
        EXPECT_EQ(draws(draw_hud) - base, c.extra) << c.frame;
        EXPECT_EQ(g_game.sound_request, c.sound) << c.frame;
    }
}

TEST_F(HudTest, BossGaugeFillsThroughTheIntroThenFollowsHitPoints) {
    Boss& b = g_bosses[0];
    // Past the frames of the boss warning, so its images cannot mix with those of the gauge.
    g_game.scene_frame = 12000;
    b.active = 0;
    int64_t base = draws(draw_hud);
    struct Case {
        const char* what;
        int active, gauge_mode, timer;
        float hp, hp_max;
        int64_t extra;
    };
    const Case cases[] = {
        {"intro start: an empty frame", 1, GAUGE_INTRO, 0, 0, 0, 1},
        {"intro filling", 1, GAUGE_INTRO, 150, 0, 0, 2},
        {"fight", 1, GAUGE_FIGHT, 0, 50, 100, 2},
        {"fight, spent", 1, GAUGE_FIGHT, 0, -3, 100, 1},
        {"fight, no maximum", 1, GAUGE_FIGHT, 0, 10, 0, 1},
        {"camera hold", 1, 3, 0, 50, 100, 2},
        {"defeated", 1, GAUGE_DEFEATED, 0, 50, 100, 0},
        {"gone", 0, GAUGE_FIGHT, 0, 50, 100, 0},
    };
    // The frame is one image and the fill a second. The intro rows have no hit points at all, so
    // their fill must come from the timer, while in the fight a spent boss or a maximum of 0
    // leaves the frame alone.
    for (const Case& c : cases) {
        b.active = static_cast<uint8_t>(c.active);
        b.gauge_mode = c.gauge_mode;
        b.state_timer = c.timer;
        b.hp = c.hp;
        b.hp_max = c.hp_max;
        EXPECT_EQ(draws(draw_hud) - base, c.extra) << c.what;
    }
}

TEST_F(HudTest, CheeseMeterFillShowsOnlyWithCrystalsCollected) {
    int64_t base = draws(draw_hud);
    struct Case {
        int stock, meter;
        int64_t extra;
    };
    // An empty meter draws only its frame; an overfull one fills it and no further.
    const Case cases[] = {{3, 500, 1}, {0, 1000, 1}, {12, 5000, 1}, {-1, -20, 0}};
    for (const Case& c : cases) {
        // The two values are set apart from each other: a stock of 0 with a meter of 1000 still
        // draws the fill, and negative values draw no more than the empty meter does.
        g_items.cheese_stock = c.stock;
        g_items.cheese_meter = c.meter;
        EXPECT_EQ(draws(draw_hud) - base, c.extra) << c.stock << " " << c.meter;
    }
}

}  // namespace
