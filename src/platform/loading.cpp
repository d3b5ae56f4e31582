// Asynchronous loading. Loads complete as they are issued until the renderer decodes on worker
// threads, so the pending count is honest: nothing is ever left in flight.
#include "platform/kit.h"

namespace {
bool g_async = false;
}

void set_async_load(bool on) { g_async = on; }
int pending_load_count() { return 0; }
void finish_pending_loads() {}
