/*
 * Lays out and draws a lake with falling water behind it, using the shared field-object table,
 * where set-up gives each index range one role and the later loops find their pieces by the same
 * ranges. Set-up fills that table first, because the stalks are then spawned from the coin
 * positions stored in it. Each frame the backdrop goes down before everything else, followed by
 * stems, boss and water, while the coins are drawn by a separate, later call. Drawing is not free
 * of side effects: the backdrop also ages the falls layers and the stem pass also moves the stems,
 * so each should run once per frame.
 */
#include "stage/field_stage4.h"

#include <cmath>

#include "bosses/boss.h"
#include "bosses/stage4_boss.h"
#include "core/game_state.h"
#include "enemies/crystals.h"
#include "enemies/effect_pools.h"
#include "enemies/enemy_groups.h"
#include "platform/kit.h"
#include "services/later_stage_manifests.h"
#include "services/sound_manager.h"
#include "services/stage_manifests.h"
#include "stage/camera.h"
#include "stage/field.h"
#include "stage/field_geometry.h"
#include "stage/field_objects.h"
#include "stage/field_tiles.h"
#include "stage/hud.h"
#include "stage/player.h"
#include "stage/stems.h"

namespace {

// The field objects.
constexpr int LILY_PADS = 96;          // objects 0-95
// COINS is read with index minus LOW_COIN_A, so these four numbers must stay consecutive and in
// the order of its rows: two coins at height 500, then two at 1000.
constexpr int LOW_COIN_A = 96, LOW_COIN_B = 97, HIGH_COIN_A = 98, HIGH_COIN_B = 99;
constexpr int FIRST_WEED = 100, LAST_WEED = 127;
constexpr float PAD_STEP = 3200, PAD_ORIGIN = -2400;
constexpr int PAD_SCATTER = 1600;
constexpr float PAD_HEIGHT = -100;
constexpr float PAD_SCALE = 2000;
constexpr float WEED_DEPTH = -1500;
constexpr float COINS[4][3] = {{17000, 500, 17000}, {8600, 500, 8600}, {17000, 1000, 8600}, {8600, 1000, 17000}};
const Color4 PLANT_GREEN(0.4f, 0.7f, 0.2f, 1);

// The coin stalks: stems 0-3, one under each coin in order.
constexpr int STALK_LINKS = 8;
constexpr float STALK_RADIUS = 75;

// The lotus plants round the middle of the lake: seven on the outer ring, three on the inner.
constexpr float OUTER_RING = 9600, INNER_RING = 3200;
constexpr int OUTER_PLANTS = 7;
constexpr float PLANT_SCALE = 2;

// The panorama and the water pouring down it.
constexpr int PANORAMA_TURN = 2048;    // pixels of panorama for a full turn
// A quarter of the full turn. The backdrop quad is 51200 to each side at a distance of 50000,
// which is about 91 degrees across, so picture and view turn at nearly the same rate. Changing one
// of these numbers alone makes the panorama slide against the scene.
constexpr int SECTION = 512;
constexpr double BACKDROP_DISTANCE = 50000;
constexpr float BACKDROP_HALF = 51200;
constexpr float FALLS_TOP = 600, FALLS_DROP = 20;
constexpr double FALLS_GLOW = 64;

// The water.
constexpr float LAKE_DEPTH = -1500;
constexpr float LAKE_SCALE = 25600;
constexpr float WEED_SCALE[3] = {500, 1000, 1400};
constexpr float FISH_DRAW_SCALE = 50;
constexpr int FISH_PATTERN = 31;
constexpr int SMOKE_PERIOD = 3;
constexpr int BOSS_SMOKE_KIND = 1;

int image(int index) { return g_scene_assets.backgrounds[index]; }
int field_model(int k) { return g_field.field_models[k]; }
Vec3 at(const float* p) { return Vec3(p[0], p[1], p[2]); }

// Writes only texture, yaw and position. The active flag, timer, kind and visibility are left to
// the caller.
void place_object(int i, int texture, float yaw, float x, float y, float z) {
    FieldObject& o = g_field_objects[i];
    o.texture = texture;
    o.yaw = yaw;
    o.position[0] = x;
    o.position[1] = y;
    o.position[2] = z;
}

float degrees(int d) { return static_cast<float>(d * PI / 180); }

// A flat piece (pad or coin) at its index's own height, so no two of them fight for depth.
void draw_flat(int i, float pitch, float yaw) {
    const FieldObject& o = g_field_objects[i];
    // The index is added to the drawn height only, not to the stored one: pads 0 to 95 are drawn
    // at -100 to -5, still below zero, and coin 96 at 500 + 96 = 596.
    TileDraw d{.position = Vec3(o.position[0], o.position[1] + static_cast<float>(i), o.position[2]),
               .scale = Vec3(PAD_SCALE), .rotation = Vec3(pitch, yaw, 0), .diffuse = PLANT_GREEN};
    draw_tile_quad(field_model(0), image(o.texture), d);
}

// The quad standing far out along the camera's line, facing it, the size of the whole view.
void backdrop_corners(float height, Vec3 c[4]) {
    // Only x and z follow the camera; height is a world height, so the quad does not rise or sink
    // with the camera.
    double yaw = g_camera.yaw;
    const float* cam = g_camera.position;
    float cx = cam[0] + static_cast<float>(std::cos(yaw) * BACKDROP_DISTANCE);
    float cz = cam[2] + static_cast<float>(std::sin(yaw) * BACKDROP_DISTANCE);
    // Sideways across the view: the left edge of the picture is on the camera's left.
    float rx = static_cast<float>(std::sin(yaw)) * BACKDROP_HALF;
    // (rx, rz) is half the width, at right angles to the view. At yaw 0 the view runs along +x and
    // rz is -51200, so the left corners lie at cz + 51200 and the right ones at cz - 51200. The
    // corners go top left, top right, bottom right, bottom left.
    float rz = static_cast<float>(-std::cos(yaw)) * BACKDROP_HALF;
    c[0] = Vec3(cx - rx, height + BACKDROP_HALF, cz - rz);
    c[1] = Vec3(cx + rx, height + BACKDROP_HALF, cz + rz);
    c[2] = Vec3(cx + rx, height - BACKDROP_HALF, cz + rz);
    c[3] = Vec3(cx - rx, height - BACKDROP_HALF, cz - rz);
}

// x must be the column the panorama was cut at this frame, so that the water lies over the
// matching part of the picture.
void draw_falls_layers(int x) {
    int section = derive_image(image(STAGE4_FALLS_LAYER), x, 0, SECTION, SECTION);
    set_draw_bright(200, 200, 240);
    // The layers stand at the same distance as the panorama, so a depth test between them would be
    // decided by rounding. Without it they paint over whatever is already on the screen, which is
    // why the backdrop has to come first in the frame.
    set_depth_test(false);
    set_depth_write(true);
    for (int i = STAGE4_FALLS_FIRST; i <= STAGE4_FALLS_LAST; ++i) {
        const FieldObject& o = g_field_objects[i];
        if (!o.active) continue;
        Vec3 c[4];
        backdrop_corners(FALLS_TOP - FALLS_DROP * static_cast<float>(o.timer), c);
        // One sine wave takes 180 ticks: the glow is 2 at timer 1, peaks at 64 at timer 45 and is
        // back to 0 at 90. From there to 180 it is zero or negative and the layer is skipped, so a
        // layer shows only in the first half of its life, while its centre sinks from 580 to
        // -1180.
        int glow = static_cast<int>(std::sin(o.timer / 90.0 * PI) * FALLS_GLOW);
        if (glow > 0) draw_polygon_3d_image_colored(c[0], c[1], c[2], c[3], section, Color4(1, 1, 1, 1), BLEND_ADD, glow);
    }
    set_depth_test(true);
    set_draw_bright(255, 255, 255);
    delete_image(section);
}

void draw_fish() {
    for (const EnemyGroup& g : g_enemy_groups) {
        if (!g.in_use || g.pattern != FISH_PATTERN) continue;
        for (const Enemy& e : g.members) {
            // Only fish below height 0 are drawn here, as part of the underwater picture.
            if (e.alive <= 0 || e.dying || e.position.y >= 0) continue;
            float s = FISH_DRAW_SCALE * e.size;
            // The members of a group share one model, so position, scale and rotation must be set
            // again before every draw.
            set_model_position(g.model, e.position);
            set_model_scale(g.model, Vec3(s, s, s));
            set_model_rotation(g.model, Vec3(e.pitch, e.yaw + PI_F / 2, 0));
            set_model_diffuse_scale(g.model, Color4(1, 1, 1, 1));
            for (int m = 0; m < get_material_count(g.model); ++m) set_material_blend(g.model, m, BLEND_ALPHA, 255);
            draw_model(g.model);
        }
    }
}

// Creation comes first because stems spawned at set-up have no links laid out until that pass has
// run.
void run_stem_pool() {
    create_stem_links();
    update_stems();
    draw_stems();
}

}  // namespace

int panorama_section_x(double yaw) {
    // The section moves left as yaw grows: yaw 0 gives column 0 and yaw -PI/2 gives 512. The loops
    // below bring a yaw of several turns, either way, into one turn.
    double a = -yaw;
    while (a < 0) a += 2 * PI;
    while (a >= 2 * PI) a -= 2 * PI;
    // Rounding can land a hair under a full turn on the full turn itself.
    return static_cast<int>(a * PANORAMA_TURN / (2 * PI)) % PANORAMA_TURN;
}

// With the scene frame advancing by one per call, three layers are alive after each call once the
// falls are running, 60 ticks apart, so the 32 slots are far more than needed. If every slot were
// busy, no new layer would start.
void update_falls_layers() {
    if (g_game.scene_frame % STAGE4_FALLS_PERIOD == 0) {
        for (int i = STAGE4_FALLS_FIRST; i <= STAGE4_FALLS_LAST; ++i) {
            FieldObject& o = g_field_objects[i];
            if (o.active) continue;
            o.active = 1;
            o.timer = 0;
            break;
        }
    }
    for (int i = STAGE4_FALLS_FIRST; i <= STAGE4_FALLS_LAST; ++i) {
        FieldObject& o = g_field_objects[i];
        if (!o.active) continue;
        // A layer started above is aged in the same call, so it is first drawn with timer 1, not
        // 0.
        o.timer += 1;
        if (o.timer > STAGE4_FALLS_LIFE) o.active = 0;
    }
}

int count_falls_layers() {
    int n = 0;
    for (int i = STAGE4_FALLS_FIRST; i <= STAGE4_FALLS_LAST; ++i) n += g_field_objects[i].active ? 1 : 0;
    return n;
}

void setup_stage4_field() {
    for (int i = 0; i < MAX_FIELD_OBJECTS; ++i) {
        FieldObject& o = g_field_objects[i];
        o.active = 1;
        o.timer = 0;
        o.kind = random_int(4);
        o.visible = 1;
        if (i < LILY_PADS) {
            // Ten pads to a row, the last row holding six. Pad 37 is column 7, row 3, so its
            // scatter starts from x = 7 * 3200 - 2400 = 20000 and z = 3 * 3200 - 2400 = 7200.
            float x = static_cast<float>(i % 10) * PAD_STEP + PAD_ORIGIN + static_cast<float>(random_int(PAD_SCATTER));
            float z = static_cast<float>(i / 10) * PAD_STEP + PAD_ORIGIN + static_cast<float>(random_int(PAD_SCATTER));
            place_object(i, STAGE4_LILY_PAD, degrees(random_int(360)), x, PAD_HEIGHT, z);
        } else if (i <= HIGH_COIN_B) {
            const float* c = COINS[i - LOW_COIN_A];
            place_object(i, i <= LOW_COIN_B ? STAGE4_LOW_COIN : STAGE4_HIGH_COIN, PI_F / 4, c[0], c[1], c[2]);
        } else if (i <= LAST_WEED) {
            place_object(i, STAGE4_WEEDS, degrees(random_int(180)), static_cast<float>(random_int(FIELD_SPAN)),
                         WEED_DEPTH, static_cast<float>(random_int(FIELD_SPAN)));
        } else if (i <= STAGE4_FALLS_LAST) {
            place_object(i, STAGE4_FALLS_LAYER, 0, 0, 0, 0);
            // Undoes the flag set at the top of the loop: the slots start idle and
            // update_falls_layers wakes them one at a time.
            o.active = 0;
        } else {
            o.active = 0;
        }
    }
    attach_stage4_part_animations();
    setup_stage4_objects();
}

// Reads the coin positions, so the field objects must already be placed. Stalks are spawned on
// every call, whereas plants go only into scenery records that are not active.
void setup_stage4_objects() {
    for (int k = 0; k < 4; ++k) {
        int s = spawn_stem(STEM_COIN_STALK, STALK_LINKS, STALK_RADIUS, at(g_field_objects[LOW_COIN_A + k].position), 0, 0, 0);
        // Laid out on the first creation pass, which the set-up comes before.
        if (s >= 0) g_stems[s].timer = 0;
    }
    prepare_stage4_boss_parts();
    for (int j = 0; j < STAGE4_LOTUS_PLANTS; ++j) {
        SceneryObject& s = g_scenery[j];
        if (s.active) continue;
        // The outer seven start at 90 degrees and stand 360/7 degrees apart. The inner three keep
        // counting from j = 7, which only adds whole steps: 7, 8 and 9 land at about 150, 270 and
        // 30 degrees. The divisors 7 and 3 are written out, so a change to OUTER_PLANTS has to be
        // made here too.
        double a = j < OUTER_PLANTS ? (2.0 * j / 7 + 0.5) * PI : (2.0 * j / 3 + 0.167) * PI;
        float r = j < OUTER_PLANTS ? OUTER_RING : INNER_RING;
        s = SceneryObject{};
        s.active = 1;
        s.model = g_boss_pieces.lotus.bud;
        s.position[0] = FIELD_CENTRE + r * static_cast<float>(std::cos(a));
        s.position[2] = FIELD_CENTRE + r * static_cast<float>(std::sin(a));
        for (float& c : s.scale) c = PLANT_SCALE;
    }
}

void release_stage4_scenery() { clear_scenery(); }

void draw_stage4_backdrop() {
    int x = panorama_section_x(g_camera.yaw);
    int section = derive_image(g_stage_images.backdrop, x, 0, SECTION, SECTION);
    set_draw_bright(240, 240, 240);
    set_draw_blend(BLEND_ALPHA, 255);
    Vec3 c[4];
    backdrop_corners(0, c);
    draw_polygon_3d_image(c[0], c[1], c[2], c[3], section, false);
    set_draw_blend(BLEND_NONE, 0);
    // The section is cut anew every frame, so it has to be released every frame or the image
    // handles would pile up.
    delete_image(section);
    update_falls_layers();
    draw_falls_layers(x);
}

// Works from the bottom up: bed, weeds, fish, pads. The fish are alpha blended and need what lies
// beneath them drawn already.
void draw_stage4_water() {
    TileDraw bed{.position = Vec3(FIELD_CENTRE, LAKE_DEPTH, FIELD_CENTRE), .scale = Vec3(LAKE_SCALE, 0, LAKE_SCALE),
                 .rotation = Vec3(0, 0, 0), .diffuse = Color4(0.9f, 0.9f, 1, 1)};
    draw_tile_quad(g_scene_assets.floor_model, image(STAGE4_LAKE_BED), bed);
    for (int i = FIRST_WEED; i <= LAST_WEED; ++i) {
        const FieldObject& o = g_field_objects[i];
        if (!o.active || o.texture != STAGE4_WEEDS) continue;
        // Back to back, so each weed shows the right way up from either side.
        for (float turn : {PI_F / 2, -PI_F / 2}) {
            TileDraw d{.position = at(o.position), .scale = Vec3(WEED_SCALE[0], WEED_SCALE[1], WEED_SCALE[2]),
                       .rotation = Vec3(turn, o.yaw, 0), .diffuse = PLANT_GREEN};
            draw_tile_quad(field_model(4), image(STAGE4_WEEDS), d);
        }
    }
    draw_fish();
    for (int i = 0; i < LILY_PADS; ++i) {
        const FieldObject& o = g_field_objects[i];
        if (o.active && o.texture == STAGE4_LILY_PAD) draw_flat(i, 0, o.yaw);
    }
    draw_floor_overlay();
    const Boss* b = current_boss();
    // There may be no current boss, hence the null check; smoke rises on every third scene frame
    // and only during the boss's intro.
    if (b && b->gauge_mode == GAUGE_INTRO && g_game.scene_frame % SMOKE_PERIOD == 0) spawn_boss_smoke(BOSS_SMOKE_KIND);
    update_and_draw_light_motes();
}

// Every coin shows from above and below; the high ones are drawn face-down at once.
void draw_stage4_coins() {
    set_depth_test(true);
    set_depth_write(true);
    for (int i = LOW_COIN_A; i <= HIGH_COIN_B; ++i) {
        const FieldObject& o = g_field_objects[i];
        if (!o.active) continue;
        draw_flat(i, 0, o.yaw);
        if (o.texture == STAGE4_HIGH_COIN) draw_flat(i, PI_F, -o.yaw);
    }
    // A second pass, so the undersides of the low coins are drawn after all the other coin faces.
    for (int i = LOW_COIN_A; i <= HIGH_COIN_B; ++i) {
        const FieldObject& o = g_field_objects[i];
        if (o.active && o.texture == STAGE4_LOW_COIN) draw_flat(i, PI_F, -o.yaw);
    }
}

void draw_stage4_field() {
    draw_stage4_backdrop();
    run_stem_pool();
    draw_boss_stage_4();
    draw_stage4_water();
}

// Leaves out the stems and the boss, but the falls keep running because the backdrop advances them
// itself.
void draw_stage4_backdrop_and_water() {
    draw_stage4_backdrop();
    draw_stage4_water();
}

void draw_stage4_talk_extras() {
    draw_all_scenery();
    draw_stage4_coins();
}

void stage4_pre_boss_talk_frame() {
    // The camera moves first because the backdrop takes both its place and its panorama column
    // from it. The boss is drawn within the field, ahead of its own update below.
    update_camera();
    draw_stage4_field();
    update_player_passive();
    update_boss_stage_4();
    draw_stage4_talk_extras();
    update_crystal_sparkles();
    draw_popups_and_banners();
    draw_effect_pools();
    update_music();
    play_requested_sound();
}
