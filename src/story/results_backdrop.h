// The animated backdrop both results screens share: a purple wash, sparkles and drifting lights.
#pragma once

void reset_results_backdrop();
void draw_results_backdrop();
