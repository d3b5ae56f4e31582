// The creatures of stages 4 and 5: fish, bees, chains, satellites, bombs and hovering sentinels.
#include <algorithm>
#include <cmath>

#include "enemies/enemy_effects.h"
#include "enemies/enemy_motion.h"
#include "enemies/enemy_shots.h"
#include "enemies/enemy_types.h"
#include "enemies/hazard_groups.h"

namespace {

// Per-frame behaviours: each call moves the member in one slot in place and picks its phase and
// its shots from e.timer. None of them advances that timer. reaction_timer doubles as the number
// of units a body drops per frame, so zeroing it ends a fall and lets a bounce or a new fall begin
// gently. Chain types ask chain_leader for a slot to follow; a negative answer means the member
// leads and steers itself. Bombs and the fading satellite leave the group by setting alive to
// ENEMY_EMPTY.
constexpr float FLOOR = 210;
constexpr int FISH_CYCLE = 300;
constexpr int SATELLITE_DRIFT = 160;
constexpr int HAZARD_EXPLOSION = 112;
constexpr float BOMB_FLASH = 4800;

float r_of(const Enemy& e) { return static_cast<float>(e.reaction_timer); }

// Satellites drift out to about 3000 units from the centre in the direction of their yaw,
// at a height set by their pitch.
void drift_out(const EnemyGroup& g, Enemy& e) {
    const Vec3& c = g.centre;
    // Closes a twentieth of the remaining gap each frame, so the approach is quick at first and
    // then eases. The ground offset is speed * 150, which gives 3000 for a speed of 20; another
    // speed changes the spread.
    e.position.x += (std::cos(e.yaw) * e.speed * 150 + c.x - e.position.x) / 20;
    e.position.y += (std::sin(e.pitch) * 1000 + c.y - e.position.y) / 20;
    e.position.z += (std::sin(e.yaw) * e.speed * 150 + c.z - e.position.z) / 20;
}

void explode_bomb(Enemy& e, Vec3 at) {
    spawn_explosion_flash(at, 0, 0, BOMB_FLASH);
    place_hazard_group(HAZARD_EXPLOSION, 1, at);
    e.alive = ENEMY_EMPTY;   // an explosion is no kill
}

}  // namespace

void behave_leaping_fish(EnemyGroup& g, int slot) {
    Enemy& e = g.members[slot];
    int t = e.timer;
    // Folds later frames back into 1 to 300: t = 301 gives 1, t = 600 gives 300 and t = 601 gives
    // 1 again.
    int u = t > FISH_CYCLE ? (t - 301) % FISH_CYCLE + 1 : t;
    float before = e.position.y;
    // Rises by a tenth of the gap to 500, which is 100 units on the first step from -500. The
    // modulo makes u = 300 count as 0, so the climb already starts on the last frame of a cycle.
    if (u % FISH_CYCLE < 180) e.position.y += (500 - e.position.y) / 10;
    if (u == 120) fire_aimed_shot(e);
    // Cleared on the one frame that neither rises nor falls, so the dive starts slowly instead of
    // with the count built up during the climb.
    if (u == 180) e.reaction_timer = 0;
    if (u % FISH_CYCLE > 180) {
        e.position.y = std::max(e.position.y - r_of(e), -500.0f);
        face_player(e);
    }
    // Compares the sign of the height before and after the move, so a splash appears on leaving
    // the water at height 0 and again on entering it.
    if ((before < 0) != (e.position.y < 0)) spawn_splash(e.position);
}

void behave_bee(EnemyGroup& g, int slot) {
    Enemy& e = g.members[slot];
    int t = e.timer;
    turn_like_bee(e);
    if (e.player_distance > 4800) {
        float v = PI_F - e.yaw;
        e.position.x += std::cos(v) * e.speed;
        e.position.z += std::sin(v) * e.speed;
    } else {
        // Adds half turns by slot: slot 0 sidesteps a quarter turn to one side of its heading and
        // slot 1 to the other, so even and odd slots part.
        float a = -e.yaw - (static_cast<float>(slot) + 0.5f) * PI_F;
        if (t % 120 <= 19) {
            e.position.x += std::cos(a) * e.speed;
            e.position.z += std::sin(a) * e.speed;
        }
        // Climbs on frames 61 to 79, sinks on 181 to 199, then alternates, so the height evens out
        // unless the clamp below cuts a move short.
        if (t % 120 >= 61 && t % 120 <= 79) e.position.y += (t / 120) % 2 == 1 ? -e.speed : e.speed;
    }
    e.position.y = std::clamp(e.position.y, FLOOR, 2500.0f);
    // Slots fire two frames apart: slot 1 first at 302, slot 3 at 306. Slot 0 waits until 450
    // because 300 itself is excluded.
    if (t > 300 && t % 150 == 2 * slot) fire_aimed_shot(e);
}

void behave_scatter_ball(EnemyGroup& g, int slot) {
    Enemy& e = g.members[slot];
    e.speed *= 0.95f;
    if (e.position.y > FLOOR) e.position.y -= r_of(e);
    if (e.position.y < FLOOR && e.hit_kind == HIT_NONE) e.reaction_timer = 0;
    e.harmful = e.hit_kind == HIT_NONE;
    move_forward(e, 3 * e.speed);
    // Must come after the reset above: on a bounce the drop is 0 and the ball gets the full lift
    // of 10 * speed. As speed loses 5% a frame, about half in 14 frames, the bounces get lower.
    e.position.y += 10 * e.speed - r_of(e);
}

void behave_spider_chain(EnemyGroup& g, int slot) {
    Enemy& e = g.members[slot];
    if (ground_gravity(e, FLOOR, 2)) e.reaction_timer = 0;
    int leader = chain_leader(g, slot);
    if (leader < 0) {
        turn_limited(e, yaw_toward_player(e.position));
        move_forward(e, e.speed);
    } else {
        follow_leader(e, g.members[leader], 200, 3);
    }
    e.harmful = e.hit_kind == HIT_NONE;
    // There is no slot term, so chain members with equal timers fire together.
    if (e.timer % 400 == 0) fire_forward_shot(e);
}

void behave_satellite(EnemyGroup& g, int slot) {
    Enemy& e = g.members[slot];
    int t = e.timer;
    if (t < SATELLITE_DRIFT) drift_out(g, e);
    if (t > SATELLITE_DRIFT) {
        Vec3 p = player_position();
        // Turns by a tenth of the difference each frame and settles at minus the angle toward the
        // player, since yaw is stored negated.
        e.yaw -= (std::atan2(e.position.z - p.z, e.position.x - p.x) + PI_F + e.yaw) / 10;
        e.position.y -= 2 * std::sin(static_cast<float>(t) * DEG);
    }
    if (t > 180 && t % 120 == 2 * slot) fire_aimed_shot(e);
    // Shrinks from frame 541 on; by frame 601, when the slot is emptied, 61 steps have left under
    // 0.2% of the size.
    if (t > 540) e.size *= 0.9f;
    if (t > 600) e.alive = ENEMY_EMPTY;   // fades out without a kill
}

void behave_bomb(EnemyGroup& g, int slot) {
    Enemy& e = g.members[slot];
    if (e.position.y > 100) e.position.y -= r_of(e);
    if (e.position.y < 100) {
        // Puts the blast at height 100 however far the last drop overshot: a bomb at 120 falling
        // 50 reaches 70 but explodes at 100. The return keeps the proximity test below from
        // exploding it a second time.
        explode_bomb(e, Vec3(e.position.x, 100, e.position.z));
        return;
    }
    if (e.pitch > -PI_F / 2) e.pitch -= PI_F / 100;
    // Thrown along +yaw, unlike the creatures' negated heading.
    e.position.x += std::cos(e.yaw) * e.speed;
    e.position.z += std::sin(e.yaw) * e.speed;
    Vec3 d = e.position - player_position();
    if (std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z) < e.radius * 8) explode_bomb(e, e.position);
}

void behave_bouncing_satellite(EnemyGroup& g, int slot) {
    Enemy& e = g.members[slot];
    int t = e.timer;
    if (t < SATELLITE_DRIFT) {
        drift_out(g, e);
        e.reaction_timer = 0;
    }
    // Up to here speed set the drift distance; from now on it sets the bounce, a lift of 10 * 5 =
    // 50 units per frame before the drop is taken off.
    if (t == SATELLITE_DRIFT) e.speed = 5;
    if (e.position.y > FLOOR) e.position.y -= r_of(e);
    if (e.position.y < FLOOR) {
        e.reaction_timer = 0;
        face_player(e);
        spawn_landing_dust(e);
    }
    e.harmful = e.hit_kind == HIT_NONE;
    if (t >= SATELLITE_DRIFT + 1) {
        e.pitch += 6 * DEG;
        e.position.y += 10 * e.speed - r_of(e);
    }
}

void behave_fly_chain(EnemyGroup& g, int slot) {
    Enemy& e = g.members[slot];
    int leader = chain_leader(g, slot);
    if (leader < 0) {
        turn_limited(e, yaw_toward_player(e.position));
        move_forward(e, e.speed);
        bob_chain_head(e);
    } else {
        fly_after_leader(e, g.members[leader], 100);
    }
    if (e.timer > 300 && e.timer % 200 == 0) fire_aimed_shot(e);
}

void behave_hovering_wheel(EnemyGroup& g, int slot) {
    Enemy& e = g.members[slot];
    const Vec3& c = g.centre;
    e.position.x += (c.x - e.position.x) / 20;
    e.position.y += (500 - e.position.y) / 20;
    e.position.z += (c.z - e.position.z) / 20;
    e.yaw += 0.05f;
    e.position.y -= 2 * std::sin(static_cast<float>(e.timer) * DEG);
    if (e.timer >= 181 && e.timer % 120 == 0) fire_ring_burst(e);
}

void behave_pulsing_cube(EnemyGroup& g, int slot) {
    Enemy& e = g.members[slot];
    const Vec3& c = g.centre;
    if (e.position.y > 500) e.position.y -= r_of(e);
    if (e.position.y < 500) e.position.y = 500;
    e.position.x += (c.x - e.position.x) / 20;
    e.position.z += (c.z - e.position.z) / 20;
    e.yaw += 0.05f;
    // Pulses between 5 and 4 every 15 frames. The size is set afresh each time, so a change made
    // elsewhere lasts only until the next call.
    e.size = 5 - std::fabs(std::sin(static_cast<float>(e.timer) * PI_F / 15));
    if (e.timer > 1 && e.timer % 180 == 0) fire_scatter_burst(e);
}
