// What a kill turns into: an explosion flash, a burst of 32 tumbling shards and a crystal drop.
#pragma once

#include <cstdint>

#include "platform/kit.h"

constexpr int MAX_DEBRIS_BURSTS = 128;
constexpr int SHARDS_PER_BURST = 32;

struct Shard {
    int32_t active = 0;
    float speed = 0;
    float heading = 0;
    float pitch = 0;
    float scale = 0;
    Vec3 position{0, 0, 0};
};

struct DebrisBurst {
    int32_t active = 0;
    int32_t timer = 0;
    Vec3 position{0, 0, 0};
    Shard shards[SHARDS_PER_BURST];
};

extern DebrisBurst g_debris[MAX_DEBRIS_BURSTS];

// A burst of `count` shards (at most 32) flying out from a point, each `size` times the speed and
// scale of a unit shard; nothing when every burst is in use.
void scatter_shards(Vec3 at, float size, int count);
// Once per play frame after the crystal sparkles: turns the first killed enemy (in table order)
// that finds a free crystal set into its flash, debris and crystals, then moves and draws every
// debris burst and crystal.
void update_death_effects();
// Debris and crystals gone (stage start and retry).
void clear_death_effects();
