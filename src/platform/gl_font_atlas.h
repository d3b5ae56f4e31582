// Glyphs rasterised once into one texture and drawn from there, so unchanged text costs no
// rasterising frame after frame. The texture is single-channel, read as white with that alpha.
#pragma once

#include <cstdint>

namespace kit {

struct AtlasGlyph {
    uint16_t x = 0, y = 0, w = 0, h = 0;  // rectangle in the atlas (w = 0: nothing to draw)
    int16_t left = 0, top = 0;            // offset from the pen position at the line's top
};

// The glyph of the font instance, rasterising it on first use; nullptr when it cannot be made.
// The pointer is valid until the next call.
const AtlasGlyph* atlas_glyph(int instance, uint32_t codepoint, bool antialias);
uint32_t atlas_texture();
int atlas_size();
void atlas_shutdown();

}  // namespace kit
