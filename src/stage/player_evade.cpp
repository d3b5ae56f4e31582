// The evasive roll, the held dash and the slides that end them, on a stamina budget.
#include <algorithm>
#include <iterator>

#include "core/game_state.h"
#include "enemies/effect_pools.h"
#include "services/key_config.h"
#include "services/sound_manager.h"
#include "stage/camera.h"
#include "stage/player.h"
#include "stage/player_steps.h"

namespace {

constexpr float ROLL_COST = 25;
constexpr float ROLL_MIN_STAMINA = 20;    // a roll needs more than this
constexpr int ROLL_TO_DASH_FRAMES = 24;
constexpr int EVADE_SETTLE_FRAMES = 15;   // a released evade older than this simply ends
constexpr float ROLL_SPEED = 180;
constexpr int ROLL_LANDING_FRAMES = 12;
constexpr float DASH_START_SPEED = 100;
constexpr float DASH_SPEED_GAIN = 3;
constexpr int DASH_RAMP_FRAMES = 20;
constexpr float DASH_SPEED = 180;
constexpr float DASH_COST = 0.2f;         // per frame
constexpr float SLIDE_DRAG = 0.75f;       // on top of the usual 2.5 per frame
constexpr int REST_FRAMES = 60;           // stamina refills after a full second of rest
constexpr double DASH_TURN = PI / 200;

constexpr uint32_t bit(int b) { return 1u << b; }

// Where a roll points, relative to the camera; later rows win when several are held.
struct RollDirection {
    uint32_t bits;
    double offset;
};
constexpr RollDirection ROLL_DIRECTIONS[] = {
    {bit(IN_FORWARD), 0},
    {bit(IN_BACK), -PI},
    {bit(IN_LEFT), PI / 2},
    {bit(IN_RIGHT), -PI / 2},
    {bit(IN_FORWARD) | bit(IN_LEFT), PI / 4},
    {bit(IN_FORWARD) | bit(IN_RIGHT), -PI / 4},
    {bit(IN_BACK) | bit(IN_LEFT), 3 * PI / 4},
    {bit(IN_BACK) | bit(IN_RIGHT), -3 * PI / 4},
};

void begin_roll(uint32_t held) {
    Player& p = g_player;
    p.evade_state = EVADE_ROLL;
    p.evade_frames = 0;
    p.stamina -= ROLL_COST;
    p.anim_time = 0;
    for (const RollDirection& d : ROLL_DIRECTIONS)
        if ((held & d.bits) == d.bits) p.facing = g_camera.yaw + d.offset;
    spawn_evade_burst();
    request_sound(SOUND_CURSOR);
    play_requested_sound();
}

void end_in_slide(int stop_state) {
    Player& p = g_player;
    p.evade_state = stop_state;
    p.evade_frames = 0;
    p.speed = STOP_SPEED;
}

bool on_even_ground_frame() { return g_player.evade_frames % 2 == 0 && g_player.jump_state == 0; }

void roll(uint32_t held) {
    Player& p = g_player;
    p.anim = ANIM_ROLL;
    p.speed = ROLL_SPEED / (0.2f * static_cast<float>(p.evade_frames) + 1);
    if (on_even_ground_frame()) spawn_run_dust();
    if (p.evade_frames > ROLL_LANDING_FRAMES) p.anim = ANIM_LANDING;
    if (!is_held(held, IN_EVADE)) end_in_slide(EVADE_ROLL_STOP);
}

// A released dash always slides to a stop, even on an empty gauge, so she never stays stuck in it.
void dash(uint32_t held) {
    Player& p = g_player;
    if (p.stamina > 0) {
        int f = p.evade_frames;
        p.speed = f < DASH_RAMP_FRAMES ? DASH_SPEED_GAIN * static_cast<float>(f) + DASH_START_SPEED : DASH_SPEED;
        p.anim = ANIM_DASH;
        p.stamina -= DASH_COST;
        if (on_even_ground_frame()) spawn_run_dust();
    }
    if (!is_held(held, IN_EVADE)) end_in_slide(EVADE_DASH_STOP);
}

void slide(int anim) {
    Player& p = g_player;
    p.anim = anim;
    p.speed -= SLIDE_DRAG;
    if (on_even_ground_frame()) spawn_stop_dust();
    if (p.speed < 1) {
        p.evade_state = EVADE_NONE;
        p.evade_frames = 0;
    }
}

}  // namespace

void start_evade(uint32_t held) {
    Player& p = g_player;
    if (!is_held(held, IN_EVADE) || !player_has_control()) {
        if (p.evade_frames > EVADE_SETTLE_FRAMES && p.evade_state != EVADE_DASH) p.evade_state = EVADE_NONE;
        return;
    }
    if (p.evade_state == EVADE_NONE && p.stamina > ROLL_MIN_STAMINA) begin_roll(held);
    if (p.evade_state == EVADE_ROLL && p.evade_frames == ROLL_TO_DASH_FRAMES) {
        p.evade_state = EVADE_DASH;
        p.evade_frames = 0;
    }
    if (p.evade_state == EVADE_DASH && p.stamina <= 0) end_in_slide(EVADE_DASH_STOP);
    p.combo_step = 0;
    p.combo_frames = 0;
}

void update_evade(uint32_t held) {
    Player& p = g_player;
    if (p.evade_state == EVADE_ROLL) roll(held);
    else if (p.evade_state == EVADE_DASH) dash(held);
    // A roll or dash released this frame starts its slide at once.
    if (p.evade_state == EVADE_ROLL_STOP) slide(ANIM_LANDING);
    else if (p.evade_state == EVADE_DASH_STOP) slide(ANIM_DASH_STOP);
    else if (p.evade_state == EVADE_NONE && p.evade_frames > REST_FRAMES && p.stamina < 100) p.stamina += 1;
    p.stamina = std::clamp(p.stamina, 0.0f, 100.0f);
    steer(held, {DASH_TURN, DASH_TURN, p.evade_state == EVADE_DASH, false, false});
}
