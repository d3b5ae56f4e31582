// Enemy groups: the fixed 128 x 32 table every ordinary enemy lives in, and the operations
// that place groups, release, update, draw, count and clear their members.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/kit.h"

constexpr int MAX_ENEMY_GROUPS = 128;
constexpr int GROUP_CAPACITY = 32;

// The group's `model`: which of the stage's enemy model handles draws its members.
enum EnemyModel : int32_t {
    MODEL_CUBE = 0, MODEL_OCTAHEDRON = 1, MODEL_SPHERE = 2, MODEL_WHEEL = 3, MODEL_SPIDER = 4, MODEL_GRAVE = 5,
    MODEL_BOMB = 6, MODEL_CUBE_B = 7, MODEL_BEE = 8, MODEL_FISH = 9, MODEL_FLY = 10, MODEL_WHEEL_B = 11,
    ENEMY_MODEL_KINDS = 12,
};

// `alive`: appearing covers the pending emitters and markers too (types 100 and above).
enum EnemyLife : int32_t { ENEMY_EMPTY = 0, ENEMY_APPEARING = 1, ENEMY_ACTIVE = 2 };

// The melee reaction written by the player's rod (`hit_kind`).
enum EnemyHit : int32_t { HIT_NONE = 0, HIT_LIGHT = 1, HIT_HEAVY = 2, HIT_FINISHER = 3 };

// Types from here up are emitters and markers, never creatures.
constexpr int FIRST_EMITTER_TYPE = 100;

struct Enemy {
    int32_t alive = ENEMY_EMPTY;
    int32_t type = 0;
    int32_t timer = 0;
    int32_t dying = 0;
    int32_t lock_state = 0;
    int32_t hit_kind = HIT_NONE;
    int32_t reaction_timer = 0;
    int32_t step_timer = 0;
    int32_t harmful = 0;
    float hp = 0;
    float hp_max = 0;
    float hp_seen = 0;
    float speed = 0;
    float yaw = 0;          // the negated heading: forward is (cos(-yaw), sin(-yaw)) on x, z
    float size = 0;         // drawn at size x 50
    float radius = 0;       // negative keeps markers out of every hit test
    float player_distance = 0;
    float spawn_yaw = 0;
    float pitch = 0;
    float anim_time = 0;
    Vec3 position{0, 0, 0};
    Vec3 screen{0, 0, 0};
    Vec3 spawn_position{0, 0, 0};
    Vec3 previous_position{0, 0, 0};
};

struct EnemyGroup {
    int32_t in_use = 0;
    int32_t pattern = 0;
    int32_t timer = 0;
    int32_t model = MODEL_CUBE;
    int32_t entry_mode = 0;   // 0 members drop in from above, 1 they rise from below
    int32_t count = 0;
    float yaw = 0;
    float pitch = 0;
    Vec3 centre{0, 0, 0};
    Enemy members[GROUP_CAPACITY];
};

extern EnemyGroup g_enemy_groups[MAX_ENEMY_GROUPS];

// Takes the first free group (none free: nothing is placed, -1) and returns its index. The count is
// held to 0..32. Angles the caller leaves out keep what the free slot holds (0 for a freed group).
int place_enemy_group(int pattern, int count, Vec3 centre, std::optional<float> yaw = std::nullopt,
                      std::optional<float> pitch = std::nullopt);

// Once per play frame, first of the enemy steps: releases members, frees emptied groups.
void spawn_enemy_groups();
// Right after spawn_enemy_groups: appearing phase, type behaviour, hit reaction, death test.
void update_enemies();
// Right after the stage's wave schedule.
void draw_enemies();
// The body-contact test of the player-damage step: at most one small hit per frame.
void enemy_contact_damage();

// The field cleared before a boss and at its defeat: no effects, no score; the heroine's shots in
// flight vanish too.
void clear_all_enemies();
// Every group of the pattern freed with its members, without effects (a boss's marker before it dives).
void remove_enemy_groups(int pattern);
// Every group and member back to its start values (stage start and retry).
void clear_all_enemy_groups();
// End-of-frame tick: group timers, and the three timers of members that are present and not dying.
void tick_enemy_counters();

// Animation 0 of each kind's source attached to the kind's model, with its length kept.
void attach_enemy_animations();

int count_enemies_alive();
int count_groups_in_use();
