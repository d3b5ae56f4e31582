// The final results after the epilogue: the six stage totals and ranks, the run's counters, the
// total and the overall rank, with the final high score and best rank recorded.
#pragma once

// true when the player continued (back to the title), false on Escape or a quit.
// `cleared_before`: the game had already been cleared when this run started (no first-clear notices).
bool run_final_results(bool cleared_before);

// The rows' texts as the screen shows them.
struct FinalResultsRows {
    char labels[9][32];
    char values[6][32];     // the rank letters with the elimination mark
};
void format_final_rows(FinalResultsRows* out);
