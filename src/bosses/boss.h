// The boss record and its table, indexed by the stage index.
#pragma once

#include <cstdint>

constexpr int MAX_BOSSES = 12;
constexpr int MAX_BOSS_PARTS = 32;
enum GaugeMode { GAUGE_FIGHT = 0, GAUGE_INTRO = 1, GAUGE_DEFEATED = 2 };

struct Boss {
    uint8_t active = 0;
    uint8_t impact = 0;
    int32_t state_timer = 0;
    int32_t state = 0;
    int32_t pose = 0;
    int32_t sub_timer = 0;
    int32_t hit_kind = 0;
    int32_t appear_frame = -1;
    int32_t gauge_mode = GAUGE_FIGHT;
    int32_t reserve = 100;
    int32_t models[32] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1,
                          -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
    int32_t anim_attach[16] = {};
    float scale = 10;
    float pitch = 0;
    float speed = 0;
    float player_distance = 0;
    float hp = 0;
    float hp_max = 0;
    float anim_time = 0;
    float anim_length[16] = {};
    float hit_radius = 0;
    double heading = 0;
    float pos[3] = {0, 0, 0};
};

extern Boss g_bosses[MAX_BOSSES];

// A separately drawn and hittable piece of a boss (one table shared by all stages).
struct BossPart {
    int32_t alive = 0;
    int32_t model = -1;
    int32_t timer = 0;
    int32_t pose = 0;
    int32_t models[16] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
    int32_t anim_attach[8] = {};
    float pitch = 0;
    float scale = 1;
    float hp = 0;
    float hp_max = 0;
    float anim_time = 0;
    float anim_length[8] = {};
    double heading = 0;
    double hit_radius = 0;
    float pos[3] = {0, 0, 0};
    float rest_pos[3] = {0, 0, 0};
};

extern BossPart g_boss_parts[MAX_BOSS_PARTS];
extern bool g_boss_defeated;   // set by the defeat sequence; ends the play phase

// The boss of the current stage, or nullptr when the stage index selects none.
Boss* current_boss();
