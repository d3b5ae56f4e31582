/*
 * Lays out and draws a foggy ground crossed by two railway lines, with graves, crossing gates and
 * weeds on it. Setup scatters the ground objects, sets the fog and fills the shared scenery
 * records, copying model handles into them, so the models must be loaded first. From then on a
 * train record's active flag drives everything on its line: the motion, the sounds and the lamps
 * of its two gates. The ground, the trains with the graves, the gates and the weeds have separate
 * draw calls, so the caller decides what is drawn between them.
 */
#include "stage/field_stage2.h"

#include <cmath>

#include "core/game_state.h"
#include "enemies/hazard_groups.h"
#include "platform/kit.h"
#include "services/later_stage_manifests.h"
#include "services/manifests.h"
#include "services/sound_manager.h"
#include "stage/field.h"
#include "stage/field_geometry.h"
#include "stage/field_objects.h"
#include "stage/field_tiles.h"

namespace {

constexpr int GROUND_IMAGES = 3;          // weeds, lawn, gravel by index
constexpr int OBJECT_KINDS = 4;
constexpr int YAW_DEGREES = 180;
constexpr float LAYER_STEP = 2;           // each image a little deeper, so they never fight
constexpr float FOG_START = 6400;
constexpr float FOG_END = 12800;
constexpr int AMBIENT_SMOKE_KIND = 2;

constexpr float GROUND_DEPTH = -20;
constexpr Color4 GROUND_COLOUR(0.125f, 0.075f, 0, 1);
constexpr float PATCH_SCALE = 2000;
constexpr Color4 GRAVEL_COLOUR(0.5f, 0.5f, 0.5f, 1);
constexpr Color4 LAWN_COLOUR(0, 0.5f, 0, 0.5f);
constexpr float WEED_SCALE = 500;
constexpr int RAIL_SEGMENTS = 32;
constexpr float RAIL_STEP = 2000;
// The 32 segments run from x -9600 to 52400, so the rails continue past both edges of the field.
constexpr float RAIL_FIRST_X = -9600;
constexpr float RAIL_SCALE = 1000;
constexpr Color4 RAIL_COLOUR(0.5f, 0.2f, 0.1f, 1);

constexpr float TRAIN_SCALE = 1000;
constexpr float LINE_A_Z = 9600;
constexpr float LINE_B_Z = 16000;
constexpr int JOLT_PERIOD = 60;           // the rail joints pass under the wheels
constexpr int JOLT_SECOND = 15;
constexpr float JOLT_HEIGHT = 30;
constexpr int PATTERN_TRAIN_A = 103;
constexpr int PATTERN_TRAIN_B = 104;
constexpr int PATTERN_GRAVE = 105;
constexpr float GRAVE_SCALE = 200;
constexpr float GRAVE_TILT = 0.05f;
constexpr float GATE_SCALE = 500;
constexpr float GATE_TILT = 0.1f;
constexpr int LAMP_HALF_PERIOD = 29;      // frame mod 60 above this shows the second lamp

constexpr float GRAVES[GRAVE_COUNT][2] = {
    {6400, 22400}, {19200, 3200}, {19200, 22400}, {6400, 6400}, {6400, 19200}, {19200, 6400},
    {19200, 19200}, {9600, 6400}, {9600, 19200}, {16000, 6400}, {16000, 19200}, {3200, 3200},
};
constexpr float GATES[GATE_COUNT][2] = {{3200, 8000}, {22400, 8000}, {3200, 17600}, {22400, 17600}};

struct TrainLine {
    float park_x;
    float far_x;           // past this the train has crossed
    float direction;       // along x
    float z;
    int pattern;
    int train_sound, first_gate_sound;
    int lamp_1, lamp_2;
};
// The lines mirror each other: each one's far_x is the other's park_x, and direction points from
// park_x to far_x. The second line's gate sounds start two ids later because each line has two
// gates.
constexpr TrainLine LINES[2] = {
    {TRAIN_A_PARK_X, TRAIN_B_PARK_X, -1, LINE_A_Z, PATTERN_TRAIN_A, POSITIONAL_TRAIN_A, POSITIONAL_CROSSING_FIRST, SIGN_A_1, SIGN_A_2},
    {TRAIN_B_PARK_X, TRAIN_A_PARK_X, 1, LINE_B_Z, PATTERN_TRAIN_B, POSITIONAL_TRAIN_B, POSITIONAL_CROSSING_FIRST + 2, SIGN_B_1, SIGN_B_2},
};

Vec3 at(const float p[3]) { return Vec3(p[0], p[1], p[2]); }

// random_int can return its upper limit, so random_int(1) is a coin toss between leaning one way
// and the other.
float tilt(float amount) { return random_int(1) ? amount : -amount; }

// The whole record is reset first, which leaves it inactive with timer 0. Callers that want the
// piece standing at once must set active afterwards.
void set_record(SceneryObject& s, int model, Vec3 pos, float scale, Vec3 rotation) {
    s = SceneryObject{};
    s.model = model;
    s.position[0] = pos.x, s.position[1] = pos.y, s.position[2] = pos.z;
    s.scale[0] = s.scale[1] = s.scale[2] = scale;
    s.rotation[0] = rotation.x, s.rotation[1] = rotation.y, s.rotation[2] = rotation.z;
}

// Clearing the timer matters as much as the position: x is computed from it, so a stale count
// would put the next run past far_x at once and park it again.
void park(SceneryObject& s, const TrainLine& line) {
    s.active = 0;
    s.timer = 0;
    s.position[0] = line.park_x;
    s.position[1] = 0;
}

// Tests neither active nor the model handle; the callers choose which records to pass.
void draw_record(const SceneryObject& s) {
    int m = s.model;
    set_model_position(m, at(s.position));
    set_model_scale(m, at(s.scale));
    set_model_rotation(m, at(s.rotation));
    set_model_diffuse_scale(m, Color4(1, 1, 1, 1));
    draw_model(m);
}

// The 192 ground objects share eight tile copies, so objects 0, 8 and 16 use the same one.
int field_model(int index) { return g_field.field_models[index % FIELD_MODEL_COUNT]; }

void draw_ground() {
    // At y -20 the ground lies below the deepest patches, which are at -5.
    TileDraw d{.position = Vec3(FIELD_CENTRE, GROUND_DEPTH, FIELD_CENTRE), .scale = Vec3(FIELD_SPAN, 0, FIELD_SPAN),
               .rotation = Vec3(0), .diffuse = GROUND_COLOUR, .blend = BLEND_NONE};
    draw_tile_quad(field_model(0), g_common.dot_white, d);
}

// Gravel and lawn lie flat and glow faintly; the weeds stand up later, over the effects.
void draw_ground_patches() {
    for (int i = 0; i < MAX_FIELD_OBJECTS; ++i) {
        FieldObject& o = g_field_objects[i];
        if (!o.active || o.texture == STAGE2_WEEDS) continue;
        bool lawn = o.texture == STAGE2_LAWN;
        TileDraw d{.position = at(o.position), .scale = Vec3(PATCH_SCALE), .rotation = Vec3(0, o.yaw, 0),
                   .diffuse = lawn ? LAWN_COLOUR : GRAVEL_COLOUR, .blend = BLEND_ADD};
        draw_tile_quad(field_model(i), g_scene_assets.backgrounds[o.texture], d);
        if (lawn) ++o.timer;
    }
}

void draw_rails() {
    for (float z : {LINE_A_Z, LINE_B_Z})
        for (int i = 0; i < RAIL_SEGMENTS; ++i) {
            TileDraw d{.position = Vec3(RAIL_STEP * static_cast<float>(i) + RAIL_FIRST_X, 0, z),
                       .scale = Vec3(RAIL_SCALE), .rotation = Vec3(0, PI_F / 2, 0), .diffuse = RAIL_COLOUR,
                       .blend = BLEND_ADD};
            draw_tile_quad(field_model(i), g_scene_assets.backgrounds[STAGE2_RAILS], d);
        }
}

// Ids are kept as plain ints in the line table so that a gate's offset can be added before the
// cast.
void sound_at(int id, const float p[3]) { request_positional_sound(static_cast<PositionalSound>(id), at(p)); }

}  // namespace

void setup_stage2_field() {
    for (int i = 0; i < MAX_FIELD_OBJECTS; ++i) {
        FieldObject& o = g_field_objects[i];
        o = FieldObject{};
        o.active = 1;
        o.kind = random_int(OBJECT_KINDS);
        // Here texture is an index into the stage's backgrounds, not an image handle as in stage
        // 1. The 192 objects give 64 of each image.
        o.texture = i % GROUND_IMAGES;
        o.yaw = static_cast<float>(random_int(YAW_DEGREES)) * PI_F / 180;
        o.position[0] = static_cast<float>(random_int(FIELD_SPAN));
        // Indices 0, 1 and 2 land at y -1, -3 and -5.
        o.position[1] = -1 - LAYER_STEP * static_cast<float>(i % GROUND_IMAGES);
        o.position[2] = static_cast<float>(random_int(FIELD_SPAN));
    }
    set_fog(true);
    set_fog_color(0, 0, 0);
    set_fog_start_end(FOG_START, FOG_END);
    g_field.fog_start = FOG_START;
    g_field.fog_end = FOG_END;
    place_stage2_furniture();
}

void place_stage2_furniture() {
    for (int r = 0; r < 2; ++r) {
        const TrainLine& line = LINES[r];
        SceneryObject& s = g_scenery[TRAIN_A + r];
        set_record(s, g_stage_objects.train, Vec3(line.park_x, 0, line.z), TRAIN_SCALE, Vec3(0, PI_F / 2, 0));
        park(s, line);
        // Trains and graves each get a hazard group at their starting place; the gates get none.
        place_hazard_group(line.pattern, 1, at(s.position));
    }
    for (int k = 0; k < GRAVE_COUNT; ++k) {
        Vec3 pos(GRAVES[k][0], 0, GRAVES[k][1]);
        // A quarter-turn multiple: 0, 90, 180 or 270 degrees.
        float turn = static_cast<float>(random_int(3)) * PI_F / 2;
        set_record(g_scenery[FIRST_GRAVE + k], g_stage_objects.grave, pos, GRAVE_SCALE,
                   Vec3(0, turn, tilt(GRAVE_TILT)));
        g_scenery[FIRST_GRAVE + k].active = 1;
        place_hazard_group(PATTERN_GRAVE, 1, pos);
    }
    for (int k = 0; k < GATE_COUNT; ++k) {
        set_record(g_scenery[FIRST_GATE + k], g_stage_objects.crossing, Vec3(GATES[k][0], 0, GATES[k][1]), GATE_SCALE,
                   Vec3(0, 0, tilt(GATE_TILT)));
        g_scenery[FIRST_GATE + k].active = 1;
    }
}

// The ground is opaque and must come first, because the patches and rails are added onto the
// colour already there.
void draw_stage2_field() {
    draw_ground();
    draw_ground_patches();
    draw_rails();
    draw_floor_overlay();
    spawn_field_smoke(AMBIENT_SMOKE_KIND);
    update_and_draw_light_motes();
}

// A train runs while its record is active (the wave schedule starts it) and parks itself once it
// has crossed the field; its timer is the end-of-frame tick's.
void update_trains() {
    for (int r = 0; r < 2; ++r) {
        const TrainLine& line = LINES[r];
        SceneryObject& s = g_scenery[TRAIN_A + r];
        if (!s.active) continue;
        int t = s.timer;
        // Position is rebuilt from the timer rather than accumulated, so the timer alone decides
        // where a running train is.
        s.position[0] = line.park_x + line.direction * TRAIN_SPEED * static_cast<float>(t);
        // The train is lifted for single frames, for example at timer 60 and again at 75.
        s.position[1] = (t % JOLT_PERIOD == 0 || t % JOLT_PERIOD == JOLT_SECOND) ? JOLT_HEIGHT : 0;
        // Multiplying by direction lets one test serve both ways: for direction -1 it holds once x
        // is below far_x.
        if ((s.position[0] - line.far_x) * line.direction > 0) {
            park(s, line);
            continue;
        }
        sound_at(line.train_sound, s.position);
        // Gates 0 and 1 belong to the first line, 2 and 3 to the second; crossing_sign relies on
        // the same pairing through gate / 2.
        for (int g = 0; g < 2; ++g) sound_at(line.first_gate_sound + g, g_scenery[FIRST_GATE + 2 * r + g].position);
    }
    // This needs the train and grave records to be one unbroken run. Active is not checked, so a
    // parked train is still drawn at its parking place.
    for (int k = TRAIN_A; k < FIRST_GRAVE + GRAVE_COUNT; ++k) draw_record(g_scenery[k]);
}

int crossing_sign(int gate) {
    const TrainLine& line = LINES[gate / 2];
    if (!g_scenery[TRAIN_A + gate / 2].active) return SIGN_IDLE;
    // Frames 0 to 29 of each 60 show the first lamp, 30 to 59 the second. The shared scene frame
    // keeps both lines blinking in step.
    return g_game.scene_frame % 60 > LAMP_HALF_PERIOD ? line.lamp_2 : line.lamp_1;
}

void draw_crossing_gates() {
    for (int k = 0; k < GATE_COUNT; ++k) {
        const SceneryObject& s = g_scenery[FIRST_GATE + k];
        // All four gates use one model, so the sign has to be set just before each draw, or a gate
        // would show its neighbour's lamp.
        set_model_texture(s.model, 0, g_stage_images.crossing_signs[crossing_sign(k)]);
        draw_record(s);
    }
}

void draw_stage2_weeds() {
    for (int i = 0; i < MAX_FIELD_OBJECTS; ++i) {
        const FieldObject& o = g_field_objects[i];
        if (!o.active || o.texture != STAGE2_WEEDS) continue;
        // The quarter turn about x stands the flat tile upright. Colour and blend keep TileDraw's
        // defaults.
        TileDraw d{.position = at(o.position), .scale = Vec3(WEED_SCALE), .rotation = Vec3(PI_F / 2, o.yaw, 0)};
        draw_tile_quad(field_model(i), g_scene_assets.backgrounds[STAGE2_WEEDS], d);
    }
}
