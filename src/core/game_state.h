// Game-wide state: the scalars and per-run records that more than one scene reads or writes.
#pragma once

#include <cstdint>

#include "core/angles.h"
#include "core/scene_result.h"

constexpr int RUN_STAGE_SLOTS = 7;
constexpr int SCENE_FRAME_WRAP = 100000000;  // talk phases and results screens turn this into 1000

struct GameState {
    int32_t scene_frame = 0;
    int32_t talk_frame = 0;
    int32_t pause_cooldown = 0;
    int32_t sound_request = 0;
    int32_t music_slot = 0;
    int32_t music_fade_level = 100;
    bool music_fading = false;
    int32_t stage_index = -1;
    int32_t score = 0;
    uint32_t input_held = 0;
    uint32_t input_pressed = 0;
    float camera_turn_x = 0;
    float camera_turn_y = 0;
    bool continue_used = false;
    int32_t retries = 0;
    int32_t stage_totals[RUN_STAGE_SLOTS] = {};
    int32_t stage_ranks[RUN_STAGE_SLOTS] = {};
    uint8_t stage_eliminated[RUN_STAGE_SLOTS] = {};
    uint8_t stage_no_damage[RUN_STAGE_SLOTS] = {};
    int stage_snapshots[RUN_STAGE_SLOTS] = {-1, -1, -1, -1, -1, -1, -1};
    int32_t aim_toggle_frames = 0;   // debounce of the aim-switch toggle
    bool stage6_special = false;     // the stage-6 finale's flag
};

extern GameState g_game;

// Brings the game-wide values and every pool to their start values before each title visit.
void reset_game_state();
// Turns a scene frame above 100 000 000 into 1000 so early timelines do not fire again.
void wrap_scene_frame(int32_t* frame);
