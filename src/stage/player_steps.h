// The steps of the heroine's per-frame update, one function each, in the order update_player runs
// them. `held` is the frame's gated set of logical buttons.
#pragma once

#include <cstdint>

constexpr float WALK_SPEED = 40;
constexpr float STOP_SPEED = 60;          // the slide a roll or dash ends with
constexpr int JUMP_READY_FRAMES = 10;     // a jump needs more frames than this on the ground
constexpr int COMBO_LEAP = 7;             // the fourth swing: a leap that cannot be jumped out of
constexpr int COMBO_READY_FRAMES = 12;

inline bool is_held(uint32_t held, int bit) { return (held >> bit) & 1u; }

// How a steering pass turns her: within `threshold` of a direction she snaps to it, otherwise
// she turns by a third of the difference (step 0) or by the fixed step.
struct SteerMode {
    double threshold;
    double step;
    bool straight;   // the four straight directions take part (the diagonals always do)
    bool walk;       // held directions also set the walking speed and animations
    bool manual;     // manual aim: strafing animations that ignore the shot
};
void steer(uint32_t held, const SteerMode& mode);

void wrap_facing_relative();
void steer_walk_auto(uint32_t held);
void steer_walk_manual(uint32_t held);
void start_evade(uint32_t held);
void update_evade(uint32_t held);
void start_jump(uint32_t held);
void apply_jump_impulse(uint32_t held);
void move_horizontally();
void move_vertically();
void land();
void clamp_to_field();
