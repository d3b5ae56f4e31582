// The high-score screen: per-stage records and the final high score, read from the save data.
#pragma once

#include "core/scene_result.h"

// 1 back to the title, 3 quit.
SceneResult run_high_score_screen();
// "2020/01/08/13:05": the year, then two digits each for month, day, hour and minute.
void format_result_date(const struct DateTime& d, char* out, int size);
