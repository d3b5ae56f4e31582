#include "bosses/stage2_boss.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "bosses/boss.h"
#include "core/game_state.h"
#include "enemies/effect_pools.h"
#include "enemies/enemy_groups.h"
#include "enemies/hazard_groups.h"
#include "platform/kit.h"
#include "services/sound_manager.h"
#include "stage/camera.h"
#include "stage/player.h"

namespace {

constexpr float ANIM_STEP = 0.125f;
constexpr float PART_DRAW_SCALE = 150;
constexpr float HEAD_SPEED = 5;
constexpr double HEAD_PITCH = -PI / 8;
constexpr double FACING_FIELD = PI / 2;   // toward -z, from the far edge

// Appearance: the body lies under the far edge, the hands flat either side of it.
constexpr float BODY_START[3] = {12800, -5000, 25600};
constexpr double BODY_START_PITCH = -PI / 4;
constexpr float RIGHT_HAND_START[3] = {8000, -200, 23200};
constexpr float LEFT_HAND_START[3] = {17600, -200, 23200};
constexpr float HAND_SCALE = 3.5f;
constexpr float BONE_SCALE = 3.0f;
constexpr double UNHITTABLE = -5000;
constexpr int PATTERN_RIGHT_HAND_BLOCK = 101;
constexpr int PATTERN_LEFT_HAND_BLOCK = 102;
constexpr float RISE_PER_FRAME = 20;

// The skeleton's proportions, in units of the body's scale or in world units.
constexpr float NECK = 500;           // times the body scale
constexpr float SOCKET_UP = 330;      // times the body scale, along the neck
constexpr float SOCKET_SIDE = 1800;
constexpr float REST_REACH = 7500;
constexpr double REST_SPREAD = PI / 5;
constexpr float REST_EASE = 300;
constexpr float ARM_REACH = 2 * SKELETON_BONE;
constexpr double NOD_PERIOD = 180;    // frames per half nod
constexpr double NOD_DEPTH = 0.25;
constexpr double NOD_CENTRE = -0.75;
constexpr double BODY_TURN = PI / 800;
constexpr double HEAD_TURN = PI / 400;
constexpr double DEAD_ZONE = 0.01;
constexpr double HEAD_LEAD = 0.5;     // how far the head may look past where the body faces
constexpr double PITCH_LIMIT = PI / 4;
constexpr float WALK_DISTANCE = 7500;

// Slams.
constexpr int PATTERN_SLAM_WAVE = 104;
constexpr int PATTERN_HEAD_VOLLEY = 105;
constexpr int PATTERN_HEAD_RING = 106;
constexpr int PATTERN_SPIDERS = 13;
constexpr int PATTERN_BUBBLES = 14;
constexpr int HEAD_VOLLEY_PERIOD = 6;
constexpr float HEAD_VOLLEY_DROP = 500;
constexpr float RING_HEIGHT = 10;
constexpr float STRIKE_REACH = 1200;
constexpr float STRIKE_WAVE_HEIGHT = 200;
constexpr float FRONT_POINT = 7000;
constexpr float FRONT_ZONE = 3000;
constexpr float FALL_STEP = 10;
constexpr double HAND_TURN = PI / 20;
constexpr double HAND_TURN_SLACK = 0.1;
constexpr float SLAM_REACH = 1000;
constexpr float SLAM_HP_LOSS = 30;
constexpr float SHAKE = 1.0f;

// Phases and the head's bounces.
constexpr float LOOSE_HEAD_HP = 1500;
constexpr float FAST_LOOSE_HEAD_HP = 1000;
constexpr float LAST_RETURN_HP = 500;
constexpr float LOOSE_SPEED = 20;
constexpr float FAST_LOOSE_SPEED = 10;
constexpr float LAST_SPEED = 10;
constexpr float HEAD_FLOOR = 210;
constexpr float BOUNCE_LIFT = 7;
constexpr float HEAD_ROLL = static_cast<float>(PI / 30);
constexpr int BOUNCE_DELAY = 60;
constexpr int BOUNCE_LIMIT = 1000;
constexpr float RETURN_EASE = 100;
constexpr int RETURN_AIM_FRAMES = 200;
constexpr int STARS_FRAME = 1;
constexpr float STARS_SIZE = 250;
constexpr int SPIDER_FROM = 201;
constexpr int SPIDER_PERIOD = 10;
constexpr int RETURN_FRAMES = 400;
constexpr int FAST_SLAM_SKIP_RISE = 140;
constexpr int FINAL_SERIES = 10;
constexpr int FINAL_PAUSE_VOLLEY = 45;
constexpr int FINAL_PAUSE = 600;

struct SlamVariant {
    int volley_from, volley_to;   // kind-105 window (volley_to < volley_from: none)
    int rise_after;
    float rise;
    int track_after;
    float divisor;
    int fall_from;
};
constexpr SlamVariant SLOW = {31, 60, 120, 40, 240, 20, 240};
constexpr SlamVariant FAST = {31, 120, 60, 60, 140, 15, 140};
constexpr SlamVariant FINAL_RIGHT = {31, 120, 0, 100, 60, 15, 30};
constexpr SlamVariant FINAL_LEFT = {1, 0, 0, 100, 60, 15, 30};

struct Arm {
    int hand, forearm, elbow, upper_arm;
    double side;   // +1 right, -1 left: which way the elbow bends and where the hand rests
};
constexpr Arm RIGHT_ARM = {RIGHT_HAND, RIGHT_FOREARM, RIGHT_ELBOW, RIGHT_UPPER_ARM, 1};
constexpr Arm LEFT_ARM = {LEFT_HAND, LEFT_FOREARM, LEFT_ELBOW, LEFT_UPPER_ARM, -1};

Boss& head() { return g_bosses[STAGE2_BOSS_INDEX]; }
BossPart& part(int k) { return g_boss_parts[k]; }
BossPart& body() { return part(SKELETON_BODY); }

Vec3 at(const float p[3]) { return Vec3(p[0], p[1], p[2]); }
void put(float p[3], Vec3 v) {
    p[0] = v.x;
    p[1] = v.y;
    p[2] = v.z;
}
float ground_distance(const float a[3], float x, float z) {
    float dx = a[0] - x, dz = a[2] - z;
    return std::sqrt(dx * dx + dz * dz);
}
float player_ground_distance(const float p[3]) { return ground_distance(p, g_player.position[0], g_player.position[2]); }

void enter(Boss& b, int state) {
    b.state = state;
    b.state_timer = 0;
    b.sub_timer = 0;
}

void crash() { request_sound(SOUND_EXPLOSION); }

// The point beside the body a hand goes back to (bh + spread on the right, - on the left).
Vec3 rest_point(double side) {
    const BossPart& B = body();
    double a = B.heading + side * REST_SPREAD;
    return Vec3(B.pos[0] + static_cast<float>(std::cos(a)) * REST_REACH, 0,
                B.pos[2] - static_cast<float>(std::sin(a)) * REST_REACH);
}

// The neck direction times the body scale: the way the spine points as the body nods.
Vec3 neck_direction() {
    const BossPart& B = body();
    float s = B.scale;
    float sb = std::sin(B.pitch), cb = std::cos(B.pitch);
    return Vec3(-static_cast<float>(std::cos(B.heading)) * sb * s, cb * s,
                static_cast<float>(std::sin(B.heading)) * sb * s);
}

Vec3 arm_socket(double side) {
    const BossPart& B = body();
    Vec3 across(static_cast<float>(std::sin(B.heading)) * SOCKET_SIDE, 0,
                static_cast<float>(std::cos(B.heading)) * SOCKET_SIDE);
    return at(B.pos) + neck_direction() * SOCKET_UP - across * static_cast<float>(side);
}

// The head looks up or down at the heroine, but never further than a quarter turn.
void aim_head_pitch(Boss& b) {
    double a = std::atan2(g_player.position[1] - b.pos[1], player_ground_distance(b.pos));
    if (a > -PITCH_LIMIT && a < PITCH_LIMIT) b.pitch = static_cast<float>(a);
}

// Both bones are the same length, so the elbow lies on the plane halfway between socket and hand,
// at half the hand's height: k is its ground distance from the socket, and it is swung off the
// line to the hand by the angle that puts it k from the hand as well. A hand out of reach
// straightens the arm toward it instead of failing.
void reach(const Arm& arm, Vec3 socket) {
    BossPart& hand = part(arm.hand);
    Vec3 H = at(hand.pos);
    Vec3 d = H - socket;
    float D = glm::length(d);
    float ground = std::sqrt(d.x * d.x + d.z * d.z);
    float k = std::sqrt(std::max(0.0f, SKELETON_BONE * SKELETON_BONE - d.y * d.y * 0.25f));
    float cosine = k > 0 ? std::clamp(ground / (2 * k), 0.0f, 1.0f) : 1.0f;
    double c = std::atan2(d.x, d.z) + arm.side * std::acos(cosine) - PI / 2;
    Vec3 elbow(socket.x + static_cast<float>(std::cos(c)) * k, socket.y + d.y * 0.5f,
               socket.z - static_cast<float>(std::sin(c)) * k);
    put(part(arm.elbow).pos, elbow);

    BossPart& upper = part(arm.upper_arm);
    upper.heading = std::atan2(elbow.x - socket.x, elbow.z - socket.z) - PI / 2;
    upper.pitch = std::atan2(elbow.y - socket.y, k);
    BossPart& fore = part(arm.forearm);
    put(fore.pos, H);
    fore.heading = std::atan2(elbow.x - H.x, elbow.z - H.z) - PI / 2;
    fore.pitch = std::atan2(elbow.y - H.y, k);

    if (upper.heading < body().heading || D > ARM_REACH) {
        Vec3 rest = rest_point(arm.side);
        hand.pos[0] += (rest.x - hand.pos[0]) / REST_EASE;
        hand.pos[2] += (rest.z - hand.pos[2]) / REST_EASE;
    }
}

void appear(Boss& b) {
    begin_boss_appearance(b);
    b.hit_kind = 0;
    b.speed = HEAD_SPEED;
    b.pitch = static_cast<float>(HEAD_PITCH);
    b.heading = FACING_FIELD;
    g_game.music_slot = SLOT_BOSS;

    for (int k = 0; k < SKELETON_PARTS; ++k) {
        BossPart& p = part(k);
        p.alive = (k == RIGHT_ELBOW || k == LEFT_ELBOW) ? 0 : 1;
        p.scale = (k == RIGHT_HAND || k == LEFT_HAND) ? HAND_SCALE : BONE_SCALE;
        p.heading = 0;
        p.pitch = 0;
    }
    BossPart& B = body();
    B.scale = STAGE2_BOSS_BASE_SCALE;
    std::copy(BODY_START, BODY_START + 3, B.pos);
    B.heading = FACING_FIELD;
    B.pitch = static_cast<float>(BODY_START_PITCH);
    for (int k : {RIGHT_HAND, LEFT_HAND}) {
        const float* start = k == RIGHT_HAND ? RIGHT_HAND_START : LEFT_HAND_START;
        std::copy(start, start + 3, part(k).pos);
        part(k).heading = FACING_FIELD;
    }
    std::copy(RIGHT_HAND_START, RIGHT_HAND_START + 3, part(RIGHT_FOREARM).pos);
    std::copy(LEFT_HAND_START, LEFT_HAND_START + 3, part(LEFT_FOREARM).pos);
    put(part(RIGHT_UPPER_ARM).pos, arm_socket(RIGHT_ARM.side));
    put(part(LEFT_UPPER_ARM).pos, arm_socket(LEFT_ARM.side));
    for (int k = 0; k < SKELETON_PARTS; ++k) part(k).hit_radius = UNHITTABLE;
    for (int k = 0; k < MAX_BOSS_PARTS; ++k) {
        BossPart& p = part(k);
        if (k >= SKELETON_PARTS && p.alive <= 0) continue;
        p.timer = 0;
        std::copy(p.pos, p.pos + 3, p.rest_pos);
    }
    float neck[3];
    skeleton_neck_point(neck);
    b.pos[1] = neck[1];

    place_hazard_group(PATTERN_RIGHT_HAND_BLOCK, 1, at(part(RIGHT_HAND).pos));
    place_hazard_group(PATTERN_LEFT_HAND_BLOCK, 1, at(part(LEFT_HAND).pos));
}

void head_volley(const Boss& b) {
    place_enemy_group(PATTERN_HEAD_VOLLEY, 1, Vec3(b.pos[0], b.pos[1] - HEAD_VOLLEY_DROP, b.pos[2]), std::nullopt,
                      b.pitch);
}

void head_ring(const Boss& b) {
    place_enemy_group(PATTERN_HEAD_RING, 1, Vec3(b.pos[0], RING_HEIGHT, b.pos[2]), std::nullopt, b.pitch);
}

// The hand comes down: a shock wave runs from where it struck, and a heroine under it is thrown.
void land(BossPart& hand) {
    hand.pos[1] = 0;
    float a = static_cast<float>(hand.heading);
    Vec3 strike(hand.pos[0] + std::cos(a) * STRIKE_REACH, 0, hand.pos[2] - std::sin(a) * STRIKE_REACH);
    place_enemy_group(PATTERN_SLAM_WAVE, 1, strike + Vec3(0, STRIKE_WAVE_HEIGHT, 0));
    spawn_dust_ring(hand.pos[0], hand.pos[2]);
    start_camera_shake(SHAKE);
    crash();
    Vec3 p = at(g_player.position);
    if (player_can_be_hurt() && glm::length(p - strike) < SLAM_REACH)
        player_blow_off(std::atan2(p.z - hand.pos[2], p.x - hand.pos[0]), SLAM_HP_LOSS);
}

// One frame of a slam; true on the frame the hand lands.
bool slam(Boss& b, const Arm& arm, const SlamVariant& v) {
    update_skeleton();
    int t = b.state_timer;
    if (t >= v.volley_from && t <= v.volley_to && t % HEAD_VOLLEY_PERIOD == 0) head_volley(b);
    BossPart& hand = part(arm.hand);
    const BossPart& B = body();
    double a = wrap_angle(part(arm.forearm).heading + PI - hand.heading);
    if (t > v.rise_after) hand.pos[1] += v.rise;
    if (t > v.track_after) {
        Vec3 front(B.pos[0] + static_cast<float>(std::cos(B.heading)) * FRONT_POINT, 0,
                   B.pos[2] - static_cast<float>(std::sin(B.heading)) * FRONT_POINT);
        bool player_in_front = ground_distance(g_player.position, front.x, front.z) < FRONT_ZONE;
        Vec3 goal = player_in_front ? at(g_player.position) : rest_point(arm.side);
        hand.pos[0] -= (hand.pos[0] - goal.x) / v.divisor;
        hand.pos[2] -= (hand.pos[2] - goal.z) / v.divisor;
        hand.pos[1] -= static_cast<float>(t - v.fall_from) * FALL_STEP;
        if (std::fabs(a) > HAND_TURN_SLACK) hand.heading += a > 0 ? HAND_TURN : -HAND_TURN;
    }
    if (hand.pos[1] >= 0) return false;
    land(hand);
    b.state_timer = 0;
    return true;
}

void run_intro(Boss& b) {
    if (b.state_timer == BOSS_INTRO_FRAMES) {
        start_boss_fight(b);
        body().pos[1] = 0;
    }
    body().pos[1] += RISE_PER_FRAME;
    update_skeleton();
}

struct SlamPhase {
    const Arm& arm;
    const SlamVariant& variant;
    int next;          // the other hand's state
    float loose_hp;    // below this the head tears loose
    int loose_state;
    float loose_speed;
    bool crash_on_loose;
};
constexpr SlamPhase SLOW_RIGHT = {RIGHT_ARM, SLOW, SKELETON_SLAM_LEFT, LOOSE_HEAD_HP, SKELETON_LOOSE_HEAD,
                                  LOOSE_SPEED, false};
constexpr SlamPhase SLOW_LEFT = {LEFT_ARM, SLOW, SKELETON_SLAM_RIGHT, LOOSE_HEAD_HP, SKELETON_LOOSE_HEAD,
                                 LOOSE_SPEED, true};
constexpr SlamPhase FAST_RIGHT = {RIGHT_ARM, FAST, SKELETON_FAST_LEFT, FAST_LOOSE_HEAD_HP,
                                  SKELETON_LOOSE_HEAD_FAST, FAST_LOOSE_SPEED, false};
constexpr SlamPhase FAST_LEFT = {LEFT_ARM, FAST, SKELETON_FAST_RIGHT, FAST_LOOSE_HEAD_HP,
                                 SKELETON_LOOSE_HEAD_FAST, FAST_LOOSE_SPEED, false};

// Slow (2, 3) and fast (6, 7) slams alternate hands until the head is hurt enough to tear loose.
void run_slam(Boss& b, const SlamPhase& s) {
    if (slam(b, s.arm, s.variant)) b.state = s.next;
    if (b.hp < s.loose_hp) {
        if (s.crash_on_loose) crash();
        enter(b, s.loose_state);
        b.speed = s.loose_speed;
    }
}

// The head bounces across the field on its own, turning to the heroine at every landing.
void run_loose_head(Boss& b, float fall, int bubbles, int next, float exit_hp, float next_speed) {
    if (b.pos[1] > HEAD_FLOOR) b.pos[1] -= static_cast<float>(b.sub_timer) * fall;
    if (b.pos[1] < HEAD_FLOOR) {
        b.sub_timer = 0;
        face_player(b);
        spawn_boss_ring();
        start_camera_shake(SHAKE);
        crash();
        place_enemy_group(PATTERN_BUBBLES, bubbles, Vec3(b.pos[0], 0, b.pos[2]));
        head_ring(b);
    }
    if (b.state_timer > BOUNCE_DELAY) {
        b.pitch -= HEAD_ROLL;
        b.pos[0] += static_cast<float>(std::cos(-b.heading) * b.speed);
        b.pos[1] += b.speed * BOUNCE_LIFT - static_cast<float>(b.sub_timer);
        b.pos[2] += static_cast<float>(std::sin(-b.heading) * b.speed);
    }
    if (b.state_timer > BOUNCE_LIMIT || b.hp < exit_hp) {
        enter(b, next);
        b.speed = next_speed;
    }
}

// The head floats back onto the neck under its stars while spiders crawl out around it.
void run_return(Boss& b, int next, float next_speed) {
    float neck[3];
    skeleton_neck_point(neck);
    for (int k = 0; k < 3; ++k) b.pos[k] += (neck[k] - b.pos[k]) / RETURN_EASE;
    if (b.state_timer < RETURN_AIM_FRAMES) {
        turn_toward(b, HEAD_TURN, DEAD_ZONE);
        aim_head_pitch(b);
    }
    if (b.state_timer == STARS_FRAME) place_sized_hazard_group(HAZARD_BOSS_STARS, 1, at(b.pos), STARS_SIZE);
    if (b.state_timer >= SPIDER_FROM && b.state_timer % SPIDER_PERIOD == 0)
        place_enemy_group(PATTERN_SPIDERS, 2, Vec3(b.pos[0], 0, b.pos[2]));
    if (b.state_timer > RETURN_FRAMES) {
        clear_boss_stars();
        enter(b, next);
        b.state_timer = FAST_SLAM_SKIP_RISE;   // the first slam starts without its rise
        b.speed = next_speed;
    }
}

// Ten slams in a row, right and left; then a pause under the head's volleys. A rod hit on the head
// rewrites the counter, which starts the series again.
void run_final_slams(Boss& b) {
    update_skeleton();
    if (b.hit_kind < FINAL_SERIES) {
        if (b.hit_kind % 2 == 0 && slam(b, RIGHT_ARM, FINAL_RIGHT)) {
            head_ring(b);
            b.hit_kind += 1;
        }
        if (b.hit_kind % 2 == 1 && slam(b, LEFT_ARM, FINAL_LEFT)) {
            head_ring(b);
            b.hit_kind += 1;
        }
    }
    if (b.hit_kind > FINAL_SERIES - 2 && b.state_timer % FINAL_PAUSE_VOLLEY == 0) head_volley(b);
    if (b.state_timer > FINAL_PAUSE) {
        b.hit_kind = 0;
        b.state_timer = 0;
    }
    if (b.hp < 0) {
        enter(b, SKELETON_DEFEATED);
        b.speed = 0;
        crash();
    }
}

void run_time_up(Boss& b) {
    update_skeleton();
    draw_time_up_text(b);
    if (boss_time_up_over()) {
        enter(b, SKELETON_DEFEATED);
        b.speed = 0;
        crash();
    }
}

void draw_part(const BossPart& p) {
    int m = p.model;
    set_model_position(m, at(p.pos));
    float s = p.scale * PART_DRAW_SCALE;
    set_model_scale(m, Vec3(s, s, s));
    set_model_rotation(m, Vec3(p.pitch, static_cast<float>(p.heading - PI / 2), 0));
    set_material_blend(m, 0, BLEND_NONE);
    set_material_diffuse(m, 0, Color4(1, 1, 1, 1));
    draw_model(m);
}

}  // namespace

void skeleton_neck_point(float out[3]) {
    const BossPart& B = body();
    Vec3 n = neck_direction() * NECK;
    put(out, at(B.pos) + n);
}

void update_skeleton() {
    Boss& b = head();
    BossPart& B = body();
    for (BossPart& p : g_boss_parts)
        if (p.alive > 0) p.heading = wrap_angle(p.heading);
    b.heading = wrap_angle(b.heading);

    B.pitch = static_cast<float>(std::sin(g_game.scene_frame / NOD_PERIOD * PI) * NOD_DEPTH + NOD_CENTRE);
    double e = wrap_angle(heading_toward(B.pos, g_player.position[0], g_player.position[2]) - B.heading);
    bool turning = b.gauge_mode != GAUGE_INTRO;
    if (turning) {
        if (e > DEAD_ZONE) B.heading += BODY_TURN;
        else if (e < -DEAD_ZONE) B.heading -= BODY_TURN;
    }
    skeleton_neck_point(b.pos);

    double o = wrap_angle(heading_to_player(b) - b.heading);
    if (turning) {
        if (o > DEAD_ZONE && e - o < HEAD_LEAD) b.heading += HEAD_TURN;
        else if (o < -DEAD_ZONE && e - o > -HEAD_LEAD) b.heading -= HEAD_TURN;
        aim_head_pitch(b);
    }

    Vec3 right = arm_socket(RIGHT_ARM.side), left = arm_socket(LEFT_ARM.side);
    put(part(RIGHT_UPPER_ARM).pos, right);
    put(part(LEFT_UPPER_ARM).pos, left);
    reach(RIGHT_ARM, right);
    reach(LEFT_ARM, left);

    if (player_ground_distance(b.pos) > WALK_DISTANCE) {
        B.pos[0] += static_cast<float>(std::cos(B.heading)) * b.speed;
        B.pos[2] -= static_cast<float>(std::sin(B.heading)) * b.speed;
    }
}

void draw_boss_stage_2() {
    Boss& b = head();
    if (g_game.scene_frame == b.appear_frame && !b.active) appear(b);
    if (b.active) {
        draw_boss_body(b, -PI / 2, ANIM_STEP);
        for (int k = 0; k < MAX_BOSS_PARTS; ++k)
            if (part(k).alive == 1) draw_part(part(k));
    }
    end_boss_draw(b, STAGE2_BOSS_BASE_SCALE);
}

// Each test sees the state an earlier one may just have set, so a new state runs its first frame
// at once when it comes later in the order (a slam that lands hands over to the other hand).
void update_boss_stage_2() {
    Boss& b = head();
    if (!b.active) return;
    if (b.state == SKELETON_INTRO) run_intro(b);
    if (b.state == SKELETON_SLAM_RIGHT) run_slam(b, SLOW_RIGHT);
    if (b.state == SKELETON_SLAM_LEFT) run_slam(b, SLOW_LEFT);
    if (b.state == SKELETON_LOOSE_HEAD) run_loose_head(b, 1.0f, 2, SKELETON_RETURN, 0, 0);
    if (b.state == SKELETON_RETURN) run_return(b, SKELETON_FAST_RIGHT, 0);
    if (b.state == SKELETON_FAST_RIGHT) run_slam(b, FAST_RIGHT);
    if (b.state == SKELETON_FAST_LEFT) run_slam(b, FAST_LEFT);
    if (b.state == SKELETON_LOOSE_HEAD_FAST)
        run_loose_head(b, 2.0f, 1, SKELETON_RETURN_LAST, LAST_RETURN_HP, LAST_SPEED);
    if (b.state == SKELETON_RETURN_LAST) run_return(b, SKELETON_FINAL_SLAMS, LAST_SPEED);
    if (b.state == SKELETON_FINAL_SLAMS) run_final_slams(b);
    if (b.state == SKELETON_DEFEATED) run_boss_defeat(b);
    if (b.state == SKELETON_TIME_UP) run_time_up(b);
    update_player_distance(b);
}
