/*
 * Keeps a fixed pool of numbers that float up from points in the world and fade out. Spawning
 * fills a free slot; each draw call then tints, projects, prints and ages the active ones. Drawing
 * is therefore also what advances them, and their lifetime counts draw calls.
 */
#include "stage/score_popups.h"

#include <algorithm>
#include <cstdio>

#include "platform/kit.h"

ScorePopup g_score_popups[MAX_SCORE_POPUPS];

namespace {

constexpr int POPUP_FRAMES = 60;
constexpr int TEXT_OFFSET = 25;   // the number sits up and to the right of where it rose from

// The popup's colour dims as it ages: 4 a frame, so it is nearly gone when it ends.
void set_popup_tint(int32_t kind, int a) {
    auto c = [](int v) { return std::clamp(v, 0, 255); };
    switch (kind) {
        case POPUP_GREEN: set_draw_bright(0, c(255 - 4 * a), c(128 - 2 * a)); break;
        case POPUP_YELLOW: set_draw_bright(c(255 - 4 * a), c(255 - 4 * a), 0); break;
        default: set_draw_bright(c(255 - 4 * a), c(255 - 4 * a), c(255 - 4 * a)); break;
    }
}

}  // namespace

void spawn_score_popup(const float position[3], int32_t value, int32_t kind) {
    for (ScorePopup& p : g_score_popups) {
        if (p.active) continue;
        // Resets the age, which a finished popup leaves at 60; if kept, it would end the new popup
        // on its first draw.
        p = ScorePopup{};
        p.active = 1;
        p.value = value;
        p.kind = kind;
        for (int i = 0; i < 3; ++i) p.world_position[i] = position[i];
        return;
    }
}

void clear_score_popups() {
    for (ScorePopup& p : g_score_popups) p = ScorePopup{};
}

void draw_score_popups() {
    set_draw_blend(BLEND_ADD, 255);
    const uint32_t white = get_color(255, 255, 255);
    for (ScorePopup& p : g_score_popups) {
        if (!p.active) continue;
        set_popup_tint(p.kind, p.age);
        if (p.age > 0) {
            // Projected afresh on each draw, so the number stays with its world point as the
            // camera moves.
            Vec3 s = world_to_screen(Vec3(p.world_position[0], p.world_position[1], p.world_position[2]));
            p.screen_position[0] = s.x;
            p.screen_position[1] = s.y;
            p.screen_position[2] = s.z;
            char text[16];
            // Integer division drops the last digit: 1250 shows as +125, and 1 to 9 show as +0.
            std::snprintf(text, sizeof text, "+%d", p.value / 10);
            draw_string(static_cast<int>(s.x) + TEXT_OFFSET, static_cast<int>(s.y) - TEXT_OFFSET - p.age, text, white);
        }
        if (++p.age >= POPUP_FRAMES) p.active = 0;
    }
    set_draw_blend(BLEND_NONE, 0);
    set_draw_bright(255, 255, 255);
}
