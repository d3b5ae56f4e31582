#include "bosses/stage5_boss.h"

#include <algorithm>
#include <cmath>

#include "bosses/boss.h"
#include "core/game_state.h"
#include "enemies/effect_pools.h"
#include "enemies/enemy_groups.h"
#include "enemies/hazard_groups.h"
#include "enemies/wind_gust.h"
#include "services/later_stage_manifests.h"
#include "services/manifests.h"
#include "services/sound_manager.h"
#include "stage/camera.h"
#include "stage/player.h"
#include "stage/stems.h"

namespace {

// Appearance.
constexpr float START_SPEED = 5;
constexpr float START_PITCH = -PI_F / 20;
constexpr double START_HEADING = PI / 2;
constexpr float ANIM_STEP = 0.125f;
constexpr float POD_SCALE = 200, BODY_SCALE = 850;
constexpr double PIECE_HIT_RADIUS = 500;
constexpr float PIECE_HP = 5000;
constexpr int TETHER_LINKS = 16, JOINT_LINKS = 2;
constexpr float TETHER_RADIUS = 50;
constexpr int PATTERN_TAIL_BLOCK = 111, PATTERN_HEAD_BLOCKS = 113, HEAD_BLOCKS = 7;
constexpr float FIELD_MIN = -6400, FIELD_MAX = 32000;   // the head's reach
constexpr float INTRO_RISE = 10;

// The pods.
constexpr float POD_DOCK_DISTANCE = 1000;
constexpr double DOCKED_HIT_RADIUS = 100, OUT_HIT_RADIUS = 500;
// Docked and out pods wear different models, borrowed from the fin holder and the fin copy, so the
// two scales cannot be compared as sizes of one shape.
constexpr float DOCKED_SCALE = 800, OUT_SCALE = 200;
constexpr float POD_OUT = 3000, POD_OUT_NEAR = 1500;
constexpr float POD_DROP = 500;
constexpr double POD_TURN = 0.02, POD_SPREAD = 0.3, POD_DEAD_ZONE = 0.05;
constexpr float POD_MUZZLE = 500;

// The body: link lengths from each piece to its leader (the head for the chest).
constexpr float LINKS[9] = {0, 0, 700, 600, 700, 700, 600, 550, 600};
constexpr double FOLLOW_DEAD_ZONE = 0.005;
constexpr float WHIP_REACH = 3200;
constexpr int WHIP_AIM_FRAMES = 30;
constexpr float WHIP_ARC[9] = {0, 0, 600, 600, 600, 500, 450, 400, 0};

// Turning.
constexpr double DEAD_ZONE = 0.1;
// In degrees the steps are 9 for the quick and whip turns, 0.9 for aiming, 0.18 under the laser
// and 0.72 while circling, so the head turns slowest while the beam is on.
constexpr double QUICK_TURN = PI / 20, WHIP_TURN = 0.05 * PI, AIM_TURN = 0.005 * PI, LASER_TURN = 0.001 * PI,
                 CIRCLE_TURN = 0.004 * PI;
constexpr double AIM_DEAD_ZONE = 0.01;
constexpr double AIM_LIMIT = PI / 8;
constexpr float ABOVE_PLAYER = 1000;
constexpr float KEEP_AWAY = 6400;

// The laser.
constexpr float LASER_DROP = 500;
constexpr float LASER_FULL_WIDTH = 500;
constexpr int LASER_WIDE_FRAMES = 300;
constexpr float LASER_NARROWING = 0.9f;
constexpr float LASER_GROWTH = 20, LASER_MAX_LENGTH = 3000, LASER_DRAW_LENGTH = 10;
constexpr Color4 LASER_GREEN{0, 1, 0.05f, 1};
constexpr Color4 LASER_CORE_GREEN{0.45f, 1, 0.5f, 1};
constexpr int LASER_CORE_MATERIAL = 0, LASER_SHEATH_MATERIAL = 1, LASER_GLOW_MATERIAL = 2;
constexpr int LASER_CRACKLE_FRAMES = 10;   // one lightning image this long, then the next
constexpr int LASER_CRACKLE_FRAME = 3;     // the brightest frame of a lightning strip

// What it places.
constexpr int GROUP_BIG_WAVE_A = 41, GROUP_CHARGER = 42, GROUP_BIG_WAVE_B = 43, BIG_WAVE = 32;
constexpr int GROUP_POD_SHOT = 116, GROUP_POD_VOLLEY = 117, GROUP_SPRAY = 118, GROUP_POD_BARRAGE = 119;
constexpr int HAZARD_SHOT_RAIN = 110;
constexpr float PILLAR_RISE = 1500, PILLAR_RADIUS = 100;
constexpr int PILLAR_LINKS = 16;
constexpr float FIN_BOMB_REACH = 750, FIN_BOMB_DROP = 1000;
constexpr int FAN_LINKS = 64;
constexpr float SPRAY_REACH = 2000;
constexpr Color4 PILLAR_BLUE{0, 0.5f, 1, 1}, SPRAY_RED{1, 0, 0, 1}, SPARK_WHITE{1, 1, 1, 1};

// The wreck.
constexpr float WRECK_DRIFT = 250;
constexpr double WRECK_ANGLE = 5 * PI / 8;
constexpr double SLICE_SPIN = 0.3;

// Ground x and z of the broken-off head. Once g_boss_defeated is set, draw_head uses these in
// place of the head's own position.
float g_wreck[2] = {0, 0};

Boss& fish() { return g_bosses[FISH_STAGE_INDEX]; }
BossPart& part(int i) { return g_boss_parts[i]; }
Vec3 at(const float* p) { return Vec3(p[0], p[1], p[2]); }
const float* player() { return g_player.position; }

// Closes the fraction f of the remaining gap on each call, so it slows as it nears: from 0 toward
// 100 with f = 0.1 it gives 10, then 19.
void ease(float& v, float target, float f) { v += (target - v) * f; }

void ease_xz(float* p, float x, float z, float f) {
    ease(p[0], x, f);
    ease(p[2], z, f);
}

// Plain angle on the ground from a to b.
double direction(const float* a, const float* b) { return std::atan2(b[2] - a[2], b[0] - a[0]); }

// Both ends count. Ranges such as 61-239 and 241-299 therefore leave frame 240 to neither.
bool in(int t, int from, int to) { return t >= from && t <= to; }

// Both timers restart from zero, which the state timetables count on. A second call in the same
// frame overwrites the first, so when a state's time and its hp limit run out together, the hp
// test placed last decides the next state.
void enter(Boss& b, int state, int pose, float speed, SoundEffect sound) {
    b.state = state;
    b.state_timer = b.sub_timer = 0;
    b.pose = pose;
    b.speed = speed;
    if (sound != SOUND_NONE) request_sound(sound);
}

// --- Movements. ---

void pods_docked(const Boss& b) {
    const BossPart& chest = part(FISH_CHEST);
    for (int i = FISH_POD_0; i <= FISH_POD_1; ++i) {
        BossPart& p = part(i);
        if (p.alive <= 0 || p.hp <= 0) continue;
        // Neighbouring indices are half a turn apart, which puts the pods on opposite sides. Sine
        // for x and cosine for z, with the head's reversed heading, make the line between them
        // square to the way the head faces.
        double a = (1 - i) * PI + b.heading;
        p.pos[0] = chest.pos[0] + static_cast<float>(std::sin(a) * POD_DOCK_DISTANCE);
        p.pos[2] = chest.pos[2] + static_cast<float>(std::cos(a) * POD_DOCK_DISTANCE);
        p.pos[1] = chest.pos[1];
        // Index 0 gives -0.1 PI and index 1 gives +0.1 PI, a tilt of 18 degrees each way.
        p.pitch = static_cast<float>((0.2 * i - 0.1) * PI);
        p.heading = chest.heading - PI / 2;
        p.hit_radius = DOCKED_HIT_RADIUS;
        p.scale = DOCKED_SCALE;
        p.model = part(FISH_FIN_HOLDER).model;
    }
}

// Eases the pods into place where pods_docked sets them outright, so they glide out but snap back
// as soon as a docked state runs. Near, they hold 1500 from the head at the heroine's height;
// otherwise 3000 out and 500 below the head.
void pods_out(const Boss& b, bool near) {
    for (int i = FISH_POD_0; i <= FISH_POD_1; ++i) {
        BossPart& p = part(i);
        if (p.alive <= 0) continue;
        double a = (1 - i) * PI + b.heading;
        float r = near ? POD_OUT_NEAR : POD_OUT;
        ease_xz(p.pos, b.pos[0] + static_cast<float>(std::sin(a) * r), b.pos[2] + static_cast<float>(std::cos(a) * r),
                0.1f);
        ease(p.pos[1], near ? player()[1] : b.pos[1] - POD_DROP, 0.05f);
        if (b.state != FISH_INTRO) {
            float dx = player()[0] - p.pos[0], dz = player()[2] - p.pos[2];
            double up = std::atan2(player()[1] - p.pos[1], std::sqrt(dx * dx + dz * dz));
            p.pitch = static_cast<float>(std::clamp(up, -PI / 2, PI / 2));
            // Near pods aim 0.3 radians off the heroine, one to each side, so the two lines of
            // fire are not the same.
            double spread = near ? (i == FISH_POD_1 ? POD_SPREAD : -POD_SPREAD) : 0;
            double d = wrap_angle(heading_toward(p.pos, player()[0], player()[2]) + spread - p.heading);
            // The 0.05 band is wider than the 0.02 step, so a near pod can come to rest. Without a
            // band a far pod goes on correcting by whole steps and swings slightly about its aim.
            double dead = near ? POD_DEAD_ZONE : 0;
            if (d > dead) p.heading += POD_TURN;
            else if (d < -dead) p.heading -= POD_TURN;
        }
        p.hit_radius = OUT_HIT_RADIUS;
        p.scale = OUT_SCALE;
        p.model = part(FISH_FIN_COPY).model;
    }
}

// The loop must run from the chest backward, because each piece reads the position and heading its
// leader was given in this same pass. A piece is placed along its leader's heading while its own
// heading only catches up by degrees, so a turn of the head travels down the body as a delayed
// bend.
void body_follow(const Boss& b) {
    for (int k = FISH_CHEST; k <= FISH_TAIL_FIN; ++k) {
        BossPart& p = part(k);
        if (p.alive <= 0) continue;
        const float* leader = k == FISH_CHEST ? b.pos : part(k - 1).pos;
        double d = wrap_angle(direction(leader, p.pos) - p.heading);
        // A piece 0.3 radians off turns 0.1 in this frame; differences within the dead zone are
        // left alone.
        if (std::fabs(d) > FOLLOW_DEAD_ZONE) p.heading += d / 3;
        // PI minus the head's reversed heading is the ground angle straight behind it. The pieces
        // already store ground angles that run toward the tail, so theirs is used as it stands.
        double a = k == FISH_CHEST ? PI - b.heading : part(k - 1).heading;
        p.pos[0] = leader[0] + static_cast<float>(std::cos(a) * LINKS[k]);
        p.pos[2] = leader[2] + static_cast<float>(std::sin(a) * LINKS[k]);
        p.pos[1] = leader[1];
    }
}

void tail_whip(Boss& b) {
    turn_toward(b, WHIP_TURN, DEAD_ZONE);
    BossPart& fin = part(FISH_TAIL_FIN);
    if (fin.alive > 0) {
        // Straight ahead is minus the heading, so 1.8 PI brings the fin round to 36 degrees off
        // the front of the head, 3200 out.
        double a = 1.8 * PI - b.heading;
        ease_xz(fin.pos, b.pos[0] + static_cast<float>(std::cos(a) * WHIP_REACH),
                b.pos[2] + static_cast<float>(std::sin(a) * WHIP_REACH), 0.2f);
        // wind_gust zeroes this timer before a whip, which opens the aiming window. The heading
        // reached here stays on the fin afterwards, and tail_lunge strikes along it.
        if (fin.timer < WHIP_AIM_FRAMES) fin.heading += wrap_angle(direction(fin.pos, player()) - fin.heading) / 3.5;
    }
    // Runs from the tail forward: each piece is turned toward the one behind it, which must have
    // been moved already.
    for (int n = FISH_TAIL; n >= FISH_CHEST; --n) {
        BossPart& p = part(n);
        if (p.alive <= 0) continue;
        p.heading = direction(p.pos, part(n + 1).pos);
        // The angle and distance both grow with the index: 2 gives 1.2 PI at 1200, 7 gives 1.7 PI
        // at 2800. The body thus opens in a curve from behind the head round toward the fin.
        double a = (n * 0.1 + 1) * PI - b.heading;
        float r = WHIP_ARC[n] * static_cast<float>(n);
        ease_xz(p.pos, b.pos[0] + static_cast<float>(std::cos(a) * r), b.pos[2] + static_cast<float>(std::sin(a) * r),
                0.2f);
    }
}

void body_follow_aim(Boss& b) {
    if (b.state != FISH_INTRO) {
        turn_toward(b, AIM_TURN, AIM_DEAD_ZONE);
        float dx = player()[0] - b.pos[0], dz = player()[2] - b.pos[2];
        double up = std::atan2(player()[1] - b.pos[1], std::sqrt(dx * dx + dz * dz));
        // Beyond 22.5 degrees up or down the last pitch is kept, not clamped to the limit.
        if (std::fabs(up) < AIM_LIMIT) b.pitch = static_cast<float>(up);
    }
    body_follow(b);
}

void tail_lunge(const Boss& b) {
    BossPart& fin = part(FISH_TAIL_FIN);
    if (fin.alive <= 0) return;
    // The fin's heading should already point toward the heroine. Adding the reach along it sets
    // the target past her: at a distance of 2000 the fin makes for a point 2600 beyond, passing
    // through where she stands.
    float reach = 1.3f * b.player_distance;
    ease_xz(fin.pos, player()[0] + static_cast<float>(std::cos(fin.heading)) * reach,
            player()[2] + static_cast<float>(std::sin(fin.heading)) * reach, 1.0f / 30);
    ease(fin.pos[1], player()[1], 0.1f);
}

void tail_return() {
    BossPart& fin = part(FISH_TAIL_FIN);
    // Brings the fin only toward the tail's own position; the next body_follow puts it back at its
    // link length.
    for (int c = 0; c < 3; ++c) ease(fin.pos[c], part(FISH_TAIL).pos[c], 0.05f);
}

void swim_keep(Boss& b) {
    double a = direction(b.pos, player());
    // The head is drawn to a point 6400 from the heroine at the camera's yaw, so turning the
    // camera carries the fish round with it.
    double orbit = g_camera.yaw;
    ease_xz(b.pos, player()[0] + static_cast<float>(std::cos(orbit) * KEEP_AWAY),
            player()[2] + static_cast<float>(std::sin(orbit) * KEEP_AWAY), 0.05f);
    // Steers the heading toward minus the ground angle. With a = 0.6 and a heading of -0.3 the sum
    // is 0.3, so the heading moves 0.01 to -0.31.
    b.heading -= (a + b.heading) / 30;
}

void wiggle(Boss& b, float h, float v, bool twice) {
    int t = b.state_timer;
    // A full swing takes 90 frames, with a peak turn of 0.025 radians a frame, or 0.05 when
    // doubled. The head then swims v forward along the new heading.
    double sway = std::sin(t / 45.0 * PI) / 40;
    b.heading += twice ? 2 * sway : sway;
    b.pos[0] += static_cast<float>(std::cos(-b.heading) * v);
    b.pos[2] += static_cast<float>(std::sin(-b.heading) * v);
    // The added climb is slight: at frame 180 it comes to about 6 units above h.
    ease(b.pos[1], h + static_cast<float>(t * 0.01 / 180 * PI * 200), 0.02f);
}

void circle_player(Boss& b, float r, double w) {
    // w is in degrees per frame: with -0.5 the target at frame 300 stands at -150 degrees. The
    // head closes only a hundredth of the gap each frame, so it trails the moving point.
    double a = b.state_timer * w / 180 * PI;
    ease(b.pos[0], player()[0] + static_cast<float>(std::cos(a) * r), 0.01f);
    ease(b.pos[2], player()[2] + static_cast<float>(std::sin(a) * r), 0.01f);
}

void rise_above_player(Boss& b) {
    // The bob is slow. The sine's argument reaches one radian at frame 180, so a full rise and
    // fall takes about 1131 frames.
    ease(b.pos[1], player()[1] + ABOVE_PLAYER + static_cast<float>(std::sin(b.state_timer / 180.0) * 100), 1.0f / 60);
}

void turn_to_point(Boss& b, float x, float z, double step) {
    turn_heading_toward(b.heading, b.pos, x, z, step, DEAD_ZONE);
}

// The point 6400 beyond the head on the side away from the heroine.
void turn_away(Boss& b) {
    double a = direction(player(), b.pos);
    turn_to_point(b, b.pos[0] + static_cast<float>(std::cos(a) * KEEP_AWAY),
                  b.pos[2] + static_cast<float>(std::sin(a) * KEEP_AWAY), QUICK_TURN);
}

// Across the heroine's line: the point 3000 from the head a quarter turn off the way to her.
void turn_across(Boss& b) {
    double a = direction(player(), b.pos) - PI / 2;
    turn_to_point(b, b.pos[0] + static_cast<float>(std::cos(a) * 3000), b.pos[2] + static_cast<float>(std::sin(a) * 3000),
                  AIM_TURN);
}

void wind_gust(const Boss& b) {
    start_wind_gust(static_cast<float>(direction(b.pos, player()) - PI / 2));
    // Reopens the aiming window in tail_whip, which otherwise would find the count left from the
    // whip before.
    part(FISH_TAIL_FIN).timer = 0;
}

// --- Attacks. ---

void start_laser(const Boss& b) {
    BossPart& l = part(FISH_LASER_PART);
    l.heading = b.heading;
    l.pos[0] = b.pos[0];
    l.pos[1] = b.pos[1] - LASER_DROP;
    l.pos[2] = b.pos[2];
    l.hit_radius = PIECE_HIT_RADIUS;
    l.alive = 1;
    // The length is worked out from this timer and the width grows from zero scale, so both must
    // be reset for each new beam.
    l.timer = 0;
    l.hp = l.hp_max = PIECE_HP;
    l.scale = 0;
    request_sound(SOUND_HUGE_LASER);
}

float laser_length(const BossPart& l) { return std::min(LASER_MAX_LENGTH, LASER_GROWTH * static_cast<float>(l.timer)); }

Vec3 laser_end(const BossPart& l) {
    float c = laser_length(l) * LASER_DRAW_LENGTH;
    return Vec3(l.pos[0] + static_cast<float>(std::cos(-l.heading)) * c, l.pos[1],
                l.pos[2] + static_cast<float>(std::sin(-l.heading)) * c);
}

void laser(Boss& b) {
    BossPart& l = part(FISH_LASER_PART);
    if (l.alive <= 0) return;
    // The head turns first and the beam then copies its pose, which keeps the two together; the
    // hit test comes last so that it uses this frame's line and width.
    turn_toward(b, LASER_TURN, DEAD_ZONE);
    l.heading = b.heading;
    l.pos[0] = b.pos[0];
    l.pos[1] = b.pos[1] - LASER_DROP;
    l.pos[2] = b.pos[2];
    // From zero the first step adds about 16.7 toward 500. After 300 counts the width loses a
    // tenth each frame.
    if (l.timer < LASER_WIDE_FRAMES) ease(l.scale, LASER_FULL_WIDTH, 1.0f / 30);
    else l.scale *= LASER_NARROWING;
    if (fish_laser_hits_player())
        player_blow_off(std::atan2(player()[2] - b.pos[2], player()[0] - b.pos[0]), 30);
}

void laser_off() { part(FISH_LASER_PART).alive = 0; }

// Frees the links along with their stem, so no link stays active without an owner.
void remove_aim_lines() {
    for (Stem& s : g_stems) {
        if (!s.active || s.kind != STEM_AIM_LINE) continue;
        s.active = 0;
        for (StemLink& k : s.links) k.active = 0;
    }
}

void lightning_pillar(const Boss& b) {
    const BossPart& chest = part(FISH_CHEST);
    Vec3 top(chest.pos[0], chest.pos[1] + PILLAR_RISE, chest.pos[2]);
    spawn_stem(STEM_BOLT, PILLAR_LINKS, PILLAR_RADIUS, top, static_cast<float>(PI - b.heading), PI_F / 2, 0);
    spawn_coloured_burst(top, 0, 0, 75, PILLAR_BLUE);
    play_effect_now(SOUND_SWISH);
}

void pod_fire(int kind) {
    for (int i = FISH_POD_0; i <= FISH_POD_1; ++i) {
        const BossPart& p = part(i);
        // One angle sets both the muzzle point, 500 out from the pod, and the group's direction,
        // so a shot starts on its own line.
        float h = static_cast<float>(p.heading + PI);
        place_enemy_group(kind, 1, Vec3(p.pos[0] + std::cos(h) * POD_MUZZLE, p.pos[1], p.pos[2] + std::sin(h) * POD_MUZZLE),
                          h, 0.0f);
    }
}

void fin_bombs(const Boss& b) {
    const BossPart& fin = part(4);
    // The two angles lie a quarter turn to either side of the head's line, giving one lance on
    // each flank, 750 out and 1000 below the piece.
    for (double a : {PI / 2 - b.heading, -b.heading - PI / 2}) {
        Vec3 p(fin.pos[0] + static_cast<float>(std::cos(a) * FIN_BOMB_REACH), fin.pos[1] - FIN_BOMB_DROP,
               fin.pos[2] + static_cast<float>(std::sin(a) * FIN_BOMB_REACH));
        spawn_stem(STEM_LANCE, 2, 2, p, static_cast<float>(-b.heading), 0, 0);
        spawn_coloured_burst(p, 0, 0, 25, SPARK_WHITE);
    }
}

void spray_enemies(Vec3 p, double angle) {
    place_enemy_group(GROUP_SPRAY, 1, p, static_cast<float>(angle), 0.0f);
    spawn_coloured_burst(p, 0, 0, 50, SPRAY_RED);
}

float aim_from(Vec3 p) { return static_cast<float>(std::atan2(player()[2] - p.z, player()[0] - p.x)); }

// From the chest 2000 toward the heroine, moved sideways by `side` and set at height y.
void spray_from_chest(float side, float y) {
    const BossPart& chest = part(FISH_CHEST);
    // The line to the heroine gives the reach, and the same angle less a quarter turn gives the
    // sideways direction. Each group is then aimed afresh from its own starting point.
    double a = direction(chest.pos, player());
    Vec3 p(chest.pos[0] + static_cast<float>(std::cos(a) * SPRAY_REACH + std::cos(a - PI / 2) * side), y,
           chest.pos[2] + static_cast<float>(std::sin(a) * SPRAY_REACH + std::sin(a - PI / 2) * side));
    spray_enemies(p, aim_from(p));
}

bool head_over_floor(const Boss& b) {
    // The head may swim from -6400 to 32000, well past the floor's edge at 0, so chargers are
    // placed only while it is inside the arena.
    return b.pos[0] > 0 && b.pos[0] < ARENA_MAX && b.pos[2] > 0 && b.pos[2] < ARENA_MAX;
}

void chargers(const Boss& b) {
    if (head_over_floor(b)) place_enemy_group(GROUP_CHARGER, 1, at(b.pos));
}

// --- Appearance and drawing. ---

void piece_appears(BossPart& p, const Boss& b, float scale) {
    p.heading = PI / 2;
    // Every piece starts at the head's own point; the first body_follow spreads the body out by
    // its link lengths.
    p.pos[0] = b.pos[0];
    p.pos[1] = b.pos[1];
    p.pos[2] = b.pos[2];
    p.pitch = 0;
    p.alive = 1;
    p.timer = 0;
    p.hit_radius = PIECE_HIT_RADIUS;
    p.hp = p.hp_max = PIECE_HP;
    p.scale = scale;
}

void appear(Boss& b) {
    begin_boss_appearance(b);
    b.hit_kind = 0;
    b.speed = START_SPEED;
    b.pose = 1;
    b.pitch = START_PITCH;
    b.heading = START_HEADING;
    // The pieces must be placed before the tethers, the joint and the tail block are spawned,
    // since those take their starting points from them.
    for (int i = FISH_POD_0; i <= FISH_TAIL_FIN; ++i) piece_appears(part(i), b, i <= FISH_POD_1 ? POD_SCALE : BODY_SCALE);
    for (int i = FISH_LASER_PART; i <= FISH_FIN_HOLDER; ++i) part(i).alive = 0;
    for (int i = FISH_POD_0; i <= FISH_POD_1; ++i)
        spawn_stem(STEM_TETHER, TETHER_LINKS, TETHER_RADIUS, at(part(i).pos), 0, 0, i);
    spawn_stem(STEM_TAIL_JOINT, JOINT_LINKS, TETHER_RADIUS, at(part(FISH_TAIL_FIN).pos), 0, 0, FISH_TAIL_FIN);
    place_hazard_group(PATTERN_TAIL_BLOCK, 1, at(part(FISH_TAIL_FIN).pos));
    place_hazard_group(PATTERN_HEAD_BLOCKS, HEAD_BLOCKS, at(b.pos));
    g_wreck[0] = b.pos[0];
    g_wreck[1] = b.pos[2];
    g_game.music_slot = SLOT_BOSS;
}

void draw_head(Boss& b) {
    // The pose indexes the model table, so it is held within the table's range.
    int m = b.models[std::clamp(b.pose, 0, BOSS_POSES - 1)];
    set_model_texture(m, 0, g_stage_images.fish_skin);
    set_model_texture(m, 1, g_stage_images.fish_flesh);
    if (!g_boss_defeated) {
        draw_boss_body(b, -PI / 2, ANIM_STEP);
        return;
    }
    // The wreck: the head lies with the chest, where the fish broke.
    Boss w = b;
    // Only a copy is moved, so the boss's own position stays as it was for the code that still
    // reads it.
    w.pos[0] = g_wreck[0];
    w.pos[2] = g_wreck[1];
    w.pitch = part(FISH_CHEST).pitch;
    w.heading = part(FISH_CHEST).heading;
    draw_boss_body(w, -PI / 2, ANIM_STEP);
    // The drawing works on the copy's animation clock; without handing it back the wreck would
    // start from the same moment every frame.
    b.anim_time = w.anim_time;
}

void draw_piece(const BossPart& p) {
    if (p.model < 0) return;
    set_model_position(p.model, at(p.pos));
    set_model_scale(p.model, Vec3(p.scale, p.scale, p.scale));
    set_model_rotation(p.model, Vec3(p.pitch, static_cast<float>(PI / 2 - p.heading), 0));
    set_material_blend(p.model, 0, BLEND_NONE);
    set_material_diffuse(p.model, 0, Color4(1, 1, 1, 1));
    draw_model(p.model);
}

// The beam model is a unit tube along -z: stretched to the beam's length, as thick as its width,
// its outer glow green. The glow is added to the picture: taken away from it, it turned the beam
// purple and hid the white core. Lightning crackles in the sheath between core and glow; on the
// glow itself the dark between the bolts left the beam's body unlit. The core shines pale green by
// its own light: lit by the scene, the tube's insides showed as a dark sheet once the camera came
// near the beam.
void draw_laser() {
    const BossPart& l = part(FISH_LASER_PART);
    if (l.alive <= 0 || l.model < 0) return;
    int m = l.model;
    float w = fish_laser_width();
    set_model_position(m, at(l.pos));
    set_model_scale(m, Vec3(w, w, laser_length(l) * LASER_DRAW_LENGTH));
    set_model_rotation(m, Vec3(0, static_cast<float>(l.heading - PI / 2), 0));
    int crackle = (l.timer / LASER_CRACKLE_FRAMES) % LIGHTNING_ROWS;   // the four lightning strips in turn
    set_model_texture(m, LASER_SHEATH_MATERIAL, g_common.lightning[crackle][LASER_CRACKLE_FRAME]);
    set_material_blend(m, LASER_SHEATH_MATERIAL, BLEND_ADD, 255);
    set_material_diffuse(m, LASER_CORE_MATERIAL, LASER_CORE_GREEN);
    set_material_emissive(m, LASER_CORE_MATERIAL, LASER_CORE_GREEN);
    set_material_diffuse(m, LASER_GLOW_MATERIAL, LASER_GREEN);
    set_material_blend(m, LASER_GLOW_MATERIAL, BLEND_ADD, 255);
    draw_model(m);
}

void draw_fish(Boss& b) {
    draw_head(b);
    for (int i = FISH_POD_0; i <= FISH_TAIL_FIN; ++i)
        if (part(i).alive > 0) draw_piece(part(i));
    draw_laser();
}

// --- The states. ---

void go_down(Boss& b) {
    // Pose and speed carry over into the defeat. The beam and the fin copy are switched off here
    // so that neither outlasts the fight.
    enter(b, FISH_DEFEATED, b.pose, b.speed, SOUND_SCREAM);
    laser_off();
    part(FISH_FIN_COPY).alive = 0;
}

void to_phase_2(Boss& b) { enter(b, FISH_CHARGE, 3, 60, SOUND_SCREAM); }

void to_phase_3(Boss& b, float speed) { enter(b, FISH_CLOSING, 3, speed, SOUND_SCREAM); }

void run_intro(Boss& b) {
    // The pods are set before the head rises and the body follows, so they sit about the chest's
    // place of the frame before.
    pods_docked(b);
    b.pos[1] += INTRO_RISE;
    body_follow_aim(b);
    b.heading += std::sin(b.state_timer / 45.0 * PI) / 40;
}

void start_fight(Boss& b) {
    start_boss_fight(b);
    b.pose = 1;
    ease(b.pos[1], player()[1] + ABOVE_PLAYER, 1.0f / 60);
    part(FISH_TAIL_FIN).timer = 0;
    request_sound(SOUND_SCREAM);
}

void swim_and_follow(Boss& b) {
    swim_keep(b);
    body_follow(b);
}

void run_tail_whips(Boss& b) {
    // Three whips, each opened by a gust: at 120, 210 and 390. The first goes back to swimming at
    // 151; the second and third are followed by a lunge (241-299, 421-479) and a return. The whip
    // must come before its lunge, since it aims the fin.
    int t = b.state_timer;
    pods_docked(b);
    if (t < 120 || in(t, 151, 209) || in(t, 361, 389)) swim_and_follow(b);
    if (t == 120 || t == 210 || t == 390) wind_gust(b);
    if (in(t, 121, 149) || in(t, 211, 239) || in(t, 391, 419)) tail_whip(b);
    if (t == 240 || t == 420) request_sound(SOUND_POP);
    if (in(t, 241, 299) || in(t, 421, 479)) tail_lunge(b);
    if (in(t, 301, 359) || in(t, 481, 539)) tail_return();
    if (in(t, 541, 599)) body_follow(b);
    if (t >= 600) enter(b, FISH_LASER, 2, 60, SOUND_BOSS_RUMBLE);
    // Tested after the timer, so the phase change wins if both fall in one frame.
    if (b.hp < 1500) to_phase_2(b);
}

void run_laser(Boss& b) {
    int t = b.state_timer;
    // For 200 frames the head rises and aims, marked by the aim line from frame 1. Then the beam
    // takes over the turning at its much slower rate, and the height is left alone.
    if (t < 200) {
        rise_above_player(b);
        body_follow_aim(b);
    }
    pods_out(b, false);
    if (t % 5 == 0) pod_fire(GROUP_POD_SHOT);
    if (t == 1) spawn_stem(STEM_AIM_LINE, 2, 2, at(b.pos), static_cast<float>(b.heading), 0, 0);
    if (t == 200) start_laser(b);
    if (t > 200) laser(b);
    if (t == 360 && b.reserve > 0) place_enemy_group(GROUP_BIG_WAVE_A, BIG_WAVE, at(b.pos));
    if (t >= 600) {
        enter(b, FISH_SHOT_RAIN, 1, 40, SOUND_NONE);
        laser_off();
    }
    // Hp can cross the limit at any point of the timetable, before or after the beam starts, so
    // both the beam and the aim line are cleared.
    if (b.hp < 1500) {
        to_phase_2(b);
        laser_off();
        remove_aim_lines();
    }
}

void run_shot_rain(Boss& b) {
    int t = b.state_timer;
    pods_docked(b);
    body_follow(b);
    // Turns to a fixed point first, swims off, and turns back to the heroine from 241. The rain
    // starts after 360, one shot every eighth frame: 368, 376 and so on up to 896.
    if (t < 60) turn_to_point(b, 20000, 25600, QUICK_TURN);
    if (in(t, 61, 239)) wiggle(b, 1000, 200, true);
    if (in(t, 241, 299)) turn_toward(b, QUICK_TURN, DEAD_ZONE);
    if (t > 360) {
        turn_toward(b, AIM_TURN, DEAD_ZONE);
        if (t % 8 == 0) {
            place_hazard_group(HAZARD_SHOT_RAIN, 1, Vec3(b.pos[0], b.pos[1] - LASER_DROP, b.pos[2]));
            request_sound(SOUND_VOLLEY_HIGH);
        }
    }
    if (t >= 900) enter(b, FISH_TAIL_WHIPS, 2, 60, SOUND_BOSS_RUMBLE);
    if (b.hp < 1500) to_phase_2(b);
}

void run_charge(Boss& b) {
    int t = b.state_timer;
    pods_docked(b);
    // The body is laid out before the head turns and swims, so it follows the head's place of the
    // frame before.
    body_follow(b);
    if (t < 60 || in(t, 241, 299)) turn_toward(b, QUICK_TURN, DEAD_ZONE);
    if (in(t, 61, 239) || t > 300) {
        turn_toward(b, AIM_TURN, DEAD_ZONE);
        wiggle(b, 3000, 200, true);
        if (t % 4 == 0) chargers(b);
    }
    if (t >= 600) enter(b, FISH_CIRCLING, 2, 60, SOUND_BOSS_RUMBLE);
    if (b.hp < 1000) to_phase_3(b, 60);
}

// The pods out, the body after the head, which stays above and away from the heroine and first
// turns to her.
void hover_with_pods_out(Boss& b, bool near) {
    pods_out(b, near);
    body_follow(b);
    rise_above_player(b);
    swim_keep(b);
    if (b.state_timer < 60) turn_toward(b, QUICK_TURN, DEAD_ZONE);
}

void run_circling(Boss& b) {
    int t = b.state_timer;
    // swim_keep inside this call goes on pulling at 0.05 while circle_player adds its own pull of
    // 0.01, so the path is a blend of the two and not a clean circle of 7200.
    hover_with_pods_out(b, false);
    if (t > 120) {
        turn_toward(b, CIRCLE_TURN, DEAD_ZONE);
        circle_player(b, 7200, 0.1);
        if (t % 30 == 0) lightning_pillar(b);
        if (t % 2 == 0) pod_fire(GROUP_POD_VOLLEY);
        // Multiples of 90 are also multiples of 30 and of 2, so at 180, 270, 360 and 450 the
        // lances, the pillar and the pod volley come together.
        if (t % 90 == 0) fin_bombs(b);
    }
    if (t > 480) enter(b, FISH_DISCHARGE, 3, b.speed, SOUND_BOSS_RUMBLE);
    if (b.hp < 1000) to_phase_3(b, b.speed);
}

// The tail fin's undrawn copy, which the discharge fan is laid out about.
void fin_copy_follows() {
    BossPart& c = part(FISH_FIN_COPY);
    const BossPart& fin = part(FISH_TAIL_FIN);
    std::copy(fin.pos, fin.pos + 3, c.pos);
    c.heading = fin.heading;
}

void discharge() {
    const BossPart& fin = part(FISH_TAIL_FIN);
    spawn_stem(STEM_FAN, FAN_LINKS, TETHER_RADIUS, at(fin.pos), static_cast<float>(fin.heading), 0, 0);
    request_sound(SOUND_SHOCK);
    BossPart& c = part(FISH_FIN_COPY);
    // The copy takes the fin's place before it is made live, so it does not spend a frame at an
    // old position.
    fin_copy_follows();
    c.pitch = 0;
    c.hit_radius = PIECE_HIT_RADIUS;
    c.hp = c.hp_max = PIECE_HP;
    c.timer = 0;
    c.alive = 1;
}

void run_discharge(Boss& b) {
    int t = b.state_timer;
    rise_above_player(b);
    if (t < 180) {
        pods_docked(b);
        body_follow(b);
        // Facing away from the heroine turns the tail toward her. The fin's heading, which runs
        // tailward, then points her way, and the lunge from 181 needs no whip to aim it.
        turn_away(b);
        if (t < 120) wiggle(b, 1000, 50, false);
    }
    if (t == 150) discharge();
    if (in(t, 181, 239)) {
        pods_out(b, false);
        tail_lunge(b);
    }
    if (in(t, 241, 359)) {
        pods_out(b, false);
        tail_return();
        if (t % 20 == 0) lightning_pillar(b);
        if (t % 5 == 0) pod_fire(GROUP_POD_SHOT);
    }
    // Comes after the lunge and the return so that the copy gets the fin's position of this frame.
    // From 150 to 180 it stays where the discharge set it.
    if (t >= 181) fin_copy_follows();
    if (t > 360) {
        enter(b, FISH_CHARGE, 3, b.speed, SOUND_BOSS_RUMBLE);
        // Both ways out of this state have to switch the copy off, the timer here and the hp test
        // below.
        part(FISH_FIN_COPY).alive = 0;
    }
    if (b.hp < 1000) {
        to_phase_3(b, 10);
        part(FISH_FIN_COPY).alive = 0;
    }
}

void run_closing(Boss& b, float radius, float wiggle_height, bool sparks) {
    int t = b.state_timer;
    pods_docked(b);
    body_follow(b);
    if (t < 60) turn_to_point(b, 20000, -25600, QUICK_TURN);
    if (in(t, 61, 179)) wiggle(b, wiggle_height, 100, !sparks);
    if (t > 180) {
        turn_across(b);
        // The circle tightens by 10 a frame from frame 180. With a radius of 12800 it is down to
        // 5600 at frame 900; with 8000 it is down to 3800 at frame 600.
        circle_player(b, radius - static_cast<float>(t - 180) * 10, -0.5);
    }
    if (t <= 300) return;
    const BossPart& chest = part(FISH_CHEST);
    // Sprays come on even frames, so k moves one step per spray and starts over every 32 frames.
    // Without sparks the source slides from 0 to 3000 sideways while dropping from 500 to 50 above
    // the chest; with sparks it stays in line and sinks from 750 above to 750 below.
    int k = (t / 2) % 16;
    if (!sparks) {
        if (t % 2 == 0) spray_from_chest(200.0f * k, chest.pos[1] + 500 - 30.0f * k);
        return;
    }
    if (t % 4 == 0) chargers(b);
    if (t % 30 == 0) lightning_pillar(b);
    if (t % 2 == 0) spray_from_chest(0, chest.pos[1] + 750 - 100.0f * k);
}

void run_closing_circle(Boss& b) {
    run_closing(b, 12800, 1000, false);
    if (b.state_timer > 900) enter(b, FISH_POD_BARRAGE, 3, b.speed, SOUND_BOSS_RUMBLE);
    // This phase ends only when hp has gone below zero; the earlier limits are tested in the same
    // strict way.
    if (b.hp < 0) go_down(b);
}

void run_pod_barrage(Boss& b) {
    int t = b.state_timer;
    hover_with_pods_out(b, true);
    if (t > 120 && t % 4 == 0) {
        pod_fire(GROUP_POD_BARRAGE);
        // The source is scattered by up to 500 each way on all three axes, and the aim is taken
        // from the scattered point, so the shots converge on the heroine.
        Vec3 p(b.pos[0] + static_cast<float>(random_int(1000) - 500), b.pos[1] + static_cast<float>(random_int(1000) - 500),
               b.pos[2] + static_cast<float>(random_int(1000) - 500));
        spray_enemies(p, aim_from(p));
    }
    if (t > 600) enter(b, FISH_GUST, 3, b.speed, SOUND_BOSS_RUMBLE);
    if (b.hp < 0) go_down(b);
}

void run_gust(Boss& b) {
    int t = b.state_timer;
    rise_above_player(b);
    // The turn away ends at 180, then the head swings quickly back to the heroine before the gust
    // at 240 and its whip. This whip has no lunge after it.
    if (t < 180) {
        pods_docked(b);
        body_follow(b);
        turn_away(b);
        wiggle(b, 1000, 50, false);
    }
    if (t == 90 && b.reserve > 0) place_enemy_group(GROUP_BIG_WAVE_B, BIG_WAVE, at(b.pos));
    if (in(t, 181, 239)) {
        turn_toward(b, QUICK_TURN, DEAD_ZONE);
        body_follow(b);
    }
    if (t == 240) wind_gust(b);
    if (in(t, 241, 299)) tail_whip(b);
    if (t > 480) enter(b, FISH_CLOSING_SPARKS, 3, b.speed, SOUND_BOSS_RUMBLE);
    if (b.hp < 0) go_down(b);
}

void run_closing_sparks(Boss& b) {
    run_closing(b, 8000, 2000, true);
    if (b.state_timer > 600) enter(b, FISH_CLOSING, 3, b.speed, SOUND_BOSS_RUMBLE);
    if (b.hp < 0) go_down(b);
}

// The wreck drifts off and the body pieces spin away from it, each its own way.
void fall_apart() {
    // The head's angle of 0.625 PI is what the formula for the pieces below would give for k = 1,
    // so head and pieces spread in one even fan.
    g_wreck[0] += static_cast<float>(std::cos(WRECK_ANGLE) * WRECK_DRIFT);
    g_wreck[1] += static_cast<float>(std::sin(WRECK_ANGLE) * WRECK_DRIFT);
    for (int k = FISH_CHEST; k <= FISH_TAIL_FIN; ++k) {
        BossPart& p = part(k);
        if (p.alive <= 0) continue;
        p.heading += SLICE_SPIN;
        // Each step along the body adds an eighth of PI: k = 2 leaves at 0.75 PI and k = 8 at 1.5
        // PI.
        double a = (0.125 * k + 0.5) * PI;
        p.pos[0] += static_cast<float>(std::cos(a) * WRECK_DRIFT);
        p.pos[2] += static_cast<float>(std::sin(a) * WRECK_DRIFT);
    }
}

void remember_wreck(const Boss& b) {
    g_wreck[0] = b.pos[0];
    g_wreck[1] = b.pos[2];
}

// The shared sequence up to its last burst; then the fish stays, falling apart while the stage ends.
void run_defeat(Boss& b) {
    // The gauge mode doubles as the mark that the shared defeat sequence is over. While it is set,
    // frames only move the wreck and never run that sequence again.
    if (b.gauge_mode == FISH_GAUGE_WRECK) {
        fall_apart();
        return;
    }
    // draw_head turns to the stored spot once g_boss_defeated is set, so the spot is brought up to
    // date here and once more after the last burst.
    if (b.state_timer == 180) remember_wreck(b);
    if (!run_boss_defeat_frames(b)) return;
    remember_wreck(b);
    part(FISH_POD_0).alive = part(FISH_POD_1).alive = 0;
    b.gauge_mode = FISH_GAUGE_WRECK;
    close_boss_defeat(b);
}

void run_time_up(Boss& b) {
    body_follow_aim(b);
    draw_time_up_text(b);
    if (boss_time_up_over()) {
        // The defeat is tested before the time-up state in the update, so it starts on the next
        // frame. The beam is put out because time can run out while it is firing.
        enter(b, FISH_DEFEATED, b.pose, 0, SOUND_EXPLOSION);
        laser_off();
    }
}

}  // namespace

float fish_laser_width() { return part(FISH_LASER_PART).scale; }

bool fish_laser_hits_player() {
    const BossPart& l = part(FISH_LASER_PART);
    if (l.alive <= 0 || !player_can_be_hurt()) return false;
    // The width test follows the drawn scale, so a beam still opening or already narrowing reaches
    // less far to the side.
    return segment_point_distance(at(l.pos), laser_end(l), at(player())) < fish_laser_width() * LASER_REACH;
}

void draw_and_update_boss_stage_5() {
    draw_boss_stage_5();
    update_boss_stage_5();
}

void draw_boss_stage_5() {
    Boss& b = fish();
    // The frame must match exactly, and the active test keeps a boss already present from being
    // set up twice.
    if (g_game.scene_frame == b.appear_frame && !b.active) appear(b);
    if (b.active) {
        // The states move the head without regard to the limits; it is brought back inside here,
        // before it is drawn. Height is not limited.
        b.pos[0] = std::clamp(b.pos[0], FIELD_MIN, FIELD_MAX);
        b.pos[2] = std::clamp(b.pos[2], FIELD_MIN, FIELD_MAX);
        draw_fish(b);
    }
    end_boss_draw(b, FISH_BASE_SCALE);
}

// Each test sees the state an earlier one may just have set, so a new state later in the order
// runs its first frame at once.
void update_boss_stage_5() {
    Boss& b = fish();
    if (!b.active) return;
    if (b.state == FISH_INTRO && b.state_timer == BOSS_INTRO_FRAMES) start_fight(b);
    if (b.state == FISH_INTRO) run_intro(b);
    if (b.state == FISH_TAIL_WHIPS) run_tail_whips(b);
    if (b.state == FISH_LASER) run_laser(b);
    if (b.state == FISH_SHOT_RAIN) run_shot_rain(b);
    if (b.state == FISH_CHARGE) run_charge(b);
    if (b.state == FISH_CIRCLING) run_circling(b);
    if (b.state == FISH_DISCHARGE) run_discharge(b);
    if (b.state == FISH_CLOSING) run_closing_circle(b);
    if (b.state == FISH_POD_BARRAGE) run_pod_barrage(b);
    if (b.state == FISH_GUST) run_gust(b);
    if (b.state == FISH_CLOSING_SPARKS) run_closing_sparks(b);
    if (b.state == FISH_DEFEATED) run_defeat(b);
    if (b.state == FISH_TIME_UP) run_time_up(b);
    // Measured after the states have moved the head, so tail_lunge works with the distance from
    // the frame before.
    update_player_distance(b);
}
