// PNG encoding of RGBA pixels and of cairo surfaces, for textures embedded in models.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <vector>

namespace bake::gltf {

// pixels: w * h straight-alpha RGBA bytes, rows top to bottom.
std::vector<uint8_t> png_from_rgba(int w, int h, const std::vector<uint8_t>& pixels);
std::vector<uint8_t> png_from_surface(cairo_surface_t* surface);

}  // namespace bake::gltf
