// A headless stage with empty enemy tables, for the enemy and wave-schedule tests.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>

#include "bosses/boss.h"
#include "core/game_state.h"
#include "core/stage_stats.h"
#include "enemies/enemy_effects.h"
#include "enemies/enemy_groups.h"
#include "enemies/enemy_shots.h"
#include "enemies/hazard_groups.h"
#include "platform/kit.h"
#include "stage/player.h"
#include "test_support.h"

class EnemyTest : public testing::Test {
protected:
    TempDir user, store;

    void SetUp() override {
        std::filesystem::create_directories(store.file("Vel"));
        start_headless_kit(user.path, store.file("Vel"));
        seed_random(1);
        g_game = GameState{};
        g_game.stage_index = 0;
        g_player = Player{};
        g_player.life_frames = 200;   // past the invulnerable start
        g_stage_stats = StageStats{};
        for (Boss& b : g_bosses) b = Boss{};
        for (BossPart& p : g_boss_parts) p = BossPart{};
        clear_all_enemy_groups();
        clear_all_volleys();
        clear_all_hazard_groups();
        clear_enemy_effects();
    }
    void TearDown() override { stop_kit(); }

    // The enemy steps of one play frame, then the end-of-frame tick.
    static void play_frame() {
        spawn_enemy_groups();
        update_enemies();
        tick_enemy_counters();
        ++g_game.scene_frame;
    }
    static void play_frames(int n) {
        for (int i = 0; i < n; ++i) play_frame();
    }

    // A placement as the wave schedules and bosses make it: after the spawner, so the frame ends
    // with it and its first release comes on the next frame.
    static int place_in_frame(int pattern, int count, Vec3 centre) {
        int g = place_enemy_group(pattern, count, centre);
        tick_enemy_counters();
        ++g_game.scene_frame;
        return g;
    }

    static Enemy& member(int group, int slot) { return g_enemy_groups[group].members[slot]; }

    // An active member of the given type at a point, as a pattern would have released it.
    static Enemy& put_active(int group, int slot, int type, Vec3 at, float hp = 10) {
        EnemyGroup& g = g_enemy_groups[group];
        g.in_use = 1;
        g.pattern = 1;
        g.count = GROUP_CAPACITY;
        g.timer = 1000;   // past any release window
        Enemy& e = g.members[slot];
        e = Enemy{};
        e.alive = ENEMY_ACTIVE;
        e.type = type;
        e.position = at;
        e.previous_position = at;
        e.hp = e.hp_max = e.hp_seen = hp;
        e.radius = 20;
        e.size = 2;
        return e;
    }
};
