// The enemy waves of each stage up to its boss: placements, the stage-2 trains, the stage-5 wind
// gusts and the field cleared for the boss, keyed by scene frame.
#pragma once

#include <cstdint>
#include <span>

constexpr int WAVE_STAGES = 6;

enum class WaveAction : uint8_t { PLACE, CLEAR, TRAIN, GUST };
// Where a placement's centre comes from: the entry itself, a stage-4 lotus plant, or the heroine.
enum class WaveCentre : uint8_t { FIXED, LOTUS, PLAYER };

struct WaveEntry {
    int32_t frame = 0;
    WaveAction action = WaveAction::PLACE;
    int16_t pattern = 0;
    int16_t count = 0;
    float x = 0, y = 0, z = 0;
    WaveCentre centre = WaveCentre::FIXED;
    int16_t index = 0;     // the lotus plant, or the train's scenery record
    float angle = 0;       // a gust's direction
};

struct WaveSchedule {
    std::span<const WaveEntry> entries;   // in frame order, each frame at most once
    int32_t last_wave_frame;
};

// The schedule of a stage index 0..5, or nullptr.
const WaveSchedule* wave_schedule(int stage_index);

// Once per play frame of a stage, after the enemy update: carries out this scene frame's entry of
// the current stage's schedule, then the perfect-elimination check.
void run_wave_schedule();
