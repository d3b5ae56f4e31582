// The heroine's frame: the steps in the order they must run, each doing one thing.
#include <algorithm>

#include "bosses/boss.h"
#include "core/game_state.h"
#include "services/key_config.h"
#include "stage/combo.h"
#include "stage/items.h"
#include "stage/player.h"
#include "stage/player_steps.h"
#include "stage/rod_trail.h"

namespace {

// No control while knocked down, or while a boss makes its entrance or its exit.
uint32_t gate_player_input() {
    const Boss* b = current_boss();
    bool boss_scene = b && (b->gauge_mode == GAUGE_INTRO || b->gauge_mode == GAUGE_DEFEATED);
    if (!player_has_control() || boss_scene) g_game.input_held = 0;
    return g_game.input_held;
}

// The resting pose; later steps overwrite it.
void choose_base_anim(uint32_t held) {
    Player& p = g_player;
    if (p.combo_step == 0 && player_has_control()) p.anim = ANIM_STAND;
    if (is_held(held, IN_SHOT) && player_has_control()) p.anim = ANIM_SHOT;
}

void steer_walk(uint32_t held) {
    const Player& p = g_player;
    if (p.combo_step != 0 || p.evade_state != EVADE_NONE || !player_has_control()) return;
    if (p.aim_auto) steer_walk_auto(held);
    else steer_walk_manual(held);
}

void start_melee(uint32_t held) {
    Player& p = g_player;
    if (is_held(held, IN_ROD) && player_has_control() && p.combo_step == 0 && p.combo_frames > COMBO_READY_FRAMES) {
        p.combo_step = 1;
        p.combo_frames = 0;
    }
}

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
    wrap_facing_relative();
    steer_walk(held);
    update_evade(held);
    start_jump(held);
    start_melee(held);
    apply_jump_impulse(held);
    if (p.combo_step >= 1) update_combo_step(held);
    move();
    draw_player();
    update_rod_trail();
    draw_healing_aura();
}

void update_player_passive() {
    if (g_player.combo_step == 0 && player_has_control()) g_player.anim = ANIM_STAND;
    wrap_facing_relative();
    move();
    draw_player();
}
