#include "bosses/stage3_boss.h"

#include <algorithm>
#include <cmath>

#include "bosses/boss.h"
#include "core/game_state.h"
#include "enemies/effect_pools.h"
#include "enemies/enemy_effects.h"
#include "enemies/enemy_groups.h"
#include "enemies/hazard_groups.h"
#include "services/sound_manager.h"
#include "stage/camera.h"
#include "stage/field_geometry.h"
#include "stage/player.h"

float g_worm_trail[WORM_TRAIL_LENGTH][3];

namespace {

// Appearance.
constexpr float START_SPEED = 5;
constexpr float ANIM_STEP = 0.125f;
constexpr float TAIL_START_Y = -5000;
constexpr float PART_SCALE = 6;
constexpr float PART_DRAW_SCALE = 150;
constexpr double SEGMENT_HIT_RADIUS = 1000;
constexpr int PATTERN_BODY_BLOCKS = 106;

// The body's shape while reared up.
constexpr float NECK = 5000;                   // tail to head
constexpr double BEND = 2.5 / 16 * PI;         // the S of the body, per segment
constexpr float BULGE = 1000;
constexpr float LEAN_STEP = 150;
constexpr double SWAY_PERIOD = 60;             // scene frames per half sway of the tail
constexpr double TAIL_TURN = PI / 800;
constexpr double HEAD_TURN = PI / 400;
constexpr double TURN_DEAD_ZONE = 0.01;
constexpr double HEAD_LAG = 0.5;               // the head turns no further than this past the body

// Moving under the sand.
constexpr float SINK_ACCEL = 2;
constexpr float SINK_RETREAT = 10;
constexpr double CHASE_TURN = PI / 200;
constexpr double FURY_TURN = PI / 400;         // the extra turn of phase 3
constexpr float BOB_HEIGHT = 2000;
constexpr double BOB_PERIOD = 60;
constexpr double DIP_PERIOD = 120;
constexpr float DIVE_DROP = 100;
constexpr int TRAIL_GAP = 12;                  // frames of trail between segments
constexpr int TAIL_LAG = 192;
constexpr double LURK_TURN = PI / 20;
constexpr int LURK_WAIT = 100;
constexpr float LURK_DEPTH = -5000;
constexpr float TRAIL_RESET_Y = -1000;
constexpr int RUMBLE_PERIOD = 15;
constexpr float RUMBLE_SHAKE = 0.1f;
constexpr int DUST_PERIOD = 8;
constexpr float DUST_BELOW = 200;
constexpr int DUST_SPREAD = 3200;

// Erupting and spinning.
constexpr double SPIN_STEP = PI / 40;
constexpr float ERUPT_TOP = 3000, ERUPT_AIM = 3100, TAIL_AIM = 100;
constexpr float RISE_SHARE = 30;
constexpr float SPIN_BOB = 100;
constexpr double SPIN_BOB_PERIOD = 20;
constexpr float SEGMENT_SWAY = 200;
constexpr int SPIN_SHOT_PERIOD = 20, FINAL_SPIN_SHOT_PERIOD = 30;
constexpr int FLASH_FRAMES = 20;
constexpr int REEMERGE_FRAMES = 100;

// Phases.
constexpr float PHASE_2_HP = 1500, PHASE_3_HP = 1000, FINAL_HP = 200;
constexpr float DIVE_SPEED = 60, RETURN_SPEED = 40;
constexpr int REARED_FRAMES = 360;
constexpr int SPIT_FROM = 61, SPIT_TO = 299, SPIT_PERIOD = 20;
constexpr int FURY_SPIT_PERIOD = 10;
constexpr int YOUNG_FROM = 301, YOUNG_TO = 699, YOUNG_PERIOD = 10;
constexpr int FURY_LOOP = 2000;
constexpr int FINAL_LOOP_FROM = 540, FINAL_LOOP_TO = 810;
constexpr float FINAL_LOOP_HEIGHT = 4000;
constexpr float ERUPT_DEPTH = -2000;
constexpr float STARS_SIZE = 250;
constexpr float WARNING_ROW_Y = 10;

constexpr int PATTERN_MARKER = 100;
constexpr int PATTERN_YOUNG = 27;
constexpr int PATTERN_SPINE = 107;
constexpr int PATTERN_BOLT = 110;
constexpr int PATTERN_SPIT = 111;


Boss& worm() { return g_bosses[WORM_STAGE_INDEX]; }
BossPart& tail() { return g_boss_parts[WORM_TAIL]; }
BossPart& segment(int i) { return g_boss_parts[i]; }
Vec3 at(const float* p) { return Vec3(p[0], p[1], p[2]); }

// Every change of state restarts both timers, so a sink always starts from rest.
void enter(Boss& b, int state, int pose, float speed) {
    b.state = state;
    b.state_timer = 0;
    b.sub_timer = 0;
    b.pose = pose;
    b.speed = speed;
}

// Most changes come with the roar of the worm going down.
void dive_into(Boss& b, int state, int pose, float speed) {
    enter(b, state, pose, speed);
    request_sound(SOUND_BOSS_RUMBLE);
}

float horizontal(const float* a, const float* b) {
    float dx = a[0] - b[0], dz = a[2] - b[2];
    return std::sqrt(dx * dx + dz * dz);
}

// Turns a piece to run along the line to a point, and returns the line's length.
float aim_along(double& heading, float& pitch, const float* from, const float* to) {
    float dx = to[0] - from[0], dy = to[1] - from[1], dz = to[2] - from[2];
    float flat = std::sqrt(dx * dx + dz * dz);
    heading = -std::atan2(dz, dx);
    pitch = static_cast<float>(std::atan2(dy, flat));
    return std::sqrt(flat * flat + dy * dy);
}

void pulse(BossPart& p, float depth, double period, int k) {
    p.scale *= 1 + depth * static_cast<float>(std::sin((p.timer / period + k * 0.25) * PI));
}

// The trail.
void record_trail(const Boss& b) {
    int slot = worm_trail_write_slot(b.state_timer);
    if (slot >= 0) std::copy(b.pos, b.pos + 3, g_worm_trail[slot]);
}

const float* trail_back(int t, int n) { return g_worm_trail[worm_trail_read_slot(t, n)]; }

// Underground: the trail forgotten, the pieces at their size, contact now hurts.
void go_under(Boss& b) {
    for (auto& p : g_worm_trail) {
        p[0] = 0;
        p[1] = TRAIL_RESET_Y;
        p[2] = 0;
    }
    for (BossPart& p : g_boss_parts)
        if (p.alive > 0) p.scale = PART_SCALE;
    b.impact = 1;
}

// Each segment leans from the one below toward the one above, bending the chain into an S.
void chain_pitches(const Boss& b) {
    BossPart& top = segment(WORM_SEGMENTS);
    top.pitch = static_cast<float>(std::atan2(b.pos[1] - top.pos[1], -horizontal(b.pos, top.pos)));
    for (int i = WORM_SEGMENTS - 1; i >= 1; --i) {
        BossPart& s = segment(i);
        const BossPart& above = segment(i + 1);
        float d = horizontal(above.pos, s.pos);
        if (std::cos(i * BEND) > 0) d = -d;
        s.pitch = static_cast<float>(std::atan2(above.pos[1] - s.pos[1], d));
    }
}

void rear_up(Boss& b) {
    BossPart& t = tail();
    for (BossPart& p : g_boss_parts)
        if (p.alive > 0) p.heading = wrap_angle(p.heading);
    b.heading = wrap_angle(b.heading);
    t.pitch = static_cast<float>(std::sin(g_game.scene_frame / SWAY_PERIOD * PI) * 0.25 - 0.75);
    const float* pp = g_player.position;
    double e = angle_to(t.heading, t.pos, pp[0], pp[2]);
    bool fighting = b.gauge_mode != GAUGE_INTRO;
    if (fighting) turn_heading_toward(t.heading, t.pos, pp[0], pp[2], TAIL_TURN, TURN_DEAD_ZONE);
    double th = t.heading, tp = t.pitch;
    b.pos[0] = t.pos[0] + static_cast<float>(-std::cos(th) * std::sin(tp) * NECK);
    b.pos[1] = t.pos[1] + static_cast<float>(std::cos(tp) * NECK);
    b.pos[2] = t.pos[2] + static_cast<float>(std::sin(th) * std::sin(tp) * NECK);
    if (fighting) {
        double o = angle_to(b.heading, b.pos, pp[0], pp[2]);
        if (o > TURN_DEAD_ZONE && e - o < HEAD_LAG) b.heading += HEAD_TURN;
        else if (o < -TURN_DEAD_ZONE && e - o > -HEAD_LAG) b.heading -= HEAD_TURN;
    }
    double look = std::atan2(pp[1] - b.pos[1], horizontal(pp, b.pos));
    if (look > -PI / 2 && look < PI / 2) b.pitch = static_cast<float>(look);
    for (int i = 1; i <= WORM_SEGMENTS; ++i) {
        BossPart& s = segment(i);
        double w = std::sin(i * BEND);
        s.heading = th + PI;
        pulse(s, 0.005f, 60, i);
        s.pos[0] = t.pos[0] - static_cast<float>(std::cos(th + PI) * w * BULGE + std::sin(tp) * std::cos(th) * i * LEAN_STEP);
        s.pos[2] = t.pos[2] + static_cast<float>(std::sin(th + PI) * w * BULGE + std::sin(tp) * std::sin(th) * i * LEAN_STEP);
        s.pos[1] = t.pos[1] + (b.pos[1] - t.pos[1]) * static_cast<float>(i) / 16;
    }
    chain_pitches(b);
}

void move_by(float* p, const float* toward, float f) {
    float d[3] = {toward[0] - p[0], toward[1] - p[1], toward[2] - p[2]};
    float len = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
    if (len <= 0) return;
    for (int c = 0; c < 3; ++c) p[c] += d[c] / len * f;
}

// Burrowing tail first, backing away from the heroine, faster every frame.
void sink(Boss& b) {
    float f = static_cast<float>(b.sub_timer) * SINK_ACCEL;
    BossPart& t = tail();
    const float* pp = g_player.position;
    double away = std::atan2(pp[2] - t.pos[2], pp[0] - t.pos[0]);
    t.heading = away;
    t.pos[0] -= static_cast<float>(std::cos(away) * SINK_RETREAT);
    t.pos[2] -= static_cast<float>(std::sin(away) * SINK_RETREAT);
    t.pos[1] -= f;
    for (int i = 1; i <= WORM_SEGMENTS; ++i) {
        BossPart& s = segment(i);
        if (s.alive <= 0) continue;
        const float* before = g_boss_parts[i - 1].pos;
        aim_along(s.heading, s.pitch, s.pos, before);
        move_by(s.pos, before, f);
        pulse(s, 0.01f, 30, i);
    }
    const float* top = segment(WORM_SEGMENTS).pos;
    aim_along(b.heading, b.pitch, b.pos, top);
    b.pitch += PI_F;
    move_by(b.pos, top, f);
    b.impact = 0;
}

// The body laid along the head's recorded path, each piece turned toward the one nearer the head.
void follow_trail(const Boss& b, int t) {
    for (int k = 1; k <= WORM_SEGMENTS; ++k) std::copy_n(trail_back(t, TRAIL_GAP * (16 - k)), 3, segment(k).pos);
    std::copy_n(trail_back(t, TAIL_LAG), 3, tail().pos);
    for (int k = 0; k <= WORM_SEGMENTS; ++k) {
        BossPart& p = g_boss_parts[k];
        const float* nearer = k == WORM_SEGMENTS ? b.pos : segment(k + 1).pos;
        aim_along(p.heading, p.pitch, p.pos, nearer);
        pulse(p, 0.01f, 15, k);
    }
}

void rumble(int t) {
    if (t % RUMBLE_PERIOD != 0) return;
    start_camera_shake(RUMBLE_SHAKE);
    request_sound(SOUND_THUD);
}

void advance(Boss& b) {
    b.pos[0] += static_cast<float>(std::cos(-b.heading) * b.speed);
    b.pos[2] += static_cast<float>(std::sin(-b.heading) * b.speed);
}

enum class Tunnel { CHASE, FURY, DIVE };

// Under the sand after her: chasing, the head breaking the surface every other second (harder
// turning in phase 3), or diving deeper on the same course.
void tunnel(Boss& b, Tunnel how) {
    int t = b.state_timer;
    rumble(t);
    turn_toward(b, CHASE_TURN);
    if (how == Tunnel::FURY) turn_toward(b, FURY_TURN);
    b.pitch = static_cast<float>(PI / 2 - std::fabs(std::sin(t / DIP_PERIOD * PI) * PI));
    advance(b);
    if (how == Tunnel::DIVE) b.pos[1] -= DIVE_DROP;
    else b.pos[1] = static_cast<float>(std::sin(t / BOB_PERIOD * PI) * BOB_HEIGHT);
    follow_trail(b, t);
}

// Deep under her (or under the middle of the field), the whole body gathered at the head.
void lurk(Boss& b, bool to_centre) {
    float x = to_centre ? FIELD_CENTRE : g_player.position[0];
    float z = to_centre ? FIELD_CENTRE : g_player.position[2];
    turn_heading_toward(b.heading, b.pos, x, z, LURK_TURN);
    if (b.state_timer > LURK_WAIT) advance(b);
    b.pos[1] = LURK_DEPTH;
    for (BossPart& p : g_boss_parts)
        if (p.alive > 0) std::copy(b.pos, b.pos + 3, p.pos);
}

// Head up and turning; the body coils up the column between the tail and the head.
void coil(Boss& b) {
    BossPart& t = tail();
    b.pitch = PI_F / 2;
    b.heading += SPIN_STEP;
    t.pitch = PI_F / 2;
    t.heading = b.heading;
    for (int i = 1; i < MAX_BOSS_PARTS; ++i) {
        BossPart& s = segment(i);
        if (s.alive <= 0) continue;
        double sway = std::sin((s.timer / 30.0 + i / 8.0) * PI);
        s.pitch = static_cast<float>(std::fabs(std::sin(i * BEND) * PI / 2));
        s.heading = i / 60.0 * PI + t.heading;
        s.scale *= 1 + 0.005f * static_cast<float>(sway);
        s.pos[0] = t.pos[0];
        s.pos[2] = t.pos[2];
        s.pos[1] = t.pos[1] + (b.pos[1] - t.pos[1]) * static_cast<float>(i) / 16 + static_cast<float>(sway * SEGMENT_SWAY);
    }
    chain_pitches(b);
    b.sub_timer = 0;
}

void erupt(Boss& b) {
    BossPart& t = tail();
    if (b.pos[1] < ERUPT_TOP) b.pos[1] += (ERUPT_AIM - b.pos[1]) / RISE_SHARE;
    if (t.pos[1] < 0) t.pos[1] = std::min(t.pos[1] + (TAIL_AIM - t.pos[1]) / RISE_SHARE, 0.0f);
    coil(b);
}

void spin(Boss& b, int shot_period) {
    b.pos[1] += static_cast<float>(std::sin(b.state_timer / SPIN_BOB_PERIOD * PI) * SPIN_BOB);
    tail().pos[1] = 0;
    coil(b);
    if (b.state_timer % shot_period == 0) {
        place_enemy_group(PATTERN_SPINE, 1, at(b.pos));
        request_sound(SOUND_POISON);
    }
}

// The flash, a picture that fades back from white-hot, then the bolt.
void lightning_strike(Boss& b, int a) {
    int t = b.state_timer;
    if (t == a) {
        spawn_lightning_flash(at(b.pos));
        request_sound(SOUND_THUNDER);
    } else if (t > a && t < a + FLASH_FRAMES) {
        int k = t - a;
        set_draw_blend(BLEND_ADD, 255);
        set_draw_bright(255 - 2 * k, 255 - 2 * k, 255 - k);
    } else if (t == a + FLASH_FRAMES) {
        // The flash ends with its last frame, not with whatever is drawn next.
        set_draw_blend(BLEND_NONE, 0);
        set_draw_bright(255, 255, 255);
        place_enemy_group(PATTERN_BOLT, 1, at(b.pos));
        spawn_boss_ring();
        request_sound(SOUND_THUNDER_SOFT);
    }
}

// The tail thrust back up under the head, which turns to her, and the worm rears up again.
void reemerge(Boss& b, int from) {
    int t = b.state_timer;
    if (t < from || t >= from + REEMERGE_FRAMES) return;
    BossPart& tl = tail();
    if (t == from) {
        face_player(b);
        double h = b.heading;
        double p = std::sin(g_game.scene_frame / SWAY_PERIOD * PI) * 0.25 - 0.75;
        tl.heading = h;
        tl.pitch = static_cast<float>(p);
        tl.pos[0] = b.pos[0] + static_cast<float>(std::cos(h) * std::sin(p) * NECK);
        tl.pos[2] = b.pos[2] - static_cast<float>(std::sin(h) * std::sin(p) * NECK);
        tl.pos[1] = TAIL_START_Y;
        b.impact = 0;
        request_sound(SOUND_BOSS_RUMBLE);
    }
    tl.pos[1] += (0 - tl.pos[1]) / RISE_SHARE;
    rear_up(b);
}

bool in(int t, int from, int to) { return t >= from && t <= to; }

// Down again from frame `from` (180 frames of sinking), and back up 200 frames after it started.
void sink_and_reemerge(Boss& b, int from) {
    int t = b.state_timer;
    if (t == from) request_sound(SOUND_BOSS_RUMBLE);
    if (in(t, from, from + 179)) sink(b);
    reemerge(b, from + 200);
}

void kick_dust(const Boss& b) {
    if (g_game.scene_frame % DUST_PERIOD == 0 && b.pos[1] < DUST_BELOW) spawn_dust_cloud(b.pos[0], b.pos[2], DUST_SPREAD);
}

void warning_row(const Boss& b) {
    place_warning_row(Vec3(b.pos[0], WARNING_ROW_Y, b.pos[2]), 1, static_cast<float>(-b.heading));
    request_sound(SOUND_BOSS_RUMBLE);
}

void burst_out(Boss& b) {
    place_enemy_group(PATTERN_MARKER, 1, at(b.pos));
    request_sound(SOUND_BOSS_SLAM);
}

void spit(const Boss& b, int period) {
    if (b.state_timer % period != 0) return;
    place_enemy_group(PATTERN_SPIT, 1, at(b.pos));
    request_sound(SOUND_POISON);
}

void appear(Boss& b) {
    begin_boss_appearance(b);
    b.hit_kind = 0;
    b.speed = START_SPEED;
    b.pitch = PI_F / 2;
    b.heading = PI / 2;
    BossPart& t = tail();
    t.pos[0] = t.pos[2] = FIELD_CENTRE;
    t.pos[1] = TAIL_START_Y;
    t.heading = PI / 2;
    t.pitch = -PI_F / 4;
    t.scale = PART_SCALE;
    t.alive = 1;
    t.timer = 0;
    t.hit_radius = WORM_TAIL_HIT_RADIUS;
    // The head rises with the tail; it starts below the sand.
    b.pos[1] = t.pos[1] + static_cast<float>(std::cos(t.pitch) * NECK);
    for (int i = 1; i <= WORM_SEGMENTS; ++i) {
        BossPart& s = segment(i);
        s.pos[0] = s.pos[2] = FIELD_CENTRE;
        s.pos[1] = TAIL_START_Y;
        std::copy(s.pos, s.pos + 3, s.rest_pos);
        s.heading = 0;
        s.pitch = 0;
        s.scale = PART_SCALE;
        s.hit_radius = SEGMENT_HIT_RADIUS;
        s.alive = 1;
        s.timer = 0;
    }
    place_hazard_group(PATTERN_BODY_BLOCKS, WORM_SEGMENTS + 1, at(b.pos));
    g_game.music_slot = SLOT_BOSS;
}

void draw_part(int model, const BossPart& p) {
    if (model < 0) return;
    set_model_position(model, at(p.pos));
    float s = p.scale * PART_DRAW_SCALE;
    set_model_scale(model, Vec3(s, s, s));
    set_model_rotation(model, Vec3(p.pitch, static_cast<float>(p.heading - PI / 2), 0));
    set_material_blend(model, 0, BLEND_NONE);
    set_material_diffuse(model, 0, Color4(1, 1, 1, 1));
    draw_model(model);
}

void draw_body() {
    if (tail().alive > 0) draw_part(tail().model, tail());
    int segment_model = segment(1).model;
    for (int i = 1; i < MAX_BOSS_PARTS; ++i)
        if (g_boss_parts[i].alive > 0) draw_part(segment_model, g_boss_parts[i]);
}

// --- The states. ---

void go_down(Boss& b) {
    enter(b, WORM_DEFEATED, b.pose, 0);
    request_sound(SOUND_EXPLOSION);
}

void run_intro(Boss& b) {
    tail().pos[1] += 20;
    rear_up(b);
}

void start_fight(Boss& b) {
    start_boss_fight(b);
    b.pose = 1;
    BossPart& t = tail();
    t.pos[1] = 0;
    t.heading = heading_toward(t.pos, g_player.position[0], g_player.position[2]);
}

void run_reared(Boss& b, int next, float next_hp, int hurt_state, bool spit_to_end) {
    int t = b.state_timer;
    rear_up(b);
    if (t >= SPIT_FROM && (spit_to_end || t <= SPIT_TO)) spit(b, SPIT_PERIOD);
    if (t == REARED_FRAMES) dive_into(b, next, 2, DIVE_SPEED);
    if (b.hp < next_hp) dive_into(b, hurt_state, 3, DIVE_SPEED);
}

// The long dive of phases 1 and 3, up to its eruption: sinking, chasing her under the sand
// (spitting whenever the head is out in phase 3), diving deeper, lurking under her, bursting out.
void long_dive(Boss& b, Tunnel chase) {
    int t = b.state_timer;
    record_trail(b);
    if (t < 180) sink(b);
    if (t == 200) go_under(b);
    if (in(t, 240, 999)) {
        tunnel(b, chase);
        if (chase == Tunnel::FURY && b.pos[1] > 0) spit(b, FURY_SPIT_PERIOD);
    }
    if (in(t, 1000, 1299)) tunnel(b, Tunnel::DIVE);
    if (t == 1200) remove_enemy_groups(PATTERN_MARKER);
    if (in(t, 1300, 1469)) lurk(b, false);
    if (t == 1470) warning_row(b);
    if (t == 1500) burst_out(b);
}

// The short dive of phase 2 and the final stand, up to its eruption: sinking, straight to a
// lurk beneath her (or beneath the field's middle), bursting out from 2000 down.
void short_dive(Boss& b, bool to_centre) {
    int t = b.state_timer;
    record_trail(b);
    if (t < 200) sink(b);
    if (t == 200) {
        go_under(b);
        remove_enemy_groups(PATTERN_MARKER);
    }
    if (t >= 200 && t < 370) lurk(b, to_centre);
    if (t == 370) warning_row(b);
    if (t == 400) {
        b.pos[1] = ERUPT_DEPTH;
        burst_out(b);
    }
    if (in(t, 400, 499)) erupt(b);
}

// Phase 1: the long dive, a sink and back up.
void run_dive(Boss& b) {
    int t = b.state_timer;
    long_dive(b, Tunnel::CHASE);
    if (in(t, 1500, 1699)) erupt(b);
    sink_and_reemerge(b, 1700);
    kick_dust(b);
    if (t == 2000) enter(b, WORM_REARED, 1, RETURN_SPEED);
    if (b.hp < PHASE_2_HP) dive_into(b, WORM_DIVE_STORM, 3, DIVE_SPEED);
}

// Phase 2: the short dive, a spin between two lightning strikes, and back up.
void run_dive_storm(Boss& b) {
    int t = b.state_timer;
    short_dive(b, false);
    lightning_strike(b, 520);
    if (in(t, 600, 899)) spin(b, SPIN_SHOT_PERIOD);
    lightning_strike(b, 920);
    sink_and_reemerge(b, 1000);
    kick_dust(b);
    if (t == 1300) dive_into(b, WORM_REARED_AGAIN, 2, DIVE_SPEED);
    if (b.hp < PHASE_3_HP) dive_into(b, WORM_STUNNED, 3, DIVE_SPEED);
}

// Phase 3 opens: it surfaces dazed under stars and its young swarm out.
void run_stunned(Boss& b) {
    int t = b.state_timer;
    record_trail(b);
    if (t < 180) sink(b);
    reemerge(b, 200);
    if (t == 300) place_sized_hazard_group(HAZARD_BOSS_STARS, 1, at(b.pos), STARS_SIZE);
    if (in(t, YOUNG_FROM, YOUNG_TO) && t % YOUNG_PERIOD == 0) place_enemy_group(PATTERN_YOUNG, 1, at(b.pos));
    if (t == 700) clear_boss_stars();
    if (in(t, 700, 999)) rear_up(b);
    kick_dust(b);
    if (t == 1000) {
        clear_boss_stars();
        dive_into(b, WORM_DIVE_FURY, 3, DIVE_SPEED);
    }
}

// Phase 3: the long dive again and again, erupting under lightning and spinning.
void run_dive_fury(Boss& b) {
    if (b.state_timer == FURY_LOOP) b.state_timer = 0;
    int t = b.state_timer;
    long_dive(b, Tunnel::FURY);
    if (in(t, 1500, 1699)) {
        erupt(b);
        for (int a : {1560, 1610, 1660}) lightning_strike(b, a);
    }
    if (in(t, 1700, 1999)) spin(b, SPIN_SHOT_PERIOD);
    kick_dust(b);
    if (b.hp < FINAL_HP) dive_into(b, WORM_FINAL, 3, b.speed);
}

// The last stand in the middle of the field: spinning under lightning until it dies or time is up.
// The strike due at 520 lies before the spin's window, so only its bolt falls in it.
void run_final(Boss& b) {
    int t = b.state_timer;
    short_dive(b, true);
    if (in(t, FINAL_LOOP_FROM, FINAL_LOOP_TO)) {
        spin(b, FINAL_SPIN_SHOT_PERIOD);
        for (int a : {520, 620, 720}) lightning_strike(b, a);
    }
    if (t == FINAL_LOOP_TO) {
        b.state_timer = FINAL_LOOP_FROM;
        b.pos[1] = FINAL_LOOP_HEIGHT;
    }
    kick_dust(b);
    if (b.hp < 0) go_down(b);
}

void run_time_up(Boss& b) {
    rear_up(b);
    draw_time_up_text(b);
    if (boss_time_up_over()) go_down(b);
}

}  // namespace

int worm_trail_write_slot(int t) {
    if (t <= 0) return -1;
    int c = t <= WORM_TRAIL_LENGTH ? t : (t - WORM_TRAIL_LENGTH - 1) % WORM_TRAIL_LENGTH + 1;
    return WORM_TRAIL_LENGTH - c;
}

int worm_trail_read_slot(int t, int n) {
    int write = t <= 0 ? 0 : worm_trail_write_slot(t);
    return (write + n) % WORM_TRAIL_LENGTH;
}

void draw_boss_stage_3() {
    Boss& b = worm();
    if (g_game.scene_frame == b.appear_frame && !b.active) appear(b);
    if (b.active) {
        draw_boss_body(b, -PI / 2, ANIM_STEP);
        draw_body();
    }
    b.scale = WORM_BASE_SCALE;   // a shot's flinch lasts the one frame it was drawn in
    check_boss_time_up(b);
    play_requested_sound();
}

// Each test sees the state an earlier one may just have set, so a new state later in the order
// runs its first frame at once.
void update_boss_stage_3() {
    Boss& b = worm();
    if (!b.active) return;
    if (b.state == WORM_INTRO && b.state_timer == BOSS_INTRO_FRAMES) start_fight(b);
    if (b.state == WORM_INTRO) run_intro(b);
    if (b.state == WORM_REARED) run_reared(b, WORM_DIVE, PHASE_2_HP, WORM_DIVE_STORM, false);
    if (b.state == WORM_DIVE) run_dive(b);
    if (b.state == WORM_DIVE_STORM) run_dive_storm(b);
    if (b.state == WORM_REARED_AGAIN) run_reared(b, WORM_DIVE_STORM, PHASE_3_HP, WORM_STUNNED, true);
    if (b.state == WORM_STUNNED) run_stunned(b);
    if (b.state == WORM_DIVE_FURY) run_dive_fury(b);
    if (b.state == WORM_FINAL) run_final(b);
    if (b.state == WORM_DEFEATED) run_boss_defeat(b);
    if (b.state == WORM_TIME_UP) run_time_up(b);
    update_player_distance(b);
}
