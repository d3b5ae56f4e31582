// Motes of light that rise from four points around the middle of the field.
#include "core/game_state.h"
#include "platform/kit.h"
#include "services/stage_manifests.h"
#include "stage/field.h"
#include "stage/field_objects.h"

namespace {

constexpr double SOURCES[4][3] = {
    {16000, -200, 9600}, {9600, -200, 9600}, {16000, -200, 16000}, {9600, -200, 16000}};
constexpr int RELEASE_PERIOD = 100;
constexpr double RISE = 10;            // times the particle rate, per frame
// The fade, 255 - 0.1 * height, reaches 0 here, so a mote is removed once it is already invisible.
constexpr double TOP = 2550;
constexpr double BOTTOM = -300;
constexpr float MOTE_SIZE = 500;

// Takes the first free slot; with the pool full the mote is simply not released.
void release_mote(const double* at) {
    for (LightMote& m : g_light_motes) {
        if (m.active) continue;
        m = LightMote{1, 0, {at[0], at[1], at[2]}};
        return;
    }
}

}  // namespace

void update_and_draw_light_motes() {
    double rate = g_field.particle_rate;
    // The factor changes which frames divide evenly: rate 0.5 gives factor 1 and a release every
    // 100 frames, rate 1.5 gives 2 and every 50, but rate 2.5 gives 3 and every 100 again.
    if ((static_cast<int>(rate) + 1) * g_game.scene_frame % RELEASE_PERIOD == 0)
        for (const auto& at : SOURCES) release_mote(at);
    // Off while the additive billboards are drawn, or a near mote would cut out those behind it
    // drawn later.
    set_depth_write(false);
    set_draw_bright(255, 255, 255);
    for (LightMote& m : g_light_motes) {
        if (!m.active) continue;
        m.position[1] += RISE * rate;
        ++m.age;
        if (m.position[1] > TOP || m.position[1] < BOTTOM) {
            m.active = 0;
            continue;
        }
        // Fading as it climbs.
        set_draw_blend(BLEND_ADD, static_cast<int>(255 - 0.1 * m.position[1]));
        draw_billboard_3d(Vec3(static_cast<float>(m.position[0]), static_cast<float>(m.position[1]),
                               static_cast<float>(m.position[2])),
                          0.5f, 0.5f, MOTE_SIZE, 0, g_stage_common.effects[FX_BRIGHT_DOT], true);
    }
    set_draw_blend(BLEND_NONE, 0);
    set_depth_write(true);
}
