// The trophy screen: the grid of ten trophies with their texts, and the way into the music room.
#pragma once

#include "core/scene_result.h"

enum TrophyMove { TROPHY_MOVE_UP, TROPHY_MOVE_DOWN, TROPHY_MOVE_RIGHT, TROPHY_MOVE_LEFT };

// c is the trophy under the cursor (0-9), or 10 while the music room is open.
struct TrophyCursor {
    int c = 0;
    bool music_room = false;
};
constexpr int TROPHY_CURSOR_MUSIC_ROOM = 10;

// One cursor step. Up and Down wrap between the two rows (in the music room they move the track
// selection, clamped to the list); Right past the end of a row opens the music room; Left
// always comes back to the trophy view.
void move_trophy_cursor(TrophyCursor* cursor, int* track_selection, TrophyMove move);

// 1 back to the title, 3 quit.
SceneResult run_trophy_screen();
