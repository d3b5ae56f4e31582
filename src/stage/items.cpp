#include "stage/items.h"

ItemState g_items;

void reset_item_state() {
    g_items.cheese_stock = 3;
    g_items.cheese_meter = 0;
}
