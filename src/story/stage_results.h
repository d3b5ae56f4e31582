// The stage results and the final results screens.
#pragma once

// true when the player continued, false on Escape or a quit during its fade.
bool run_stage_results();
bool run_final_results();
