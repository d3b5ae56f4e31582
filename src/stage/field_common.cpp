// The grid floor, the grid walls and the drifting smoke every field shares.
#include <cmath>

#include "bosses/boss.h"
#include "core/game_state.h"
#include "enemies/effect_pools.h"
#include "platform/kit.h"
#include "services/stage_manifests.h"
#include "stage/field.h"
#include "stage/field_geometry.h"
#include "stage/field_objects.h"
#include "stage/field_tiles.h"

namespace {

constexpr float GRID_SCALE = 19200;     // the 4/3-unit tile then covers 0..25600
constexpr int PULSE_FRAMES = 30;
constexpr int BOSS_SMOKE_PERIOD = 3;

struct GridPlacement {
    float x, y, z;
    float rx, rz;   // turned about x, then z
};
constexpr GridPlacement FLOOR = {FIELD_CENTRE, 0, FIELD_CENTRE, 0, 0};

float pulse_opacity() { return 1.0f - static_cast<float>(g_game.scene_frame % PULSE_FRAMES) / 60.0f; }

// The grid's look on the shared tile model, which other pieces recolour.
int grid_model() {
    int m = g_scene_assets.floor_model;
    set_material_blend(m, 0, BLEND_ADD, 255);
    set_model_opacity(m, pulse_opacity());
    set_model_texture(m, 0, g_stage_common.floor_textures[0]);
    set_material_diffuse(m, 0, Color4(1, 1, 1, 1));
    return m;
}

void draw_grid(const GridPlacement& g) {
    int m = grid_model();
    set_model_position(m, Vec3(g.x, g.y, g.z));
    set_model_scale(m, Vec3(GRID_SCALE, 0, GRID_SCALE));
    set_model_rotation(m, Vec3(g.rx, 0, g.rz));
    draw_model(m);
}

// The walls are the grid tile stood upright about its middle, so half of each reaches below the
// floor. Turned about x the tile's z (its image rows) stands up, turned about z its x (columns).
enum ImageHalf { TOP_ROWS, BOTTOM_ROWS, LEFT_COLUMNS, RIGHT_COLUMNS };
ImageHalf other_half(ImageHalf h) { return static_cast<ImageHalf>(h ^ 1); }
bool halves_rows(ImageHalf h) { return h <= BOTTOM_ROWS; }

struct Wall {
    GridPlacement grid;
    ImageHalf above;   // the half of the image over the floor
};
constexpr Wall WALLS[4] = {
    {{FIELD_CENTRE, 0, ARENA_MAX, static_cast<float>(-PI / 2), 0}, BOTTOM_ROWS},
    {{FIELD_CENTRE, 0, 0, static_cast<float>(PI / 2), 0}, TOP_ROWS},
    {{0, 0, FIELD_CENTRE, 0, static_cast<float>(-PI / 2)}, RIGHT_COLUMNS},
    {{ARENA_MAX, 0, FIELD_CENTRE, 0, static_cast<float>(PI / 2)}, LEFT_COLUMNS},
};
constexpr float HALF_WALL_RISE = ARENA_MAX / 4;   // from the floor to the middle of a half

// The halves of the grid image, made again when the stage's media bring a new one.
int grid_image_half(ImageHalf half) {
    static int source = -1;
    static int halves[4] = {-1, -1, -1, -1};
    int image = g_stage_common.floor_textures[0];
    if (image != source) {
        for (int& h : halves) delete_image(h);
        int w = 0, h = 0;
        get_image_size(image, &w, &h);
        halves[TOP_ROWS] = derive_image(image, 0, 0, w, h / 2);
        halves[BOTTOM_ROWS] = derive_image(image, 0, h / 2, w, h - h / 2);
        halves[LEFT_COLUMNS] = derive_image(image, 0, 0, w / 2, h);
        halves[RIGHT_COLUMNS] = derive_image(image, w / 2, 0, w - w / 2, h);
        source = image;
    }
    return halves[half];
}

void draw_wall_half(const Wall& w, ImageHalf half) {
    TileDraw d;
    float rise = half == w.above ? HALF_WALL_RISE : -HALF_WALL_RISE;
    d.position = Vec3(w.grid.x, w.grid.y + rise, w.grid.z);
    d.scale = halves_rows(half) ? Vec3(GRID_SCALE, 0, GRID_SCALE / 2) : Vec3(GRID_SCALE / 2, 0, GRID_SCALE);
    d.rotation = Vec3(w.grid.rx, 0, w.grid.rz);
    d.diffuse = Color4(1, 1, 1, pulse_opacity());
    d.blend = BLEND_ADD;
    draw_tile_quad(grid_model(), grid_image_half(half), d);
}

// The tile shows its face only, which looks up (+y) before it is turned: a wall is seen from
// inside the field alone.
bool faces_camera(const Wall& w) {
    float rx = w.grid.rx, rz = w.grid.rz;
    Vec3 face(-std::cos(rx) * std::sin(rz), std::cos(rx) * std::cos(rz), std::sin(rx));
    Vec3 to_eye = get_camera_position() - Vec3(w.grid.x, w.grid.y, w.grid.z);
    return face.x * to_eye.x + face.y * to_eye.y + face.z * to_eye.z > 0;
}

// Seen from over the floor inside the field, what lies below it is behind it, and the floor
// writes its depth: only from outside the field or from under the floor is any of it seen.
bool camera_sees_under_floor() {
    Vec3 eye = get_camera_position();
    return eye.y < FLOOR.y || eye.x < 0 || eye.x > ARENA_MAX || eye.z < 0 || eye.z > ARENA_MAX;
}

}  // namespace

namespace {

// Both ends are inclusive, so the last index must stay below MAX_SCENERY.
void draw_scenery_records(int first, int last) {
    for (int i = first; i <= last; ++i) {
        const SceneryObject& s = g_scenery[i];
        // An active record can still hold model -1, which must not reach the model calls.
        if (!s.active || s.model < 0) continue;
        set_model_position(s.model, Vec3(s.position[0], s.position[1], s.position[2]));
        set_model_scale(s.model, Vec3(s.scale[0], s.scale[1], s.scale[2]));
        set_model_rotation(s.model, Vec3(s.rotation[0], s.rotation[1], s.rotation[2]));
        set_model_diffuse_scale(s.model, Color4(1, 1, 1, 1));
        for (int m = 0; m < get_material_count(s.model); ++m) set_material_blend(s.model, m, BLEND_ALPHA, 255);
        draw_model(s.model);
    }
}

}  // namespace

void draw_scenery() { draw_scenery_records(FIRST_SCENERY_PIECE, LAST_SCENERY_PIECE); }

void draw_all_scenery() { draw_scenery_records(0, MAX_SCENERY - 1); }

void draw_floor_overlay() { draw_grid(FLOOR); }

// Each wall as two halves, so that the one below the floor is left out whenever it cannot show:
// it covers as many pixels as the half above.
void draw_arena_walls() {
    bool below = camera_sees_under_floor();
    for (const Wall& w : WALLS) {
        if (!faces_camera(w)) continue;
        draw_wall_half(w, w.above);
        if (below) draw_wall_half(w, other_half(w.above));
    }
}

void spawn_field_smoke(int kind) {
    const Boss* b = current_boss();
    // Ambient smoke pauses for the whole entrance: the return is also taken on the two frames
    // between bursts of boss smoke.
    if (b && b->gauge_mode == GAUGE_INTRO) {
        if (g_game.scene_frame % BOSS_SMOKE_PERIOD == 0) spawn_boss_smoke(kind);
        return;
    }
    spawn_ambient_smoke(kind);
}
