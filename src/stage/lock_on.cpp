#include "stage/lock_on.h"

LockOn g_lock_on;

void reset_lock_on() { g_lock_on = LockOn{}; }
