// The stage-6 boss, a stone guardian before a treasure pagoda that rises out of the floor. The
// pagoda's pieces (boss parts: pedestal, roof, jewel, four corner cannons) are solid; the
// guardian's attacks follow how high the heroine has climbed. Beaten, it kneels until the
// heroine's finisher sends it flying and the ending plays.
#pragma once

enum Stage6BossState {
    GUARDIAN_WAITING = 0,      // drawn during the talk that brings it in
    GUARDIAN_INTRO = 1,        // the pagoda rises
    GUARDIAN_TOWER = 2,
    GUARDIAN_RINGS = 3,
    GUARDIAN_RAISE = 4,
    GUARDIAN_STUNNED = 5,
    GUARDIAN_TOWER_2 = 6,
    GUARDIAN_RINGS_2 = 7,
    GUARDIAN_RAISE_2 = 8,
    GUARDIAN_STUNNED_2 = 9,
    GUARDIAN_FLOOR = 10,
    GUARDIAN_PUNCHES = 11,
    GUARDIAN_KNEELING = 20,
    GUARDIAN_ENDING = 21,
    GUARDIAN_TIME_UP = 22,
};

constexpr int GUARDIAN_STAGE_INDEX = 5;
constexpr int GUARDIAN_APPEAR_FRAME = 3960;
constexpr float GUARDIAN_BASE_SCALE = 17.5f;
constexpr int PAGODA_PEDESTAL = 0, PAGODA_ROOF = 1, PAGODA_JEWEL = 2, PAGODA_FIRST_CANNON = 3, PAGODA_PARTS = 7;

// Where the heroine stands: 0 on the floor, 1 on the low steps, 2 up the pagoda, 3 on its roof.
int guardian_height_band(float y);

// Appearance check, drawing of the guardian and the pagoda, the TIME UP trigger, the pending sound.
void draw_boss_stage_6();
// The state, the player distance, then the pagoda's solidity. False on the ending's last frame.
bool update_boss_stage_6();
void update_stage6_boss_step();   // the same for the play frame, which wants no result
// After the talk that brings it in (or at once without talks): the pagoda starts to rise.
void start_guardian_intro();

// Pieces stop the heroine and her shots; the pedestal also pushes a grounded guardian out.
void pagoda_solidity();

// The final phase: the kneeling guardian and the heroine placed for the closing blows.
void place_for_finale();
// A finishing blow of the finale at its hit frame, whatever the distance (the scene is staged):
// the kneeling guardian's reaction, spark, shake and sounds. Returns the swing (1-4); the fourth
// sends it flying.
int land_finishing_blow(int combo_step);
