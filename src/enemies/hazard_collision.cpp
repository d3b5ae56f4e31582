// block_collision_step: solid blocks hold the heroine and the enemies on top or outside and carry
// them with their motion; dangerous blocks blow her off; shield blocks swallow shots and bullets.
#include <cmath>

#include "core/game_state.h"
#include "enemies/effect_pools.h"
#include "enemies/enemy_effects.h"
#include "enemies/enemy_groups.h"
#include "enemies/enemy_shots.h"
#include "enemies/hazard_kinds.h"
#include "services/key_config.h"
#include "stage/player.h"
#include "stage/player_steps.h"

namespace {

constexpr float PLAYER_REACH = 2400;    // blocks farther than this cannot touch her this frame
constexpr float SHOT_REACH = 9600;      // nor stop her shots
constexpr float SIDE_MARGIN = 100;
constexpr float FEET_BELOW = 250;       // her position is her middle, this far above her feet ...
constexpr float STAND_ABOVE = 200;      // ... and this far above a top she stands on
constexpr float LANDING_BAND = 100;
constexpr float ENEMY_MARGIN = 100;
constexpr float ENEMY_BELOW = 200;
constexpr float BLOW_OFF_LOSS = 20;
constexpr int STANDING_AIR_FRAMES = 10;  // one more frame on the ground and she may jump

float horizontal_distance(Vec3 a, float x, float z) { return std::hypot(a.x - x, a.z - z); }

// Her offsets along the box's own axes, for a box turned by yaw about its centre P.
void box_axes(float yaw, Vec3 P, float x, float z, float* u, float* v) {
    float c = std::cos(yaw), s = std::sin(yaw);
    *u = c * (x - P.x) - s * (z - P.z);
    *v = s * (x - P.x) + c * (z - P.z);
}

// A wall she was already level with holds her where she was, or, if she did not move, pushes her out.
void block_side(const Block& b) {
    float* p = g_player.position;
    const float* q = g_player.previous_position;
    Vec3 C = b.position, P = b.previous_position, S = b.size;
    float u0, v0;
    box_axes(b.yaw, P, q[0], q[2], &u0, &v0);
    float K = std::atan2(p[2] - C.z, p[0] - C.x);
    if (std::fabs(P.z + v0 - C.z) < S.z / 2 + SIDE_MARGIN) {
        if (p[0] != q[0]) p[0] = q[0];
        else p[0] += (std::cos(K) * S.x + C.x - p[0]) / 5;
    } else if (std::fabs(P.x + u0 - C.x) < S.x / 2 + SIDE_MARGIN) {
        if (p[2] != q[2]) p[2] = q[2];
        else p[2] += (std::sin(K) * S.z + C.z - p[2]) / 5;
    }
}

void stand_on(const Block& b) {
    Player& pl = g_player;
    Vec3 C = b.position, P = b.previous_position;
    pl.jump_state = 0;
    pl.vertical_speed = 0;
    pl.platform_lift = 0;
    if (C.y > P.y) pl.platform_lift = (C.y - P.y) / 2;
    // Holding the button keeps her from jumping again at once; released, the next press jumps.
    pl.air_frames = is_held(g_game.input_held, IN_JUMP) ? 0 : STANDING_AIR_FRAMES;
    pl.position[0] += C.x - P.x;
    pl.position[2] += C.z - P.z;
    pl.position[1] = C.y + b.size.y / 2 + STAND_ABOVE;
}

// True when the block blew her off, which ends the step for this frame.
bool collide_player(const Block& b) {
    float* p = g_player.position;
    const float* q = g_player.previous_position;
    Vec3 C = b.position, P = b.previous_position, S = b.size;
    if (horizontal_distance(C, p[0], p[2]) >= PLAYER_REACH) return false;
    float u, v;
    box_axes(b.yaw, P, p[0], p[2], &u, &v);
    bool inside = std::fabs(u) < S.x / 2 + SIDE_MARGIN && std::fabs(v) < S.z / 2 + SIDE_MARGIN &&
                  P.y - S.y / 2 - FEET_BELOW < p[1] && p[1] <= P.y + S.y / 2 + STAND_ABOVE;
    if (!inside) return false;
    if (b.harmful && player_can_be_hurt()) {
        player_blow_off(std::atan2(p[2] - C.z, p[0] - C.x), BLOW_OFF_LOSS);
        return true;
    }
    if (!b.solid) return false;
    if (q[1] >= P.y + S.y / 2 + LANDING_BAND) stand_on(b);
    else if (q[1] <= C.y - S.y / 2 - FEET_BELOW) p[1] = q[1];
    else block_side(b);
    return false;
}

bool in_box(Vec3 C, Vec3 S, double x, double y, double z) {
    return std::fabs(x - C.x) < S.x / 2 && std::fabs(z - C.z) < S.z / 2 && std::fabs(y - C.y) < S.y / 2;
}

// The bullets in flight this frame, gathered once when a shot-stopping block first asks: every
// such block then looks only at these, not at the whole table.
EnemyBullet* flying_bullets[MAX_VOLLEYS * VOLLEY_CAPACITY];
int flying_count = -1;   // -1: not gathered yet this frame

void gather_flying_bullets() {
    flying_count = 0;
    for (EnemyVolley& volley : g_volleys) {
        if (!volley.active) continue;
        for (EnemyBullet& bullet : volley.bullets)
            if (bullet.state == BULLET_FLYING) flying_bullets[flying_count++] = &bullet;
    }
}

void stop_bullets(const Block& b) {
    if (flying_count < 0) gather_flying_bullets();
    for (int k = 0; k < flying_count; ++k) {
        EnemyBullet& bullet = *flying_bullets[k];
        if (bullet.state != BULLET_FLYING) continue;   // stopped by an earlier block
        if (!in_box(b.position, b.size, bullet.position.x, bullet.position.y, bullet.position.z)) continue;
        bullet.state = 0;
        spawn_bullet_fizzle(bullet);
    }
}

void hold_enemy(const Block& b, Enemy& e) {
    Vec3 C = b.position, P = b.previous_position, S = b.size;
    Vec3 q = e.previous_position;
    Vec3 moved = C - P;
    if (q.y >= P.y + S.y / 2 + ENEMY_MARGIN) {
        e.reaction_timer = 0;   // its fall is over
        e.position += moved;
    } else if (q.y <= C.y - S.y / 2 - ENEMY_BELOW) {
        e.position.y = q.y;
    } else {
        if (std::fabs(q.z - C.z) < S.z / 2 + ENEMY_MARGIN) e.position.x = q.x;
        else if (std::fabs(q.x - C.x) < S.x / 2 + ENEMY_MARGIN) e.position.z = q.z;
        if (e.position.x == q.x && e.position.z == q.z) {
            e.position.x += moved.x;
            e.position.z += moved.z;
        }
    }
}

void collide_enemies(const Block& b) {
    Vec3 P = b.previous_position, S = b.size;
    for (EnemyGroup& g : g_enemy_groups) {
        if (!g.in_use) continue;
        for (Enemy& e : g.members) {
            if (e.alive <= 0 || e.dying != 0 || e.type >= FIRST_EMITTER_TYPE) continue;
            Vec3 p = e.position;
            if (std::fabs(p.x - P.x) < S.x / 2 + ENEMY_MARGIN && std::fabs(p.z - P.z) < S.z / 2 + ENEMY_MARGIN &&
                P.y - S.y / 2 - ENEMY_MARGIN < p.y && p.y <= P.y + S.y / 2 + ENEMY_MARGIN)
                hold_enemy(b, e);
        }
    }
}

}  // namespace

void block_collision_step() {
    flying_count = -1;
    for (HazardGroup& g : g_hazard_groups) {
        if (!g.active) continue;
        for (Block& b : g.blocks) {
            if (!b.active) continue;
            if (collide_player(b)) return;
            if (b.stops_shots) {
                if (horizontal_distance(b.position, g_player.position[0], g_player.position[2]) < SHOT_REACH)
                    swallow_shots_in_box(b.position, b.size / 2.0f);
                stop_bullets(b);
            }
            if (b.solid) collide_enemies(b);
        }
    }
}
