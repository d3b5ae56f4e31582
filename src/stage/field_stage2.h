// Stage 2: a railway through a graveyard at night. Two trains cross the field on their timetable,
// the crossing gates blink while a train runs, graves stand among the weeds.
#pragma once

// The stage's scenery records: the two trains, the twelve graves, the four crossing gates (the
// first two on train A's line, the others on train B's).
enum Stage2Scenery { TRAIN_A = 0, TRAIN_B = 1, FIRST_GRAVE = 2, FIRST_GATE = 14 };
constexpr int GRAVE_COUNT = 12;
constexpr int GATE_COUNT = 4;
// Where a parked train waits, beyond the field's ends, and its speed along x.
constexpr float TRAIN_A_PARK_X = 41600;
constexpr float TRAIN_B_PARK_X = -16000;
constexpr float TRAIN_SPEED = 50;

// Stage start: the 192 ground objects, the black fog, then the furniture.
void setup_stage2_field();
// The trains (parked), graves and gates with their blocks; stage start and retry (which empties them).
void place_stage2_furniture();
// Right after the camera: the ground, gravel, lawn and rails, the grid, smoke and motes.
void draw_stage2_field();
// After the boss's update: running trains move, jolt and park; their sounds; trains and graves drawn.
void update_trains();
// The face a crossing gate (0..3) shows this frame, a CrossingSign.
int crossing_sign(int gate);
// After the effects: the crossing gates, then the weeds standing upright.
void draw_crossing_gates();
void draw_stage2_weeds();
