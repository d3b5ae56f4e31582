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

namespace {

constexpr float GRID_SCALE = 19200;     // the 4/3-unit tile then covers 0..25600
constexpr int PULSE_FRAMES = 30;
constexpr int BOSS_SMOKE_PERIOD = 3;

struct GridPlacement {
    float x, y, z;
    float rx, rz;   // turned about x, then z
};
constexpr GridPlacement FLOOR = {FIELD_CENTRE, 0, FIELD_CENTRE, 0, 0};
// Each wall is the floor tile given a quarter turn about x or z. Its centre stays at y 0, so it
// reaches 12800 above that height and as far below.
constexpr GridPlacement WALLS[4] = {
    {FIELD_CENTRE, 0, ARENA_MAX, static_cast<float>(-PI / 2), 0},
    {FIELD_CENTRE, 0, 0, static_cast<float>(PI / 2), 0},
    {0, 0, FIELD_CENTRE, 0, static_cast<float>(-PI / 2)},
    {ARENA_MAX, 0, FIELD_CENTRE, 0, static_cast<float>(PI / 2)},
};

// The floor and all four walls share one model, so each call sets position, rotation and material
// afresh; a value left out would carry over from the previous draw.
void draw_grid(const GridPlacement& g) {
    int m = g_scene_assets.floor_model;
    set_model_position(m, Vec3(g.x, g.y, g.z));
    set_model_scale(m, Vec3(GRID_SCALE, 0, GRID_SCALE));
    set_model_rotation(m, Vec3(g.rx, 0, g.rz));
    set_material_blend(m, 0, BLEND_ADD, 255);
    // Opacity falls from 1 on frame 0 to about 0.52 on frame 29 (1 - 29/60), then jumps back to 1.
    set_model_opacity(m, 1.0f - static_cast<float>(g_game.scene_frame % PULSE_FRAMES) / 60.0f);
    set_model_texture(m, 0, g_stage_common.floor_textures[0]);
    set_material_diffuse(m, 0, Color4(1, 1, 1, 1));
    draw_model(m);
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

void draw_arena_walls() {
    for (const GridPlacement& w : WALLS) draw_grid(w);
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
