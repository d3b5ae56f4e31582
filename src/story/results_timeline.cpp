/*
 * Moves the parts of the results presentation, with each range of t driving its own part. The
 * steps build on the previous values, so every t has to be passed once and in order.
 */
#include "story/results_timeline.h"

#include <cmath>
#include <cstdio>

#include "core/game_state.h"
#include "platform/kit.h"

ResultsTimeline start_results_timeline() {
    ResultsTimeline tl;
    for (int i = 0; i < RESULT_ROWS; ++i) {
        tl.row_x[i] = 1280;
        tl.row_n[i] = 0;
    }
    return tl;
}

void advance_results_timeline(ResultsTimeline* tl, int t) {
    if (t < 60) {
        tl->px += (320 - tl->px) / 10;
        tl->py += (205 - tl->py) / 10;
        tl->snap_angle = t / 180.0 * PI * 12;
        tl->snap_scale = 1 - t * 0.01;
    }
    if (t >= 61 && t <= 119) {
        tl->sx += (1000 - tl->sx) / 20;
        tl->skirt_angle -= std::sin(t / 120.0 * PI) / 10;
    }
    if (t >= 121 && t <= 169) {
        tl->vy += 2;
        tl->ty += tl->vy;
        // Past 64 the title turns back with 0.7 of its speed: at t = 131 it reaches 68 with vy =
        // 22, which becomes -15.
        if (tl->ty > 64) tl->vy = static_cast<int>(tl->vy * -0.7);
    }
    if (t >= 121 && t <= 239) {
        for (int i = 0; i < RESULT_ROWS; ++i) {
            if (t < 121 + 10 * i || tl->row_n[i] >= 30) continue;
            // The cosine turns negative after step 25, so a row overshoots to the left and springs
            // back a little.
            tl->row_x[i] = static_cast<int>(tl->row_x[i] - std::cos(tl->row_n[i] / 50.0 * PI) * 30);
            ++tl->row_n[i];
        }
    }
    if (t >= 181 && t <= 210) tl->tx = static_cast<int>(tl->tx - std::cos((t - 181) / 50.0 * PI) * 30);
    if (t >= 211 && t <= 269) tl->bx += (60 - tl->bx) / 10;
    if (t >= 271 && t <= 299) tl->rank_scale = 1 - (t - 270) / 100.0;
}

void draw_result_number(int value, int y, unsigned int color) {
    char plain[24], shown[24];
    std::snprintf(plain, sizeof plain, "%d", value);
    std::snprintf(shown, sizeof shown, " %d", value);
    // Measured without the leading blank but drawn with it, which shifts the digits right by one
    // blank.
    draw_string(1220 - get_string_width(plain), y, shown, color);
}
