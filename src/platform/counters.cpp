// Counters, screenshots and picture read-backs for tests and benchmarks.
#include <SDL.h>
#include <SDL_image.h>
#include <epoxy/gl.h>

#include "platform/gl_batch2d.h"
#include "platform/gl_context.h"
#include "platform/images.h"
#include "platform/kit_dev.h"
#include "platform/kit_state.h"
#include "platform/models.h"
#include "platform/window.h"

using namespace kit;

namespace {

// An SDL stream that appends to a byte vector, so the PNG can be written atomically in one go.
size_t append_to_vector(SDL_RWops* rw, const void* data, size_t size, size_t count) {
    auto* out = static_cast<std::vector<uint8_t>*>(rw->hidden.unknown.data1);
    const auto* bytes = static_cast<const uint8_t*>(data);
    // SDL passes a size and an object count, so 4 objects of 2 bytes append 8 bytes; returning the
    // full count reports a complete write.
    out->insert(out->end(), bytes, bytes + size * count);
    return count;
}

bool encode_png(std::vector<uint8_t>& rgba, int width, int height, std::vector<uint8_t>* png) {
    // The surface borrows rgba's memory instead of copying it, so the vector must not be resized
    // before the surface is freed. Rows are tightly packed: a width of 640 gives a pitch of 2560
    // bytes.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(rgba.data(), width, height, 32, width * 4,
                                                              SDL_PIXELFORMAT_RGBA32);
    if (!surface) return false;
    SDL_RWops* rw = SDL_AllocRW();
    bool ok = false;
    if (rw) {
        rw->write = append_to_vector;
        rw->hidden.unknown.data1 = png;
        // The 0 tells SDL_image to leave the stream open; it has no close callback set here, so
        // SDL_FreeRW releases it.
        ok = IMG_SavePNG_RW(surface, rw, 0) == 0;
        SDL_FreeRW(rw);
    }
    SDL_FreeSurface(surface);
    return ok && !png->empty();
}

}  // namespace

KitCounters kit_counters() {
    KitCounters c{};
    c.draw_calls_2d = g_counters.draw_2d;
    c.draw_calls_3d = g_counters.draw_3d;
    c.flips = g_counters.flips;
    // Released slots stay in the table with in_use false, so its size would overstate the live
    // images.
    for (const Image& im : g_images) c.images_alive += im.in_use ? 1 : 0;
    for (const Model& m : g_models) c.models_alive += m.in_use ? 1 : 0;
    c.fonts_alive = fonts_alive();
    return c;
}

bool kit_read_picture(std::vector<uint8_t>* rgba, int* width, int* height) {
    if (!video_on()) return false;
    // Draws still waiting in the batch must reach the framebuffer before it is read, or the
    // picture would lack them.
    batch2d_flush();
    TargetInfo t = gl_target_info(SCREEN_BACK);
    gl_read_framebuffer(t.framebuffer, t.pixel_width, t.pixel_height, rgba);
    *width = t.pixel_width;
    *height = t.pixel_height;
    return true;
}

bool kit_save_screenshot(const char* path) {
    std::vector<uint8_t> rgba, png;
    int w = 0, h = 0;
    if (!path || !*path) return false;
    // A scaled-down picture is saved as the window shows it, scaled up again.
    bool scaled = gl_picture_scale() < 1.0f;
    if (!(scaled ? window_read_pixels(&rgba, &w, &h) : kit_read_picture(&rgba, &w, &h))) return false;
    // The picture's alpha is bookkeeping, not transparency: the file is opaque.
    for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
    // The PNG is complete in memory before the path is touched, so a failed encode writes no file.
    return encode_png(rgba, w, h, &png) && write_file_atomic(path, png.data(), png.size());
}

bool kit_read_window_pixels(std::vector<uint8_t>* rgba, int* width, int* height) {
    return window_read_pixels(rgba, width, height);
}

// draw_calls_2d rises once per valid request, even without a window; this figure comes from the
// batch, so the two can differ.
int64_t kit_gl_draw_calls_2d() { return batch2d_gl_draw_calls(); }

void kit_finish_drawing() {
    if (!video_on()) return;
    batch2d_flush();
    // Blocks until the GPU has finished; flushing first puts the batched triangles into that wait.
    glFinish();
}
