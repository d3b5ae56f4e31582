// Screen copies and image filters: checked here, done on the GL when a window exists.
#include <algorithm>

#include "platform/gl_filters.h"
#include "platform/images.h"
#include "platform/kit.h"
#include "platform/kit_state.h"

using namespace kit;

namespace {

// A destination is the picture or an off-screen image; anything else makes the call do nothing.
bool valid_destination(int dst) {
    const Image* im = image_at(dst);
    return dst == SCREEN_BACK || (im && im->is_screen);
}

// Counts a request with a valid destination and, with a window, finds the source's pixels.
bool prepare(int src, int dst, ImageView* view) {
    if (!valid_destination(dst)) return false;
    ++g_counters.draw_2d;
    return drawing_on() && image_view(src, view);
}

}  // namespace

void copy_screen(int src, int x1, int y1, int x2, int y2, int dst) {
    ImageView v;
    if (!prepare(src, dst, &v)) return;
    // The region is clipped to the source; what remains keeps its place relative to (x1, y1).
    int left = std::max(x1, 0), top = std::max(y1, 0);
    int right = std::min(x2, v.width), bottom = std::min(y2, v.height);
    if (right <= left || bottom <= top) return;
    v.x += left;
    v.y += top;
    v.width = right - left;
    v.height = bottom - top;
    gl_copy_region(v, dst, left - x1, top - y1);
}

void filter_gauss(int src, int dst, int radius, int strength) {
    ImageView v;
    if (prepare(src, dst, &v)) gl_filter_gauss(v, dst, radius, strength);
}

void filter_bright_clip(int src, int dst, int compare, int threshold, bool fill, uint32_t fill_color, int fill_alpha) {
    ImageView v;
    if (!prepare(src, dst, &v)) return;
    const float rgba[4] = {((fill_color >> 16) & 255) / 255.0f, ((fill_color >> 8) & 255) / 255.0f,
                           (fill_color & 255) / 255.0f, std::clamp(fill_alpha, 0, 255) / 255.0f};
    gl_filter_bright_clip(v, dst, compare == CMP_GREATER, threshold, fill, rgba);
}

void filter_downscale(int src, int dst, int factor) {
    ImageView v;
    if (factor != 2 && factor != 4 && factor != 8) return;
    if (prepare(src, dst, &v)) gl_filter_downscale(v, dst, factor);
}

void filter_mono(int src, int dst, int cb, int cr) {
    ImageView v;
    if (prepare(src, dst, &v)) gl_filter_mono(v, dst, std::clamp(cb, -255, 255), std::clamp(cr, -255, 255));
}
