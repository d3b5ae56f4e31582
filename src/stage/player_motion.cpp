// Jumping, gravity, landing and the field's edge.
#include <cmath>

#include "enemies/effect_pools.h"
#include "services/key_config.h"
#include "stage/player.h"
#include "stage/player_steps.h"

namespace {

constexpr float SPEED_DECAY = 2.5f;        // per frame; slower than this she stands still
constexpr float GRAVITY_PER_AIR_FRAME = 2; // gravity grows with the time spent in the air
constexpr float SWING_FLOAT = 1.25f;       // air swings fall at 0.75 x air_frames
constexpr int LEAP_AIR_FRAMES = 12;        // the fourth swing drops hard

// One row per jump state: the next state and impulse while the button is held, and when it is not.
// Impulse = lift_share x platform_lift + base.
struct JumpRow {
    int held_next;
    float held_lift_share, held_base;
    int released_next;
    float released_lift_share, released_base;
};
constexpr JumpRow JUMP_ROWS[5] = {
    {0, 0, 0, 0, 0, 0},            // on the ground: no impulse
    {1, 1.0f, 50, 2, 1.0f, 30},     // first jump, rising while held
    {3, 0.5f, 50, 2, 1.0f, 30},     // first jump released; a new press is the double jump
    {3, 0.5f, 50, 4, 0.5f, 30},     // second jump, held
    {4, 0.5f, 30, 4, 0.5f, 30},     // second jump released: no third jump until landing
};

}  // namespace

void start_jump(uint32_t held) {
    Player& p = g_player;
    if (!is_held(held, IN_JUMP) || p.combo_step == COMBO_LEAP || !player_has_control() || p.jump_state != 0 ||
        p.air_frames <= JUMP_READY_FRAMES)
        return;
    p.jump_state = 1;
    p.air_frames = 0;
    spawn_player_dust_ring();
    p.combo_step = 0;
    p.combo_frames = 0;
}

void apply_jump_impulse(uint32_t held) {
    Player& p = g_player;
    if (p.jump_state < 1) return;
    p.anim = ANIM_ROLL;
    const JumpRow& row = JUMP_ROWS[p.jump_state];
    // The double jump is refused during the leap of the fourth swing.
    bool pressed = is_held(held, IN_JUMP) && !(p.jump_state == 2 && p.combo_step == COMBO_LEAP);
    if (pressed && p.jump_state == 2) {
        p.air_frames = 0;
        p.combo_step = 0;
        p.combo_frames = 0;
    }
    p.jump_state = pressed ? row.held_next : row.released_next;
    p.vertical_speed = pressed ? row.held_lift_share * p.platform_lift + row.held_base
                               : row.released_lift_share * p.platform_lift + row.released_base;
    if (p.air_frames > JUMP_READY_FRAMES) p.anim = p.evade_state == EVADE_ROLL ? ANIM_ROLL : ANIM_FALL;
}

void move_horizontally() {
    Player& p = g_player;
    if (p.speed > 0) p.speed -= SPEED_DECAY;
    else if (p.speed < 0) p.speed += SPEED_DECAY;
    if (p.speed > SPEED_DECAY || p.speed < -SPEED_DECAY) {
        p.position[0] += static_cast<float>(std::cos(p.facing) * p.speed);
        p.position[2] += static_cast<float>(std::sin(p.facing) * p.speed);
    }
}

void move_vertically() {
    Player& p = g_player;
    p.position[1] += p.vertical_speed;
    if (p.position[1] <= GROUND_Y) return;
    float air = static_cast<float>(p.air_frames);
    p.position[1] -= GRAVITY_PER_AIR_FRAME * air;
    if (p.combo_step >= 1 && p.combo_step < COMBO_LEAP) p.position[1] += SWING_FLOAT * air;
    if (p.combo_step == COMBO_LEAP && p.combo_frames == 1) p.air_frames = LEAP_AIR_FRAMES;
}

void land() {
    Player& p = g_player;
    if (p.position[1] >= GROUND_Y) return;
    p.position[1] = GROUND_Y;
    p.jump_state = 0;
    p.air_frames = 0;
    p.vertical_speed = 0;
    p.platform_lift = 0;
    spawn_player_dust_ring();
}

// Each wall holds her at exactly its coordinate and ripples where she presses (upright for the x walls).
void clamp_to_field() {
    float* pos = g_player.position;
    if (pos[2] > ARENA_MAX) { pos[2] = ARENA_MAX; spawn_player_ring(false); }
    if (pos[2] < 0) { pos[2] = 0; spawn_player_ring(false); }
    if (pos[0] > ARENA_MAX) { pos[0] = ARENA_MAX; spawn_player_ring(true); }
    if (pos[0] < 0) { pos[0] = 0; spawn_player_ring(true); }
}
