// The geometric creatures of the first three stages.
#include <algorithm>
#include <cmath>

#include "enemies/enemy_effects.h"
#include "enemies/enemy_motion.h"
#include "enemies/enemy_shots.h"
#include "enemies/enemy_types.h"

namespace {

// Moves the ground and air shapes frame by frame, each behaviour combining a fall, a turn, a step
// forward and a timed shot. reaction_timer is the drop per frame for bouncing bodies, the phase of
// the speed wave for rolling ones and a cooldown for the spinner. Bouncing types must call
// bounce_toward_player before bounce_forward, since the first clears the drop the second reads.
// Most shots wait for frame 300 and are spread by slot, so that a group does not fire all at once.
constexpr float FLOOR = 210;     // where bouncing and rolling bodies rest
constexpr float TUMBLE = 6 * DEG;

int t_of(const Enemy& e) { return e.timer; }
float r_of(const Enemy& e) { return static_cast<float>(e.reaction_timer); }

// Every `period` frames after the first 300, staggered by slot.
bool volley_due(const Enemy& e, int slot, int period) { return e.timer > 300 && e.timer % period == 2 * slot; }

// Shared by the bouncer (21) and the bouncing cube (24): drop, bounce off the floor toward the player.
void bounce_toward_player(Enemy& e) {
    if (e.position.y > FLOOR) e.position.y -= r_of(e);
    if (e.position.y < FLOOR) {
        // Only an unhurt body gets a fresh bounce; one that was hit keeps its drop and goes on
        // sinking.
        if (e.hit_kind == HIT_NONE) e.reaction_timer = 0;
        face_player(e);
        spawn_landing_dust(e);
    }
}

void bounce_forward(Enemy& e) {
    e.pitch += TUMBLE;
    move_forward(e, e.speed);
    // Above the floor this takes the drop off a second time in the frame. On a bounce the drop is
    // 0, so at speed 20 the body jumps the full 200 units.
    e.position.y += 10 * e.speed - r_of(e);
}

}  // namespace

void behave_chaser(EnemyGroup& g, int slot) {
    Enemy& e = g.members[slot];
    e.position.y = std::max(e.position.y, 100.0f);
    face_player(e);
    move_forward(e, e.speed);
    if (volley_due(e, slot, 600)) fire_aimed_shot(e);
}

void behave_swaying_sentinel(EnemyGroup& g, int slot) {
    Enemy& e = g.members[slot];
    float t = static_cast<float>(t_of(e));
    e.position.y += (1500 - e.position.y) / 60;
    e.yaw = std::cos(t * DEG) * PI_F + 1;
    if (e.timer <= 300) return;
    // The interval swings between 200 and 0 frames with the cosine. The minimum of 5 below gives
    // rapid fire around frame 540 and keeps the modulo from dividing by zero.
    int n = static_cast<int>(std::floor((std::cos(t * DEG) + 1) * 100));
    if (n < 6) n = 5;
    if (e.timer % n == 0 && e.player_distance > 1600) fire_ring_burst(e);
}

void behave_orbiter(EnemyGroup& g, int slot) {
    Enemy& e = g.members[slot];
    float t = static_cast<float>(t_of(e));
    Vec3 p = player_position();
    // Speed is an angle in radians per frame here, not a distance, so small values already circle
    // quickly.
    float a = t * e.speed;
    e.position.x += (std::cos(a) * 7200 + p.x - e.position.x) / 60;
    e.position.z += (std::sin(a) * 7200 + p.z - e.position.z) / 60;
    e.position.y += std::sin(t * 0.05f) * 20;
    e.yaw = std::cos(t * DEG) * PI_F + 1;
}

void behave_tumbling_cube(EnemyGroup& g, int slot) {
    Enemy& e = g.members[slot];
    int t = t_of(e);
    if (ground_gravity(e, FLOOR)) spawn_landing_dust(e);
    // Rolls on frames 100 to 114 and so on: 15 steps of 6 degrees make exactly one quarter turn,
    // so the cube lands on a face.
    if (t % 100 < 15 && t > 15) {
        if (t % 100 == 0) {
            // The heading is a multiple of a quarter turn, chosen before the shot so that the shot
            // leaves in the new direction.
            e.yaw = static_cast<float>(random_int(4)) * PI_F / 2;
            e.step_timer = 0;
            if (t % 400 == 0) fire_forward_shot(e);
        }
        e.pitch += TUMBLE;
        move_forward(e, e.speed);
    }
    if (t % 100 == 15) spawn_landing_dust(e);
}

void behave_leaping_grave(EnemyGroup& g, int slot) {
    Enemy& e = g.members[slot];
    int t = t_of(e);
    e.harmful = 0;
    if (ground_gravity(e, FLOOR)) {
        e.harmful = 1;   // only on the frame it lands
        spawn_landing_dust(e);
    }
    if (t % 300 == 0) {
        // Clears the built-up drop so that gravity starts from zero and the lift below can raise
        // it.
        e.reaction_timer = 0;
        spawn_landing_dust(e);
    }
    // Leaps on frames 300 to 359 and again every 300: 60 steps of 6 degrees are one full
    // somersault. Inside this window t % 100 is 0 only on the first frame, so it aims once per
    // leap.
    if (t >= 61 && t % 300 < 60) {
        if (t % 100 == 0) {
            face_player(e);
            e.step_timer = 0;
        }
        e.pitch += TUMBLE;
        move_forward(e, e.speed);
        e.position.y += e.speed * 0.6f;
    }
}

void behave_sinking_spinner(EnemyGroup& g, int slot) {
    Enemy& e = g.members[slot];
    int t = t_of(e);
    if (ground_gravity(e, 10)) spawn_landing_dust(e);
    if (t % 100 < 15 && t > 15) e.yaw += 6 * DEG;
    // Answers damage with a spread, at most once every 11 frames.
    if (e.hp != e.hp_seen && e.reaction_timer > 10 && e.hit_kind == HIT_NONE) {
        fire_spread_burst(e);
        e.reaction_timer = 0;
    }
    // Updated even when no burst was fired, so damage taken during the cooldown is forgotten
    // rather than answered late.
    e.hp_seen = e.hp;
}

void behave_bouncer(EnemyGroup& g, int slot) {
    Enemy& e = g.members[slot];
    bounce_toward_player(e);
    e.harmful = e.hit_kind == HIT_NONE;
    bounce_forward(e);
    if (volley_due(e, slot, 600)) fire_aimed_shot(e);
}

void behave_bobbing_orb(EnemyGroup& g, int slot) {
    Enemy& e = g.members[slot];
    face_player(e);
    e.pitch += TUMBLE;
    // Speed sets the height of the bob only; the orb does not travel.
    e.position.y += std::sin(static_cast<float>(t_of(e)) * 0.05f) * e.speed;
    if (volley_due(e, slot, 300)) fire_aimed_shot(e);
    if (e.timer % 5 == 0) spawn_trail_puff(e);
}

void behave_side_dasher(EnemyGroup& g, int slot) {
    Enemy& e = g.members[slot];
    int t = t_of(e);
    face_player(e);
    float f = e.yaw;
    e.pitch += TUMBLE;
    e.position.y += std::sin(static_cast<float>(t) * 0.05f) * e.speed;
    if (t > 300) {
        if (t % 300 < 60) {
            // The dash slows from 60 units to 1 over 60 frames, 1830 units in all.
            float d = static_cast<float>(60 - t % 300);
            // Half turns by slot send even slots to one side of the line to the player and odd
            // slots to the other.
            float dir = (static_cast<float>(slot) + 0.5f) * PI_F - f;
            e.position.x += std::cos(dir) * d;
            e.position.z += std::sin(dir) * d;
        }
        if (t % 300 == 2 * slot) fire_aimed_shot(e);
    }
    if (t % 5 == 0) spawn_trail_puff(e);
}

void behave_bouncing_cube(EnemyGroup& g, int slot) {
    Enemy& e = g.members[slot];
    bounce_toward_player(e);
    e.harmful = 0;
    bounce_forward(e);
    if (volley_due(e, slot, 300)) fire_triple_shot(e);
}

void behave_wheel(EnemyGroup& g, int slot) {
    Enemy& e = g.members[slot];
    if (ground_gravity(e, FLOOR)) e.reaction_timer = 0;
    // reaction_timer keeps counting on the ground, so the speed swells and ebbs.
    e.speed = (std::sin(r_of(e) / 120) + 1) * 50;
    e.harmful = e.speed > 45 && e.hit_kind == HIT_NONE;
    turn_limited(e, yaw_toward_player(e.position));
    e.pitch += PI_F / 4;
    move_forward(e, e.speed);
}

void behave_spider(EnemyGroup& g, int slot) {
    Enemy& e = g.members[slot];
    if (ground_gravity(e, FLOOR, 2)) e.reaction_timer = 0;
    turn_limited(e, yaw_toward_player(e.position));
    move_forward(e, e.speed);
}

void behave_growing_roller(EnemyGroup& g, int slot) {
    Enemy& e = g.members[slot];
    if (ground_gravity(e, FLOOR)) {
        // Landing ends the hit reaction, so a knocked roller can hurt again as soon as it is fast
        // enough.
        e.hit_kind = HIT_NONE;
        e.reaction_timer = 0;
    }
    e.speed = (std::sin(r_of(e) / 60) + 1) * 15;
    e.harmful = e.speed > 10 && e.hit_kind == HIT_NONE;
    turn_limited(e, yaw_toward_player(e.position));
    e.pitch += PI_F / 4;
    move_forward(e, e.speed);
    // It grows while it rolls and every time it is hurt, widening the reach of the player's attacks.
    e.size += e.speed * 0.0001f;
    // Any change of hit points adds 0.2 once, however large it was, far more than the 0.003 per
    // frame gained at the top speed of 30.
    if (e.hp != e.hp_seen) e.size += 0.2f;
    e.hp_seen = e.hp;
    e.size = std::min(e.size, 100.0f);
    // The radius grows by rolling alone, at most 0.03 per frame, and has its own cap, so it does
    // not follow the jumps in size.
    e.radius = std::min(e.radius + e.speed * 0.001f, 1000.0f);
}
