// Turning the heroine towards the held direction, relative to the camera.
#include <cmath>

#include "core/game_state.h"
#include "services/key_config.h"
#include "stage/camera.h"
#include "stage/lock_on.h"
#include "stage/player.h"
#include "stage/player_steps.h"

namespace {

constexpr double WALK_TURN_THRESHOLD = 0.08 * PI;
constexpr double MANUAL_TURN_STEP = 0.08 * PI;
constexpr double NO_UNWRAP = 10;   // beyond any wrapped angle
constexpr uint32_t bit(int b) { return 1u << b; }
constexpr uint32_t LEFT_RIGHT = bit(IN_LEFT) | bit(IN_RIGHT);
constexpr uint32_t FORWARD_BACK = bit(IN_FORWARD) | bit(IN_BACK);

// One held direction: where it points relative to the camera, the centre of its "close enough"
// window, the buttons that stop it snapping, how the relative facing is unwrapped before the
// test so the turn takes the short way, and its walking animations.
struct SteerRule {
    uint32_t bits;
    double target;
    double test;
    uint32_t perpendicular;   // 0 for the diagonals, which always snap
    double unwrap_below;      // r below this gains 2 pi
    double unwrap_above;      // r above this loses 2 pi
    int walk_anim, shot_anim, manual_anim;   // -1 leaves the animation
};

constexpr int STRAIGHT_RULES = 4;
constexpr SteerRule RULES[] = {
    {bit(IN_FORWARD), 0, 0, LEFT_RIGHT, -NO_UNWRAP, NO_UNWRAP, ANIM_WALK, ANIM_WALK, ANIM_WALK},
    {bit(IN_BACK), PI, PI, LEFT_RIGHT, 0, NO_UNWRAP, ANIM_WALK, ANIM_WALK_SHOT_BACK, ANIM_WALK_SHOT_BACK},
    {bit(IN_RIGHT), -PI / 2, -0.51 * PI, FORWARD_BACK, -NO_UNWRAP, PI / 2, ANIM_WALK, ANIM_WALK_SHOT_R, ANIM_WALK_SHOT_R},
    {bit(IN_LEFT), PI / 2, 0.51 * PI, FORWARD_BACK, -PI / 2, NO_UNWRAP, ANIM_WALK, ANIM_WALK_SHOT_L, ANIM_WALK_SHOT_L},
    {bit(IN_FORWARD) | bit(IN_LEFT), PI / 4, 0.26 * PI, 0, -NO_UNWRAP, NO_UNWRAP, -1, -1, -1},
    {bit(IN_FORWARD) | bit(IN_RIGHT), -PI / 4, -0.26 * PI, 0, -NO_UNWRAP, NO_UNWRAP, -1, -1, -1},
    {bit(IN_BACK) | bit(IN_LEFT), 0.75 * PI, 0.74 * PI, 0, -NO_UNWRAP, NO_UNWRAP, -1, -1, -1},
    {bit(IN_BACK) | bit(IN_RIGHT), -0.75 * PI, -0.74 * PI, 0, -NO_UNWRAP, NO_UNWRAP, -1, -1, -1},
};

enum class Outcome { NONE, TURN, SNAP };

void set_walk_look(const SteerRule& rule, uint32_t held, const SteerMode& mode) {
    Player& p = g_player;
    p.speed = WALK_SPEED;
    bool shooting_at_mark = is_held(held, IN_SHOT) && g_lock_on.marked;
    int anim = mode.manual ? rule.manual_anim : shooting_at_mark ? rule.shot_anim : rule.walk_anim;
    if (anim >= 0) p.anim = anim;
}

}  // namespace

// The last direction that acts decides: a later snap overrides an earlier turn and vice versa.
void steer(uint32_t held, const SteerMode& mode) {
    Player& p = g_player;
    const double r = p.facing_relative;
    Outcome outcome = Outcome::NONE;
    double target = 0, from = 0, toward = 0;
    for (int i = mode.straight ? 0 : STRAIGHT_RULES; i < static_cast<int>(std::size(RULES)); ++i) {
        const SteerRule& rule = RULES[i];
        if ((held & rule.bits) != rule.bits) continue;
        if (mode.walk) set_walk_look(rule, held, mode);
        double ru = r < rule.unwrap_below ? r + 2 * PI : r > rule.unwrap_above ? r - 2 * PI : r;
        if (std::fabs(ru - rule.test) > mode.threshold) {
            outcome = Outcome::TURN;
            target = rule.target;
            from = ru;
            toward = rule.test - ru;
        } else if ((held & rule.perpendicular) == 0) {
            outcome = Outcome::SNAP;
            target = rule.target;
        }
    }
    if (outcome == Outcome::SNAP) p.facing = g_camera.yaw + target;
    if (outcome == Outcome::TURN) p.facing += mode.step > 0 ? (toward > 0 ? mode.step : -mode.step) : (target - from) / 3;
}

void wrap_facing_relative() {
    double r = g_player.facing - g_camera.yaw;
    while (r > PI) r -= 2 * PI;
    while (r < -PI) r += 2 * PI;
    g_player.facing_relative = static_cast<float>(r);
}

// Automatic aim: she turns to run where the stick points, a third of the way each frame.
void steer_walk_auto(uint32_t held) { steer(held, {WALK_TURN_THRESHOLD, 0, true, true, false}); }

// Manual aim: a steady turn, and strafing poses while the camera keeps its yaw.
void steer_walk_manual(uint32_t held) { steer(held, {WALK_TURN_THRESHOLD, MANUAL_TURN_STEP, true, true, true}); }
