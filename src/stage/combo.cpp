#include "stage/combo.h"

#include "services/key_config.h"
#include "stage/player.h"
#include "stage/player_steps.h"

namespace {

constexpr int CHAIN_WINDOW_FIRST = 13;   // the next press counts 13..44 frames after a swing began
constexpr int CHAIN_WINDOW_LAST = 44;
constexpr float LUNGE_SPEED = 80;
constexpr int SWING_HOLD_FRAMES = 12;    // then the swing settles into its wait pose
constexpr int LEAP_RISE_FRAMES = 16;
constexpr float LEAP_LIFT = 100;
constexpr int LEAP_LANDING_SKIP = 45;
constexpr int COMBO_END_FRAMES = 45;
constexpr int FINISHER_PACE_FRAMES = 60;   // the finale's blows come slowly, one fresh press each

// Swing and wait poses of steps 1-6 (two steps share one swing).
constexpr int SWING_ANIMS[3] = {ANIM_ATTACK1, ANIM_ATTACK2, ANIM_ATTACK3};
constexpr int WAIT_ANIMS[3] = {ANIM_ATTACK1_WAIT, ANIM_ATTACK2_WAIT, ANIM_ATTACK3_WAIT};

void advance_step(bool held) {
    Player& p = g_player;
    int s = p.combo_step;
    int f = p.combo_frames;
    if (s % 2 == 1 && s < COMBO_LEAP && !held) {
        p.combo_step = s + 1;
    } else if (s % 2 == 0 && held && f >= CHAIN_WINDOW_FIRST && f <= CHAIN_WINDOW_LAST) {
        p.combo_step = s + 1;
        p.combo_frames = 0;
        p.anim_time = 0;
    }
}

void swing(int s, int f) {
    Player& p = g_player;
    p.speed = LUNGE_SPEED / (0.5f * static_cast<float>(f) + 1);
    int pair = (s - 1) / 2;
    p.anim = f > SWING_HOLD_FRAMES ? WAIT_ANIMS[pair] : SWING_ANIMS[pair];
}

// The fourth swing leaps up and crashes down; touching the ground ends it early.
void leap(int f) {
    Player& p = g_player;
    p.anim = f <= LEAP_RISE_FRAMES ? ANIM_ATTACK4 : ANIM_FALL;
    p.position[1] += LEAP_LIFT - 2.0f * static_cast<float>(f);
    if (p.position[1] <= GROUND_Y && f > LEAP_RISE_FRAMES) p.combo_frames += LEAP_LANDING_SKIP;
}

}  // namespace

void update_combo_step(uint32_t held) {
    Player& p = g_player;
    if (p.combo_frames == 0 && p.combo_step % 2 == 1) p.anim_time = 0;
    advance_step(is_held(held, IN_ROD));
    if (p.combo_step < COMBO_LEAP) swing(p.combo_step, p.combo_frames);
    else leap(p.combo_frames);
    if (p.combo_frames > COMBO_END_FRAMES) {
        p.combo_step = 0;
        p.combo_frames = 0;
    }
}

void update_finishing_combo(uint32_t held, uint32_t pressed) {
    Player& p = g_player;
    int s = p.combo_step;
    if (s % 2 == 1 && s < COMBO_LEAP && !is_held(held, IN_ROD)) {
        p.combo_step = s + 1;
    } else if (s % 2 == 0 && s < COMBO_LEAP && is_held(pressed, IN_ROD) && p.combo_frames > FINISHER_PACE_FRAMES) {
        p.combo_step = s + 1;
        p.combo_frames = 0;
        p.anim_time = 0;
    }
}

bool play_finishing_swing() {
    Player& p = g_player;
    if (p.combo_step == 0 || p.combo_frames < 0 || p.combo_frames > COMBO_END_FRAMES) return false;
    if (p.combo_step < COMBO_LEAP) swing(p.combo_step, p.combo_frames);
    else leap(p.combo_frames);
    return true;
}
