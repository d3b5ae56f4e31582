// Enemy volleys: the 512 x 128 bullet table, the emitters that open a volley in it, and the
// per-frame steps that place, steer, draw and expire the bullets and let them hurt the heroine.
// Opening a volley only sets it up; its kind places, launches and steers the bullets later.
#pragma once

#include <cstdint>

#include "enemies/enemy_groups.h"

constexpr int MAX_VOLLEYS = 512;
constexpr int VOLLEY_CAPACITY = 128;

// Bullets move by (cos heading, sin elevation, sin heading) x speed: their own convention,
// not the enemies' negated yaw.
constexpr int32_t BULLET_FREE = 0, BULLET_CHARGED = 1, BULLET_FLYING = 2;

struct EnemyBullet {
    int32_t state = BULLET_FREE;   // charged: held at the muzzle until launched
    int32_t age = 0;
    float speed = 0;
    float heading = 0;
    float elevation = 0;
    float player_distance = 0;
    Vec3 position{0, 0, 0};
    Vec3 previous_position{0, 0, 0};
};

struct EnemyVolley {
    int32_t active = 0;
    int32_t kind = 0;
    int32_t timer = 0;
    int32_t count = 0;
    float radius = 0;
    Vec3 origin{0, 0, 0};
    EnemyBullet bullets[VOLLEY_CAPACITY];
};

extern EnemyVolley g_volleys[MAX_VOLLEYS];

// What a creature fires (the enemy's position, yaw and pitch are the volley's origin and angles).
void fire_aimed_shot(const Enemy& e);
void fire_forward_shot(const Enemy& e);
void fire_ring_burst(const Enemy& e);
void fire_scatter_burst(const Enemy& e);
void fire_spread_burst(const Enemy& e);
void fire_slow_aimed_shot(const Enemy& e);
void fire_triple_shot(const Enemy& e);
// The one volley of an emitter enemy (types 101-121); false when the type emits nothing.
bool fire_emitter_volley(const Enemy& e);

// Once per play frame after the boss: each active volley's kind places its bullets on the
// volley's first frame, launches the charged ones at its moment and steers the flying ones.
void update_volleys();
// Right after update_volleys: moves and draws the flying bullets, expires the spent ones with a
// fizzle and frees every volley that has no bullet left.
void draw_volleys();
// Inside the hit resolution: the boss body and parts push the heroine out (a boss impact blows
// her off), then one enemy body, one bullet and one harmful stem segment at most hurt her.
void player_damage_step();

// Every bullet and volley removed, without fizzles.
void clear_all_volleys();
// End-of-frame tick: volley timers and the ages of bullets in play.
void tick_volley_counters();
int count_volleys_active();
