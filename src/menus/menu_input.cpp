/*
 * Turns keyboard and pad state into the few actions menus need. Nothing is remembered between
 * calls, so a held key answers again on each one, and a caller that wants a repeat delay must
 * count frames itself.
 */
#include "menus/menu_input.h"

#include "core/game_state.h"
#include "platform/kit.h"
#include "services/frame.h"
#include "services/key_names.h"
#include "services/sound_manager.h"

bool menu_up() { return (read_pad() & PAD_UP) || key_down(KEY_UP); }
bool menu_down() { return (read_pad() & PAD_DOWN) || key_down(KEY_DOWN); }
bool menu_left() { return (read_pad() & PAD_LEFT) || key_down(KEY_LEFT); }
bool menu_right() { return (read_pad() & PAD_RIGHT) || key_down(KEY_RIGHT); }
bool menu_accept() { return key_down(KEY_Z) || (read_pad() & PAD_1); }
bool menu_back() { return key_down(KEY_X) || (read_pad() & PAD_2); }

int menu_vertical_step() { return menu_up() ? -1 : (menu_down() ? 1 : 0); }
int menu_horizontal_step() { return menu_right() ? 1 : (menu_left() ? -1 : 0); }

bool move_menu_cursor(int* cursor, int count) {
    int step = menu_vertical_step();
    if (!step) return false;
    request_sound(SOUND_CURSOR);
    *cursor = (*cursor + step + count) % count;
    return true;
}
