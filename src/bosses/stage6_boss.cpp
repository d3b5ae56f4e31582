/*
 * Runs the boss as a chain of states: a rising entrance, a tower fight steered by the heroine's
 * height, ring and raise attacks in turn, harder versions of these, a fight on the floor, then
 * kneeling and the end. Each update runs one state function, which moves the boss record, spawns
 * attacks and may switch state; the heroine's distance and the pieces' solidity follow. Drawing
 * sets everything up on the appearance frame, shows boss and pieces, and plays the requested sound
 * last. The sub timer is shared, counting time in the air during hops and the age of a blow during
 * a hit, so hopping stops while a hit runs.
 */
#include "bosses/stage6_boss.h"

#include <algorithm>
#include <cmath>

#include "bosses/boss.h"
#include "core/game_state.h"
#include "core/stage_stats.h"
#include "enemies/death_debris.h"
#include "enemies/effect_pools.h"
#include "enemies/enemy_effects.h"
#include "enemies/enemy_groups.h"
#include "enemies/enemy_shots.h"
#include "enemies/hazard_groups.h"
#include "services/sound_manager.h"
#include "services/trophies.h"
#include "stage/camera.h"
#include "stage/field_geometry.h"
#include "stage/player.h"
#include "stage/shots.h"
#include "stage/stems.h"

namespace {

constexpr float FLOOR = 210;
constexpr float START_SPEED = 5;
constexpr float SUNK = -10500;              // the pagoda's pieces before they rise
constexpr float CANNON_RING = 7000;
// Per frame: the climb from SUNK to PEDESTAL_TOP is 11000 units, so 220 frames.
constexpr float PEDESTAL_RISE = 50;
constexpr float PEDESTAL_TOP = 500;         // where the pedestal stands for the fight
// Offsets from the pedestal's height. With it standing at 500, the roof is at 10500, the jewel at
// 5500 and the cannons at 9000.
constexpr float ROOF_ABOVE = 10000, JEWEL_ABOVE = 5000, CANNONS_ABOVE = 8500;
constexpr float ABOVE_ROOF = 1600;          // the guardian rides up on the roof
constexpr float SHOT_MARGIN = 300;
constexpr float PUSH_OUT_SHARE = 25;
constexpr int PUSH_OUT_TURN = 20;
constexpr double TURN = PI / 20;
constexpr int TIMER_WRAP = 36000;
// The boss moves on once its hp is strictly below each of these.
constexpr float PHASE_RINGS_HP = 1500, PHASE_2_HP = 1000, PHASE_RINGS_2_HP = 500;
constexpr float HOP_MIN = 7800, HOP_MAX = 17800;

struct PartShape {
    double hit_radius;
    float scale;
};
// Indexed by part number, hit radius first and drawing scale second; the last four entries are the
// cannons. The two values are independent, so a piece may look larger or smaller than the sphere
// that blocks.
constexpr PartShape PART_SHAPES[PAGODA_PARTS] = {{5000, 5000}, {1600, 5000}, {5200, 5000}, {500, 250},
                                                 {500, 250},   {500, 250},   {500, 250}};

// Attack kinds.
constexpr int PATTERN_STONE = 118, PATTERN_CANNON_SHOT = 116, PATTERN_FIST = 121, PATTERN_SEEKER = 120;
constexpr int PATTERN_CUBE = 61;
constexpr int HAZARD_JEWEL_STONES = 114, HAZARD_PILLARS = 115, HAZARD_ROOF_TILES = 116, HAZARD_FALLING_PILLAR = 121;
constexpr float STARS_SIZE = 250;
constexpr int CHIPS = 8;
constexpr float CHIP_SIZE = 8;            // stone chips to match the guardian's bulk
constexpr int HAZARD_ORBIT_MARKERS = 124;
constexpr float MARKERS_SIZE = 250;
constexpr float SHAKE_BLOW = 0.5f, SHAKE_FINISHER = 1.0f;
constexpr float FLASH_SIZE = 1600;
constexpr double SEEKER_YAW = 3.190680020226562;   // a little past a half turn
constexpr Color4 PILLAR_BLUE{0, 0.5f, 1, 1};
constexpr Color4 CANNON_BLUE{0.3f, 0.75f, 1, 1};
constexpr Color4 FIST_RED{1, 0, 0, 0};

struct RingShot {
    int frame;
    float radius;
};
// Two waves 300 frames apart. Within a wave a ring comes every 20 frames, each 1600 further out
// than the last, and the final one at 560 still fits before the state ends at 640.
constexpr RingShot JEWEL_RINGS[] = {{180, 6400},  {480, 6400},  {200, 8000},  {500, 8000},  {220, 9600},
                                    {520, 9600},  {240, 11200}, {540, 11200}, {260, 12800}, {560, 12800}};
constexpr int AIMED_LANCE_FRAMES[] = {210, 270, 330, 510, 570, 630};

Boss& guardian() { return g_bosses[GUARDIAN_STAGE_INDEX]; }
BossPart& part(int i) { return g_boss_parts[i]; }
BossPart& pedestal() { return part(PAGODA_PEDESTAL); }
BossPart& jewel() { return part(PAGODA_JEWEL); }
Vec3 at(const float* p) { return Vec3(p[0], p[1], p[2]); }
const float* player_pos() { return g_player.position; }

// Written when the finisher lands and again during the ending, then only read, so the sparkles
// stay put while the body flies on.
float wreck[3] = {0, 0, 0};   // where the ending's sparkles gather

float distance3(const float* a, const float* b) {
    float dx = a[0] - b[0], dy = a[1] - b[1], dz = a[2] - b[2];
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

// The direction on the floor from one point to another, as stems and effects take it.
float direction(const float* from, const float* to) { return std::atan2(to[2] - from[2], to[0] - from[0]); }

// Both timers restart here, and the frame tests in the state functions count from this zero. The
// hit kind, speed and animation time carry over, so a caller that needs them fresh must set them
// itself.
void enter(Boss& b, int state, int pose) {
    b.state = state;
    b.state_timer = 0;
    b.sub_timer = 0;
    b.pose = pose;
}

void enter_with_rumble(Boss& b, int state, int pose) {
    enter(b, state, pose);
    request_sound(SOUND_BOSS_RUMBLE);
}

// Walking goes along (cos, -sin) of the heading.
void advance(Boss& b, float step) {
    // Because z is subtracted, the floor angle of a walk is the negative heading. That is why
    // attacks thrown forward are given -heading.
    b.pos[0] += static_cast<float>(std::cos(b.heading) * step);
    b.pos[2] -= static_cast<float>(std::sin(b.heading) * step);
}

// Limits x and z to one square and leaves the height free for hops and falls.
void clamp_to(Boss& b, float lo, float hi) {
    b.pos[0] = std::clamp(b.pos[0], lo, hi);
    b.pos[2] = std::clamp(b.pos[2], lo, hi);
}

// The ring and raise states call this every frame, so a piece knocked out during them stands again
// on the next one.
void revive_pagoda() {
    for (int i = 0; i < PAGODA_PARTS; ++i)
        if (!part(i).alive) part(i).alive = 1;
}

// Only heights change; x and z stay as set at the appearance. Call it after each change of the
// pedestal's height, or the upper pieces stay behind.
void stack_on_pedestal() {
    float y = pedestal().pos[1];
    part(PAGODA_ROOF).pos[1] = y + ROOF_ABOVE;
    jewel().pos[1] = y + JEWEL_ABOVE;
    for (int k = PAGODA_FIRST_CANNON; k < PAGODA_PARTS; ++k) part(k).pos[1] = y + CANNONS_ABOVE;
}

// Moves.

void sway(Boss& b) {
    // Closes a sixtieth of the gap per frame to a point that drifts up to 750 units around the
    // jewel. The three axes repeat after 360, 480 and 640 frames, so the whole path repeats only
    // after 5760.
    double t = b.state_timer;
    const float* j = jewel().pos;
    b.pos[0] += (j[0] + static_cast<float>(std::sin(t / 180 * PI) * 750) - b.pos[0]) / 60;
    b.pos[2] += (j[2] + static_cast<float>(std::sin(t / 240 * PI) * 750) - b.pos[2]) / 60;
    b.pos[1] += (j[1] + static_cast<float>(std::sin(t / 320 * PI) * 750) - b.pos[1]) / 60;
}

// One bound: falls faster the longer it is in the air, turns to the heroine on landing.
void bound(Boss& b, float landing) {
    // Together with the lift at the end, the height changes by 10 * speed - 3 * sub_timer per
    // frame above the landing height. At speed 5 it climbs up to a count of 16 (+2) and sinks from
    // 17 (-1).
    if (b.pos[1] > landing) b.pos[1] -= b.sub_timer * 2.0f;
    if (b.pos[1] < landing) {
        b.sub_timer = 0;
        face_player(b);
    }
    b.pitch = static_cast<float>(std::sin(b.state_timer / 180.0 * PI) * 0.1);
    advance(b, b.speed);
    b.pos[1] += b.speed * 10 - static_cast<float>(b.sub_timer);
}

// The roof slopes: the nearer the middle, the higher it lands.
float roof_landing(const Boss& b) {
    // Takes the larger of the x and z offsets, so the slope has square contours. At the middle the
    // landing is 14400, at 1000 out 12400, at 1800 out 10800 by either formula, so there is no
    // step, and from 5000 outward it is 9200.
    float d = std::max(std::fabs(FIELD_CENTRE - b.pos[0]), std::fabs(FIELD_CENTRE - b.pos[2]));
    float e = d < 1800 ? 5200 - 2 * d : d < 5000 ? 2500 - d / 2 : 0;
    return 9200 + e;
}

void hop(Boss& b) {
    // A bound would zero the sub timer on landing, and the running hit reaction needs that timer
    // to reach its end. The clamp still applies, so a blow cannot push the guardian off the roof
    // square.
    if (b.hit_kind == 0) bound(b, roof_landing(b));
    clamp_to(b, HOP_MIN, HOP_MAX);
}

void ground_hop(Boss& b) {
    if (b.hit_kind == 0) {
        if (b.pos[1] > FLOOR) b.pos[1] -= 2.0f * b.sub_timer;
        // Unlike the roof bound, standing exactly at FLOOR counts as landed, so a guardian set
        // down there starts its next hop at once.
        if (b.pos[1] <= FLOOR) {
            b.sub_timer = 0;
            face_player(b);
        }
        b.pitch = static_cast<float>(std::sin(b.state_timer / 180.0 * PI) * 0.1);
        advance(b, b.speed);
        b.pos[1] += b.speed * 10 - static_cast<float>(b.sub_timer);
    }
    clamp_to(b, 0, ARENA_MAX);
}

void push_along_facing(Boss& b, float step) {
    // The heroine's facing runs along (cos, sin), so z is added here, where advance subtracts it
    // for the guardian's heading.
    b.pos[0] += static_cast<float>(std::cos(g_player.facing) * step);
    b.pos[2] += static_cast<float>(std::sin(g_player.facing) * step);
}

// A rod blow knocks it back the way the heroine faces; the harder blows lift it.
void hit_reaction(Boss& b) {
    if (b.hit_kind == 0) return;
    // The longer the combo count, the weaker the push of the lighter blows: 80 units a frame at
    // count 0, 40 at 2, about 13 at 10.
    float w = static_cast<float>(g_player.combo_frames);
    float s = static_cast<float>(b.sub_timer);
    int length = 31;
    if (b.hit_kind == 3) {
        // The heavy blow ignores the combo count: it starts at 120 units a frame and has slowed to
        // 80 by its last frame, 20.
        push_along_facing(b, 120 - 2 * s);
        b.pos[1] += 10 - s * 5;
        length = 21;
    } else {
        push_along_facing(b, 80 / (w * 0.5f + 1));
        // Up for the first 15 counts, then down. Summed over counts 0 to 30 the lift is zero, so
        // the blow alone returns it to the height it started from.
        if (b.hit_kind == 2) b.pos[1] += 75 - s * 5;
    }
    // Tied to a single count so that each light blow throws its chips once.
    if (b.hit_kind == 1 && b.sub_timer == 1) scatter_shards(at(b.pos), CHIP_SIZE, CHIPS);
    b.pose = 3;
    if (b.sub_timer >= length) {
        // Clearing the hit kind hands movement back to the state's own function.
        b.hit_kind = 0;
        b.pose = 1;
    }
}

void spawn_lance(int kind, const float* from, float heading, float elevation, int owner) {
    spawn_stem(kind, 2, 2, at(from), heading, elevation, owner);
}

void ground_lances(Boss& b) {
    int t = b.state_timer;
    // Fires at 80 and 240 of each 240-frame cycle. The check for t below 2 keeps a state that has
    // just begun, at 0, from firing straight away.
    if (t < 2 || (t % 240 != 80 && t % 240 != 0)) return;
    const float* p = player_pos();
    float reach = std::hypot(p[0] - b.pos[0], p[2] - b.pos[2]);
    // For the sweep the elevation argument carries the floor distance to the heroine, not an
    // angle.
    spawn_lance(STEM_SWEEP, b.pos, direction(b.pos, p), reach, t % 240 == 80 ? 1 : 0);
    request_sound(SOUND_THIN_LASER);
}

void jewel_ring(float r) {
    const float* j = jewel().pos;
    const float* p = player_pos();
    // Columns stand at least 5000 out, while the elevation below uses the radius as passed. The
    // scheduled rings start at 6400, so for them the two agree.
    float radius = std::max(r, 5000.0f);
    float g = direction(j, p);
    float e = std::atan2(p[1] - j[1], r);
    for (int i = 0; i < 16; ++i) {
        // Sixteen steps of 22.5 degrees, the first toward the heroine, so one column always stands
        // on her bearing.
        float a = g + 2 * PI_F * i / 16;
        float at_ring[3] = {j[0] + std::cos(a) * radius, -10, j[2] + std::sin(a) * radius};
        spawn_lance(STEM_LIGHT_COLUMN, at_ring, a, e, 0);
    }
}

void aimed_lance(Boss& b) {
    spawn_lance(STEM_ADVANCE, b.pos, direction(b.pos, player_pos()), 0, 0);
    request_sound(SOUND_THIN_LASER);
}

void pillar_ring() {
    const BossPart& jw = jewel();
    const float* j = jw.pos;
    const float* p = player_pos();
    float r = static_cast<float>(jw.hit_radius);
    float g = direction(j, p);
    // One elevation, measured to the heroine, serves all sixteen lances; only the first also has
    // her bearing. The sine lifts or lowers the whole ring's start toward her height.
    float e = std::atan2(p[1] - j[1], std::hypot(p[0] - j[0], p[2] - j[2]));
    for (int i = 0; i < 16; ++i) {
        float a = g + 2 * PI_F * i / 16;
        float q[3] = {j[0] + std::cos(a) * r, j[1] + std::sin(e) * r, j[2] + std::sin(a) * r};
        spawn_lance(STEM_LANCE, q, a, e, 0);
        spawn_charge_glow(at(q), a, e, PILLAR_BLUE, 100);
    }
}

void lightning_pillar() {
    const float* j = jewel().pos;
    spawn_stem(STEM_BOLT, 16, 100, at(j), static_cast<float>(random_int(360) * PI / 180), 0, 0);
    spawn_coloured_burst(at(j), 0, 0, 75, PILLAR_BLUE);
    request_sound(SOUND_SWISH);
}

void stone_drop(Boss& b) {
    Vec3 c(b.pos[0] + static_cast<float>(random_int(200) - 100), b.pos[1] + static_cast<float>(random_int(200) - 100),
           b.pos[2] + static_cast<float>(random_int(200) - 100));
    place_enemy_group(PATTERN_STONE, 1, c, std::nullopt, b.pitch);
}

// Two cannons take turns a second at a time: 4 and 5, then 3 and 6.
template <typename Fire>
void firing_pair(int t, Fire fire) {
    // Frames 0 to 59 belong to cannons 4 and 5, 60 to 119 to 3 and 6, and so on. A fallen cannon's
    // turn passes unused; no other takes its place.
    bool even = (t / 60) % 2 == 0;
    const int pair[2] = {even ? 4 : 3, even ? 5 : 6};
    for (int k : pair) {
        BossPart& c = part(k);
        // Cannon headings are set facing the centre at the appearance, so the half turn makes them
        // fire outward.
        if (c.alive) fire(c, static_cast<float>(c.heading + PI));
    }
}

void cannon_salvo(int t) {
    // The pair changes on the same frames, so each salvo comes from the other pair than the last:
    // 3 and 6 at t = 60, 4 and 5 at 120.
    if (t % 60 != 0) return;
    firing_pair(t, [](BossPart& c, float h) {
        float m[3] = {c.pos[0] + std::cos(h) * 1000, c.pos[1] + std::sin(c.pitch) * 1000, c.pos[2] + std::sin(h) * 1000};
        spawn_stem(STEM_LANCE, 2, 5, at(m), h, c.pitch, 0);
        spawn_charge_glow(at(m), h, c.pitch, CANNON_BLUE, 100);
    });
}

void cannon_burst(int t) {
    // Twelve shots from each living cannon in its one-second turn, sent level, where the salvo
    // follows the barrel's pitch.
    if (t % 5 != 0) return;
    firing_pair(t, [](BossPart& c, float h) {
        Vec3 m(c.pos[0] + std::cos(h) * 500, c.pos[1], c.pos[2] + std::sin(h) * 500);
        place_enemy_group(PATTERN_CANNON_SHOT, 1, m, h, 0.0f);
    });
}

// Rears back, then springs away from the heroine and flashes toward the jewel.
void wind_up(Boss& b, int a) {
    int t = b.state_timer;
    // Covers sixty frames from a. The first thirty tilt it a quarter turn and the next thirty take
    // that back, while it slides back 1500 units and rises 465 (30 + 29 + ... + 1).
    if (t < a || t > a + 59) return;
    if (t == a || t == a + 30) b.anim_time = 0;
    if (t < a + 30) {
        b.pose = 3;
        b.pitch += PI_F / 60;
    } else {
        b.pose = 1;
        b.pitch -= PI_F / 60;
        advance(b, -50);
        b.pos[1] += static_cast<float>(30 - (t - a - 30));
    }
    if (t == a + 59) {
        const float* j = jewel().pos;
        float pitch = std::atan2(j[1] - b.pos[1], std::hypot(j[0] - b.pos[0], j[2] - b.pos[2]));
        spawn_explosion_flash(at(b.pos), direction(b.pos, j), pitch, FLASH_SIZE);
    }
}

void double_punch(Boss& b) {
    // The pose is clamped so that an odd value cannot read outside the table of lengths.
    float length = b.anim_length[std::clamp(b.pose, 0, BOSS_POSES - 1)];
    float a = b.anim_time;
    if (b.pos[1] >= FLOOR) {
        b.pos[1] -= 2.0f * b.sub_timer;
    } else {
        b.pos[1] = FLOOR;
        b.sub_timer = 0;
    }
    // Punches fill the first and third quarters of the animation. In the second and fourth it only
    // turns to face her, so the direction of each punch is fixed once it starts.
    bool punching = a < 0.25f * length || (a >= 0.5f * length && a < 0.75f * length);
    if (!punching) {
        turn_toward(b, TURN);
        return;
    }
    advance(b, 50);
    if (b.state_timer % 4 != 0) return;
    Vec3 fist(b.pos[0] + static_cast<float>(std::cos(b.heading) * 900), b.pos[1],
              b.pos[2] - static_cast<float>(std::sin(b.heading) * 900));
    place_enemy_group(PATTERN_FIST, 1, fist, static_cast<float>(-b.heading));
    spawn_coloured_burst(fist, 0, 0, 100, FIST_RED);
}

void knockback_flight(Boss& b) {
    // Stops by itself on landing, since the stun sets the height to exactly FLOOR; the limit of
    // 150 frames ends it even without a landing.
    if (b.state_timer >= 150 || b.pos[1] <= FLOOR) return;
    b.pos[0] += static_cast<float>(std::cos(b.heading) * 96);
    b.pos[2] += static_cast<float>(std::sin(b.heading) * 96);
    b.pos[1] += 30 - 2.0f * b.sub_timer;
    // A full somersault every 40 frames.
    b.pitch += PI_F / 20;
    clamp_to(b, 0, ARENA_MAX);
}

void collapse_pillars() {
    for (HazardGroup& g : g_hazard_groups) {
        // Only these two kinds are converted. The falling pillars have a kind of their own, so
        // this loop never converts them again.
        if (!g.active || (g.pattern != HAZARD_JEWEL_STONES && g.pattern != HAZARD_PILLARS)) continue;
        for (Block& k : g.blocks) {
            if (!k.active) continue;
            // The yaw travels as a whole number in ten-thousandths: 1.5 becomes 15000.
            place_hazard_group(HAZARD_FALLING_PILLAR, 1, k.position, static_cast<int>(10000 * k.yaw));
            k.active = 0;
        }
    }
}

void record_kill_time(const Boss& b) { g_stage_stats.boss_fight_frames = g_game.scene_frame - b.appear_frame; }

// Down for good: it kneels and waits for the finisher.
void kneel(Boss& b) {
    // Keeps the current pose, since the kneeling state changes it only under a blow.
    enter(b, GUARDIAN_KNEELING, b.pose);
    b.speed = 0;
    record_kill_time(b);
    request_sound(SOUND_EXPLOSION);
}

// States.

void run_intro(Boss& b) {
    int t = b.state_timer;
    if (t == 1) {
        b.pose = 1;
        b.heading = PI / 2;
        request_sound(SOUND_BOSS_ENTRANCE);
    }
    // The pedestal rises to its place and stops there rather than overshooting it.
    pedestal().pos[1] = std::min(pedestal().pos[1] + PEDESTAL_RISE, PEDESTAL_TOP);
    stack_on_pedestal();
    // Taking the larger height means the roof lifts the guardian once it reaches it, and never
    // drags it down.
    b.pos[1] = std::max(b.pos[1], part(PAGODA_ROOF).pos[1] + ABOVE_ROOF);
    if (t < BOSS_INTRO_FRAMES) return;
    start_boss_fight(b);
    b.pose = 1;
    // Sets the final height outright, so the fight starts from the same layout however far the
    // rise has come.
    pedestal().pos[1] = PEDESTAL_TOP;
    stack_on_pedestal();
    const float* j = jewel().pos;
    place_hazard_group(HAZARD_JEWEL_STONES, 4, Vec3(j[0], 5500, j[2]));
    place_hazard_group(HAZARD_PILLARS, 2, at(pedestal().pos));
    const float* r = part(PAGODA_ROOF).pos;
    place_hazard_group(HAZARD_PILLARS, 2, Vec3(r[0], 9000, r[2]));
    place_hazard_group(HAZARD_ROOF_TILES, 9, Vec3(r[0], 8800, r[2]));
}

void low_attacks(Boss& b, int ring_period) {
    ground_lances(b);
    // A period of 0 means no rings, and testing it first also avoids a division by zero.
    if (ring_period > 0 && b.state_timer % ring_period == 0) pillar_ring();
    sway(b);
    turn_toward(b, TURN);
}

void tower(Boss& b, bool second) {
    int t = b.state_timer;
    bool steady = b.hit_kind == 0;
    auto cannons = second ? cannon_burst : cannon_salvo;
    // The heroine's height chooses the fight anew each frame: low down the guardian drifts about
    // the jewel, higher up it hops on the roof. Climbing or falling past a band's edge changes the
    // attacks at once, without a change of state.
    switch (guardian_height_band(player_pos()[1])) {
        case 0: low_attacks(b, second ? 0 : 90); break;
        case 1: low_attacks(b, second ? 60 : 90); break;
        case 2:
            // Bolts fall only in the last third of each 360 frames: 240 to 359, every tenth frame,
            // so twelve in a row.
            if ((t / 120) % 3 == 2 && t % 10 == 0) lightning_pillar();
            cannons(t);
            hop(b);
            if (steady && t % 20 == 0) stone_drop(b);
            break;
        default:
            cannons(t);
            hop(b);
            if (second) {
                if (steady && t % 60 == 0)
                    place_enemy_group(PATTERN_SEEKER, 1, at(b.pos), static_cast<float>(SEEKER_YAW - b.heading));
            } else if (steady && b.sub_timer % 30 == 29) {
                // Timed by the count in the air rather than the state timer, so the stone falls
                // late in a bound, at count 29.
                stone_drop(b);
            }
            break;
    }
    hit_reaction(b);
    // 36000 is a multiple of the attack cycles above (60, 90, 240, 360), so they carry on in step
    // after the wrap.
    if (b.state_timer >= TIMER_WRAP) b.state_timer = 0;
}

void rings(Boss& b) {
    int t = b.state_timer;
    revive_pagoda();
    if (t < 60) {
        wind_up(b, 0);
    } else {
        sway(b);
        b.pitch = 0;
        turn_toward(b, TURN);
    }
    // Rings and lances go off on exact frames, so the timer has to pass through each value once.
    for (const RingShot& r : JEWEL_RINGS)
        if (t == r.frame) jewel_ring(r.radius);
    for (int f : AIMED_LANCE_FRAMES)
        if (t == f) aimed_lance(b);
}

void spin_and_throw(Boss& b, int from, int to) {
    int t = b.state_timer;
    if (t < from || t > to) return;
    // Sixty frames of 6 degrees make one full turn, ending on the heading it began with. A cube
    // leaves every sixth frame, ten in all, 36 degrees apart.
    b.heading += PI / 30;
    b.pose = 4;
    if (t % 6 == 0) place_enemy_group(PATTERN_CUBE, 1, at(b.pos), static_cast<float>(-b.heading));
}

void raise(Boss& b, bool second) {
    int t = b.state_timer;
    revive_pagoda();
    sway(b);
    b.pitch = 0;
    // Tracking stops before the spin, so the heroine's place at frame 180 sets where the ring of
    // cubes begins.
    if (t < 180) turn_toward(b, TURN);
    spin_and_throw(b, 181, 240);
    if (t == 240) b.pose = 0;
    // The later phase spins twice, at 181 and again at 361.
    if (second) {
        spin_and_throw(b, 361, 420);
        if (t == 420) b.pose = 0;
    }
}

void place_stars(const Boss& b) { place_sized_hazard_group(HAZARD_BOSS_STARS, 1, at(b.pos), STARS_SIZE); }

void stunned(Boss& b, bool second) {
    int t = b.state_timer;
    hit_reaction(b);
    // In the first stun the stars appear at once; in the second they wait for the landing below.
    if (t == 1 && !second) place_stars(b);
    knockback_flight(b);
    if (b.pos[1] < FLOOR) {
        // Set to exactly FLOOR so that the landing, with its flash, does not repeat on the next
        // frame.
        b.pos[1] = FLOOR;
        b.pitch = -PI_F / 2;   // on its back
        spawn_explosion_flash(at(b.pos), 0, 0, FLASH_SIZE);
        if (second) place_stars(b);
    }
    if (t == 340) {
        clear_boss_stars();
        b.pose = 1;
        b.anim_time = 0;
    }
    if (t > 340) {
        // Sixty frames, 341 to 400, add up to a quarter turn and bring it upright from lying on
        // its back. The wind-up's own tilt comes on top and nearly cancels itself out.
        b.pitch += PI_F / 120;
        wind_up(b, 340);
    }
}

void floor_fight(Boss& b) {
    int t = b.state_timer;
    // Hopping and seekers depend on pose 1, so the switch to pose 4 after frame 300 ends them.
    // Five aimed lances follow, at 320 to 400, and then the cycle restarts.
    if (b.pose == 1) {
        ground_hop(b);
        if (t % 20 == 0) place_enemy_group(PATTERN_SEEKER, 1, at(b.pos), static_cast<float>(SEEKER_YAW - b.heading));
    }
    if (t > 300) {
        b.pose = 4;
        if (t % 20 == 0) aimed_lance(b);
    }
    if (t > 400) {
        b.pose = 1;
        b.state_timer = 0;
    }
}

float pose_length(const Boss& b) { return b.anim_length[std::clamp(b.pose, 0, BOSS_POSES - 1)]; }

void punches(Boss& b) {
    // A hit puts the guardian in pose 3, which keeps the punches out until the reaction is over;
    // pose 2 is restored only after that.
    if (b.pose == 2) double_punch(b);
    hit_reaction(b);
    if (b.hit_kind == 0) b.pose = 2;
    // Restarting at 1.8 lengths leaves a pause of 0.8 of the animation between rounds while the
    // heroine stays near.
    if (b.anim_time >= 1.8f * pose_length(b) && b.player_distance < 3200) b.anim_time = 0;
}

// The kneeling guardian under the finisher's blows.
void defeated_reaction(Boss& b) {
    if (b.hit_kind == 0) return;
    float w = static_cast<float>(g_player.combo_frames);
    if (b.hit_kind == 3) {
        // Nothing here counts down or clears the hit kind, so the finisher's flight goes on for as
        // long as this is called.
        push_along_facing(b, 120);
        b.pos[1] += 120;
        b.pitch += PI_F / 20;
    } else {
        push_along_facing(b, 50 / (w * 0.5f + 1));
        // The third swing raises it by a sixtieth of the way to 500 each frame: from 200, the
        // first step is 5.
        if (b.hit_kind == 2) b.pos[1] += (500 - b.pos[1]) / 60;
    }
    b.pose = 1;
}

void run_kneeling(Boss& b) {
    // The gauge stays in fight mode: the heroine keeps her controls for the finisher.
    g_boss_defeated = true;
    bool finisher = b.hit_kind == 3;
    defeated_reaction(b);
    // A finisher in the first 60 frames is not lost: the hit kind stays 3, and the ending begins
    // once the wait is over.
    if (b.state_timer > 60 && finisher) {
        enter(b, GUARDIAN_ENDING, b.pose);
        b.speed = 0;
        std::copy(b.pos, b.pos + 3, wreck);
    }
}

// Flown off: sparkles where it lies, a glint, the trophy checks, and the end. False on the last frame.
bool run_ending(Boss& b) {
    int t = b.state_timer;
    if (t < 190) defeated_reaction(b);
    // Replaces the place noted at the finisher, ahead of the first sparkles at 120, so they gather
    // where the body is now.
    if (t == 110) std::copy(b.pos, b.pos + 3, wreck);
    if (t >= 120 && t % 60 == 0) spawn_sparkle_cloud(1, at(wreck), 0, 2, 1, 5000);
    if (t == 120) request_sound(SOUND_GLINT);
    if (t < 190) return true;
    if (g_player.hp <= 10) unlock_trophy(TROPHY_LOW_HP_WIN);
    unlock_trophy(TROPHY_ALL_COMPLETE);
    return false;
}

void run_time_up(Boss& b) {
    draw_time_up_text(b);
    // Running out of time leads to the same kneeling state as losing all hp, so the finisher still
    // has to be landed.
    if (!boss_time_up_over()) return;
    enter(b, GUARDIAN_KNEELING, b.pose);
    b.speed = 0;
    record_kill_time(b);
    request_sound(SOUND_EXPLOSION);
}

void run_fight_state(Boss& b) {
    switch (b.state) {
        case GUARDIAN_INTRO: run_intro(b); break;
        case GUARDIAN_TOWER:
            tower(b, false);
            if (b.hp < PHASE_RINGS_HP) enter_with_rumble(b, GUARDIAN_RINGS, 0);
            break;
        case GUARDIAN_RINGS:
            rings(b);
            if (b.state_timer == 640) enter(b, GUARDIAN_RAISE, 1);
            // The hp test comes after the timed exit, so when both hold on one frame the new phase
            // wins.
            if (b.hp < PHASE_2_HP) enter_with_rumble(b, GUARDIAN_TOWER_2, 1);
            break;
        case GUARDIAN_RAISE:
            raise(b, false);
            if (b.state_timer == 800) enter_with_rumble(b, GUARDIAN_RINGS, 2);
            if (b.hp < PHASE_2_HP) enter_with_rumble(b, GUARDIAN_TOWER_2, 1);
            break;
        case GUARDIAN_STUNNED:
            stunned(b, false);
            if (b.state_timer == 400) enter_with_rumble(b, GUARDIAN_RINGS, 0);
            if (b.hp < PHASE_2_HP) {
                clear_boss_stars();
                enter_with_rumble(b, GUARDIAN_TOWER_2, 1);
            }
            break;
        case GUARDIAN_TOWER_2:
            if (b.state_timer == 1) revive_pagoda();
            tower(b, true);
            if (b.hp < PHASE_RINGS_2_HP) enter_with_rumble(b, GUARDIAN_RINGS_2, 3);
            break;
        case GUARDIAN_RINGS_2:
            rings(b);
            if (b.state_timer == 640) enter(b, GUARDIAN_RAISE_2, 1);
            if (b.hp < 0) {
                // Does not kneel from here: the raise state finds hp below zero on its next run
                // and kneels then.
                enter(b, GUARDIAN_RAISE_2, b.pose);
                record_kill_time(b);
                request_sound(SOUND_EXPLOSION);
            }
            break;
        case GUARDIAN_RAISE_2:
            raise(b, true);
            if (b.state_timer == 800) enter_with_rumble(b, GUARDIAN_RINGS_2, 2);
            if (b.hp < 0) {
                clear_boss_stars();
                kneel(b);
            }
            break;
        case GUARDIAN_STUNNED_2:
            stunned(b, true);
            if (b.state_timer == 400) {
                clear_boss_stars();
                collapse_pillars();
                enter_with_rumble(b, GUARDIAN_FLOOR, 1);
                b.anim_time = 0;
            }
            if (b.hp < 0) {
                clear_boss_stars();
                collapse_pillars();
                kneel(b);
            }
            break;
        case GUARDIAN_FLOOR:
            floor_fight(b);
            // The frame limit also holds off punches for the first 60 frames of each later hop
            // cycle, because the floor fight resets the timer.
            if (b.player_distance < 3200 && b.state_timer > 60) enter_with_rumble(b, GUARDIAN_PUNCHES, 2);
            if (b.hp < 0) {
                collapse_pillars();
                kneel(b);
            }
            break;
        case GUARDIAN_PUNCHES:
            // Tested before the punches, unlike the other states, so a beaten guardian throws
            // nothing on its last frame.
            if (b.hp < 0) {
                collapse_pillars();
                kneel(b);
                break;
            }
            punches(b);
            if (b.player_distance > 3200 && b.anim_time >= pose_length(b)) enter_with_rumble(b, GUARDIAN_FLOOR, 1);
            break;
        default: break;
    }
}

bool grounded_state(int s) {
    return s == GUARDIAN_STUNNED || s == GUARDIAN_STUNNED_2 || s == GUARDIAN_FLOOR || s == GUARDIAN_PUNCHES ||
           s >= GUARDIAN_KNEELING;
}

// Out toward the pedestal's rim; one that keeps walking into it turns about.
void push_out_of_pedestal(Boss& b) {
    const BossPart& p = pedestal();
    float r = static_cast<float>(p.hit_radius);
    if (!p.alive || distance3(b.pos, p.pos) >= r) return;
    float a = std::atan2(b.pos[2] - p.pos[2], b.pos[0] - p.pos[0]);
    // Moves a twenty-fifth of the way to the rim each frame, so 100 units inside gives a step of
    // 4. Only x and z move, though the test measures in all three axes.
    b.pos[0] += (p.pos[0] + std::cos(a) * r - b.pos[0]) / PUSH_OUT_SHARE;
    b.pos[2] += (p.pos[2] + std::sin(a) * r - b.pos[2]) / PUSH_OUT_SHARE;
    if (b.sub_timer > PUSH_OUT_TURN) {
        b.heading += PI;
        // Zeroing the count gives the turned guardian time to walk clear; otherwise it would turn
        // back on the next frame.
        b.sub_timer = 0;
    }
}

void appear(Boss& b) {
    begin_boss_appearance(b);
    b.state = GUARDIAN_WAITING;
    b.speed = START_SPEED;
    b.hit_kind = 0;
    b.pitch = 0;
    face_player(b);
    for (int i = 0; i < PAGODA_PARTS; ++i) {
        BossPart& p = part(i);
        p.alive = 1;
        p.timer = 0;
        p.hit_radius = PART_SHAPES[i].hit_radius;
        p.scale = PART_SHAPES[i].scale;
        p.pitch = 0;
        p.heading = 0;
        p.pos[0] = p.pos[2] = FIELD_CENTRE;
        p.pos[1] = SUNK;
        if (i < PAGODA_FIRST_CANNON) continue;
        // Parts 3 to 6 land on the four diagonals, each about 4950 from the centre along x and z,
        // and the heading set below is this angle less a half turn.
        double a = (i * 0.5 + 0.25) * PI;
        p.pos[0] = FIELD_CENTRE + static_cast<float>(std::cos(a) * CANNON_RING);
        p.pos[2] = FIELD_CENTRE + static_cast<float>(std::sin(a) * CANNON_RING);
        p.pitch = PI_F / 8;
        p.heading = (i * 0.5 - 0.75) * PI;
    }
}

void draw_pagoda() {
    for (int i = 0; i < PAGODA_PARTS; ++i) {
        const BossPart& p = part(i);
        if (!p.alive || p.model < 0) continue;
        set_model_position(p.model, at(p.pos));
        set_model_scale(p.model, Vec3(p.scale, p.scale, p.scale));
        set_model_rotation(p.model, Vec3(p.pitch, static_cast<float>(PI / 2 - p.heading), 0));
        set_material_blend(p.model, 0, BLEND_NONE);
        set_model_diffuse_scale(p.model, Color4(1, 1, 1, 1));
        draw_model(p.model);
    }
}

// Red wire spheres show the pieces the guardian fights from while its tower states run.
void draw_wire_spheres(int state) {
    bool tower = state == GUARDIAN_TOWER || state == GUARDIAN_TOWER_2;
    bool raise = state == GUARDIAN_RAISE || state == GUARDIAN_RAISE_2;
    if (!tower && !raise) return;
    uint32_t red = get_color(255, 0, 0);
    set_draw_bright(255, 255, 255);
    set_draw_blend(BLEND_NONE, 0);
    set_draw_material(Color4(1, 0, 0, 1), Color4(0), Color4(0), Color4(1, 0, 0, 1), 0);   // red, whatever drew last
    for (int i : {PAGODA_PEDESTAL, PAGODA_ROOF, PAGODA_JEWEL}) {
        // The jewel's sphere shows only in the tower states; the raise states show the pedestal
        // and roof alone.
        if (i == PAGODA_JEWEL && !tower) continue;
        draw_sphere_3d(at(part(i).pos), static_cast<float>(part(i).hit_radius), 16, red, red, false);
    }
}

float anim_step(int pose) {
    // Pose 1 plays at an eighth of the pace of the punching pose 2.
    if (pose == 1) return 0.125f;
    return pose == 0 || pose == 3 ? 0.5f : 1.0f;
}

}  // namespace

int guardian_height_band(float y) {
    // Each limit belongs to the band above it: 900 is already band 1 and 9000 is band 3.
    if (y < 900) return 0;
    if (y < 1700) return 1;
    return y < 9000 ? 2 : 3;
}

void pagoda_solidity() {
    Boss& b = guardian();
    Player& pl = g_player;
    for (int i = 0; i < PAGODA_PARTS; ++i) {
        const BossPart& p = part(i);
        if (!p.alive) continue;
        // Shots burst 300 units outside the sphere that stops the heroine.
        double reach = p.hit_radius + SHOT_MARGIN;
        for (auto& pool : g_shots)
            for (Shot& s : pool) {
                if (!shot_flying(s)) continue;
                float q[3] = {static_cast<float>(s.position[0]), static_cast<float>(s.position[1]),
                              static_cast<float>(s.position[2])};
                if (distance3(q, p.pos) >= reach) continue;
                spawn_shot_burst(at(q));
                s.active = 0;
            }
        if (distance3(pl.position, p.pos) < p.hit_radius) {
            // Only x and z go back, so a jump or fall against a piece continues.
            pl.position[0] = pl.previous_position[0];
            pl.position[2] = pl.previous_position[2];
        }
    }
    // The pedestal is a wall to the bullets too.
    for (EnemyVolley& v : g_volleys) {
        if (!v.active) continue;
        for (EnemyBullet& bullet : v.bullets) {
            if (bullet.state != BULLET_FLYING) continue;
            float q[3] = {bullet.position.x, bullet.position.y, bullet.position.z};
            if (distance3(q, pedestal().pos) >= pedestal().hit_radius) continue;
            bullet.state = 0;
            spawn_bullet_fizzle(bullet);
        }
    }
    if (grounded_state(b.state)) push_out_of_pedestal(b);
}

void start_guardian_intro() {
    Boss& b = guardian();
    if (!b.active) return;
    enter(b, GUARDIAN_INTRO, b.pose);
}

void draw_boss_stage_6() {
    Boss& b = guardian();
    // The active check keeps a boss that is already up from being set up again on that frame.
    if (g_game.scene_frame == b.appear_frame && !b.active) appear(b);
    if (b.active) {
        // The shake of a struck guardian is for drawing only; putting the position back keeps it
        // from drifting.
        float keep[3] = {b.pos[0], b.pos[1], b.pos[2]};
        if (b.hit_kind > 0)
            for (float& c : b.pos) c += static_cast<float>(random_int(50) - 25);
        draw_boss_body(b, -PI / 2, anim_step(b.pose));
        std::copy(keep, keep + 3, b.pos);
        draw_pagoda();
        draw_wire_spheres(b.state);
    }
    b.scale = GUARDIAN_BASE_SCALE;
    check_boss_time_up(b);
    play_requested_sound();
}

bool update_boss_stage_6() {
    Boss& b = guardian();
    if (!b.active) return true;
    bool going_on = true;
    if (b.state == GUARDIAN_KNEELING) run_kneeling(b);
    else if (b.state == GUARDIAN_ENDING) going_on = run_ending(b);
    else if (b.state == GUARDIAN_TIME_UP) run_time_up(b);
    else run_fight_state(b);
    // Runs after the state, so the range tests in the states use the distance from before this
    // update's move.
    update_player_distance(b);
    pagoda_solidity();
    return going_on;
}

void update_stage6_boss_step() { update_boss_stage_6(); }

void place_for_finale() {
    Boss& b = guardian();
    b.pos[0] = 12400;
    b.pos[1] = 250;
    b.pos[2] = 6400;
    b.heading = 0;
    b.pose = 1;
    b.hit_kind = 0;
    b.anim_time = 20;
    Player& p = g_player;
    // The previous position is set as well, or contact with a piece would throw her back to where
    // she stood before the scene.
    p.position[0] = p.previous_position[0] = 13200;
    p.position[1] = p.previous_position[1] = 200;
    p.position[2] = p.previous_position[2] = 6400;
    // She stands 800 units along +x from the guardian, so a half turn faces her toward it.
    p.facing = PI;
    // The fight's last swing does not carry over: the finishing blows count from the first.
    p.combo_step = 0;
    p.combo_frames = -120;
    p.speed = 0;
    p.vertical_speed = 0;
    p.jump_state = 0;
    p.evade_state = EVADE_NONE;
}

int land_finishing_blow(int combo_step) {
    Boss& b = guardian();
    // Two combo steps make one swing: 1 and 2 give 1, 5 and 6 give 3, and from 7 on it is the
    // finisher.
    int swing = (combo_step + 1) / 2;
    bool finisher = swing >= 4;
    b.hit_kind = finisher ? 3 : swing == 3 ? 2 : 1;
    // Restarting the count lets each blow play its reaction from the start, even over an
    // unfinished one.
    b.sub_timer = 0;
    b.anim_time = 0;
    spawn_boss_hit_burst();
    start_camera_shake(finisher ? SHAKE_FINISHER : SHAKE_BLOW);
    // Two sounds in one frame: the rod's crack now, the guardian's answer through the request slot.
    request_sound(SOUND_ROD_HIT);
    play_requested_sound();
    request_sound(finisher ? SOUND_BOSS_DEFEATED : SOUND_BOSS_CLANG);
    if (swing == 3) place_sized_hazard_group(HAZARD_ORBIT_MARKERS, 3, at(player_pos()), MARKERS_SIZE);
    return swing;
}
