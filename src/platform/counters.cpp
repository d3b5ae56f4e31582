// Counters for tests and benchmarks.
#include "platform/images.h"
#include "platform/kit_dev.h"
#include "platform/kit_state.h"
#include "platform/models.h"

using namespace kit;

KitCounters kit_counters() {
    KitCounters c{};
    c.draw_calls_2d = g_counters.draw_2d;
    c.draw_calls_3d = g_counters.draw_3d;
    c.flips = g_counters.flips;
    for (const Image& im : g_images) c.images_alive += im.in_use ? 1 : 0;
    for (const Model& m : g_models) c.models_alive += m.in_use ? 1 : 0;
    return c;
}

bool kit_save_screenshot(const char*) { return false; }
