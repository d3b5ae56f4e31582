// The volley kinds as one table: where each kind puts its bullets, whether it holds them charged
// at the muzzle, how it launches them and how it steers them in flight. Shared by the placing and
// the steering steps of update_volleys.
#pragma once

#include <cstdint>

#include "enemies/enemy_shots.h"

constexpr int MAX_VOLLEY_KIND = 22;

// Where a placed bullet starts, from the volley's origin o and the bullet's pre-set heading h.
enum class VolleyStart : uint8_t {
    ORIGIN,     // o
    DIAGONAL,   // o + (500 cos h, 0, 500 cos h): the same cosine on both ground axes
    FORWARD,    // o + (500 cos h, 0, 500 sin h)
    ABOVE,      // o + (0, 500, 0)
    GROUND,     // (o.x, 200, o.z)
};

// Directions a placed bullet takes: the pre-set ones, aimed at the heroine, only its elevation
// aimed, or level at its pre-set heading.
enum class VolleyAim : uint8_t { PRESET, AIM, AIM_UP, LEVEL };

// When charged bullets leave the muzzle.
enum class VolleyLaunch : uint8_t {
    NONE,    // placed flying
    FIRST,   // the first charged bullet, on launch_timer
    ALL,     // every charged bullet, on launch_timer
    STREAM,  // one charged bullet on each timer >= launch_timer that is a multiple of 5
};

// What a flying bullet does besides moving straight.
enum class VolleyFlight : uint8_t { STRAIGHT, HOMING, FALLING, GROUND_HOMING, SPARKS, RISING, SWIRL, FADING };

struct VolleyKindRule {
    int8_t kind = 0;              // 0: no such kind, nothing is placed
    VolleyStart start = VolleyStart::ORIGIN;
    float min_distance = -1;      // placed only when min_distance < d < max_distance
    float max_distance = 0;
    bool charged = false;         // placed at the muzzle, harmless and hidden until launched
    bool single = false;          // places only the first free bullet
    float speed = 0;
    VolleyAim aim = VolleyAim::PRESET;
    VolleyLaunch launch = VolleyLaunch::NONE;
    int16_t launch_timer = 0;
    VolleyFlight flight = VolleyFlight::STRAIGHT;
};

// The rule of a kind; an unknown kind (17, or out of range) gets the empty rule.
const VolleyKindRule& volley_kind_rule(int kind);

// First in a volley's update: places its bullets on its first frame, launches charged ones later.
void place_and_launch(EnemyVolley& v);
// For each flying bullet: the kind's steering, trails and early expiry.
void steer_flying_bullet(EnemyVolley& v, EnemyBullet& b);

// Horizontal distance from a point to the heroine.
float ground_distance_to_player(Vec3 p);
