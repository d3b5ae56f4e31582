// Trophies: unlocking (with the all-complete chain) and the notices that slide in when one unlocks.
#pragma once

#include "core/save_data.h"

// The ten trophies, value = the index in the save's trophy flags.
enum Trophy : int {
    TROPHY_ALL_CLEAR = 0,
    TROPHY_NO_CONTINUE = 1,
    TROPHY_NO_CHEESE = 2,
    TROPHY_ALL_S = 3,
    TROPHY_DESTROY_ALL = 4,
    TROPHY_LOW_HP_WIN = 5,
    TROPHY_ROD_MASTER = 6,
    TROPHY_FAST_FORWARD = 7,
    TROPHY_TUTORIAL_MASTER = 8,
    TROPHY_ALL_COMPLETE = 9,
};

struct TrophyNotice {
    bool active = false;
    int x = 0, y = 0;
    int timer = 0;
    int name_image = -1;
    float alpha = 0;
};
extern TrophyNotice g_trophy_notices[TROPHY_COUNT];

// Unlocks trophy n when its condition holds and it is still locked: writes the save, raises its
// notice and plays the fanfare; then unlocks the all-complete trophy the same way once 0-8 are
// set. Trophies 0 and 5-8 are earned by the caller's event, so only the caller checks them;
// the others also check the records they depend on. True when n was newly unlocked.
bool unlock_trophy(int n);

// Slides, stacks, fades and draws the active notices; one step per call.
void draw_trophy_notices();

// Scene set-up: no notice showing, name images from the common set.
void prepare_trophy_notices();
