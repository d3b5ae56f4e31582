// Stage start and retry: the common reset, stage 1's new run and field, the boss retry, and the
// shared field pieces that come with them (panels, light motes, start titles, banners).
#include <gtest/gtest.h>

#include <cmath>

#include "bosses/boss.h"
#include "core/game_state.h"
#include "core/stage_stats.h"
#include "enemies/effect_pools.h"
#include "platform/kit.h"
#include "platform/kit_dev.h"
#include "services/sound_manager.h"
#include "services/stage_manifests.h"
#include "shell/stage_runner.h"
#include "stage/camera.h"
#include "stage/field.h"
#include "stage/field_objects.h"
#include "stage/hud_banners.h"
#include "stage/items.h"
#include "stage/lock_on.h"
#include "stage/player.h"
#include "stage/stage_setup.h"
#include "stage_fixture.h"
#include "story/talk_state.h"

namespace {

// Calls the stage start, reset and boss retry directly on the game's global state and compares
// that state with the expected start values. Each test begins from a fresh setup_stage_1 at scene
// frame 0, because the globals and the headless kit are shared by the whole suite. The reset and
// retry tests first spoil the state with dirty_everything, run the call under test, and then use
// in_use to see that the effect pools are empty. The remaining tests step the draw and update
// functions frame by frame, checking positions or counting draw calls.
class StageStartTest : public StageFixture {
protected:
    // Hides the base fixture's function of the same name, so this suite starts the kit with stage
    // 1's assets loaded; the panel and banner checks compare against those images. The base's
    // TearDownTestSuite still stops the kit.
    static void SetUpTestSuite() { start_suite(true); }
    // Stage 1 set up with its music running, as every play frame keeps it.
    void SetUp() override {
        // StageFixture::SetUp is not called, so its jump to scene frame 1000 does not happen and
        // the opening frames can be tested from 0.
        setup_stage_1();
        g_game.scene_frame = 0;
        update_music();
    }
    // A stage attempt in full swing: every pool and counter away from its start value.
    static void dirty_everything() {
        // Each value has to differ from the one the tests expect afterwards, or a reset that
        // forgot the field would still pass. A field added to the reset needs a line here as well
        // as a check.
        Player& p = g_player;
        p.position[0] = 100;
        p.position[1] = 900;
        p.hp = 7;
        p.stamina = 3;
        p.life_state = LIFE_DEAD;
        p.frames_since_hurt = 3;
        p.aim_auto = false;
        g_camera.yaw = 3;
        g_camera.pitch = 0.2;
        g_camera.shake_active = 1;
        g_game.scene_frame = 9000;
        g_game.aim_toggle_frames = 77;
        g_game.sound_request = 12;
        g_game.music_fade_level = 20;
        g_items.cheese_cooldown = 900;
        // Neither 0 nor the 3 of a new run, so a stock carried over can be told from one that was
        // cleared or started afresh.
        g_items.cheese_stock = 6;
        g_stage_stats.kills = 40;
        g_stage_stats.items = 300;
        g_stage_stats.boss_fight_frames = 2000;
        g_stage_stats.enemies_placed = 60;
        g_stage_stats.no_damage = false;
        g_stage_stats.eliminated_all = true;
        g_lock_on.locked_group = 3;
        g_lock_on.counter = 50;
        Boss& b = g_bosses[0];
        b.active = 1;
        b.state = 4;
        b.state_timer = 800;
        b.gauge_mode = GAUGE_DEFEATED;
        b.reserve = 3;
        b.hp = 500;
        g_boss_defeated = true;
        g_talk.talk_active = true;
        g_talk.line = 40;
        g_field.particle_rate = 3;
        // Whole pools are filled, not just their first slots, so a reset that stops short of the
        // end leaves a count in in_use.
        for (BurstEffect& e : g_effects.bursts) e.state = 1;
        for (Smoke& s : g_effects.smokes) s.kind = 2;
        for (SparkleCloud& c : g_effects.clouds) c.kind = CLOUD_FIXED;
        for (Banner& bn : g_banners) bn.active = 1;
        for (SceneryObject& s : g_scenery) s.active = 1;
        for (LightMote& m : g_light_motes) m.active = 1;
        for (SnowFlake& f : g_snow) f.active = 1;
        for (BossPart& part : g_boss_parts) part.alive = 1;
    }
    // Adds up the taken slots of the same eight pools that dirty_everything fills, so one
    // comparison with 0 covers them all. Field objects are left out, since stage 1 keeps every one
    // of them active as a panel.
    static int in_use() {
        int n = 0;
        for (const BurstEffect& e : g_effects.bursts) n += e.state != 0;
        for (const Smoke& s : g_effects.smokes) n += s.kind != 0;
        for (const SparkleCloud& c : g_effects.clouds) n += c.kind != CLOUD_FREE;
        for (const Banner& bn : g_banners) n += bn.active;
        for (const SceneryObject& s : g_scenery) n += s.active;
        for (const LightMote& m : g_light_motes) n += m.active;
        for (const SnowFlake& f : g_snow) n += f.active;
        for (const BossPart& part : g_boss_parts) n += part.alive;
        return n;
    }
};

}  // namespace

TEST_F(StageStartTest, TheCommonResetRestoresEveryStartValueAndEmptiesEveryPool) {
    dirty_everything();
    reset_stage_state();
    const Player& p = g_player;
    EXPECT_EQ(p.position[0], 12800);
    EXPECT_EQ(p.position[1], 200);
    EXPECT_EQ(p.position[2], 6400);
    EXPECT_EQ(p.facing, PI / 2);
    EXPECT_EQ(p.hp, 100);
    EXPECT_EQ(p.stamina, 100);
    EXPECT_EQ(p.life_state, LIFE_NORMAL);
    EXPECT_EQ(p.frames_since_hurt, 100);
    EXPECT_TRUE(p.aim_auto);
    EXPECT_EQ(g_camera.yaw, PI / 2);
    EXPECT_EQ(g_camera.saved_yaw, PI / 2);
    EXPECT_EQ(g_camera.pitch, 0);
    EXPECT_EQ(g_camera.shake_active, 0);
    EXPECT_EQ(g_camera.shake_strength, 1.0f);
    // The camera starts 500 above the player's 200 and 1000 behind her 6400, looking along +z.
    EXPECT_EQ(g_camera.position[1], 700);
    EXPECT_EQ(g_camera.position[2], 5400);
    EXPECT_EQ(g_game.aim_toggle_frames, 0);
    EXPECT_EQ(g_game.sound_request, 0);
    EXPECT_EQ(g_game.music_fade_level, 100);
    EXPECT_EQ(g_items.cheese_cooldown, 0);
    EXPECT_EQ(g_items.cheese_stock, 6);   // the stock carries over from stage to stage
    EXPECT_EQ(g_stage_stats.kills, 0);
    EXPECT_EQ(g_stage_stats.items, 0);
    EXPECT_EQ(g_stage_stats.boss_fight_frames, 0);
    EXPECT_EQ(g_stage_stats.enemies_placed, 0);
    EXPECT_TRUE(g_stage_stats.no_damage);
    EXPECT_FALSE(g_stage_stats.eliminated_all);
    EXPECT_EQ(g_lock_on.locked_group, NO_LOCKED_GROUP);
    EXPECT_EQ(g_lock_on.counter, 0);
    const Boss& b = g_bosses[0];
    EXPECT_EQ(b.active, 0);
    EXPECT_EQ(b.state, 0);
    // The common reset's own value; setup_stage_1 must run after it to put stage 1's 10000 in its
    // place.
    EXPECT_EQ(b.appear_frame, 3600);
    EXPECT_EQ(b.gauge_mode, GAUGE_FIGHT);
    EXPECT_EQ(b.reserve, 100);
    EXPECT_EQ(b.hp, 0);
    EXPECT_FALSE(g_boss_defeated);
    EXPECT_FALSE(g_talk.talk_active);
    EXPECT_FLOAT_EQ(g_field.particle_rate, 0.7f);
    EXPECT_EQ(in_use(), 0);
    EXPECT_EQ(g_banners[BANNER_CHEESE_GAIN].image, g_stage_common.hud[HUD_CHEESE_GAIN]);
}

TEST_F(StageStartTest, StageOneStartsANewRunWithItsBossFrameMusicAndPanels) {
    g_game.score = 5000;
    g_game.retries = 2;
    g_game.continue_used = true;
    g_game.stage_ranks[3] = 0;
    g_game.stage_totals[2] = 99;
    g_items.cheese_stock = 8;
    g_items.cheese_meter = 500;
    g_items.cheese_ever_eaten = true;
    g_items.cheese_eaten_count = 4;
    setup_stage_1();
    EXPECT_EQ(g_game.stage_index, 0);
    EXPECT_EQ(g_game.score, 0);
    EXPECT_EQ(g_game.retries, 0);
    EXPECT_FALSE(g_game.continue_used);
    // These go back to 4 and 1 rather than 0, so clearing the run's arrays with plain zeros would
    // fail here.
    EXPECT_EQ(g_game.stage_ranks[3], 4);
    EXPECT_EQ(g_game.stage_totals[2], 0);
    EXPECT_EQ(g_game.stage_no_damage[5], 1);
    // Only a new run sets the stock to 3; the common reset alone would have kept the 8.
    EXPECT_EQ(g_items.cheese_stock, 3);
    EXPECT_EQ(g_items.cheese_meter, 0);
    EXPECT_FALSE(g_items.cheese_ever_eaten);
    EXPECT_EQ(g_items.cheese_eaten_count, 0);
    EXPECT_EQ(g_bosses[0].appear_frame, 10000);
    EXPECT_EQ(g_game.music_slot, 4);
    int kinds[5] = {};
    for (int i = 0; i < MAX_FIELD_OBJECTS; ++i) {
        const FieldObject& o = g_field_objects[i];
        ASSERT_EQ(o.active, 1);
        // The range checks are fatal because kind indexes the five counters just below.
        ASSERT_GE(o.kind, 0);
        ASSERT_LE(o.kind, 4);
        ++kinds[o.kind];
        // Five layers 2000 apart: kind 0 lies at -2000 and kind 4 at -10000.
        EXPECT_EQ(o.position[1], -2000.0f - 2000.0f * static_cast<float>(o.kind));
        EXPECT_GE(o.position[0], 0);
        EXPECT_LE(o.position[0], 25600);
        EXPECT_EQ(o.texture, g_scene_assets.backgrounds[i % 8]);
    }
    // No even split is asked for, only that no layer is left without a panel.
    for (int k : kinds) EXPECT_GT(k, 0);
}

TEST_F(StageStartTest, RetryFromTheBossKeepsStockAimAndDamageFlagButResetsTheFight) {
    dirty_everything();
    g_game.stage_index = 0;
    g_stage_stats.no_damage = false;
    retry_from_boss();
    const Player& p = g_player;
    EXPECT_EQ(p.position[0], 12800);
    EXPECT_EQ(p.position[1], 200);
    EXPECT_EQ(p.position[2], 6400);
    EXPECT_EQ(p.previous_position[2], 6400);
    EXPECT_EQ(p.hp, 100);
    EXPECT_EQ(p.stamina, 100);
    EXPECT_EQ(p.life_state, LIFE_NORMAL);
    EXPECT_EQ(p.life_frames, 0);
    // Still the spoiled 3, where the common reset would give 100: the retry restores only part of
    // the player, and the aim mode below is likewise kept.
    EXPECT_EQ(p.frames_since_hurt, 3);
    EXPECT_FALSE(p.aim_auto);
    EXPECT_EQ(g_camera.yaw, PI / 2);
    EXPECT_EQ(g_camera.pitch, 0);
    EXPECT_EQ(g_camera.position[2], 5400);
    const Boss& b = g_bosses[0];
    EXPECT_EQ(b.active, 0);
    EXPECT_EQ(b.state, 0);
    EXPECT_EQ(b.state_timer, 0);
    EXPECT_EQ(b.gauge_mode, GAUGE_FIGHT);
    EXPECT_EQ(b.reserve, 100);
    // The retry resumes at the boss's appear frame, which setup_stage_1 set to 10000 and
    // dirty_everything leaves alone. Falling back to the common reset's 3600 would show here.
    EXPECT_EQ(g_game.scene_frame, 10000);
    EXPECT_EQ(g_stage_stats.enemies_placed, -1);   // no perfect-elimination award after a retry
    EXPECT_EQ(g_stage_stats.kills, 0);
    EXPECT_EQ(g_stage_stats.items, 0);
    EXPECT_EQ(g_stage_stats.boss_fight_frames, 0);
    EXPECT_FALSE(g_stage_stats.eliminated_all);
    EXPECT_FALSE(g_stage_stats.no_damage);
    EXPECT_EQ(g_items.cheese_stock, 6);
    EXPECT_EQ(g_items.cheese_cooldown, 900);
    EXPECT_EQ(g_game.music_fade_level, 100);
    EXPECT_EQ(in_use(), 0);
}

TEST_F(StageStartTest, AfterABossRetryNeitherTheFlyInNorTheTitlesPlay) {
    retry_from_boss();
    update_camera();
    // Frame 10000 is far past the 180-frame fly-in, so the camera is at its normal 500 above the
    // player at once.
    EXPECT_NEAR(g_camera.position[1], 200 + 500, 0.01);
    // The counter is a running total, so only the difference across the call says whether a title
    // was drawn.
    int64_t before = kit_counters().draw_calls_2d;
    draw_start_titles();
    EXPECT_EQ(kit_counters().draw_calls_2d, before);
}

TEST_F(StageStartTest, ReadyThenStartTitlesShowOnTheirFrames) {
    struct Case {
        int frame;
        int64_t draws;
    };
    // One title covers frames 61 to 179 and the other 181 to 299, with nothing on 180 between
    // them. The cases sit on both sides of each edge.
    const Case cases[] = {{60, 0}, {61, 1}, {179, 1}, {180, 0}, {181, 1}, {299, 1}, {300, 0}};
    for (const Case& c : cases) {
        g_game.scene_frame = c.frame;
        int64_t before = kit_counters().draw_calls_2d;
        draw_start_titles();
        EXPECT_EQ(kit_counters().draw_calls_2d - before, c.draws) << c.frame;
    }
}

TEST_F(StageStartTest, PanelsDriftAlongZAndWrapOnlyInTheDarkQuarterOfTheirCycle) {
    // Switches off the panels placed by the set-up, so that only the two below take part.
    for (FieldObject& o : g_field_objects) o.active = 0;
    FieldObject& dark = g_field_objects[0];
    FieldObject& lit = g_field_objects[1];
    for (FieldObject* o : {&dark, &lit}) {
        o->active = 1;
        o->kind = 1;
        o->position[2] = 23999;
    }
    // The timer turns 0.002 rad a frame, so the quarter with both negative runs from about frame
    // 1571 to 2356, and 2000 lies well inside it.
    dark.timer = 2000;   // 4 rad: sine and cosine both negative
    lit.timer = 0;       // 0 rad: the cosine is positive
    draw_stage1_field();
    // One step of 5 takes 23999 to 24004, and the wrap then takes off the field's 25600, leaving
    // -1596.
    EXPECT_EQ(dark.position[2], 24004 - 25600);
    EXPECT_EQ(lit.position[2], 24004);
    for (int f = 0; f < 100; ++f) draw_stage1_field();
    // 101 calls in all bring the lit panel's angle to only 0.202 rad. Its cosine stays positive
    // until about frame 785, so it cannot have wrapped yet.
    EXPECT_EQ(lit.position[2], 24004 + 500);   // still beyond the field, waiting for its dark quarter
    EXPECT_EQ(lit.timer, 101);
}

TEST_F(StageStartTest, LightMotesRiseFromFourPointsEveryHundredFrames) {
    auto alive = [] {
        int n = 0;
        for (const LightMote& m : g_light_motes) n += m.active;
        return n;
    };
    g_game.scene_frame = 99;
    update_and_draw_light_motes();
    EXPECT_EQ(alive(), 0);
    g_game.scene_frame = 100;
    update_and_draw_light_motes();
    EXPECT_EQ(alive(), 4);
    // A new mote already takes its first step in the call that creates it.
    EXPECT_NEAR(g_light_motes[0].position[1], -200 + 7, 1e-6);
    // 7 a frame from -200: past 2550 after 393 frames in all.
    for (int f = 1; f < 392; ++f) {
        // Keeps the frame between 101 and 150, never a multiple of 100, so no second group starts
        // and blurs the count.
        g_game.scene_frame = 101 + f % 50;
        update_and_draw_light_motes();
    }
    // After 392 steps the motes are at -200 + 2744 = 2544, still under 2550; the next step reaches
    // 2551 and ends them.
    EXPECT_EQ(alive(), 4);
    update_and_draw_light_motes();
    EXPECT_EQ(alive(), 0);
}

TEST_F(StageStartTest, BannersSlideInSettleAndFadeAsAPair) {
    start_banner(BANNER_PERFECT);
    start_banner(BANNER_CHEESE_GAIN);
    for (int f = 0; f < 181; ++f) draw_banners();
    // With 4 left to go, 4 / 5 is 0 in integers, so the slide rests at 1006 and never reaches
    // 1002.
    EXPECT_EQ(g_banners[BANNER_PERFECT].x, 1002 + 4);   // integer steps of a fifth stop short
    EXPECT_EQ(g_banners[BANNER_CHEESE_GAIN].y, 320);
    draw_banners();
    EXPECT_EQ(g_banners[BANNER_PERFECT].y, 321);
    // Until the 182nd draw both banners stand at 320; from then on the cheese banner takes its
    // height from the perfect one, here 321 + 30.
    EXPECT_EQ(g_banners[BANNER_CHEESE_GAIN].y, 351);   // thirty below the perfect banner
    // Brings the total to 300 draws, by which both must have freed their slots.
    for (int f = 182; f < 300; ++f) draw_banners();
    EXPECT_EQ(g_banners[BANNER_PERFECT].active, 0);
    EXPECT_EQ(g_banners[BANNER_CHEESE_GAIN].active, 0);
}
