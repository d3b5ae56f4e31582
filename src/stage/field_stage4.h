// Stage 4, the lake under the waterfall: a panorama that turns with the camera with water pouring
// down it, the lake bed seen through the water, weeds, lily pads, four floating coins on stalks,
// and ten lotus plants that stand until the maiden comes.
#pragma once

constexpr int STAGE4_FALLS_FIRST = 128;   // field objects 128-159: the falling-water layers
constexpr int STAGE4_FALLS_LAST = 159;
constexpr int STAGE4_FALLS_PERIOD = 60;   // scene frames between new layers
constexpr int STAGE4_FALLS_LIFE = 180;    // a layer ends once its timer is past this
constexpr int STAGE4_LOTUS_PLANTS = 10;   // scenery records 0-9

// Where the 512-wide panorama section starts for a camera yaw: one full turn is 2048 pixels.
int panorama_section_x(double yaw);
// One frame of the falls layers: a new one every 60 scene frames, each aged and ended after 180.
void update_falls_layers();
int count_falls_layers();

// Stage set-up: the lily pads, coins, weeds and idle falls layers, then the objects below.
void setup_stage4_field();
// The coin stalks, the boss parts at rest and the lotus plants not already standing (set-up, and
// again after a boss retry).
void setup_stage4_objects();
// The pre-boss moment: every scenery record released, so the plants are gone when the fight begins.
void release_stage4_scenery();

// The play and opening-talk field: backdrop, stem pool, the boss, then the water.
void draw_stage4_field();
// The closing talk's field: the backdrop and the water only.
void draw_stage4_backdrop_and_water();
void draw_stage4_backdrop();
void draw_stage4_water();
void draw_stage4_coins();
// The opening talk's extras after the heroine: the plants, then the coins.
void draw_stage4_talk_extras();
// The stage steps of a pre-boss talk frame, in their order.
void stage4_pre_boss_talk_frame();
