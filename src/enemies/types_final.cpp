// The cube a boss throws, and the creatures of the last stage.
#include <algorithm>
#include <cmath>

#include "bosses/boss.h"
#include "enemies/enemy_effects.h"
#include "enemies/enemy_motion.h"
#include "enemies/enemy_shots.h"
#include "enemies/enemy_types.h"
#include "enemies/hazard_groups.h"
#include "services/sound_manager.h"
#include "stage/player.h"

namespace {

// Moves the thrown cube and three flying enemies one frame at a time, with the member's timer
// choosing the phase. The cube flies out, settles, drops hazards, and ends in a burst when it
// touches the boss or its time runs out; a finisher can push it toward the boss, whose state it
// then changes directly. The other three steer by the player's position and fire on timer
// multiples. In the circling chain only the leader follows the player, and the rest trail the
// member ahead.
constexpr float FLOOR = 210;
constexpr int CUBE_THROW_END = 160;
constexpr int CUBE_LIFE = 499;
constexpr int HAZARD_CUBE_BURST = 118;
constexpr int HAZARD_CUBE_DROP = 119;
constexpr float BOSS_REACH = 1800;      // per axis
constexpr float BOSS_DAMAGE = 50;
constexpr float BOSS_FLASH = 2000;
constexpr float BAT_DISTANCE = 300;

bool cube_drops_hazard(int t) {
    // The gaps shorten as time runs out: drops come at 180, then 260, 280 and so on to 380, then
    // every 5 frames from 385. Frame 240 falls between the first two ranges and drops nothing.
    return t > CUBE_THROW_END && ((t % 60 == 0 && t <= 239) || (t >= 241 && t % 20 == 0) || (t > 380 && t % 5 == 0));
}

// The cube struck the boss: it staggers (states below 6 go to 5, above 6 to 9) and loses hit points.
bool cube_hits_boss(const Enemy& e) {
    Boss* b = current_boss();
    if (!b || !b->active) return false;
    // A box test on each axis, not a sphere: a cube 1700 away on all three axes still hits, while
    // exactly 1800 on one axis misses.
    if (std::fabs(b->pos[0] - e.position.x) >= BOSS_REACH || std::fabs(b->pos[1] - e.position.y) >= BOSS_REACH ||
        std::fabs(b->pos[2] - e.position.z) >= BOSS_REACH)
        return false;
    if (b->state < 6) b->state = 5;
    else if (b->state > 6) b->state = 9;
    b->pose = 1;
    // Both timers restart even in state 6, whose number is kept, so whatever the boss was timing
    // begins again.
    b->state_timer = 0;
    b->sub_timer = 0;
    b->hp -= BOSS_DAMAGE;
    b->heading = PI - std::atan2(b->pos[2] - e.position.z, b->pos[0] - e.position.x);
    spawn_explosion_flash(Vec3(b->pos[0], b->pos[1], b->pos[2]), 0, 0, BOSS_FLASH);
    return true;
}

}  // namespace

void behave_thrown_cube(EnemyGroup& g, int slot) {
    Enemy& e = g.members[slot];
    int t = e.timer;
    // Read once at the top, so a landing that clears reaction_timer further down still uses the
    // old drop for this frame.
    float r = static_cast<float>(e.reaction_timer);
    if (t < CUBE_THROW_END) {
        // Thrown outward in a tumbling arc to about 9600 units from the centre.
        float y = e.position.y + e.speed - r;
        e.position.x += (std::cos(e.yaw) * 9600 + g.centre.x - e.position.x) / 20;
        e.position.z += (std::sin(e.yaw) * 9600 + g.centre.z - e.position.z) / 20;
        e.pitch -= PI_F / 20;
        if (y < FLOOR) {
            spawn_landing_dust(e);
            e.reaction_timer = 0;
            // After landing, speed is only the upward push: with the drop back at 0 the cube rises
            // until the drop outgrows 5.
            e.speed = 5;
        }
        e.position.y = y;
    }
    if (t == CUBE_THROW_END) e.speed = 5;
    bool hit = false;
    if (t > CUBE_THROW_END) {
        if (cube_drops_hazard(t)) {
            place_hazard_group(HAZARD_CUBE_DROP, 1, e.position);
            request_sound(SOUND_CUBE_DROP);
        }
        if (e.position.y > FLOOR) e.position.y -= r;
        e.position.y = std::max(e.position.y, FLOOR);
        // Tested after the cube has dropped and been held at the floor, but before the finisher
        // moves it, so a batted cube meets the boss on the next frame at the earliest.
        hit = cube_hits_boss(e);
    }
    if (t >= CUBE_THROW_END && !hit) e.pitch = 0;
    if (e.hit_kind == HIT_FINISHER) {
        // The player's finisher bats it away; the way to use it is into the boss.
        e.position.x += static_cast<float>(std::cos(g_player.facing)) * BAT_DISTANCE;
        e.position.z += static_cast<float>(std::sin(g_player.facing)) * BAT_DISTANCE;
        e.position.y += BAT_DISTANCE;
    }
    // Contact and old age end the same way, but only contact costs the boss hit points. Without
    // contact the cube goes at frame 500.
    if (hit || t > CUBE_LIFE) {
        place_hazard_group(HAZARD_CUBE_BURST, 1, e.position);
        e.alive = ENEMY_EMPTY;   // no kill
    }
}

void behave_turret(EnemyGroup& g, int slot) {
    Enemy& e = g.members[slot];
    Vec3 p = player_position();
    e.yaw -= (std::atan2(e.position.z - p.z, e.position.x - p.x) + PI_F + e.yaw) / 10;
    e.position.y -= 2 * std::sin(static_cast<float>(e.timer) * DEG);
    // No starting delay, unlike the chain and ring below: slot 1 can fire at frame 2 and then
    // every 120 frames while the player is within 3600.
    if (e.player_distance < 3600 && e.timer % 120 == 2 * slot) fire_aimed_shot(e);
    if (e.timer % 5 == 0) spawn_trail_puff(e);
}

void behave_circling_fly_chain(EnemyGroup& g, int slot) {
    Enemy& e = g.members[slot];
    int leader = chain_leader(g, slot);
    if (leader < 0) {
        // Circles the player at 4800, a quarter turn off facing her, one turn per 360 frames.
        Vec3 p = player_position();
        float t = static_cast<float>(e.timer);
        turn_limited(e, -(std::atan2(e.position.z - p.z, e.position.x - p.x) + PI_F / 2));
        // Closes a thirtieth of the gap to a target that moves one degree per frame, so the leader
        // trails it and flies somewhat inside the 4800 circle.
        e.position.x += (std::cos(t * DEG) * 4800 + p.x - e.position.x) / 30;
        e.position.z += (std::sin(t * DEG) * 4800 + p.z - e.position.z) / 30;
        bob_chain_head(e);
    } else {
        fly_after_leader(e, g.members[leader], 200);
    }
    if (e.timer > 300 && e.timer % 200 == 0) fire_slow_aimed_shot(e);
    if (e.timer % 5 == 0) spawn_trail_puff(e);
}

void behave_ring(EnemyGroup& g, int slot) {
    Enemy& e = g.members[slot];
    turn_like_bee(e);
    // Speed is the divisor of the easing below, not a velocity: lowering it to about 30 makes
    // members close in faster.
    if (e.speed > 30) e.speed -= 0.2f;
    // Members spread evenly round the player by their rank among the living.
    int n = 0;
    int k = 0;
    for (int i = 0; i < GROUP_CAPACITY; ++i) {
        if (g.members[i].alive <= 0) continue;
        ++n;
        // The rank counts living members up to and including this slot: with slots 0, 2 and 3
        // alive, slot 2 gets k = 2 of n = 3. A death changes the ranks, and the others slide to
        // close the gap.
        if (i <= slot) k = n;
    }
    // In half turns: k = 2 of 3 gives 4/3, or 240 degrees, before the quarter turn added below. A
    // living member counts itself, so n is at least 1.
    float v = 2 * static_cast<float>(k) / static_cast<float>(n);
    float t = static_cast<float>(e.timer);
    // At frame 360 the sine is 1 and adds two half turns, a whole circle, so the swing starts
    // without a jump. It has unwound by 720 and then goes on the other way.
    float a = e.timer <= 359 ? (v + 0.5f) * PI_F : (2 * std::sin(t * PI_F / 720) + v + 0.5f) * PI_F;
    Vec3 p = player_position();
    e.position.x += (p.x + std::cos(a) * 3600 - e.position.x) / e.speed;
    e.position.z += (p.z + std::sin(a) * 3600 - e.position.z) / e.speed;
    e.position.y += (p.y - e.position.y) / 3;
    if (e.timer > 300 && e.timer % 120 == 2 * slot) fire_slow_aimed_shot(e);
    if (e.timer % 5 == 0) spawn_trail_puff(e);
}
