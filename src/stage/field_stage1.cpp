// Stage 1 and the tutorial: panels in four depth layers drift along +z beneath the see-through
// floor, cycling between blue and red.
#include <algorithm>
#include <cmath>
#include <utility>

#include "core/game_state.h"
#include "platform/kit.h"
#include "services/stage_manifests.h"
#include "stage/field.h"
#include "stage/field_geometry.h"
#include "stage/field_objects.h"
#include "stage/field_tiles.h"

namespace {

constexpr int PANEL_KINDS = 4;            // kinds 0-3 are drawn; kind 4 is set up but never shown
constexpr int PANEL_TIMER_SPREAD = 3000;
constexpr float LAYER_DEPTH = 2000;
constexpr float DRIFT = 5;                // along +z, per frame
constexpr float WRAP_LINE = 24000;
constexpr float PANEL_SCALE = 5000;
constexpr float COLOUR_PERIOD = 500;      // timer frames per radian of the colour cycle
constexpr int AMBIENT_SMOKE_KIND = 2;
constexpr int BACKDROP_DIVISOR = 3;

// A panel past the wrap line comes back only during the quarter of its cycle when it is darkest,
// so the jump is never seen.
void drift(FieldObject& o) {
    o.position[2] += DRIFT;
    float t = static_cast<float>(o.timer) / COLOUR_PERIOD;
    if (o.position[2] > WRAP_LINE && std::sin(t) < 0 && std::cos(t) < 0) o.position[2] -= static_cast<float>(FIELD_SPAN);
}

// The tile as the model path would light it, with the cycling colour.
Color4 panel_colour(int model, float t) { return lit_tile_colour(model, Color4(std::sin(t), 0, std::cos(t), 1)); }

// Turned by yaw about +y and placed, as a model is.
Vec3 place(const Vec3& corner, const FieldObject& o) {
    float c = std::cos(o.yaw), s = std::sin(o.yaw);
    Vec3 p = corner * PANEL_SCALE;
    return Vec3(o.position[0] + c * p.x + s * p.z, o.position[1] + p.y, o.position[2] - s * p.x + c * p.z);
}

// The panel images are lines on black: drawn additively the black vanishes and the layers beneath show.
void draw_panel(int index, FieldObject& o) {
    int m = g_field.field_models[index % FIELD_MODEL_COUNT];
    Vec3 tile[4];
    if (tile_corners(m, tile)) {
        Color4 colour = panel_colour(m, static_cast<float>(o.timer) / COLOUR_PERIOD);
        draw_polygon_3d_image_colored(place(tile[0], o), place(tile[1], o), place(tile[2], o), place(tile[3], o),
                                      o.texture, colour, BLEND_ADD, 255);
    }
    ++o.timer;
}

}  // namespace

// Added light sums the same in any order and, with depth writes off, no panel hides another, so
// the panels go grouped by image: a few draw calls in all rather than one each.
void draw_stage1_panels() {
    static int order[MAX_FIELD_OBJECTS];
    int count = 0;
    for (int i = 0; i < MAX_FIELD_OBJECTS; ++i) {
        FieldObject& o = g_field_objects[i];
        if (!o.active || o.kind >= PANEL_KINDS) continue;
        drift(o);
        order[count++] = i;
    }
    std::sort(order, order + count, [](int a, int b) {
        return std::make_pair(g_field_objects[a].texture, a) < std::make_pair(g_field_objects[b].texture, b);
    });
    set_depth_write(false);
    for (int k = 0; k < count; ++k) draw_panel(order[k], g_field_objects[order[k]]);
    set_depth_write(true);
}

void setup_stage1_field() {
    for (int i = 0; i < MAX_FIELD_OBJECTS; ++i) {
        FieldObject& o = g_field_objects[i];
        o = FieldObject{};
        o.active = 1;
        o.timer = random_int(PANEL_TIMER_SPREAD);
        o.kind = random_int(PANEL_KINDS);
        o.texture = g_scene_assets.backgrounds[i % STAGE_BACKGROUND_COUNT];
        o.yaw = static_cast<float>(random_int(4) * 0.5 * PI);
        o.position[0] = static_cast<float>(random_int(FIELD_SPAN));
        o.position[1] = -LAYER_DEPTH - LAYER_DEPTH * static_cast<float>(o.kind);
        o.position[2] = static_cast<float>(random_int(FIELD_SPAN));
    }
}

// The sky and the panels beneath the floor are soft and fill most of the screen several times
// over, so they are drawn at a third of the size; the grid on the floor stays sharp.
void draw_stage1_field() {
    begin_reduced_backdrop(BACKDROP_DIVISOR);
    draw_sky_dome(0);
    draw_stage1_panels();
    end_reduced_backdrop();
    draw_floor_overlay();
    spawn_field_smoke(AMBIENT_SMOKE_KIND);
    update_and_draw_light_motes();
}

void draw_tutorial_field() {
    draw_stage1_field();
    draw_arena_walls();
}
