// The 440-frame presentation both results screens play: panels sliding, the title bouncing, rows
// sliding in one by one, the total and the rank.
#pragma once

constexpr int RESULT_ROWS = 9;
constexpr int RESULTS_LOCKED_FRAMES = 440;

struct ResultsTimeline {
    int px = 1281, py = 721;       // the stage snapshot
    double snap_angle = 0, snap_scale = 1.0;
    int sx = 1880;                 // the skirt panel
    double skirt_angle = 0;
    int ty = -64, vy = 0;          // the title's bounce
    int row_x[RESULT_ROWS];
    int row_n[RESULT_ROWS];
    int tx = 1280;                 // the total panel
    int bx = -512;                 // the rank bar
    double rank_scale = 2.0;
};

ResultsTimeline start_results_timeline();
// Advances everything that moves at presentation frame t.
void advance_results_timeline(ResultsTimeline* tl, int t);
// Numbers on the results screens end one blank's width right of x = 1220.
void draw_result_number(int value, int y, unsigned int color);
