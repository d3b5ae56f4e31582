/*
 * Opens enemy volleys from a table of recipes and keeps their timers. A creature's fire function
 * or an emitter's type picks a recipe; open_volley then claims the first inactive volley, copies
 * the recipe's kind, count and radius with the shooter's position, and presets each bullet's
 * direction. Bullets are not put in play here: update_volleys places and launches them later
 * according to the volley's kind. The active flag guards the whole table, so a volley that is not
 * active is neither ticked nor cleared.
 */
#include "enemies/enemy_shots.h"

#include <cmath>

#include "core/game_state.h"
#include "enemies/enemy_motion.h"

EnemyVolley g_volleys[MAX_VOLLEYS];

namespace {

// How an emitter presets its bullets' directions; NONE leaves them to the kind, which aims.
enum class Aim : uint8_t { NONE, LINEAR, JITTER, WAVER };

// These values index RECIPES directly, so a new shape goes before SHAPE_COUNT and its row goes at
// the same position in the table.
enum Shape {
    AIMED, FORWARD, RING, RING_FLAT, FAN, RANDOM, SCATTER, SPREAD_CHARGED, SPREAD, GROUND_RING, WIDE, STREAM,
    WIDE_FALLING, SINGLE_FAST, SINGLE_RISING, WAVERING, SINGLE_AIMED, PAIR, SWIRL_RING, SINGLE_LOW, SLOW_AIMED, TRIPLE,
    SHAPE_COUNT
};

// LINEAR: heading of bullet k = (k - k0) x step + yaw_sign x Y, elevation P (with_pitch) or 0.
// JITTER: heading = Y (with_yaw) + (random(h_range) - h_half) degrees,
//         elevation = P (with_pitch) + (random(e_range) - e_half) degrees.
struct VolleyRecipe {
    Shape shape = AIMED;
    int16_t emitter_type = 0;   // 0: only creatures fire it
    int16_t kind = 0;
    int16_t count = 0;
    float radius = 50;
    Aim aim = Aim::NONE;
    // The bullet number that flies straight along the yaw. With k0 = 1 and step 0.1, three bullets
    // leave at -0.1, 0 and +0.1 radians; k0 = 0.5 puts a pair 9 degrees to either side when the
    // step is 0.1 pi.
    float k0 = 0;
    float step = 0;
    int8_t yaw_sign = 1;
    bool with_yaw = true;
    bool with_pitch = false;
    int16_t h_range = 0, h_half = 0, e_range = 0, e_half = 0;
};

// A full turn divided by the bullet count, 11.25 degrees here, so that the last bullet stops one
// step short of the first and none overlap.
constexpr float RING32 = 2 * PI_F / 32;
constexpr float RING16 = 2 * PI_F / 16;

// Each count must stay within VOLLEY_CAPACITY, because preset_directions writes that many bullets
// without a check; the largest here is 32. Emitter types must be unique, since the lookup takes
// the first match, but kinds may repeat: WAVERING and SPREAD both use kind 9.
constexpr VolleyRecipe RECIPES[SHAPE_COUNT] = {
    {.shape = AIMED, .emitter_type = 101, .kind = 1, .count = 1},
    {.shape = FORWARD, .emitter_type = 102, .kind = 2, .count = 1, .aim = Aim::LINEAR},
    {.shape = RING, .emitter_type = 103, .kind = 3, .count = 32, .aim = Aim::LINEAR, .step = RING32},
    {.shape = RING_FLAT, .emitter_type = 104, .kind = 4, .count = 32, .aim = Aim::LINEAR, .step = RING32},
    {.shape = FAN, .emitter_type = 105, .kind = 5, .count = 3, .aim = Aim::LINEAR, .k0 = 1, .step = 0.1f,
     .with_pitch = true},
    {.shape = RANDOM, .emitter_type = 106, .kind = 6, .count = 8, .aim = Aim::JITTER, .h_range = 360,
     .e_range = 180},
    {.shape = SCATTER, .emitter_type = 107, .kind = 7, .count = 16, .radius = 150, .aim = Aim::JITTER,
     .with_yaw = false, .with_pitch = true, .h_range = 360, .e_range = 180, .e_half = 90},
    {.shape = SPREAD_CHARGED, .emitter_type = 108, .kind = 8, .count = 8, .aim = Aim::JITTER, .with_pitch = true,
     .h_range = 30, .h_half = 15, .e_range = 30, .e_half = 15},
    {.shape = SPREAD, .emitter_type = 109, .kind = 9, .count = 8, .aim = Aim::JITTER, .with_pitch = true,
     .h_range = 30, .h_half = 15, .e_range = 30, .e_half = 15},
    {.shape = GROUND_RING, .emitter_type = 110, .kind = 10, .count = 16, .radius = 100, .aim = Aim::LINEAR,
     .step = RING16},
    {.shape = WIDE, .emitter_type = 111, .kind = 11, .count = 8, .radius = 150, .aim = Aim::JITTER,
     .with_pitch = true, .h_range = 30, .h_half = 15, .e_range = 90, .e_half = 45},
    {.shape = STREAM, .emitter_type = 113, .kind = 13, .count = 5},
    {.shape = WIDE_FALLING, .emitter_type = 114, .kind = 14, .count = 4, .radius = 150, .aim = Aim::JITTER,
     .with_pitch = true, .h_range = 30, .h_half = 15, .e_range = 90, .e_half = 45},
    {.shape = SINGLE_FAST, .emitter_type = 115, .kind = 15, .count = 1, .radius = 150, .aim = Aim::LINEAR,
     .with_pitch = true},
    {.shape = SINGLE_RISING, .emitter_type = 116, .kind = 16, .count = 1, .radius = 150, .aim = Aim::JITTER,
     .with_pitch = true, .h_range = 30, .h_half = 15, .e_range = 60, .e_half = 30},
    {.shape = WAVERING, .emitter_type = 117, .kind = 9, .count = 1, .aim = Aim::WAVER},
    {.shape = SINGLE_AIMED, .emitter_type = 118, .kind = 18, .count = 1},
    {.shape = PAIR, .emitter_type = 119, .kind = 19, .count = 2, .aim = Aim::LINEAR, .k0 = 0.5f,
     .step = 0.1f * PI_F, .with_pitch = true},
    {.shape = SWIRL_RING, .emitter_type = 120, .kind = 20, .count = 32, .aim = Aim::LINEAR, .step = RING32},
    {.shape = SINGLE_LOW, .emitter_type = 121, .kind = 21, .count = 1, .aim = Aim::LINEAR},
    {.shape = SLOW_AIMED, .kind = 22, .count = 1},
    {.shape = TRIPLE, .kind = 12, .count = 3, .aim = Aim::LINEAR, .k0 = 1, .step = 0.1f, .yaw_sign = -1,
     .with_pitch = true},
};

// Stops the build when a row is out of place. A row left out at the end is caught as well, because
// its shape defaults to AIMED, which is 0 and matches only the first index.
constexpr bool recipes_in_shape_order() {
    for (int i = 0; i < SHAPE_COUNT; ++i)
        if (RECIPES[i].shape != i) return false;
    return true;
}
static_assert(recipes_in_shape_order());

// A draw of 20 with a half of 15 gives +5 degrees. A range of 0 draws no random number and gives
// exactly -half.
float degrees_between(int range, int half) {
    return range > 0 ? static_cast<float>(random_int(range) - half) * DEG : static_cast<float>(-half) * DEG;
}

// Only heading and elevation are written, and only for the first v.count bullets. Speed, position
// and state are left to the volley's later steps.
void preset_directions(EnemyVolley& v, const VolleyRecipe& r, float yaw, float pitch) {
    for (int k = 0; k < v.count; ++k) {
        EnemyBullet& b = v.bullets[k];
        switch (r.aim) {
            case Aim::NONE:
                // The kind aims when it places; a stream places before it aims, so a fixed heading
                // keeps its start point the same whatever the slot held before.
                b.heading = 0;
                b.elevation = 0;
                break;
            case Aim::LINEAR:
                // Bullet headings are not negated as enemy yaws are. TRIPLE's sign of -1 converts
                // the yaw: at yaw 0.5 its bullets get -0.6, -0.5 and -0.4. The other LINEAR
                // recipes add the yaw as it stands.
                b.heading = (static_cast<float>(k) - r.k0) * r.step + static_cast<float>(r.yaw_sign) * yaw;
                b.elevation = r.with_pitch ? pitch : 0.0f;
                break;
            case Aim::JITTER:
                b.heading = (r.with_yaw ? yaw : 0.0f) + degrees_between(r.h_range, r.h_half);
                b.elevation = (r.with_pitch ? pitch : 0.0f) + degrees_between(r.e_range, r.e_half);
                break;
            case Aim::WAVER: {
                // One cycle lasts 22 scene frames, so shots opened on successive frames trace a
                // circle of 10 degrees round the aim: frame 0 is 10 degrees to one side in
                // heading, frame 11 is 10 degrees to the other.
                float w = static_cast<float>(g_game.scene_frame) * PI_F / 11;
                b.heading = yaw + std::cos(w) * 10 * DEG;
                b.elevation = pitch + std::sin(w) * 10 * DEG;
                break;
            }
        }
    }
}

// Takes the first free volley; a full table swallows the shot.
void open_volley(const VolleyRecipe& r, const Enemy& e) {
    for (EnemyVolley& v : g_volleys) {
        if (v.active) continue;
        v.active = 1;
        v.kind = r.kind;
        // The kind places its bullets on the volley's first frame, so a reused slot must start
        // counting from 0 again.
        v.timer = 0;
        v.count = r.count;
        v.radius = r.radius;
        // Copied rather than referred to, because behave_emitter empties its member as soon as
        // this returns.
        v.origin = e.position;
        preset_directions(v, r, e.yaw, e.pitch);
        return;
    }
}

}  // namespace

void fire_aimed_shot(const Enemy& e) { open_volley(RECIPES[AIMED], e); }
void fire_forward_shot(const Enemy& e) { open_volley(RECIPES[FORWARD], e); }
void fire_ring_burst(const Enemy& e) { open_volley(RECIPES[RING], e); }
void fire_scatter_burst(const Enemy& e) { open_volley(RECIPES[SCATTER], e); }
void fire_spread_burst(const Enemy& e) { open_volley(RECIPES[SPREAD], e); }
// SLOW_AIMED and TRIPLE have no emitter type, so these two calls are the only way to fire them.
void fire_slow_aimed_shot(const Enemy& e) { open_volley(RECIPES[SLOW_AIMED], e); }
void fire_triple_shot(const Enemy& e) { open_volley(RECIPES[TRIPLE], e); }

bool fire_emitter_volley(const Enemy& e) {
    for (const VolleyRecipe& r : RECIPES) {
        // The test for 0 keeps an enemy of type 0 from matching the rows that only creatures fire.
        // A match returns true even when the table was full and nothing opened.
        if (r.emitter_type != 0 && r.emitter_type == e.type) {
            open_volley(r, e);
            return true;
        }
    }
    return false;
}

void clear_all_volleys() {
    for (EnemyVolley& v : g_volleys) {
        if (!v.active) continue;
        for (EnemyBullet& b : v.bullets) {
            // Charged and flying bullets are both freed, so that the slot holds none in play when
            // it is next opened. Their old directions may stay, since opening a volley presets new
            // ones.
            if (b.state > 0) {
                b.state = 0;
                b.age = 0;
            }
        }
        v.active = 0;
        v.timer = 0;
    }
}

// A bullet's age counts from when it enters play, charged time included, while the volley's timer
// counts from its opening.
void tick_volley_counters() {
    for (EnemyVolley& v : g_volleys) {
        if (!v.active) continue;
        ++v.timer;
        for (EnemyBullet& b : v.bullets)
            if (b.state > 0) ++b.age;
    }
}

int count_volleys_active() {
    int n = 0;
    for (const EnemyVolley& v : g_volleys) n += v.active != 0;
    return n;
}
