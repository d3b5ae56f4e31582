// The presentation both results screens play: backdrop, skirt panel, title, rows sliding in, the
// total, the rank bar and letter; it waits for a button once the 440 frames are over.
#pragma once

#include "story/results_timeline.h"

// What differs between the stage results and the final results.
struct ResultsScreen {
    int title_image = -1;
    int number_image = -1;     // the stage number beside the title, -1 on the final results
    int snapshot = -1;         // -1 on the final results
    int total_panel = -1;
    int total = 0;
    int rank = 0;
    bool new_record = false;
    const char* labels[RESULT_ROWS] = {};
    int values[RESULT_ROWS] = {};             // drawn by the number rule
    const char* value_texts[RESULT_ROWS] = {};  // drawn as text at x = 1040 instead, when set
    int rows = 0;
    bool stage_trophy_test = false;
    int input_from = RESULTS_LOCKED_FRAMES - 1;  // the first frame t on which a held button ends the screen
};

// The presentation loop: true when the player continued, false on Escape or a quit.
bool present_results(const ResultsScreen& rs);
