#include "stage/snow.h"

#include <cmath>

#include "bosses/boss.h"
#include "core/game_state.h"
#include "services/later_stage_manifests.h"
#include "stage/field_objects.h"
#include "stage/player.h"

namespace {

constexpr int FEW = 4, MORE = 8, MOST = 16;
constexpr int STORM_FRAME = 5000;       // more flakes from here
constexpr int WIND_FRAME = 5001;        // the wind rises from here
constexpr float WIND_FALL = 30, WIND_DRIFT = 5;
constexpr float GALE_FALL = 60, GALE_DRIFT = 15;   // on top of the wind once the boss is up
constexpr int SPREAD = 25600;
constexpr float ABOVE = 3200;
constexpr int SIZES = 10;
constexpr float SIZE_STEP = 5;
constexpr int LIFE = 180;               // a flake ends past this age once below the ground
constexpr double SWAY_PERIOD = 120;     // frames per half turn of a flake's sway
constexpr double PULSE_PERIOD = 60;

void start_flake(SnowFlake& f, const FlakeStart& how) {
    const float* p = g_player.position;
    f.active = 1;
    f.image = random_int(1);
    f.age = 0;
    f.fall_speed = how.fall_speed;
    f.size = static_cast<float>(random_int(SIZES)) / SIZE_STEP;
    f.spin = static_cast<float>(random_int(360) * PI / 180);
    f.position[0] = p[0] + static_cast<float>(random_int(SPREAD) - SPREAD / 2);
    f.position[1] = p[1] + how.above;
    if (how.height_spread > 0) f.position[1] += static_cast<float>(random_int(how.height_spread) - how.height_spread / 2);
    f.position[2] = p[2] + static_cast<float>(random_int(SPREAD) - SPREAD / 2);
}

void blow(SnowFlake& f, int frame, int appear_frame) {
    if (frame < WIND_FRAME) return;
    f.fall_speed = WIND_FALL;
    f.position[0] += WIND_DRIFT;
    f.position[2] += WIND_DRIFT;
    if (frame <= appear_frame) return;
    f.fall_speed = GALE_FALL;
    f.position[0] += GALE_DRIFT;
    f.position[2] += GALE_DRIFT;
}

// A flake's sway and swelling repeat every 240 frames of its age: looked up rather than worked
// out for each of two thousand flakes every frame.
constexpr int SWAY_CYCLE = 240;
struct Sway {
    double x[SWAY_CYCLE], z[SWAY_CYCLE], swell[SWAY_CYCLE];
};

const Sway& sway_table() {
    static const Sway table = [] {
        Sway t{};
        for (int m = 0; m < SWAY_CYCLE; ++m) {
            t.x[m] = std::sin(m * PI / SWAY_PERIOD);
            t.z[m] = std::cos(m * PI / SWAY_PERIOD);
            t.swell[m] = std::sin(m * PI / PULSE_PERIOD);
        }
        return t;
    }();
    return table;
}

// Swaying round a slow circle as it falls, swelling and shrinking.
void fall(SnowFlake& f, const Sway& sway) {
    int m = f.age % SWAY_CYCLE;
    f.position[0] += static_cast<float>(sway.x[m] * f.fall_speed);
    f.position[1] -= f.fall_speed;
    f.position[2] += static_cast<float>(sway.z[m] * f.fall_speed);
    f.size += static_cast<float>(sway.swell[m]);
    ++f.age;
    if (f.age > LIFE && f.position[1] < 0) f.active = 0;
}

}  // namespace

// Each new flake takes the next free slot; a full pool drops the rest.
void start_flakes(int n, const FlakeStart& how) {
    int slot = 0;
    for (int k = 0; k < n; ++k) {
        while (slot < MAX_SNOW_FLAKES && g_snow[slot].active) ++slot;
        if (slot == MAX_SNOW_FLAKES) return;
        start_flake(g_snow[slot], how);
    }
}

double flake_swell(int age) { return sway_table().swell[age % SWAY_CYCLE]; }

int snow_flakes_per_frame(int scene_frame, int appear_frame) {
    if (scene_frame < STORM_FRAME) return FEW;
    return scene_frame < appear_frame ? MORE : MOST;
}

void update_and_draw_snow(const SnowStyle& style) {
    int frame = g_game.scene_frame;
    const Boss* b = current_boss();
    int appear = b ? b->appear_frame : 0;
    start_flakes(snow_flakes_per_frame(frame, appear), FlakeStart{style.start_fall_speed, ABOVE, 0});
    set_depth_write(false);
    set_draw_blend(style.blend, style.blend_param);
    const Sway& sway = sway_table();
    for (SnowFlake& f : g_snow) {
        if (!f.active) continue;
        blow(f, frame, appear);
        fall(f, sway);
    }
    draw_flakes();
    set_draw_blend(BLEND_NONE, 0);
    set_depth_write(true);
}

void draw_flakes() {
    for (int image = 0; image < 2; ++image)
        for (const SnowFlake& f : g_snow)
            if (f.active && (f.image & 1) == image)
                draw_billboard_3d(Vec3(f.position[0], f.position[1], f.position[2]), 0.5f, 0.5f, f.size, f.spin,
                                  g_stage_images.snow[image], true);
}
