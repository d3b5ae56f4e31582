/*
 * Runs a boss fight as a timed script: a maiden carried by a lotus, with buds that circle, dive,
 * orbit or form a wheel while enemy and hazard groups are placed around them. The draw entry point
 * starts her on the appearance frame and draws her with her parts; the update entry point runs the
 * state handlers, then player distance, pose choice and splashes. She lives in g_bosses and the
 * lotus and buds in g_boss_parts, which need preparing and their animations attached beforehand.
 * Handlers use state_timer as their script and leave by time or by health. Where both exits fall
 * in one frame, the health test comes later and wins.
 */
#include "bosses/stage4_boss.h"

#include <algorithm>
#include <cmath>

#include "bosses/boss.h"
#include "core/game_state.h"
#include "core/stage_desc.h"
#include "enemies/enemy_effects.h"
#include "enemies/enemy_groups.h"
#include "enemies/hazard_groups.h"
#include "services/sound_manager.h"
#include "stage/field_geometry.h"
#include "stage/hud.h"
#include "stage/player.h"
#include "stage/stems.h"

// Works as a pair with the boss's sub_timer: the set picks a group of poses, the timer picks
// opening, held or closing within it. Change it through set_anim unless the running timer is to be
// kept.
int g_maiden_anim_set = SET_WAIT;
// Kept between frames because bud_wheel eases it after her; the wheel trails her movement instead
// of being fixed to her.
float g_wheel_centre[3] = {0, 0, 0};

namespace {

// A part's `models` array holds the drawn model of pose p at p and the model its animation is
// taken from at 8 + p.
constexpr int POSE_SOURCE = BOSS_PART_POSES;   // part `models` slot of pose p's source: 8 + p
constexpr int LOTUS_POSE_COUNT = 4;
// These values index a part's models, anim_attach and anim_length, so their order must match the
// loaded models.
enum { CLOSE = 0, OPENING = 1, OPEN = 2, CLOSING = 3 };

// Appearance.
constexpr float START_SPEED = 5;
constexpr float BODY_DRAW_SCALE = 50, LOTUS_DRAW_SCALE = 100;
constexpr float ANIM_STEP = 0.5f;
constexpr int BODY_BLEND_MATERIAL = 3;
constexpr float LOTUS_SCALE = 5;
constexpr float LOTUS_HP = 5000000;
constexpr float LOTUS_STEM_RADIUS = 100, BUD_STEM_RADIUS = 50;
constexpr int PLANT_STEM_LINKS = 16;
constexpr float BUD_SCALE = 1.5f;
constexpr double BUD_HIT_RADIUS = 150, GROWN_BUD_HIT_RADIUS = 350;
constexpr float BUD_DEPTH = -2000;
constexpr int FIRST_BUDS = 4;
constexpr float FIGHT_LOTUS_Y = 2000;

// Patterns.
constexpr int PATTERN_MARKER_GROUP = 200;
// The marker group is placed with this same count whether 8 or 16 buds are planted.
constexpr int PROXIES = 32;
constexpr int PATTERN_SEED = 113, PATTERN_SPORES = 114, PATTERN_PETAL = 115;
constexpr int PATTERN_RING_A = 106, PATTERN_RING_B = 107;
constexpr int HAZARD_STEMS = 108, HAZARD_BLOCKS = 109;
constexpr int HAZARD_STEMS_COUNT = 25, HAZARD_STEMS_COUNT_II = 32, HAZARD_BLOCKS_COUNT = 8;
constexpr float STARS_SIZE = 250;
constexpr float PAIR_BOB = 1250;

// Carrying her on the lotus.
constexpr double LOTUS_TURN = PI / 800, LOTUS_DEAD_ZONE = 0.01;
constexpr double MAIDEN_TURN = PI / 400;
constexpr double HEAD_LAG = 0.5;
constexpr float SEAT = 500;
constexpr float BOB_BASE = 510, BOB_HEIGHT = 500;

// Phases.
constexpr float PHASE_2_HP = 1500, PHASE_3_HP = 1000, PHASE_4_HP = 500;
constexpr float DRAIN = 10;
// Negative because sub_timer climbs towards 0, and maiden_pose reads any negative value as
// closing. The scripts call close_anim 60 frames before the next set, such as 540 and 600.
constexpr int CLOSING_FRAMES = -60;
constexpr float SNAP_DEPTH = -1500, SNAP_TOP = 2000, SNAP_REACH = 500, SNAP_RISE = 200;
// bud_snap lifts a bud only once its timer is above -220, so starting from -240 gives a pause of
// about 20 frames between the marker and the rise.
constexpr int SNAP_HOLD = -240;

Boss& maiden() { return g_bosses[MAIDEN_STAGE_INDEX]; }
BossPart& lotus() { return g_boss_parts[MAIDEN_LOTUS]; }
Vec3 at(const float* p) { return Vec3(p[0], p[1], p[2]); }
bool live(const BossPart& p) { return p.alive > 0; }
// A beaten bud stays live, and so is still drawn and moved, until its alive flag is cleared.
// Standing also asks for health left, and is the test for aiming, shooting and counting.
bool standing(const BossPart& p) { return p.alive > 0 && p.hp > 0; }

// Covers 1/share of the remaining gap per call. From 0 to 100 with share 50 the steps are 2, then
// 1.96, so it slows near the target and a larger share means slower motion. The share must not be
// zero.
void ease(float& v, float target, float share) { v += (target - v) / share; }

float horizontal(const float* a, const float* b) {
    float dx = a[0] - b[0], dz = a[2] - b[2];
    return std::sqrt(dx * dx + dz * dz);
}

// `set N`: the set from its opening pose.
void set_anim(Boss& b, int set) {
    g_maiden_anim_set = set;
    b.sub_timer = 0;
    b.anim_time = 0;
}

// The set's closing pose for 60 frames.
void close_anim(Boss& b) {
    b.sub_timer = CLOSING_FRAMES;
    b.anim_time = 0;
}

// Restarting the clock matters because the poses have different lengths, and a time left from the
// old pose could begin the new one midway.
void part_pose(BossPart& p, int pose) {
    p.pose = pose;
    p.anim_time = 0;
}

// The pose test keeps a lotus that is already closing from starting over when a phase begins.
void close_lotus_once() {
    BossPart& l = lotus();
    if (standing(l) && l.pose != CLOSING) part_pose(l, CLOSING);
}

// Keeping sub_timer lets her current animation run on across the change. Without it the timer
// returns to 0 and the same set would play its opening pose again.
void enter(Boss& b, int state, float speed, bool keep_sub_timer = false) {
    b.state = state;
    b.state_timer = 0;
    if (!keep_sub_timer) b.sub_timer = 0;
    b.speed = speed;
}

// The horizontal distance is not negative, so the result lies between -PI/2 and PI/2. Callers
// discard the two end values, which leaves the pitch unchanged when the heroine is exactly above
// or below.
double elevation_to_player(const float* from) {
    const float* pp = g_player.position;
    return std::atan2(pp[1] - from[1], horizontal(pp, from));
}

// --- Carrying her. ---

void carry(Boss& b) {
    // The seat is a point 500 units from the lotus along its tilted axis. With the starting pitch
    // of -PI/4 that is about 354 up and 354 along (cos h, -sin h), h being the lotus heading. She
    // closes a tenth of the gap per call, so moving the lotus is what moves her.
    BossPart& l = lotus();
    const float* pp = g_player.position;
    if (b.gauge_mode != GAUGE_INTRO) turn_heading_toward(l.heading, l.pos, pp[0], pp[2], LOTUS_TURN, LOTUS_DEAD_ZONE);
    double lh = l.heading, lp = l.pitch;
    float seat[3] = {l.pos[0] + static_cast<float>(-std::cos(lh) * std::sin(lp) * SEAT),
                     l.pos[1] + static_cast<float>(std::cos(lp) * SEAT),
                     l.pos[2] + static_cast<float>(std::sin(lh) * std::sin(lp) * SEAT)};
    for (int c = 0; c < 3; ++c) ease(b.pos[c], seat[c], 10);
    // She turns to the heroine, but no further than half a radian past her lotus.
    double e = angle_to(l.heading, l.pos, pp[0], pp[2]);
    double o = angle_to(b.heading, b.pos, pp[0], pp[2]);
    if (o > 0 && e - o < HEAD_LAG) b.heading += MAIDEN_TURN;
    else if (o < 0 && e - o > -HEAD_LAG) b.heading -= MAIDEN_TURN;
    double look = elevation_to_player(b.pos);
    if (look > -PI / 2 && look < PI / 2) b.pitch = static_cast<float>(look);
}

// Moves the lotus after carry has used its position, so she follows the new height one frame
// later. The target swings between 10 and 1010.
void carry_bobbing(Boss& b) {
    carry(b);
    ease(lotus().pos[1], BOB_BASE + static_cast<float>(std::sin(b.state_timer / 180.0 * PI)) * BOB_HEIGHT, 100);
}

// --- The buds. ---

void bud_aim(const Boss& b, BossPart& p) {
    // Beaten buds skip the aim, so their pitch is free to droop, as the end of the update makes it
    // do.
    if (p.hp <= 0) return;
    double look = elevation_to_player(p.pos);
    if (look > -PI / 2 && look < PI / 2) p.pitch = static_cast<float>(look);
    if (b.gauge_mode == GAUGE_INTRO) return;
    double d = angle_to(p.heading, p.pos, g_player.position[0], g_player.position[2]);
    if (d > 0.01) p.heading += PI / 100;
    else if (d < -0.005) p.heading -= PI / 100;
}

// Each bud is 10 degrees further along the sine than the one before, so the group moves as a wave
// around height h.
void bud_bob(const Boss& b, BossPart& p, int i, float h) {
    ease(p.pos[1], h + static_cast<float>(std::sin((b.state_timer + 10 * i) / 180.0 * PI)) * 800, 50);
    bud_aim(b, p);
}

void bud_ring(const Boss& b, BossPart& p, int i, float r) {
    // Four buds to a ring: 1-4 give k = 1, 5-8 give k = 2. Even rings are turned by 45 degrees to
    // sit in the gaps of the ring inside. With r = 3200, bud 5 goes to radius 6400 at 2.75 PI plus
    // her heading.
    int k = (i - 1) / 4 + 1;
    double e = (i * 0.5 + (k % 2 ? 0 : 0.25)) * PI + b.heading;
    ease(p.pos[0], b.pos[0] + static_cast<float>(std::sin(e)) * r * static_cast<float>(k), 50);
    ease(p.pos[2], b.pos[2] + static_cast<float>(std::cos(e)) * r * static_cast<float>(k), 50);
}

// Sets the animation time directly from a sine, from 0 to the full length and back over 240
// frames, so the opening pose plays forwards and then backwards. This replaces whatever step the
// drawing added.
void bud_pulse(const Boss& b, BossPart& p, int i) {
    if (p.hp <= 0) return;
    p.pose = OPENING;
    p.anim_time = static_cast<float>((std::sin((b.state_timer + 10 * i) / 120.0 * PI) + 1) * p.anim_length[OPENING] * 0.5);
}

void bud_shoot(const Boss& b, const BossPart& p, int i, int period) {
    // The index staggers the shots. With period 60, bud 1 fires at frames 110, 170 and so on, bud
    // 2 ten frames earlier, and buds 1 and 7 together. The first 60 frames of a state are silent.
    if (p.hp <= 0 || b.state_timer < 61 || (b.state_timer + 10 * i) % period != 0) return;
    place_enemy_group(PATTERN_SEED, 1, at(p.pos), std::nullopt, p.pitch);
}

// The range is 2010 to 2390, wholly above SNAP_TOP. bud_snap depends on this: a bud that dipped
// under that height would be treated as still rising.
void bob_above(const Boss& b, BossPart& p, int i) {
    p.pos[1] = 2200 + static_cast<float>(std::sin((b.state_timer + 20 * i) / 30.0 * PI)) * 190;
}

// Deep under the heroine, then up at her from below.
void bud_snap(const Boss& b, BossPart& p, int i) {
    if (!standing(p)) return;
    const float* pp = g_player.position;
    p.heading = wrap_angle(p.heading);
    if (b.gauge_mode != GAUGE_INTRO) turn_heading_toward(p.heading, p.pos, pp[0], pp[2], PI / 80);
    if (p.timer > 0 && p.pos[1] < SNAP_DEPTH) {
        // Speed grows with the timer and pulses with a sine shifted by 30 degrees per bud, which
        // spreads the group out. The cap of 100 units a frame holds however long the chase lasts.
        float speed = std::min(100.0f, static_cast<float>((std::sin((p.timer + 30 * i) / 180.0 * PI) + 1) * p.timer));
        double h = std::atan2(pp[2] - p.pos[2], pp[0] - p.pos[0]);
        p.pos[0] += static_cast<float>(std::cos(h)) * speed;
        p.pos[2] += static_cast<float>(std::sin(h)) * speed;
        if (horizontal(p.pos, pp) < SNAP_REACH) {
            p.timer = SNAP_HOLD;
            start_targeted_marker();
            request_sound(SOUND_BEEP);
        }
    }
    if (p.timer > -220 && p.timer < 0 && p.pos[1] < SNAP_TOP) {
        p.pos[1] += SNAP_RISE;
        // Tested again after the step, so the bud homes on the heroine while climbing but stops
        // following her once it has reached the top.
        if (p.pos[1] < SNAP_TOP) {
            ease(p.pos[0], pp[0], 10);
            ease(p.pos[2], pp[2], 10);
        }
    }
    if (p.pos[1] > SNAP_TOP) bob_above(b, p, i);
}

// With a fiftieth of the gap per call, a bud at height 1600 takes about 98 calls to pass -1500,
// the depth below which bud_snap starts its chase.
void bud_sink(BossPart& p) {
    ease(p.pos[1], BUD_DEPTH, 50);
    ease(p.pitch, PI_F / 2, 10);
}

// Visits buds from 1 upwards and leaves out index 0. The flag is read just before each call, so
// the callback may clear alive on the bud it is given.
template <typename F>
void each_live_bud(F f) {
    for (int i = 1; i <= MAIDEN_MAX_BUDS; ++i)
        if (live(g_boss_parts[i])) f(g_boss_parts[i], i);
}

int count_standing_buds() {
    int n = 0;
    each_live_bud([&](BossPart& p, int) { n += p.hp > 0 ? 1 : 0; });
    return n;
}

// Plants a bud deep below her, overwriting whatever the slot held. Its pose and animation time are
// left as they were.
void new_bud(const Boss& b, int i, float hp, float pitch, double hit_radius) {
    BossPart& p = g_boss_parts[i];
    p.pitch = pitch;
    p.alive = 1;
    p.timer = 0;
    p.scale = BUD_SCALE;
    p.hit_radius = hit_radius;
    p.hp = p.hp_max = hp;
    p.pos[0] = b.pos[0];
    p.pos[1] = BUD_DEPTH;
    p.pos[2] = b.pos[2];
    // Without this copy water_test would compare the new depth with the slot's old position and
    // could report a crossing that did not happen.
    std::copy(p.pos, p.pos + 3, p.rest_pos);
    p.heading = random_int(360) * PI / 180;
    spawn_stem(STEM_PLANT, PLANT_STEM_LINKS, BUD_STEM_RADIUS, at(p.pos), 0, 0, i);
}

// Clears the flag on beaten buds too, and removes the stem hazards that reseed places along with
// the buds.
void clear_buds() {
    each_live_bud([](BossPart& p, int) { p.alive = 0; });
    remove_hazard_groups(HAZARD_STEMS);
}

// Fills slots 1 to n and does not touch higher ones, so callers clear the old buds first when the
// count may shrink.
void reseed(const Boss& b, int n, float hp, int stems_count = HAZARD_STEMS_COUNT) {
    for (int i = 1; i <= n; ++i) new_bud(b, i, hp, -PI_F / 2, BUD_HIT_RADIUS);
    place_hazard_group(HAZARD_STEMS, stems_count, at(b.pos));
    place_enemy_group(PATTERN_MARKER_GROUP, PROXIES, at(b.pos));
}

// Zeroes the timer of every part, the lotus included, so that no bud enters the dive with a hold
// left from an earlier snap. The closing pose goes to standing buds.
void reset_buds() {
    for (BossPart& p : g_boss_parts) p.timer = 0;
    each_live_bud([](BossPart& p, int) {
        if (p.hp > 0) part_pose(p, CLOSING);
    });
}

// --- Formations. ---

void bud_pair_rings(const Boss& b) {
    int t = b.state_timer;
    float r = 2500 + static_cast<float>(std::sin(t / 180.0 * PI)) * 500;
    for (int i = 1; i <= 9; ++i) {
        BossPart& p = g_boss_parts[i];
        if (!live(p)) continue;
        // Gives radii of 2/3, 1/3, 2/3 and 1 for buds 1-4, and 1, 2/3, 1/3 and 2/3 for buds 5-8.
        // Buds 1 and 6 both stand at 45 degrees and 2/3 of r, likewise 2 with 7 and 3 with 8. Each
        // such pair is kept apart by the 50-degree difference in its bobbing.
        int g = std::abs(i - i / 5 - 4);
        if (g == 3) g = 1;
        double a = (i < 5 ? i : i - 5) * PI / 4 + b.heading;
        float radius = r * (1 - static_cast<float>(g) / 3);
        ease(p.pos[0], b.pos[0] + static_cast<float>(std::sin(a)) * radius, 20);
        ease(p.pos[2], b.pos[2] + static_cast<float>(std::cos(a)) * radius, 20);
        ease(p.pos[1], b.pos[1] + static_cast<float>(std::sin((t + 10 * i) / 180.0 * PI)) * PAIR_BOB, 50);
        bud_aim(b, p);
    }
}

void bud_orbit(const Boss& b) {
    int t = b.state_timer;
    int n = 0;
    each_live_bud([&](BossPart&, int) { ++n; });
    if (n == 0) return;
    // The sine factor winds the spin up from rest and reaches 1 at frame 360, where both formulas
    // give 12 PI, so the speed-up ends without a jump. After that a turn takes 60 frames.
    double a = t <= 360 ? std::sin(t / 720.0 * PI) * t / 30.0 * PI : t / 30.0 * PI;
    a = wrap_angle(a);
    float r = 3600 + static_cast<float>(std::sin(t / 60.0 * PI)) * 500;
    int k = 0;
    each_live_bud([&](BossPart& p, int) {
        // Spacing follows the number of live buds, so the circle closes up when one is removed.
        // With 8 buds they sit 45 degrees apart. The first has share 0 and its height does not
        // swing.
        double share = static_cast<double>(k) / n;
        double e = share * 2 * PI + a;
        ease(p.pos[0], b.pos[0] + static_cast<float>(std::cos(e)) * r, 30);
        ease(p.pos[2], b.pos[2] + static_cast<float>(std::sin(e)) * r, 30);
        ease(p.pos[1], b.pos[1] + static_cast<float>(std::sin(t * share / 360 * PI)) * 500, 30);
        p.heading = (share * 2 - 1) * PI + a;
        ++k;
    });
}

void bud_wheel(const Boss& b) {
    int t = b.state_timer;
    int n = 0;
    each_live_bud([&](BossPart&, int) { ++n; });
    // Same run-up as the orbit but three times slower: both formulas meet at 4 PI on frame 360,
    // and a turn then takes 180 frames.
    double a = t < 361 ? std::sin(t / 720.0 * PI) * t / 90.0 * PI : t / 90.0 * PI;
    while (a > PI) a -= 2 * PI;
    // With this quarter turn the centre lies 1600 units from her along (cos h, -sin h), h being
    // her heading. The angle g below sets the wheel upright, square to that line.
    double h = b.heading + PI / 2;
    ease(g_wheel_centre[0], b.pos[0] + static_cast<float>(std::sin(h)) * 1600, 20);
    ease(g_wheel_centre[2], b.pos[2] + static_cast<float>(std::cos(h)) * 1600, 20);
    ease(g_wheel_centre[1], b.pos[1], 20);
    double g = PI / 2 - b.heading;
    int k = 0;
    each_live_bud([&](BossPart& p, int) {
        ++k;
        // The rings hold 1, 3, 5 and 7 buds, 16 in total, which is the number planted for this
        // state. They are filled in order of live buds, so losses empty the outer ring first.
        int ring = k == 1 ? 0 : k <= 4 ? 1 : k <= 9 ? 2 : 3;
        const int first[4] = {0, 1, 4, 9};
        const int most[4] = {1, 3, 5, 7};
        // A part-filled ring is spaced by what it really holds. With 12 live buds the outer ring
        // has 12 - 9 = 3, set 120 degrees apart.
        int size = std::max(1, std::min(n - first[ring], most[ring]));
        int j = k - first[ring];
        // Odd rings turn against the even ones.
        double c = (ring % 2 ? -a : a) + 2 * PI * j / size;
        float r = static_cast<float>(ring) * 800;
        ease(p.pos[0], g_wheel_centre[0] + static_cast<float>(std::cos(g) * r * std::cos(c)), 20);
        ease(p.pos[2], g_wheel_centre[2] + static_cast<float>(std::sin(g) * r * std::cos(c)), 20);
        ease(p.pos[1], g_wheel_centre[1] + static_cast<float>(r * std::sin(c)), 20);
        bud_aim(b, p);
    });
}

void petal_spray(const Boss& b) {
    int t = b.state_timer;
    double h = b.heading;
    // The spray closes in from both sides, odd frames on one and even frames on the other. The
    // offset is 1.05 PI at frame 0, 0.55 PI at frame 90, and from frame 180 stays at PI/20, the
    // value the formula has just reached.
    double d = ((180.0 - t) / 180 + 0.05) * PI;
    double yaw = t % 2 ? (t > 179 ? -h - PI / 20 : -h - d) : (t > 179 ? PI / 20 - h : d - h);
    place_enemy_group(PATTERN_PETAL, 1, at(b.pos), static_cast<float>(yaw));
}

// --- The states. ---

void fire(const Boss& b, int pattern) { place_enemy_group(pattern, 1, at(b.pos)); }

void circle_buds(const Boss& b, float ring, int period) {
    each_live_bud([&](BossPart& p, int i) {
        bud_ring(b, p, i, ring);
        bud_bob(b, p, i, 1600 - 40.0f * static_cast<float>(i));
        bud_shoot(b, p, i, period);
        bud_pulse(b, p, i);
    });
}

void dive_buds(const Boss& b, int snap_from, float ring) {
    int t = b.state_timer;
    // A positive timer ends any hold and makes each bud sink; from the next frame they also drift
    // back to their ring places.
    if (t == 400) each_live_bud([](BossPart& p, int) { p.timer = 1; });
    each_live_bud([&](BossPart& p, int i) {
        if (p.timer > 0) bud_sink(p);
        if (t >= snap_from && t <= 399) bud_snap(b, p, i);
        if (t > 400) bud_ring(b, p, i, ring);
    });
}

void to_phase(Boss& b, int state, float speed, SoundEffect sound) {
    enter(b, state, speed);
    request_sound(sound);
}

// A new phase that opens with her seated again.
void to_seated_phase(Boss& b, int state, float speed) {
    to_phase(b, state, speed, SOUND_BOSS_RUMBLE);
    set_anim(b, SET_SEATED);
}

// Sets up her, the lotus and the first four buds. A lotus that is already live is kept as it
// stands.
void appear(Boss& b) {
    begin_boss_appearance(b);
    b.speed = START_SPEED;
    b.pose = 0;
    b.pitch = PI_F / 2;
    b.heading = PI / 2;
    b.hit_kind = 0;
    g_maiden_anim_set = SET_SEATED;
    BossPart& l = lotus();
    if (!live(l)) {
        l.pos[0] = b.pos[0];
        l.pos[2] = b.pos[2];
        l.pitch = -PI_F / 4;
        l.scale = LOTUS_SCALE;
        l.heading = PI / 2;
        l.hp = l.hp_max = LOTUS_HP;
        l.alive = 1;
        l.timer = 0;
        std::copy(l.pos, l.pos + 3, l.rest_pos);
        spawn_stem(STEM_PLANT, PLANT_STEM_LINKS, LOTUS_STEM_RADIUS, at(l.pos), 0, 0, MAIDEN_LOTUS);
    }
    for (int i = 1; i <= FIRST_BUDS; ++i) new_bud(b, i, 100, -PI_F / 2, BUD_HIT_RADIUS);
    place_hazard_group(HAZARD_BLOCKS, HAZARD_BLOCKS_COUNT, at(b.pos));
    place_hazard_group(HAZARD_STEMS, HAZARD_STEMS_COUNT, at(b.pos));
}

void run_intro(Boss& b) {
    int t = b.state_timer;
    if (t == BOSS_INTRO_FRAMES) {
        // Her raised-arms animation began at frame 160; putting sub_timer back after the fight
        // setup lets it carry on from the same point.
        int sub = b.sub_timer;
        start_boss_fight(b);
        b.sub_timer = sub;
        BossPart& l = lotus();
        l.pos[1] = FIGHT_LOTUS_Y;
        l.heading = heading_toward(l.pos, g_player.position[0], g_player.position[2]);
        b.anim_time = 0;
        place_enemy_group(PATTERN_MARKER_GROUP, PROXIES, at(b.pos));
        return;
    }
    carry(b);
    each_live_bud([](BossPart& p, int) { bud_sink(p); });
    if (t == 150) {
        part_pose(lotus(), OPENING);
        g_maiden_anim_set = SET_SEATED;
    }
    if (t == 160) set_anim(b, SET_RAISED_ARMS);
}

void run_circle(Boss& b, bool second) {
    int t = b.state_timer;
    carry(b);
    if (second) {
        // She loses 10 health a frame during the opening and whenever no bud stands, so beating
        // the buds speeds up the phase.
        if (t <= 20 || count_standing_buds() == 0) b.hp -= DRAIN;
        if (t == 1) clear_buds();
        // Entering from the second dive sets the timer to 20, which skips the clearing at 1 and
        // this planting: the surviving buds are kept.
        if (t == 10) reseed(b, 16, 50, HAZARD_STEMS_COUNT_II);
        if (t == 21) {
            if (live(lotus())) part_pose(lotus(), OPENING);
            set_anim(b, SET_RAISED_ARMS);
        }
        if (t == 30) {
            b.sub_timer = 0;
            b.anim_time = 0;
            for (int k = 0; k < 2; ++k) {
                fire(b, PATTERN_RING_B);
                fire(b, PATTERN_RING_A);
            }
        }
    } else {
        if (t == 1) {
            close_anim(b);
            each_live_bud([](BossPart& p, int) { part_pose(p, OPENING); });
        }
        if (t == 60) set_anim(b, SET_RIGHT_HAND);
    }
    if (t == 540) close_anim(b);
    if (t == 600) {
        set_anim(b, SET_SEATED);
        if (standing(lotus())) part_pose(lotus(), CLOSING);
    }
    if (t >= 31 && t < 300 && t % 30 == 0) fire(b, PATTERN_SPORES);
    circle_buds(b, second ? 2400 : 3200, second ? 90 : 60);
    float next_hp = second ? PHASE_4_HP : PHASE_2_HP;
    if (t == 800) {
        to_phase(b, second ? MAIDEN_BUDS_DIVE_II : MAIDEN_BUDS_DIVE, 60, SOUND_BOSS_RUMBLE);
        reset_buds();
    }
    // An orbit ended by health below 500 passes straight through here: the second circle runs at
    // frame 0 and moves on to the reseed in the same update.
    if (b.hp < next_hp) {
        if (second) to_phase(b, MAIDEN_RESEED_II, 0, SOUND_EXPLOSION);
        else to_seated_phase(b, MAIDEN_RESEED, 60);
    }
}

void run_dive(Boss& b) {
    float sum = 0;
    each_live_bud([&](BossPart& p, int) { sum += p.hp; });
    // Every bud beaten before they dive: straight on to her own attack.
    if (b.state_timer < 490 && sum < 0) b.state_timer = 490;
    // Read after the possible jump, so the lotus opens on frame 490 in this same update.
    int t = b.state_timer;
    carry(b);
    if (t == 490) part_pose(lotus(), OPENING);
    if (t == 500) {
        set_anim(b, SET_RAISED_ARMS);
        for (int k = 0; k < 2; ++k) {
            fire(b, PATTERN_RING_B);
            fire(b, PATTERN_RING_A);
        }
    }
    dive_buds(b, 11, 3200);
    if (t == 560) {
        if (b.hp < PHASE_2_HP) to_seated_phase(b, MAIDEN_RESEED, 60);
        else enter(b, MAIDEN_BUDS_CIRCLE, 40, true);
    }
}

void run_dive_ii(Boss& b) {
    carry(b);
    if (count_standing_buds() == 0) {
        // Holds the timer at 500 while no bud stands, so the exit at 560 cannot come. She drains
        // 10 a frame instead: from 900 health it takes 41 frames to fall below 500.
        b.state_timer = 500;
        b.hp -= DRAIN;
    }
    int t = b.state_timer;
    dive_buds(b, 11, 3200);
    if (t == 560) {
        enter(b, MAIDEN_BUDS_CIRCLE_II, 40, true);
        b.state_timer = 20;
    }
    if (b.hp < PHASE_4_HP) to_phase(b, MAIDEN_RESEED_II, 0, SOUND_EXPLOSION);
}

// Sinks the old buds, clears them at 60, plants new ones at 70 and moves on at 80. The target
// state also sets the number: 16 for the wheel, otherwise 8.
void run_reseed(Boss& b, float bud_hp, int next) {
    int t = b.state_timer;
    each_live_bud([](BossPart& p, int) { bud_sink(p); });
    if (t == 1) close_lotus_once();
    if (t == 60) clear_buds();
    if (t == 70) reseed(b, next == MAIDEN_WHEEL ? 16 : 8, bud_hp);
    if (t == 80) {
        to_phase(b, next, 60, SOUND_BOSS_RUMBLE);
        if (next == MAIDEN_WHEEL) {
            // Starts the wheel at her position, so it does not slide in from where it last stood.
            g_wheel_centre[0] = b.pos[0];
            g_wheel_centre[2] = b.pos[2];
        }
    }
    if (next == MAIDEN_WHEEL && b.hp < 0) to_phase(b, MAIDEN_DEFEATED, 0, SOUND_EXPLOSION);
}

void open_all() {
    part_pose(lotus(), OPENING);
    each_live_bud([](BossPart& p, int) { part_pose(p, OPENING); });
}

void run_pair_rings(Boss& b) {
    int t = b.state_timer;
    carry(b);
    if (t == 1) open_all();
    if (t == 10) set_anim(b, SET_RAISED_ARMS);
    if (t == 540) close_anim(b);
    // Fires at 360, 420 and 480, after the other ring pattern has finished its run of multiples of
    // 30 from 60 to 270.
    if (t > 300 && t < 500 && t % 60 == 0) fire(b, PATTERN_RING_A);
    bud_pair_rings(b);
    if (t >= 31 && t < 300 && t % 30 == 0) fire(b, PATTERN_RING_B);
    each_live_bud([&](BossPart& p, int i) { bud_shoot(b, p, i, 60); });
    if (t == 600) to_phase(b, MAIDEN_SPRAY, b.speed, SOUND_BOSS_RUMBLE);
    if (b.hp < PHASE_3_HP) to_seated_phase(b, MAIDEN_ORBIT, b.speed);
}

void run_spray(Boss& b) {
    int t = b.state_timer;
    carry_bobbing(b);
    if (t < 400) petal_spray(b);
    if (t == 1) {
        set_anim(b, SET_RIGHT_HAND);
        each_live_bud([](BossPart& p, int) {
            if (p.hp > 0) part_pose(p, CLOSING);
        });
    }
    if (t == 60) {
        clear_buds();
        reseed(b, 8, 30);
    }
    if (t == 61) reseed(b, 8, 30);
    if (t == 300) {
        start_targeted_marker();
        request_sound(SOUND_BEEP);
    }
    if (t == 300 || t == 440) close_anim(b);
    if (t == 500) set_anim(b, SET_SEATED);
    // The quarter turn makes the row below run along her facing line. Bud i lies at i/7 of the
    // heroine's distance: bud 7 reaches that distance and bud 8 goes a little past it. The
    // distance is the one measured in the previous update.
    double side = b.heading - PI / 2;
    each_live_bud([&](BossPart& p, int i) {
        if (t >= 1 && t <= 339) bud_sink(p);
        if (t >= 11 && t <= 299) {
            ease(p.pos[0], b.pos[0] - static_cast<float>(std::sin(side)) * i * b.player_distance / 7, 20);
            ease(p.pos[2], b.pos[2] - static_cast<float>(std::cos(side)) * i * b.player_distance / 7, 20);
        }
        // The buds come up one after another, bud 1 from frame 311 and bud 8 from 346. At 200 a
        // frame, bud 8 climbs from -2000 to 2000 in 20 frames, and the min stops it exactly where
        // hovering takes over.
        if (t > 305 + 5 * i) {
            if (p.pos[1] < SNAP_TOP) p.pos[1] = std::min(p.pos[1] + SNAP_RISE, SNAP_TOP);
            else bob_above(b, p, i);
        }
        if (t > 400) bud_ring(b, p, i, 3200);
    });
    if (t > 500) enter(b, MAIDEN_RESEED, 60, true);
    if (b.hp < PHASE_3_HP) to_seated_phase(b, MAIDEN_ORBIT, b.speed);
}

void run_orbit(Boss& b) {
    int t = b.state_timer;
    carry_bobbing(b);
    if (t == 1) {
        close_lotus_once();
        place_sized_hazard_group(HAZARD_BOSS_STARS, 1, at(b.pos), STARS_SIZE);
    }
    if (t == 60) clear_buds();
    each_live_bud([&](BossPart& p, int) {
        if (t < 70 || t > 700 || p.hp <= 0) bud_sink(p);
    });
    if (t >= 71 && t <= 699) bud_orbit(b);
    // Checked after the clearing at 60, so eight new buds appear in that same frame. The same test
    // plants another eight whenever the last live one is gone.
    bool none = true;
    each_live_bud([&](BossPart&, int) { none = false; });
    if (none) {
        for (int i = 1; i <= 8; ++i) new_bud(b, i, 2, 0, GROWN_BUD_HIT_RADIUS);
        place_enemy_group(PATTERN_MARKER_GROUP, PROXIES, at(b.pos));
    }
    if (b.hp < PHASE_4_HP || t == 800) {
        // The stars were placed at frame 1 and have to be removed on both exits, by time and by
        // health.
        clear_boss_stars();
        to_phase(b, MAIDEN_BUDS_CIRCLE_II, 10, SOUND_EXPLOSION);
    }
}

void run_wheel(Boss& b) {
    int t = b.state_timer;
    carry(b);
    if (t == 1) open_all();
    if (t == 10) set_anim(b, SET_RAISED_ARMS);
    if (t == 70 || t == 540) close_anim(b);
    if (t == 130) set_anim(b, SET_RIGHT_HAND);
    if (t == 600) set_anim(b, SET_SEATED);
    if (t < 300 && t % 30 == 0) fire(b, PATTERN_RING_B);
    if (t > 130 && t < 500 && t % 60 == 0) fire(b, PATTERN_RING_A);
    if (t >= 71) {
        bud_wheel(b);
        each_live_bud([&](BossPart& p, int i) { bud_shoot(b, p, i, 60); });
    }
    // Runs after bud_wheel, so a beaten bud that is still live is pulled down after the wheel has
    // placed it.
    each_live_bud([](BossPart& p, int) {
        if (p.hp <= 0) bud_sink(p);
    });
    if (t == 800) {
        enter(b, MAIDEN_SPRAY_SNAP, 60, true);
        request_sound(SOUND_BOSS_RUMBLE);
    }
    if (b.hp < 0) to_phase(b, MAIDEN_DEFEATED, 0, SOUND_EXPLOSION);
}

void run_spray_snap(Boss& b) {
    int t = b.state_timer;
    carry_bobbing(b);
    if (t < 400) petal_spray(b);
    if (t == 1) set_anim(b, SET_RIGHT_HAND);
    if (t == 440) close_anim(b);
    if (t == 500) set_anim(b, SET_SEATED);
    each_live_bud([&](BossPart& p, int i) {
        if (p.timer > 0) bud_sink(p);
        if (t >= 201 && t <= 399) bud_snap(b, p, i);
        // A step of 800 puts 16 buds in four rings, the outermost at 3200.
        if (t > 400) bud_ring(b, p, i, 800);
    });
    if (t == 600) {
        enter(b, MAIDEN_RESEED_II, 60, true);
        request_sound(SOUND_BOSS_RUMBLE);
    }
    if (b.hp < 0) to_phase(b, MAIDEN_DEFEATED, 0, SOUND_EXPLOSION);
}

void run_defeat(Boss& b) {
    if (b.state_timer == 0) set_anim(b, SET_GUARD);
    run_boss_defeat(b);
}

void run_time_up(Boss& b) {
    carry(b);
    draw_time_up_text(b);
    if (boss_time_up_over()) to_phase(b, MAIDEN_DEFEATED, 0, SOUND_EXPLOSION);
}

// Runs after the state handlers, so a hit overrides the set they chose. The hit is cleared after
// that test, so the frame in which sub_timer is 0 still switches to the guard set.
void animation_step(Boss& b) {
    if (b.hit_kind > 0) g_maiden_anim_set = SET_GUARD;
    if (b.sub_timer == 0) b.hit_kind = 0;
    b.pose = maiden_pose(g_maiden_anim_set, b.sub_timer);
}

// A bud breaking the surface either way throws up the lake.
void water_test() {
    each_live_bud([](BossPart& p, int) {
        if ((p.rest_pos[1] < 0) == (p.pos[1] < 0)) return;
        spawn_splash(at(p.rest_pos));
        request_sound(SOUND_BOSS_SLAM);
    });
}

void draw_part(BossPart& p, float scale, float pitch_offset) {
    int pose = std::clamp(p.pose, 0, LOTUS_POSE_COUNT - 1);
    // A negative model index means nothing is loaded for the pose: the part is not drawn and its
    // clock stands still.
    int m = p.models[pose];
    if (m < 0) return;
    // Poses loop. A length of 0, as set for a missing animation, keeps the time at 0 here.
    if (p.anim_time >= p.anim_length[pose]) p.anim_time = 0;
    set_animation_time(m, p.anim_attach[pose], p.anim_time);
    p.anim_time += ANIM_STEP;
    set_model_position(m, at(p.pos));
    set_model_scale(m, Vec3(scale, scale, scale));
    set_model_rotation(m, Vec3(p.pitch + pitch_offset, static_cast<float>(p.heading - PI / 2), 0));
    draw_model(m);
}

void draw_maiden(Boss& b) {
    int pose = std::clamp(b.pose, 0, BOSS_POSES - 1);
    int m = b.models[pose];
    if (m >= 0) {
        if (b.anim_time >= b.anim_length[pose]) b.anim_time = 0;
        set_animation_time(m, b.anim_attach[pose], b.anim_time);
        set_model_position(m, at(b.pos));
        float s = b.scale * BODY_DRAW_SCALE;
        set_model_scale(m, Vec3(s, s, s));
        set_model_rotation(m, Vec3(b.pitch, static_cast<float>(b.heading - PI / 2), 0));
        if (get_material_count(m) > BODY_BLEND_MATERIAL) set_material_blend(m, BODY_BLEND_MATERIAL, BLEND_ADD);
        set_material_diffuse(m, 0, Color4(1, 1, 1, 1));
        draw_model(m);
    }
    b.anim_time += ANIM_STEP;
    BossPart& l = lotus();
    if (live(l)) draw_part(l, l.scale * LOTUS_DRAW_SCALE, 0);
    // The lotus's previous position is refreshed here, while the buds' are saved at the start of
    // the update, where water_test needs them.
    std::copy(l.pos, l.pos + 3, l.rest_pos);
    each_live_bud([](BossPart& p, int) { draw_part(p, p.scale, -PI_F / 2); });
}

}  // namespace

// For the raised arms, -60 to -1 gives pose 11, 0 to 59 gives 9 and 60 onwards gives 10. The
// seated set has no closing pose, so a negative timer shows its opening one. The waiting set falls
// through to pose 0.
int maiden_pose(int set, int sub_timer) {
    auto staged = [&](int closing, int opening, int held) {
        if (sub_timer < 0) return closing;
        return sub_timer <= 59 ? opening : held;
    };
    switch (set) {
        case SET_RIGHT_HAND: return staged(3, 1, 2);
        case SET_GUARD: return staged(6, 4, 5);
        case SET_SEATED: return sub_timer <= 59 ? 7 : 8;
        case SET_RAISED_ARMS: return staged(11, 9, 10);
        default: return 0;
    }
}

void attach_stage4_part_animations() {
    for (int i = 0; i <= MAIDEN_MAX_BUDS; ++i) {
        BossPart& p = g_boss_parts[i];
        for (int k = 0; k < LOTUS_POSE_COUNT; ++k) {
            int m = p.models[k], source = p.models[POSE_SOURCE + k];
            // If either model is missing, the length is set to 0 and no animation is attached, so
            // anim_attach keeps its old value for that pose.
            if (m < 0 || source < 0) {
                p.anim_length[k] = 0;
                continue;
            }
            p.anim_attach[k] = attach_animation(m, 0, source);
            p.anim_length[k] = get_animation_total_time(m, p.anim_attach[k]);
        }
    }
}

// Clears alive on every part, which makes appear build the lotus afresh instead of keeping an
// earlier one.
void prepare_stage4_boss_parts() {
    for (int i = 0; i <= MAIDEN_MAX_BUDS; ++i) {
        BossPart& p = g_boss_parts[i];
        p.alive = 0;
        p.timer = 0;
        p.pose = CLOSE;
        p.anim_time = 0;
        p.hp = p.hp_max = 0;
    }
    g_maiden_anim_set = SET_WAIT;
}

void draw_boss_stage_4() {
    Boss& b = maiden();
    // The frame must match exactly, and she is started here in the drawing pass; until then the
    // update returns at once.
    if (g_game.scene_frame == b.appear_frame && !b.active) appear(b);
    if (b.active) draw_maiden(b);
    end_boss_draw(b, current_stage().boss.base_scale);
}

// Each test sees the state an earlier one may just have set, so a new state later in the order
// runs its first frame at once.
void update_boss_stage_4() {
    Boss& b = maiden();
    if (!b.active) return;
    // Must come before the state handlers, since they move the buds and water_test needs the
    // position from before the move.
    each_live_bud([](BossPart& p, int) { std::copy(p.pos, p.pos + 3, p.rest_pos); });
    if (b.state == MAIDEN_INTRO) run_intro(b);
    if (b.state == MAIDEN_BUDS_CIRCLE) run_circle(b, false);
    if (b.state == MAIDEN_BUDS_DIVE) run_dive(b);
    if (b.state == MAIDEN_RESEED) run_reseed(b, 30, MAIDEN_PAIR_RINGS);
    if (b.state == MAIDEN_PAIR_RINGS) run_pair_rings(b);
    if (b.state == MAIDEN_SPRAY) run_spray(b);
    if (b.state == MAIDEN_ORBIT) run_orbit(b);
    if (b.state == MAIDEN_BUDS_CIRCLE_II) run_circle(b, true);
    if (b.state == MAIDEN_BUDS_DIVE_II) run_dive_ii(b);
    if (b.state == MAIDEN_RESEED_II) run_reseed(b, 10, MAIDEN_WHEEL);
    if (b.state == MAIDEN_WHEEL) run_wheel(b);
    if (b.state == MAIDEN_SPRAY_SNAP) run_spray_snap(b);
    if (b.state == MAIDEN_DEFEATED) run_defeat(b);
    // Tested after the defeat state, so a defeat set here begins in the next update, unlike one
    // set by the wheel or the spray.
    if (b.state == MAIDEN_TIME_UP) run_time_up(b);
    update_player_distance(b);
    animation_step(b);
    each_live_bud([](BossPart& p, int) {
        if (p.hp <= 0) ease(p.pitch, PI_F / 2, 10);
    });
    water_test();
}
