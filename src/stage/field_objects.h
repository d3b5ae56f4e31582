// The stage environments' records: decorative field objects, scenery furniture, rising light
// motes, snow, the floor-tile copies the field objects are drawn with, and the field settings.
#pragma once

#include <cstdint>

constexpr int MAX_FIELD_OBJECTS = 192;
constexpr int MAX_SCENERY = 64;
constexpr int MAX_LIGHT_MOTES = 40;
constexpr int MAX_SNOW_FLAKES = 2048;
constexpr int FIELD_MODEL_COUNT = 8;
// Scenery records 2-13 hold the stages' standing pieces (graves, cacti); the others are the trains,
// gates and plants that their stages draw themselves.
constexpr int FIRST_SCENERY_PIECE = 2;
constexpr int LAST_SCENERY_PIECE = 13;

struct FieldObject {
    int32_t active = 0;
    int32_t timer = 0;      // advanced when drawn
    int32_t kind = 0;       // layer or kind, per stage
    int32_t visible = 1;
    int32_t texture = -1;   // an image handle (stages 1, 5, tutorial) or an index into the stage's images
    float yaw = 0;
    float position[3] = {0, 0, 0};
};

struct SceneryObject {
    uint8_t active = 0;
    int model = -1;
    int32_t timer = 0;      // advanced every play frame while active
    float position[3] = {0, 0, 0};
    float scale[3] = {1, 1, 1};
    float rotation[3] = {0, 0, 0};
};

struct LightMote {
    int32_t active = 0;
    int32_t age = 0;
    double position[3] = {0, 0, 0};
};

struct SnowFlake {
    int32_t active = 0;
    int32_t image = 0;   // 0 or 1
    int32_t age = 0;
    float fall_speed = 0;
    float size = 0;
    float spin = 0;
    float position[3] = {0, 0, 0};
};

struct FieldState {
    float particle_rate = 0.7f;        // how often the light motes rise
    float fog_start = 3200;            // remembered for the stages that move their fog
    float fog_end = 19200;
    int field_models[FIELD_MODEL_COUNT] = {-1, -1, -1, -1, -1, -1, -1, -1};
};

extern FieldObject g_field_objects[MAX_FIELD_OBJECTS];
extern SceneryObject g_scenery[MAX_SCENERY];
extern LightMote g_light_motes[MAX_LIGHT_MOTES];
extern SnowFlake g_snow[MAX_SNOW_FLAKES];
extern FieldState g_field;

// Stage start and retry empty these.
void clear_scenery();
void clear_light_motes();
void clear_snow();
// Fresh copies of the loaded floor tile for the field objects (after the stage's assets load).
void prepare_field_models();
