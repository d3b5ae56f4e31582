// The stem pool of the later stages: chains of up to 64 points drawn as capsules from each link to
// the next. Coin stalks, the lotus and bud stems, pod tethers, aim lines, lightning bolts, lances,
// ground strikes and light columns are all stems, told apart by their kind, which lays the links
// out when they are created and moves them every frame.
//
// Who calls what: a boss, a hazard or a stage set-up calls spawn_stem; the field drawing of stages
// 4-6 calls create_stem_links, update_stems and draw_stems in that order, once a frame, right after
// the backdrop; the player-damage step calls stem_contact; the end-of-frame tick and the stage
// reset call tick_stem_counters and clear_stems.
#pragma once

#include <cstdint>

#include "platform/kit.h"

constexpr int MAX_STEMS = 64;
constexpr int STEM_LINKS = 64;

enum StemKind {
    STEM_COIN_STALK = 1,     // hangs in a spiral under a floating coin; never moves
    STEM_PLANT = 2,          // from a boss part (owner) down into the lake, leaning toward the boss
    STEM_TETHER = 3,         // sags from a boss part (owner) to the boss
    STEM_AIM_LINE = 4,       // flickering line from the boss past the heroine
    STEM_TAIL_JOINT = 5,     // between boss parts 7 and 8
    STEM_BOLT = 6,           // homing lightning; its links trail the head
    STEM_LANCE = 7,          // thin warning line, harmful flash at link timer 30
    STEM_FAN = 8,            // four jittering prongs about boss part 10
    STEM_SWEEP = 9,          // ground strike sweeping round the stem's position (owner: direction)
    STEM_ADVANCE = 10,       // ground strike advancing along the heading
    STEM_LIGHT_COLUMN = 11,  // column that drops a blue pillar strike
    STEM_RISING_COLUMN = 12, // harmful column rising from a blue pillar strike
};

struct StemLink {
    uint8_t harmful = 0;     // hurts the heroine; drawn additively with a white core
    int32_t active = 0;
    int32_t kind = 0;
    int32_t timer = 0;
    float heading = 0;
    float radius = 0;
    float elevation = 0;     // the sweep radius in kind 9
    float opacity = 0;
    Vec3 position{0, 0, 0};
    Vec3 previous_position{0, 0, 0};
    Color4 glow{0, 0, 0, 0}; // emissive colour
};

struct Stem {
    int32_t active = 0;
    int32_t kind = 0;
    int32_t timer = 0;       // the links are created on the pass that finds it exactly 0
    int32_t owner = 0;       // kinds 2, 3: the boss part; kind 9: sweep direction 0 or 1
    int32_t link_count = 0;
    float elevation = 0;
    float heading = 0;
    float radius = 0;
    Vec3 position{0, 0, 0};
    StemLink links[STEM_LINKS];
};

extern Stem g_stems[MAX_STEMS];

// Takes the lowest free stem and returns its index, -1 (nothing happens) when all 64 are in use. Its
// timer starts at -1, so its links appear on the next frame's creation pass; a set-up that runs
// before any pass sets the timer to 0 itself. link_count is held to 0..64.
int spawn_stem(int kind, int link_count, float radius, Vec3 position, float heading, float elevation, int owner);

// The creation pass: links of the stems whose timer is 0, then every stem left without a link is
// released (a stem still waiting for its links is kept).
void create_stem_links();
// Each active link by its kind's motion and end rules.
void update_stems();
// Every segment whose far link is active as a capsule; harmful ones glow additively with a white-hot
// core. Drawn in three batched passes (plain, harmful, cores), not stem by stem.
void draw_stems();

// The player-damage step's stem test: the first harmful segment within twice its far link's radius
// of the heroine hits her (a small hit of 30); true when one did.
bool stem_contact();

// Every stem and link free (stage start, boss retry, the reset before each title visit).
void clear_stems();
// End-of-frame tick: the timers of the stems and links in use.
void tick_stem_counters();
int count_stems_in_use();
