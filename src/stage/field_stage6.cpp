#include "stage/field_stage6.h"

#include "bosses/boss.h"
#include "core/game_state.h"
#include "services/later_stage_manifests.h"
#include "stage/field.h"
#include "stage/field_objects.h"
#include "stage/player.h"
#include "stage/snow.h"
#include "stage/stems.h"

namespace {

constexpr float HALL_SCALE = 30000;
constexpr int SMOKE_KIND = 1;
constexpr int RISE_SPREAD = 2560;
constexpr float RISE_SPEED = 5;
constexpr int LIFE = 90;
constexpr float CEILING = 12800;   // a spark lives on until it has risen past the hall's roof
constexpr int SPARK_BLEND = 224;

void rise(SnowFlake& f) {
    f.position[1] += f.fall_speed;
    f.size += static_cast<float>(flake_swell(f.age));
    ++f.age;
    if (f.age > LIFE && f.position[1] > CEILING) f.active = 0;
}

}  // namespace

void setup_stage6_field() {
    for (FieldObject& o : g_field_objects) o = FieldObject{};
    clear_snow();
}

void draw_stage6_field() {
    const float* p = g_player.position;
    int m = g_stage_objects.hall;
    // The hall follows her in x and z only; her height never lifts it.
    set_model_position(m, Vec3(p[0], 0, p[2]));
    set_model_scale(m, Vec3(HALL_SCALE, HALL_SCALE, HALL_SCALE));
    set_model_rotation(m, Vec3(0, 0, 0));
    set_model_opacity(m, 1);
    draw_model(m);
    draw_floor_overlay();
    spawn_field_smoke(SMOKE_KIND);
    update_and_draw_light_motes();
}

void draw_stage6_hall() {
    draw_stage6_field();
    create_stem_links();
    update_stems();
    draw_stems();
}

void update_and_draw_sparks() {
    const Boss* b = current_boss();
    int n = snow_flakes_per_frame(g_game.scene_frame, b ? b->appear_frame : 0);
    start_flakes(n, FlakeStart{RISE_SPEED, 0, RISE_SPREAD});
    set_depth_test(true);
    set_depth_write(false);
    set_draw_bright(127, 192, 255);
    set_draw_blend(BLEND_ADD, SPARK_BLEND);
    for (SnowFlake& f : g_snow)
        if (f.active) rise(f);
    draw_flakes();
    set_draw_blend(BLEND_NONE, 0);
    set_draw_bright(255, 255, 255);
    set_depth_write(true);
}

void draw_stage6_extras() {
    draw_scenery();
    update_and_draw_sparks();
}
