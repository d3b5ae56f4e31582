// The stage-5 boss, a flying fish: the head (the boss record), seven body pieces ending in a tail
// fin (parts 2-8), two pods that ride at its flanks or float out as cannons (parts 0, 1), and its
// laser (part 9). It whips its tail into gusts, fires the laser, rains shots, circles the heroine
// under lightning, discharges its tail fin, and falls apart in slices when beaten.
#pragma once

enum Stage5BossState {
    FISH_INTRO = 1,
    FISH_TAIL_WHIPS = 2,
    FISH_LASER = 3,
    FISH_SHOT_RAIN = 4,
    FISH_CHARGE = 5,            // phase 2 (hp below 1500)
    FISH_CIRCLING = 6,
    FISH_DISCHARGE = 7,
    FISH_CLOSING = 8,           // phase 3 (hp below 1000)
    FISH_POD_BARRAGE = 9,
    FISH_GUST = 10,
    FISH_CLOSING_SPARKS = 11,
    FISH_DEFEATED = 20,
    FISH_TIME_UP = 21,
};

constexpr int FISH_STAGE_INDEX = 4;
constexpr int FISH_APPEAR_FRAME = 11400;
constexpr float FISH_BASE_SCALE = 17.5f;
constexpr int FISH_POD_0 = 0, FISH_POD_1 = 1, FISH_CHEST = 2, FISH_TAIL = 7, FISH_TAIL_FIN = 8, FISH_LASER_PART = 9,
              FISH_FIN_COPY = 10, FISH_FIN_HOLDER = 11;
// The HUD draws it like the fight's gauge: over a beaten fish, an empty frame.
constexpr int FISH_GAUGE_WRECK = 4;

// The laser hurts a heroine within this many times its width of the beam.
constexpr float LASER_REACH = 1.6f;
// The beam's current width (eased up to 500, narrowing after 300 frames).
float fish_laser_width();
// True when the beam as it stands would hit the heroine (its reach and her vulnerability).
bool fish_laser_hits_player();

// Appearance check, the head and its pieces (the wreck after the clear), TIME UP, the pending sound.
void draw_boss_stage_5();
// The state tests in their fixed order, then the player distance.
void update_boss_stage_5();
// The closing talk's frames: the fish's defeat plays on under it.
void draw_and_update_boss_stage_5();
