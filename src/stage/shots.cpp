#include "stage/shots.h"

#include <cmath>

#include "core/game_state.h"
#include "enemies/effect_pools.h"
#include "enemies/enemy_groups.h"
#include "platform/kit.h"
#include "services/key_config.h"
#include "services/sound_manager.h"
#include "stage/camera.h"
#include "stage/lock_on.h"
#include "stage/player.h"
#include "stage/player_steps.h"

Shot g_shots[SHOT_POOLS][SHOTS_PER_POOL];

namespace {

constexpr double LAUNCH_PITCH = PI / 8;
constexpr double MANUAL_PITCH_LIFT = 0.05 * PI;
constexpr double FALL_PER_AGE = 10;       // the drop grows by 10 each frame of flight
constexpr int MAX_AGE = 200;
constexpr double MUZZLE_OFFSET = 100;     // out from her middle, a quarter turn to the side
constexpr int MUZZLE_SCATTER = 36;
constexpr uint32_t DIRECTION_BITS = (1u << IN_LEFT) | (1u << IN_RIGHT) | (1u << IN_FORWARD) | (1u << IN_BACK);
constexpr float STREAK_RADIUS = 25;
constexpr int STREAK_DIVISIONS = 6;
constexpr int STREAK_BLEND = 192;

Vec3 to_vec3(const double p[3]) {
    return Vec3(static_cast<float>(p[0]), static_cast<float>(p[1]), static_cast<float>(p[2]));
}

// The first enemy in table order that the lock-on marked or locked.
const Enemy* shot_target() {
    for (const EnemyGroup& g : g_enemy_groups) {
        if (!g.in_use) continue;
        for (const Enemy& e : g.members)
            if (e.alive >= ENEMY_APPEARING && e.lock_state >= LOCK_MARKED) return &e;
    }
    return nullptr;
}

// Towards the target, raised so that the fall of 10 x age per frame brings it down on the target.
void aim_at_target(Shot& s, int pool, uint32_t held) {
    const Enemy* t = shot_target();
    if (!t) return;
    Player& p = g_player;
    s.yaw = std::atan2(t->position.z - p.position[2], t->position.x - p.position[0]);
    double d = t->player_distance;
    double h = t->position.y - p.position[1];
    double v2 = SHOT_SPEED * SHOT_SPEED;
    s.pitch = std::atan2(FALL_PER_AGE * d * d + 2 * h * v2, 2 * d * v2);
    // The left-hand shot also turns her to the target, unless she is being steered.
    if (pool == 0 && (held & DIRECTION_BITS) == 0) p.facing = s.yaw;
}

void place_at_muzzle(Shot& s, int pool) {
    const Player& p = g_player;
    double side = pool == 0 ? s.yaw + PI / 4 : s.yaw - PI / 4;
    double half = MUZZLE_SCATTER / 2;
    s.position[0] = p.position[0] + std::cos(side) * MUZZLE_OFFSET + random_int(MUZZLE_SCATTER) - half;
    s.position[1] = p.position[1] + random_int(MUZZLE_SCATTER) - half;
    s.position[2] = p.position[2] + std::sin(side) * MUZZLE_OFFSET + random_int(MUZZLE_SCATTER) - half;
    for (int i = 0; i < 3; ++i) s.previous_position[i] = s.position[i];
}

void fire(int pool, uint32_t held) {
    Shot* free_slot = nullptr;
    for (Shot& s : g_shots[pool]) {
        if (shot_slot_free(s)) {
            free_slot = &s;
            break;
        }
    }
    if (!free_slot) return;
    Shot& s = *free_slot;
    s.active = 1;
    s.age = 0;
    s.speed = SHOT_SPEED;
    s.yaw = g_player.facing;
    s.pitch = LAUNCH_PITCH;
    if (g_player.aim_auto) {
        aim_at_target(s, pool, held);
    } else {
        s.yaw = g_camera.yaw;
        s.pitch = g_camera.pitch + MANUAL_PITCH_LIFT;
    }
    place_at_muzzle(s, pool);
    spawn_muzzle_flash(to_vec3(s.position), s.yaw);
    request_sound(SOUND_SHOT);
    play_requested_sound();   // at once, so later requests of the frame do not replace it
}

void move(Shot& s) {
    for (int i = 0; i < 3; ++i) s.previous_position[i] = s.position[i];
    s.position[0] += std::cos(s.yaw) * s.speed;
    s.position[1] += std::tan(s.pitch) * s.speed - FALL_PER_AGE * s.age;
    s.position[2] += std::sin(s.yaw) * s.speed;
    ++s.age;
    if (s.position[1] < 0 || s.age > MAX_AGE) {
        s.active = 0;
        spawn_shot_burst(to_vec3(s.position));
    }
}

}  // namespace

void clear_shots() {
    for (auto& pool : g_shots) {
        for (Shot& s : pool) {
            s = Shot{};
            for (int i = 0; i < 3; ++i) s.position[i] = s.previous_position[i] = g_player.position[i];
        }
    }
}

void stop_all_shots() {
    for (auto& pool : g_shots)
        for (Shot& s : pool) s.active = 0;
}

void fire_and_move_shots() {
    const Player& p = g_player;
    uint32_t held = g_game.input_held;
    bool ready = p.combo_step == 0 && is_held(held, IN_SHOT) && p.evade_state == EVADE_NONE && p.jump_state == 0;
    // Every second frame, the left pool then the right.
    int beat = g_game.scene_frame % 4;
    if (ready && beat == 0) fire(0, held);
    if (ready && beat == 2) fire(1, held);
    for (auto& pool : g_shots)
        for (Shot& s : pool)
            if (shot_flying(s)) move(s);
}

void draw_shots() {
    set_depth_test(true);
    set_depth_write(true);
    // A dim red body under an orange glow, added onto the scene.
    set_draw_material(Color4(1, 0.3f, 0.1f, 1), Color4(0), Color4(0.2f, 0.1f, 0, 1), Color4(1, 0.5f, 0, 1), 0);
    set_draw_blend(BLEND_ADD, STREAK_BLEND);
    set_draw_bright(255, 255, 255);
    uint32_t red = get_color(255, 0, 0);
    for (const auto& pool : g_shots) {
        for (const Shot& s : pool) {
            if (!shot_flying(s) || s.age <= 1) continue;
            draw_capsule_3d(to_vec3(s.previous_position), to_vec3(s.position), STREAK_RADIUS, STREAK_DIVISIONS, red,
                            0, true);
        }
    }
    set_draw_blend(BLEND_NONE, 0);
}
