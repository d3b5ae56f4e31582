// The volleys' per-frame logic: each active volley places and launches its bullets, then every
// flying bullet notes where it starts this frame and follows its kind's flight (homing, falling,
// ground homing, sparks, rising, swirl, fading), leaving its trail.
#include <algorithm>
#include <cmath>

#include "core/game_state.h"
#include "core/stage_desc.h"
#include "enemies/enemy_effects.h"
#include "enemies/enemy_motion.h"
#include "enemies/volley_kinds.h"
#include "platform/kit.h"
#include "services/sound_manager.h"
#include "stage/player.h"

namespace {


constexpr float HOMING_TURN = PI_F / 40;
constexpr int HOMING_SLOWS_UNTIL = 30;
constexpr float HOMING_BRAKE = 0.92f;
constexpr int HOMING_FROM = 181, HOMING_UNTIL = 239;

constexpr float FALL_STEP = 0.03f;
constexpr float FALL_LIMIT = -1.6022f;   // past this the bullet points straight down again
constexpr float LYING_Y = 100;
constexpr int FALLING_LIFE = 300;

constexpr float GROUND_TURN = PI_F / 80;
constexpr float GROUND_SPEED = 180;
constexpr float GROUND_HOMING_RANGE = 6400;
constexpr int GROUND_HOMING_UNTIL = 60;

constexpr float RISE_STEP = 0.03f;
constexpr int RISING_LIFE = 100;

constexpr float SWIRL_TURN = PI_F / 50;
constexpr float SWIRL_PUSH = 10;
constexpr int SWIRL_UNTIL = 59;

constexpr int FADING_LIFE = 200;

constexpr int SPARK_RED = 2;
constexpr int SPARK_PINK = 7;

bool every(int age, int frames) { return age % frames == 0; }
bool water_bullets() { return current_stage().water_bullets; }

// One fixed step toward the heading that points at the heroine.
void turn_toward_player(EnemyBullet& b, float step) {
    float wanted = std::atan2(g_player.position[2] - b.position.z, g_player.position[0] - b.position.x);
    float d = wrap_angle(wanted - b.heading);
    if (d > 0) b.heading += step;
    else if (d < 0) b.heading -= step;
}

void remove_quietly(EnemyBullet& b) {
    b.state = 0;
    b.age = 0;
}

void fly_homing(EnemyBullet& b) {
    if (b.age < HOMING_SLOWS_UNTIL) b.speed *= HOMING_BRAKE;
    if (b.age >= HOMING_FROM && b.age <= HOMING_UNTIL) {
        turn_toward_player(b, HOMING_TURN);
        b.elevation = std::atan2(g_player.position[1] - b.position.y, b.player_distance);
        b.speed += 1;
    }
    if (water_bullets()) {
        if (every(b.age, 15)) spawn_bullet_sparks(b, SPARK_RED);
    } else if (every(b.age, 5)) {
        spawn_bullet_trail(b);
    }
}

void fly_falling(int kind, EnemyBullet& b) {
    b.elevation -= FALL_STEP;
    if (b.elevation < FALL_LIMIT) b.elevation = -PI_F / 2;
    // Outside stage 4 the big drops come to rest on the ground; stage 4's fall into the water.
    bool lies_down = (kind == 7 && !water_bullets()) || kind == 11;
    if (lies_down && b.position.y < LYING_Y) {
        b.position.y = LYING_Y;
        b.speed = 0;
    }
    if ((kind == 7 && water_bullets()) || kind == 14) {
        if (every(b.age, 15)) spawn_bullet_sparks(b, SPARK_PINK);
    } else if (every(b.age, 5)) {
        spawn_bullet_smoke(b);
    }
    if ((kind == 7 || kind == 11) && b.age > FALLING_LIFE) remove_quietly(b);
}

void fly_ground_homing(EnemyBullet& b) {
    b.speed = GROUND_SPEED;
    if (b.player_distance < GROUND_HOMING_RANGE && b.age < GROUND_HOMING_UNTIL) turn_toward_player(b, GROUND_TURN);
    if (every(b.age, 4)) spawn_shock_ring(b);
}

void fly_rising(EnemyBullet& b) {
    b.elevation = std::min(b.elevation + RISE_STEP, PI_F / 2);
    if (every(b.age, 5)) spawn_bullet_trail(b);
    if (b.age > RISING_LIFE) remove_quietly(b);
}

void fly_swirl(EnemyBullet& b) {
    if (b.age > SWIRL_UNTIL) return;
    b.heading += SWIRL_TURN;
    b.position.x += std::cos(b.heading) * SWIRL_PUSH;
    b.position.z += std::sin(b.heading) * SWIRL_PUSH;
}

}  // namespace

void steer_flying_bullet(EnemyVolley& v, EnemyBullet& b) {
    switch (volley_kind_rule(v.kind).flight) {
        case VolleyFlight::STRAIGHT: break;
        case VolleyFlight::HOMING: fly_homing(b); break;
        case VolleyFlight::FALLING: fly_falling(v.kind, b); break;
        case VolleyFlight::GROUND_HOMING: fly_ground_homing(b); break;
        case VolleyFlight::SPARKS:
            if (random_int(3) == b.age % 4) spawn_bullet_sparks(b, SPARK_PINK);
            break;
        case VolleyFlight::RISING: fly_rising(b); break;
        case VolleyFlight::SWIRL: fly_swirl(b); break;
        case VolleyFlight::FADING:
            if (b.age > FADING_LIFE) {
                remove_quietly(b);
                spawn_bullet_fizzle(b);
            }
            break;
    }
}

void update_volleys() {
    for (EnemyVolley& v : g_volleys) {
        if (!v.active) continue;
        place_and_launch(v);
        for (int k = 0; k < v.count; ++k) {
            EnemyBullet& b = v.bullets[k];
            if (b.state != 2) continue;
            b.player_distance = ground_distance_to_player(b.position);
            b.previous_position = b.position;
            steer_flying_bullet(v, b);
        }
        // Also for a volley whose heroine was out of range: the shot is heard either way.
        if (v.timer == 0) request_sound(SOUND_VOLLEY);
    }
}
