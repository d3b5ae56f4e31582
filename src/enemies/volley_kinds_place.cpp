// Placing and launching: on its first frame a volley's kind puts its bullets at their start
// points (only when the heroine is within the kind's range), flying or charged at the muzzle;
// the charged ones leave at the kind's moment.
#include <cmath>
#include <limits>

#include "core/game_state.h"
#include "enemies/enemy_effects.h"
#include "enemies/volley_kinds.h"
#include "stage/player.h"

namespace {

using S = VolleyStart;
using A = VolleyAim;
using L = VolleyLaunch;
using F = VolleyFlight;

constexpr float NEAR = 400;          // closer than this the heroine is left alone
constexpr float FAR = 10000;
constexpr float WIDE = 20000;
constexpr float NO_LIMIT = std::numeric_limits<float>::infinity();
constexpr float MUZZLE_OFFSET = 500;
constexpr int STREAM_GAP = 5;

// Indexed by kind; kind 17 does not exist.
constexpr VolleyKindRule KIND_RULES[MAX_VOLLEY_KIND + 1] = {
    {},
    {.kind = 1, .start = S::ORIGIN, .min_distance = NEAR, .max_distance = FAR, .charged = true, .single = true,
     .speed = 120, .aim = A::AIM, .launch = L::FIRST, .launch_timer = 15},
    {.kind = 2, .start = S::ORIGIN, .min_distance = NEAR, .max_distance = FAR, .charged = true, .single = true,
     .speed = 120, .aim = A::LEVEL, .launch = L::FIRST, .launch_timer = 30},
    {.kind = 3, .start = S::DIAGONAL, .min_distance = NEAR, .max_distance = FAR, .charged = true, .speed = 60,
     .aim = A::AIM_UP, .launch = L::ALL, .launch_timer = 30},
    {.kind = 4, .start = S::DIAGONAL, .min_distance = NEAR, .max_distance = FAR, .speed = 120, .aim = A::LEVEL},
    {.kind = 5, .start = S::DIAGONAL, .min_distance = NEAR, .max_distance = FAR, .speed = 120, .aim = A::AIM_UP},
    {.kind = 6, .start = S::DIAGONAL, .min_distance = NEAR, .max_distance = FAR, .speed = 120,
     .flight = F::HOMING},
    {.kind = 7, .start = S::ABOVE, .max_distance = WIDE, .speed = 30, .flight = F::FALLING},
    {.kind = 8, .start = S::DIAGONAL, .min_distance = NEAR, .max_distance = FAR, .charged = true, .speed = 120,
     .launch = L::ALL, .launch_timer = 30},
    {.kind = 9, .start = S::ORIGIN, .min_distance = NEAR, .max_distance = FAR, .speed = 120},
    {.kind = 10, .start = S::GROUND, .max_distance = WIDE, .speed = 180, .flight = F::GROUND_HOMING},
    {.kind = 11, .start = S::FORWARD, .max_distance = WIDE, .speed = 120, .flight = F::FALLING},
    {.kind = 12, .start = S::FORWARD, .min_distance = NEAR, .max_distance = FAR, .charged = true, .speed = 60,
     .aim = A::AIM_UP, .launch = L::ALL, .launch_timer = 30},
    {.kind = 13, .start = S::DIAGONAL, .min_distance = NEAR, .max_distance = FAR, .charged = true, .speed = 60,
     .aim = A::AIM, .launch = L::STREAM, .launch_timer = 15},
    {.kind = 14, .start = S::FORWARD, .max_distance = WIDE, .speed = 30, .flight = F::FALLING},
    {.kind = 15, .start = S::FORWARD, .min_distance = 500, .max_distance = NO_LIMIT, .speed = 270,
     .aim = A::AIM_UP, .flight = F::SPARKS},
    {.kind = 16, .start = S::FORWARD, .max_distance = WIDE, .speed = 30, .flight = F::RISING},
    {},
    {.kind = 18, .start = S::ORIGIN, .min_distance = NEAR, .max_distance = FAR, .single = true, .speed = 120,
     .aim = A::AIM},
    {.kind = 19, .start = S::FORWARD, .min_distance = NEAR, .max_distance = FAR, .speed = 120, .aim = A::AIM_UP},
    {.kind = 20, .start = S::FORWARD, .min_distance = NEAR, .max_distance = FAR, .speed = 60, .aim = A::LEVEL,
     .flight = F::SWIRL},
    {.kind = 21, .start = S::ORIGIN, .min_distance = 200, .max_distance = FAR, .single = true, .speed = 120,
     .aim = A::LEVEL},
    {.kind = 22, .start = S::ORIGIN, .min_distance = NEAR, .max_distance = FAR, .charged = true, .single = true,
     .speed = 30, .aim = A::AIM, .launch = L::FIRST, .launch_timer = 15, .flight = F::FADING},
};

// Checks at build time that each row sits at the index of its kind. A row of kind 0 passes
// anywhere, which is what the empty rows 0 and 17 rely on. volley_kind_rule can therefore index
// the table directly: a row added or removed in the wrong place stops the build instead of handing
// a kind its neighbour's rule.
constexpr bool rules_in_kind_order() {
    for (int k = 0; k <= MAX_VOLLEY_KIND; ++k)
        if (KIND_RULES[k].kind != 0 && KIND_RULES[k].kind != k) return false;
    return true;
}
static_assert(rules_in_kind_order());

// Takes the volley's origin and the bullet's own heading. ORIGIN breaks out to the final return,
// so it and any value without a case start at the origin itself.
Vec3 start_point(VolleyStart start, Vec3 o, float heading) {
    switch (start) {
        case S::ORIGIN: break;
        // The cosine serves both x and z, so the point lies on the line x = z through the origin:
        // heading 0 gives (+500, +500), heading pi gives (-500, -500).
        case S::DIAGONAL: return o + Vec3(std::cos(heading), 0, std::cos(heading)) * MUZZLE_OFFSET;
        // Here the point circles the origin with the heading: 0 gives +500 on x, a quarter turn
        // gives +500 on z.
        case S::FORWARD: return o + Vec3(std::cos(heading), 0, std::sin(heading)) * MUZZLE_OFFSET;
        case S::ABOVE: return o + Vec3(0, MUZZLE_OFFSET, 0);
        case S::GROUND: return Vec3(o.x, GROUND_Y, o.z);
    }
    return o;
}

// Fills one free bullet from the kind's rule. The bullet's heading must already hold its preset
// value on entry, and d must be the ground distance from the volley's origin to the heroine.
void place_bullet(const VolleyKindRule& r, const EnemyVolley& v, EnemyBullet& b, float d) {
    const float* p = g_player.position;
    // Must come before the aim below, because A::AIM overwrites the heading used here. Kind 13,
    // for example, starts its bullets by their preset headings and only then turns them all
    // towards the heroine.
    b.position = start_point(r.start, v.origin, b.heading);
    // Set together with the position, so a reused bullet keeps no trace of where it was before.
    b.previous_position = b.position;
    // 1 is charged and waits for launch_charged; 2 is already flying.
    b.state = r.charged ? 1 : 2;
    b.age = 0;
    b.speed = r.speed;
    // Aimed from the volley's origin, not from the bullet's start point.
    float heading_to_player = std::atan2(p[2] - v.origin.z, p[0] - v.origin.x);
    // The height difference over the ground distance: a heroine 1000 away and 1000 higher gives 45
    // degrees.
    float elevation_to_player = std::atan2(p[1] - v.origin.y, d);
    switch (r.aim) {
        case A::PRESET: break;
        case A::AIM:
            b.heading = heading_to_player;
            b.elevation = elevation_to_player;
            break;
        // The heading stays as preset, so bullets with different headings keep their spread and
        // only tilt to her height.
        case A::AIM_UP: b.elevation = elevation_to_player; break;
        case A::LEVEL: b.elevation = 0; break;
    }
}

// Out of range, no bullet is placed and all keep their state. Since place_and_launch calls this at
// timer 0 alone, the volley gets no second try while its timer runs on.
void place_bullets(const VolleyKindRule& r, EnemyVolley& v) {
    float d = ground_distance_to_player(v.origin);
    // Both bounds are exclusive: at exactly 400 a kind with the NEAR minimum places nothing. Kind
    // 15 has an infinite maximum, so any finite distance above 500 passes.
    if (!(r.min_distance < d && d < r.max_distance)) return;
    for (int k = 0; k < v.count; ++k) {
        EnemyBullet& b = v.bullets[k];
        // State 0 marks a free bullet; one that is charged or flying is not placed again.
        if (b.state != 0) continue;
        place_bullet(r, v, b, d);
        // A stream glows once, at its bullet 0.
        if (r.charged && (k == 0 || r.launch != L::STREAM)) spawn_bullet_charge(b);
        // Reached only after a bullet was placed, so a single kind uses the first free bullet, not
        // necessarily bullet 0.
        if (r.single) return;
    }
}

// Position, angles and speed stay as place_bullet set them. The age restarts, so the wait at the
// muzzle is not counted in it.
void launch(EnemyBullet& b) {
    b.state = 2;
    b.age = 0;
}

void launch_charged(const VolleyKindRule& r, EnemyVolley& v) {
    // A stream is due at every multiple of 5 from its timer on: kind 13, with timer 15, launches
    // at 15, 20, 25 and so on. The other launches are due on one exact frame, so a timer that
    // skipped that value would leave the bullets charged.
    bool due = r.launch == L::STREAM ? v.timer >= r.launch_timer && v.timer % STREAM_GAP == 0
                                     : v.timer == r.launch_timer;
    if (!due) return;
    for (int k = 0; k < v.count; ++k) {
        EnemyBullet& b = v.bullets[k];
        // Bullets that have left are in state 2 and are passed over, which is how a stream reaches
        // the next bullet on each due frame.
        if (b.state != 1) continue;
        launch(b);
        // FIRST and STREAM let one bullet go per due frame; ALL goes on through the whole volley.
        if (r.launch != L::ALL) return;
    }
}

}  // namespace

// A kind outside the table gets row 0, whose kind is 0, so callers can test for that instead of
// checking the range themselves.
const VolleyKindRule& volley_kind_rule(int kind) {
    return kind >= 0 && kind <= MAX_VOLLEY_KIND ? KIND_RULES[kind] : KIND_RULES[0];
}

// Measured in the x-z plane; height is ignored, so a heroine straight above p is at distance 0.
float ground_distance_to_player(Vec3 p) {
    float dx = g_player.position[0] - p.x, dz = g_player.position[2] - p.z;
    return std::sqrt(dx * dx + dz * dz);
}

// The volley's timer drives both steps. Placing comes first, so a kind whose launch timer was 0
// would still find its bullets charged.
void place_and_launch(EnemyVolley& v) {
    const VolleyKindRule& r = volley_kind_rule(v.kind);
    if (r.kind == 0) return;
    if (v.timer == 0) place_bullets(r, v);
    if (r.launch != L::NONE) launch_charged(r, v);
}
