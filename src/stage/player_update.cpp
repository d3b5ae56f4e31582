// The heroine's frame: the steps in the order they must run, each doing one thing.
#include <algorithm>
#include <cmath>

#include "bosses/boss.h"
#include "core/game_state.h"
#include "services/key_config.h"
#include "stage/combo.h"
#include "stage/items.h"
#include "stage/player.h"
#include "stage/player_steps.h"
#include "stage/rod_trail.h"

namespace {

constexpr uint32_t WALK_BITS = (1u << IN_LEFT) | (1u << IN_RIGHT) | (1u << IN_FORWARD) | (1u << IN_BACK);

// No control while knocked down, or while a boss makes its entrance or its exit.
uint32_t gate_player_input() {
    const Boss* b = current_boss();
    bool boss_scene = b && (b->gauge_mode == GAUGE_INTRO || b->gauge_mode == GAUGE_DEFEATED);
    // The shared input_held is cleared, not just a local copy, so whatever reads it after this
    // step finds no button held either.
    if (!player_has_control() || boss_scene) g_game.input_held = 0;
    return g_game.input_held;
}

// The resting pose; later steps overwrite it.
void choose_base_anim(uint32_t held) {
    Player& p = g_player;
    if (p.combo_step == 0 && player_has_control()) p.anim = ANIM_STAND;
    if (is_held(held, IN_SHOT) && player_has_control()) p.anim = ANIM_SHOT;
}

void walk_by_aim_mode(uint32_t held) {
    if (g_player.aim_auto) steer_walk_auto(held);
    else steer_walk_manual(held);
}

void steer_walk(uint32_t held) {
    const Player& p = g_player;
    // Walking sets both speed and facing, so it must not run over a swing or an evade that is
    // still in progress.
    if (p.combo_step != 0 || p.evade_state != EVADE_NONE || !player_has_control()) return;
    walk_by_aim_mode(held);
}

void start_melee(uint32_t held) {
    Player& p = g_player;
    // start_jump runs first and zeroes combo_frames, so when jump and rod could both start on one
    // frame the jump wins: 0 is not above 12.
    if (is_held(held, IN_ROD) && player_has_control() && p.combo_step == 0 && p.combo_frames > COMBO_READY_FRAMES) {
        p.combo_step = 1;
        p.combo_frames = 0;
    }
}

// Gravity can carry her below the ground, so land has to follow move_vertically to put her back at
// GROUND_Y before she is drawn.
void move() {
    move_horizontally();
    move_vertically();
    land();
    clamp_to_field();
}

}  // namespace

void update_player() {
    Player& p = g_player;
    std::copy(p.position, p.position + 3, p.previous_position);
    uint32_t held = gate_player_input();
    choose_base_anim(held);
    eat_cheese_and_earn(held);
    start_evade(held);
    // steer reads facing_relative and corrects it by at most one turn, so the angle must first be
    // brought within -pi to pi.
    wrap_facing_relative();
    steer_walk(held);
    update_evade(held);
    start_jump(held);
    start_melee(held);
    // After start_jump, so a new jump lifts her on the same frame: with jump held and
    // platform_lift 0 the speed becomes 50, and move takes no gravity off while air_frames is 0.
    apply_jump_impulse(held);
    if (p.combo_step >= 1) update_combo_step(held);
    move();
    draw_player();
    update_rod_trail();
    draw_healing_aura();
}

void update_player_finale() {
    Player& p = g_player;
    std::copy(p.position, p.position + 3, p.previous_position);
    uint32_t held = gate_player_input();
    uint32_t pressed = player_has_control() ? g_game.input_pressed : 0;
    // Kept from before the combo advances, so the aiming test below can tell that the step has
    // just changed.
    int step = p.combo_step;
    update_finishing_combo(held, pressed);
    // Each blow is aimed: she turns to the guardian as the swing starts and its lunge carries her in.
    if (const Boss* b = current_boss(); b && p.combo_step != step && p.combo_step % 2 == 1)
        p.facing = std::atan2(b->pos[2] - p.position[2], b->pos[0] - p.position[0]);
    wrap_facing_relative();
    if (!play_finishing_swing()) {
        p.anim = ANIM_STAND;
        // The mask drops the shot button, so under automatic aim set_walk_look picks walk_anim
        // even with an enemy marked.
        if (player_has_control()) walk_by_aim_mode(held & WALK_BITS);
    }
    move();
    draw_player();
    update_rod_trail();
}

// No button is read here, so she neither steers nor attacks, yet move still lets leftover speed
// decay and resolves the ground and the walls.
void update_player_passive() {
    if (g_player.combo_step == 0 && player_has_control()) g_player.anim = ANIM_STAND;
    wrap_facing_relative();
    move();
    draw_player();
}
