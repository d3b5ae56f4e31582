/*
 * Steers and moves single enemies on the x, z plane and ties chain members to the one ahead. Yaw
 * is stored negated, so motion runs along -yaw. Falling and bobbing read the member's own timers,
 * which tick_enemy_counters advances at the end of the frame.
 */
#include "enemies/enemy_motion.h"

#include <cmath>

#include "stage/player.h"

Vec3 player_position() { return Vec3(g_player.position[0], g_player.position[1], g_player.position[2]); }

// From x = 0 to a target at x = 10, atan2 gives pi and the yaw is -2 pi; cos(2 pi) = 1 then moves
// toward +x.
float yaw_toward(Vec3 from, Vec3 target) { return -(std::atan2(from.z - target.z, from.x - target.x) + PI_F); }

float yaw_toward_player(Vec3 from) { return yaw_toward(from, player_position()); }

void face_player(Enemy& e) { e.yaw = yaw_toward_player(e.position); }

void move_forward(Enemy& e, float distance) {
    e.position.x += std::cos(-e.yaw) * distance;
    e.position.z += std::sin(-e.yaw) * distance;
}

// Without a dead zone, an enemy 0.3 degrees off takes the full 0.9 degree step and ends 0.6 past
// the wanted yaw.
void turn_limited(Enemy& e, float wanted_yaw) {
    float d = wrap_angle(wanted_yaw - e.yaw);
    if (d > 0) e.yaw += TURN_STEP;
    else if (d < 0) e.yaw -= TURN_STEP;
}

void turn_like_bee(Enemy& e) {
    Vec3 p = player_position();
    float d = wrap_angle(-std::atan2(e.position.z - p.z, e.position.x - p.x) - e.yaw);
    if (d > TURN_STEP) e.yaw += BEE_TURN;
    else if (d < -TURN_STEP) e.yaw -= BEE_TURN;
}

// With k = 1, timers 1, 2 and 3 lower the enemy by 6 in all. Resting exactly at g returns false.
bool ground_gravity(Enemy& e, float g, float k) {
    if (e.position.y > g) e.position.y -= k * static_cast<float>(e.reaction_timer);
    if (e.position.y < g) {
        e.position.y = g;
        return true;
    }
    return false;
}

int chain_leader(const EnemyGroup& g, int slot) {
    for (int i = slot - 1; i >= 0; --i)
        if (g.members[i].alive > 0) return i;
    return -1;
}

void follow_leader(Enemy& e, const Enemy& leader, float spacing, float divisor) {
    turn_limited(e, yaw_toward(e.position, leader.position));
    // The leader's heading is -yaw; adding pi points behind it.
    float behind = PI_F - leader.yaw;
    float tx = leader.position.x + std::cos(behind) * spacing;
    float tz = leader.position.z + std::sin(behind) * spacing;
    e.position.x += (tx - e.position.x) / divisor;
    e.position.z += (tz - e.position.z) / divisor;
}

void bob_chain_head(Enemy& e) {
    // Swings within pi/8 over 120 frames. It is added to the height every frame, so it acts as a
    // climb rate, at most about 11.8 units.
    float h = std::sin(static_cast<float>(e.timer) * PI_F / 60) * PI_F / 8;
    e.position.y += 30 * h;
    e.pitch = h;
}

void fly_after_leader(Enemy& e, const Enemy& leader, float spacing) {
    follow_leader(e, leader, spacing, 5);
    float d = leader.position.y - e.position.y;
    e.pitch = std::atan2(d, spacing);
    e.position.y += d / 10;
}
