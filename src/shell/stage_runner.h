// The stage runners: one scene function per stage, from loading to the results.
#pragma once

// 0 cleared, 1 back to title, 2 game over, 3 quit, 5 retry this stage.
int run_stage_1();
