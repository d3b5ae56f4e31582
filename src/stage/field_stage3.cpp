#include "stage/field_stage3.h"

#include <algorithm>
#include <cmath>

#include "bosses/boss.h"
#include "core/game_state.h"
#include "enemies/hazard_groups.h"
#include "platform/kit.h"
#include "services/later_stage_manifests.h"
#include "services/manifests.h"
#include "services/stage_manifests.h"
#include "stage/camera.h"
#include "stage/field.h"
#include "stage/field_geometry.h"
#include "stage/field_objects.h"
#include "stage/field_tiles.h"
#include "stage/snow.h"

DesertWeather g_desert;

namespace {

// The field.
constexpr int SAND_GRID = 13;
constexpr int SAND_TILES = SAND_GRID * SAND_GRID;   // objects 0-168; the rest are grass tufts
constexpr float SAND_STEP = 3200;
constexpr float SAND_ORIGIN = -6400;
constexpr float SAND_HEIGHT = 2;
constexpr float SAND_SCALE = 2000;
constexpr float TUFT_SCALE = 250;
constexpr float GROUND_DEPTH = -20;
constexpr float GROUND_SCALE = 25600;
constexpr float BACKDROP_DISTANCE = 25600;
constexpr float BACKDROP_SCALE = 42000;
constexpr int AMBIENT_SMOKE_KIND = 3;

// The cacti: scenery pieces 2-9, each also a block that holds the heroine out.
constexpr int FIRST_CACTUS = FIRST_SCENERY_PIECE;
constexpr int CACTUS_PATTERN = 105;
constexpr float CACTUS_SCALE = 200;
constexpr float CACTUS_LEAN = 0.05f;
constexpr float CACTI[8][3] = {
    {9600, 700, 19200}, {16000, 700, 6400}, {16000, 700, 19200}, {6400, 700, 9600},
    {6400, 0, 16000},   {19200, 0, 9600},   {19200, 0, 16000},   {9600, 0, 6400},
};

// The sandstorm: a clear day, the storm closing in before the boss, the storm itself, the clearing.
constexpr int FOG_R = 220, FOG_G = 220, FOG_B = 240;
constexpr float CLEAR_FOG_START = 25600, CLEAR_FOG_END = 51201;
constexpr float CLEARED_FOG_START = 25600, CLEARED_FOG_END = 51200;
constexpr float STORM_FOG_START = 3200, STORM_FOG_END = 19200;
constexpr int CLOSING_FROM = 5001, CLOSING_TO = 9999;
constexpr int STORM_FRAME = 10001;
constexpr float CLOSING_START_STEP = 4.48f, CLOSING_END_STEP = 7.68f;
constexpr float CLEARING_START_STEP = 500, CLEARING_END_STEP = 1000;
constexpr float CLEAR_GROUND[3] = {0.7f, 0.6f, 0.2f};
constexpr float STORM_GROUND[3] = {0.9f, 0.9f, 1.0f};
constexpr float CLOSING_GROUND_STEP[3] = {0.00004f, 0.00006f, 0.00016f};
constexpr float CLEARING_GROUND_STEP[3] = {0.002f, 0.003f, 0.008f};

void set_fog_distances(float start, float end) {
    g_field.fog_start = start;
    g_field.fog_end = end;
}

void fog_on() {
    g_desert.fog_on = true;
    set_fog(true);
    set_fog_color(FOG_R, FOG_G, FOG_B);
}

void clear_day() {
    std::copy(CLEAR_GROUND, CLEAR_GROUND + 3, g_desert.ground);
    fog_on();
    set_fog_distances(CLEAR_FOG_START, CLEAR_FOG_END);
}

void closing_in() {
    set_fog_distances(g_field.fog_start - CLOSING_START_STEP, g_field.fog_end - CLOSING_END_STEP);
    for (int c = 0; c < 3; ++c) g_desert.ground[c] += CLOSING_GROUND_STEP[c];
}

// The storm's own values, however far the closing-in got (a boss retry skips it altogether).
void storm() {
    std::copy(STORM_GROUND, STORM_GROUND + 3, g_desert.ground);
    fog_on();
    set_fog_distances(STORM_FOG_START, STORM_FOG_END);
}

float step_toward(float value, float target, float step) {
    return value > target ? std::max(value - step, target) : std::min(value + step, target);
}

void clearing() {
    set_fog_distances(std::min(g_field.fog_start + CLEARING_START_STEP, CLEARED_FOG_START),
                      std::min(g_field.fog_end + CLEARING_END_STEP, CLEARED_FOG_END));
    for (int c = 0; c < 3; ++c)
        g_desert.ground[c] = step_toward(g_desert.ground[c], CLEAR_GROUND[c], CLEARING_GROUND_STEP[c]);
}

Color4 ground_colour(float alpha) { return Color4(g_desert.ground[0], g_desert.ground[1], g_desert.ground[2], alpha); }

// The floor tile with its one material set whole, since the grid floor shares the model. The stage
// has no light: by the tile's ambient alone the colour would come out a third as bright, so the
// rest is lent as glow for this draw.
void draw_floor_tile(Vec3 at, Vec3 scale, Vec3 turn, int image, Color4 colour) {
    int m = g_scene_assets.floor_model;
    set_model_position(m, at);
    set_model_scale(m, scale);
    set_model_rotation(m, turn);
    set_material_blend(m, 0, BLEND_NONE, 255);
    set_model_opacity(m, 1);
    set_model_texture(m, 0, image);
    set_material_diffuse(m, 0, colour);
    Color4 unlit = Color4(1, 1, 1, 1) - get_material_ambient(m, 0);
    set_material_emissive(m, 0, Color4(colour.r * unlit.r, colour.g * unlit.g, colour.b * unlit.b, 1));
    draw_model(m);
    set_material_emissive(m, 0, Color4(0, 0, 0, 1));
}

// The horizon stands upright far ahead of the camera, turned to face it wherever it looks. It
// covers the whole picture, so it goes as the floor tile's quad through the batch, which a software
// rasteriser fills faster than the fogged model, with the tile's picture as the model shows it.
void draw_backdrop() {
    double yaw = g_camera.yaw;
    const float* c = g_camera.position;
    Vec3 at(c[0] + static_cast<float>(std::cos(yaw) * BACKDROP_DISTANCE), 0,
            c[2] + static_cast<float>(std::sin(yaw) * BACKDROP_DISTANCE));
    TileDraw d{.position = at, .scale = Vec3(BACKDROP_SCALE, 0, BACKDROP_SCALE),
               .rotation = Vec3(PI_F / 2, static_cast<float>(-yaw - PI / 2), 0)};
    Vec3 q[4];
    if (placed_tile_corners(g_scene_assets.floor_model, d, q))
        draw_polygon_3d_image_colored(q[0], q[1], q[2], q[3], g_stage_images.backdrop, Color4(1, 1, 1, 1), BLEND_NONE, 255);
}

void draw_ground() {
    draw_floor_tile(Vec3(FIELD_CENTRE, GROUND_DEPTH, FIELD_CENTRE), Vec3(GROUND_SCALE, 0, GROUND_SCALE), Vec3(0, 0, 0),
                    g_common.dot_white, ground_colour(1));
}

// Light sand patterns added onto the tinted ground; flat on it, so nothing needs depth order and
// the patterns go one image after another, a draw call each.
void draw_sand() {
    set_depth_write(false);
    for (int pattern = STAGE3_SAND_FIRST; pattern <= STAGE3_SAND_LAST; ++pattern)
        for (int i = 0; i < SAND_TILES; ++i) {
            const FieldObject& o = g_field_objects[i];
            if (!o.active || o.texture != pattern) continue;
            TileDraw d{.position = Vec3(o.position[0], o.position[1], o.position[2]), .scale = Vec3(SAND_SCALE),
                       .rotation = Vec3(0, o.yaw, 0), .blend = BLEND_ADD};
            draw_tile_quad(g_field.field_models[i % FIELD_MODEL_COUNT], g_scene_assets.backgrounds[pattern], d);
        }
    set_depth_write(true);
}

// Each tuft stands upright, tinted like the ground it grows from, drawn back to back so that it
// shows the right way up from either side.
void draw_tuft(int index, const FieldObject& o) {
    int m = g_field.field_models[index % FIELD_MODEL_COUNT];
    set_model_position(m, Vec3(o.position[0], o.position[1], o.position[2]));
    set_model_scale(m, Vec3(TUFT_SCALE, TUFT_SCALE, TUFT_SCALE));
    set_model_texture(m, 0, g_scene_assets.backgrounds[STAGE3_GRASS]);
    set_material_blend(m, 0, BLEND_ALPHA, 255);
    set_model_diffuse_scale(m, ground_colour(1));
    for (float turn : {0.0f, PI_F}) {
        set_model_rotation(m, Vec3(PI_F / 2, o.yaw + turn, 0));
        draw_model(m);
    }
    set_model_diffuse_scale(m, Color4(1, 1, 1, 1));
}

}  // namespace

void setup_stage3_field() {
    for (int i = 0; i < MAX_FIELD_OBJECTS; ++i) {
        FieldObject& o = g_field_objects[i];
        o = FieldObject{};
        o.active = 1;
        if (i < SAND_TILES) {
            o.texture = random_int(STAGE3_SAND_LAST);
            o.position[0] = static_cast<float>(i % SAND_GRID) * SAND_STEP + SAND_ORIGIN;
            o.position[1] = SAND_HEIGHT;
            o.position[2] = static_cast<float>(i / SAND_GRID) * SAND_STEP + SAND_ORIGIN;
        } else {
            o.texture = STAGE3_GRASS;
            o.yaw = static_cast<float>(random_int(180) * PI / 180);
            o.position[0] = static_cast<float>(random_int(FIELD_SPAN));
            o.position[2] = static_cast<float>(random_int(FIELD_SPAN));
        }
    }
    place_stage3_cacti();
    clear_day();
}

void place_stage3_cacti() {
    for (int k = 0; k < 8; ++k) {
        SceneryObject& s = g_scenery[FIRST_CACTUS + k];
        const float* p = CACTI[k];
        s = SceneryObject{};
        s.active = 1;
        s.model = g_stage_objects.cactus;
        std::copy(p, p + 3, s.position);
        std::fill(s.scale, s.scale + 3, CACTUS_SCALE);
        s.rotation[1] = static_cast<float>(random_int(3) * 0.5 * PI);
        s.rotation[2] = random_int(1) ? CACTUS_LEAN : -CACTUS_LEAN;
        place_hazard_group(CACTUS_PATTERN, 1, Vec3(p[0], p[1], p[2]));
    }
}

void update_sandstorm() {
    int f = g_game.scene_frame;
    if (f == 0) clear_day();
    if (f >= CLOSING_FROM && f <= CLOSING_TO) closing_in();
    if (f == STORM_FRAME) storm();
    if (g_boss_defeated) clearing();
    set_fog_start_end(g_field.fog_start, g_field.fog_end);
}

void draw_stage3_field() {
    update_sandstorm();
    // Both opaque and writing depth, so either order shows the same; drawn second, the backdrop
    // skips the pixels where the ground stands in front of it, most of the lower picture.
    draw_ground();
    draw_backdrop();
    draw_sand();
    draw_floor_overlay();
    spawn_field_smoke(AMBIENT_SMOKE_KIND);
    update_and_draw_light_motes();
}

void draw_stage3_tufts_and_snow() {
    for (int i = SAND_TILES; i < MAX_FIELD_OBJECTS; ++i)
        if (g_field_objects[i].active) draw_tuft(i, g_field_objects[i]);
    update_and_draw_snow(DESERT_SNOW);
}

void draw_stage3_talk_extras() {
    draw_scenery();
    draw_stage3_tufts_and_snow();
}
