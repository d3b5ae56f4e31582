// The key-configuration screen: the fifteen bindings listed, and rebinding one by pressing the
// new source (a pad axis, hat or button, or a key).
#pragma once

#include "core/scene_result.h"

// 0 when left normally (the bindings saved), 3 when Escape was pressed.
SceneResult run_key_config_screen();

// Compares the live pad and key state with the baseline taken when the screen opened; when
// something changed, binding `index` becomes that source. Pads are searched in order, then the
// keyboard, and a later find wins, except that an axis only replaces an axis moved less far.
bool detect_new_binding(int index);
