// The stage results screen: the tally presented line by line, the rank and the records.
#pragma once

// true when the player continued, false on Escape or a quit during its fade.
bool run_stage_results();
