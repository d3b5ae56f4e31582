// A later stage's boss fight run headless through its stage row's two boss steps, with the
// heroine at her start and the tables empty.
#pragma once

#include "bosses/boss.h"
#include "core/stage_desc.h"
#include "enemies/effect_pools.h"
#include "enemy_fixture.h"
#include "stage/camera.h"
#include "stage/stage_counters.h"
#include "stage/stems.h"

class BossFightTest : public EnemyTest {
protected:
    explicit BossFightTest(int stage) : stage_(stage), b(g_bosses[stage]) {}

    void SetUp() override {
        EnemyTest::SetUp();
        g_game.stage_index = stage_;
        g_boss_defeated = false;
        clear_boss_strokes();
        clear_stems();
        clear_effect_pools();
        reset_camera_start();
        b.appear_frame = appear();
        g_player.position[0] = 12800;
        g_player.position[2] = 6400;
    }
    void TearDown() override {
        g_boss_defeated = false;
        EnemyTest::TearDown();
    }

    int appear() const { return stage_desc(stage_)->boss.appear_frame; }
    void draw() const { stage_desc(stage_)->boss.draw(); }
    void update() const { stage_desc(stage_)->boss.update(); }

    // The boss's two steps of a play frame, then the end-of-frame tick.
    void frame() const {
        draw();
        update();
        tick_stage_counters();
    }
    void frames(int n) const {
        for (int i = 0; i < n; ++i) frame();
    }

    // The tables a case of a table starts from, as the fixture's own set-up leaves them.
    void fresh_tables() {
        b = Boss{};
        b.appear_frame = appear();
        for (BossPart& p : g_boss_parts) p = BossPart{};
        clear_stems();
        clear_all_enemy_groups();
        clear_all_hazard_groups();
        clear_effect_pools();
    }

    // The boss as it enters, then put straight into a state of the fight.
    void fighting(int state, float hp, int timer = 0) {
        g_game.scene_frame = appear();
        draw();
        b.state = state;
        b.state_timer = timer;
        b.sub_timer = 0;
        b.gauge_mode = GAUGE_FIGHT;
        b.hp = hp;
    }

    // Runs until the state changes (or the limit), and says on which state timer it did, or -1.
    int frames_until_state_changes(int limit) {
        int from = b.state;
        for (int i = 0; i < limit; ++i) {
            int t = b.state_timer;
            draw();
            update();
            if (b.state != from) return t;
            tick_stage_counters();
        }
        return -1;
    }

    static int groups_of(int pattern) {
        int n = 0;
        for (const EnemyGroup& g : g_enemy_groups) n += g.in_use && g.pattern == pattern;
        return n;
    }

    const int stage_;
    Boss& b;
};
