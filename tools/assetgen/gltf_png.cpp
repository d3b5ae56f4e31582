/*
 * Encodes images to PNG in memory by having cairo stream its output into a byte vector. Raw RGBA
 * is first converted into a temporary cairo surface, then takes the same path as a surface passed
 * in directly.
 */
#include "gltf_png.h"

#include <cstddef>

namespace bake::gltf {

namespace {

cairo_status_t append_bytes(void* closure, const unsigned char* data, unsigned int length) {
    auto* out = static_cast<std::vector<uint8_t>*>(closure);
    out->insert(out->end(), data, data + length);
    return CAIRO_STATUS_SUCCESS;
}

}  // namespace

std::vector<uint8_t> png_from_surface(cairo_surface_t* surface) {
    std::vector<uint8_t> out;
    cairo_surface_flush(surface);
    cairo_surface_write_to_png_stream(surface, append_bytes, &out);
    return out;
}

std::vector<uint8_t> png_from_rgba(int w, int h, const std::vector<uint8_t>& pixels) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    unsigned char* data = cairo_image_surface_get_data(s);
    int stride = cairo_image_surface_get_stride(s);
    for (int y = 0; y < h; ++y) {
        // Cairo may pad its rows, so each row is located by stride, not by w * 4.
        auto* row = reinterpret_cast<uint32_t*>(data + y * stride);
        for (int x = 0; x < w; ++x) {
            const uint8_t* p = &pixels[static_cast<size_t>((y * w + x) * 4)];
            uint32_t a = p[3];
            // cairo keeps premultiplied native-endian ARGB.
            uint32_t r = p[0] * a / 255, g = p[1] * a / 255, b = p[2] * a / 255;
            // Half-transparent red (255, 0, 0, 128) becomes 0x80800000.
            row[x] = (a << 24) | (r << 16) | (g << 8) | b;
        }
    }
    // Cairo must be told that the pixels were changed behind its back before it reads them.
    cairo_surface_mark_dirty(s);
    std::vector<uint8_t> out = png_from_surface(s);
    cairo_surface_destroy(s);
    return out;
}

}  // namespace bake::gltf
