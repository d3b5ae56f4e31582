// The heroine: her record, her start values and her life-state machine.
#pragma once

#include <cstdint>

#include "stage/field_geometry.h"

enum LifeState {
    LIFE_NORMAL = 0, LIFE_HIT = 1, LIFE_BLOWN_OFF = 5, LIFE_BLOWN_OFF_FALLING = 6,
    LIFE_GETTING_UP = 7, LIFE_DYING = 8, LIFE_DEAD = 9,
};

enum EvadeState { EVADE_NONE = 0, EVADE_ROLL = 1, EVADE_DASH = 2, EVADE_ROLL_STOP = 3, EVADE_DASH_STOP = 4 };

enum PlayerAnim {
    ANIM_STAND, ANIM_WALK, ANIM_ROLL, ANIM_FALL, ANIM_ATTACK1, ANIM_ATTACK2, ANIM_ATTACK3, ANIM_ATTACK4,
    ANIM_ATTACK1_WAIT, ANIM_ATTACK2_WAIT, ANIM_ATTACK3_WAIT, ANIM_WALK_SHOT_BACK, ANIM_WALK_SHOT_L,
    ANIM_WALK_SHOT_R, ANIM_DASH, ANIM_DASH_STOP, ANIM_LANDING, ANIM_SHOT, ANIM_DYING, ANIM_DOWN,
    ANIM_BLOWN_OFF, ANIM_STAND_UP, PLAYER_ANIM_COUNT
};

struct Player {
    float position[3] = {12800, GROUND_Y, 6400};
    float previous_position[3] = {12800, GROUND_Y, 6400};
    double facing = 0;
    float facing_relative = 0;
    float speed = 0;
    float vertical_speed = 0;
    float platform_lift = 0;
    int32_t anim = ANIM_STAND;
    double anim_time = 0;
    int32_t jump_state = 0;
    int32_t air_frames = 0;
    int32_t combo_step = 0;
    int32_t combo_frames = 0;
    int32_t evade_state = EVADE_NONE;
    int32_t evade_frames = 0;
    float stamina = 100;
    float hp = 100;
    int32_t life_state = LIFE_NORMAL;
    int32_t life_frames = 0;
    int32_t frames_since_hurt = 100;
    bool aim_auto = true;
    bool visible = true;   // the blink decided while drawing, used by the next frame's drawing
};

extern Player g_player;

// The base model and one duplicate per animation slot, each with its own animation attached.
constexpr int PLAYER_MODEL_SLOTS = 32;
struct PlayerModels {
    int base = -1;
    int slots[PLAYER_MODEL_SLOTS] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1,
                                     -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
    int anim_sources[PLAYER_ANIM_COUNT] = {};
    int attach[PLAYER_MODEL_SLOTS] = {};
    float anim_length[PLAYER_MODEL_SLOTS] = {};
};
extern PlayerModels g_player_models;

void reset_player();
// NORMAL or HIT: she answers the controls (knock-back, dying and death take them away).
inline bool player_has_control() { return g_player.life_state < 3; }
bool player_can_be_hurt();
// Damage from enemy bodies and bullets (20 or 30).
void player_small_hit(float hp_loss);
// Knock-back from a boss body or a dangerous block; away_angle points from the attacker to her.
void player_blow_off(double away_angle, float hp_loss);
// The HP test that ends the hit resolution: below 0 she starts dying; then HP is clamped to 0..100.
void player_hp_test();
// Runs the life-state machine; false when the retry menu must open.
bool update_life_state();
// Attaches each animation slot's own animation again (slots past the 22 animations get the model's
// own animation 0) and records each length.
void reattach_player_animations();

// The whole per-frame update of the heroine, drawing included.
void update_player();
// The finale's update: she walks and lands the slow finishing blows, nothing else.
void update_player_finale();
// The update used while a talk scene or a scripted sequence runs: no input, only motion and drawing.
void update_player_passive();
void draw_player();
