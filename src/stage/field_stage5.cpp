#include "stage/field_stage5.h"

#include <algorithm>
#include <cmath>

#include "bosses/boss.h"
#include "core/game_state.h"
#include "enemies/effect_pools.h"
#include "enemies/wind_gust.h"
#include "platform/kit.h"
#include "services/later_stage_manifests.h"
#include "services/manifests.h"
#include "services/stage_manifests.h"
#include "stage/field.h"
#include "stage/field_geometry.h"
#include "stage/field_tiles.h"
#include "stage/snow.h"
#include "stage/stems.h"

namespace {

// The clouds.
constexpr int CLOUD_SPREAD = 38400;
constexpr float CLOUD_ORIGIN = -6400;
constexpr int CLOUD_TIMER_SPREAD = 3000;
constexpr float LAYER_DEPTH = 1000;     // layer k lies (k + 1) x this below the floor
constexpr float SWIRL = 0.002f;         // of the distance to the centre, per frame
constexpr float CLOUD_SCALE = 5000;
// Our cloud images are thin wisps, on average under a fifth opaque over their square: at the 48
// they were first drawn with, the vortex showed as faint smudges in the dark. The cost is the same.
constexpr int CLOUD_BLEND = 128;
// The sky and clouds are soft and cover the screen several times over: a third of the size each way.
constexpr int BACKDROP_DIVISOR = 3;
constexpr double SKY_TURN_PER_FRAME = 0.05 * PI / 180;

constexpr int SMOKE_KIND = 1;
constexpr float SMOKE_PUSH = 50;        // x the smoke's age, along +z, while the fish comes

// The fog: black, far at first, near while the fish fights, lifting after it.
constexpr float OPEN_FOG_START = 25600, OPEN_FOG_END = 51201;
constexpr float BOSS_FOG_START = 12800, BOSS_FOG_END = 51200;
constexpr float CLEARED_FOG_START = 25600, CLEARED_FOG_END = 51200;
constexpr float CLEARING_START_STEP = 500, CLEARING_END_STEP = 1000;

void set_fog_distances(float start, float end) {
    g_field.fog_start = start;
    g_field.fog_end = end;
}

void draw_clouds() {
    for (int layer = CLOUD_LAYERS - 1; layer >= 0; --layer) {
        for (int i = 0; i < MAX_FIELD_OBJECTS; ++i) {
            FieldObject& o = g_field_objects[i];
            if (!o.active || o.kind != layer) continue;
            swirl_cloud(o);
            TileDraw d{.position = Vec3(o.position[0], o.position[1], o.position[2]), .scale = Vec3(CLOUD_SCALE),
                       .rotation = Vec3(0, PI_F / 2 - o.yaw, 0), .blend = BLEND_ALPHA, .param = CLOUD_BLEND};
            draw_tile_quad(g_field.field_models[i % CLOUD_LAYERS], g_scene_assets.backgrounds[o.texture], d);
        }
    }
}

// While the fish comes up its smoke streams away along +z, older puffs the faster.
void push_boss_smoke() {
    for (Smoke& s : g_effects.smokes) {
        if (!s.kind) continue;
        for (SmokeParticle& p : s.particles)
            if (p.active) p.position[2] += SMOKE_PUSH * static_cast<float>(s.age);
    }
}

void smoke() {
    const Boss* b = current_boss();
    if (b && b->gauge_mode == GAUGE_INTRO) {
        spawn_boss_smoke(SMOKE_KIND);
        push_boss_smoke();
        return;
    }
    spawn_ambient_smoke(SMOKE_KIND);
    spawn_ambient_smoke(SMOKE_KIND);
}

}  // namespace

void setup_stage5_field() {
    for (int k = 0; k < CLOUD_LAYERS; ++k) {
        int m = g_field.field_models[k];
        set_model_texture(m, 0, g_scene_assets.backgrounds[k]);
        set_material_blend(m, 0, BLEND_ALPHA, CLOUD_BLEND);
    }
    for (int i = 0; i < MAX_FIELD_OBJECTS; ++i) {
        FieldObject& o = g_field_objects[i];
        o = FieldObject{};
        o.active = 1;
        o.timer = random_int(CLOUD_TIMER_SPREAD);
        o.kind = random_int(CLOUD_LAYERS - 1);
        o.texture = i % CLOUD_LAYERS;
        o.position[0] = static_cast<float>(random_int(CLOUD_SPREAD)) + CLOUD_ORIGIN;
        o.position[1] = static_cast<float>(i) - (static_cast<float>(o.kind) + 1) * LAYER_DEPTH;
        o.position[2] = static_cast<float>(random_int(CLOUD_SPREAD)) + CLOUD_ORIGIN;
    }
}

void swirl_cloud(FieldObject& o) {
    float dx = o.position[0] - FIELD_CENTRE;
    float dz = o.position[2] - FIELD_CENTRE;
    o.yaw = static_cast<float>(std::atan2(dz, dx) + PI / 2);
    float step = SWIRL * std::sqrt(dx * dx + dz * dz);
    o.position[0] += std::cos(o.yaw) * step;
    o.position[2] += std::sin(o.yaw) * step;
}

void update_stage5_fog() {
    const Boss* b = current_boss();
    int f = g_game.scene_frame;
    if (f == 0) {
        set_fog(true);
        set_fog_color(0, 0, 0);
        set_fog_distances(OPEN_FOG_START, OPEN_FOG_END);
    }
    if (b && f == b->appear_frame) set_fog_distances(BOSS_FOG_START, BOSS_FOG_END);
    if (g_boss_defeated) {
        if (g_field.fog_start < CLEARED_FOG_START)
            g_field.fog_start = std::min(g_field.fog_start + CLEARING_START_STEP, CLEARED_FOG_START);
        if (g_field.fog_end < CLEARED_FOG_END)
            g_field.fog_end = std::min(g_field.fog_end + CLEARING_END_STEP, CLEARED_FOG_END);
    }
    set_fog_start_end(g_field.fog_start, g_field.fog_end);
}

void draw_stage5_field() {
    begin_reduced_backdrop(BACKDROP_DIVISOR);
    draw_sky_dome(g_game.scene_frame * SKY_TURN_PER_FRAME, g_stage_images.sky);
    draw_clouds();
    end_reduced_backdrop();
    draw_floor_overlay();
    smoke();
    update_and_draw_light_motes();
    update_stage5_fog();
}

void draw_stage5_stems() {
    create_stem_links();
    update_stems();
    draw_stems();
}

void draw_stage5_snow() { update_and_draw_snow(DARK_SNOW); }

void draw_stage5_talk_extras() {
    draw_scenery();
    draw_stage5_snow();
}
