// The fixed keys and first-pad bits every menu reads.
#pragma once

#include "services/sound_table.h"

// Arrow keys or the first pad's direction.
bool menu_up();
bool menu_down();
bool menu_left();
bool menu_right();
// Z or pad button 1.
bool menu_accept();
// X or pad button 2.
bool menu_back();

// -1 for Up, +1 for Down (Up wins when both are held), 0 for neither.
int menu_vertical_step();
// +1 for Right, -1 for Left (Right wins), 0 for neither.
int menu_horizontal_step();
// Up or Down moves a cursor over `count` lines, wrapping at both ends, with the cursor sound
// requested; true when it moved.
bool move_menu_cursor(int* cursor, int count);
