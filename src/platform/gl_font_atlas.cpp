// A shelf-packed single-channel atlas. When it fills up it starts over empty, after the batch
// that still samples the old glyphs has been drawn.
#include "platform/gl_font_atlas.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <unordered_map>
#include <vector>

#include "platform/font_faces.h"
#include "platform/gl_batch2d.h"

namespace kit {

namespace {

constexpr int ATLAS_SIZE = 2048;
// Gap kept to the right of and below each glyph. place() adds it to both sides, so the largest
// glyph that fits is 2047 x 2047.
constexpr int PADDING = 1;

// Glyphs fill shelves from left to right: (shelf_x, shelf_y) is the next free corner, and shelf_h
// is the tallest glyph on the current shelf plus padding, which is how far down the next shelf
// starts.
struct Atlas {
    uint32_t texture = 0;
    int shelf_x = 0, shelf_y = 0, shelf_h = 0;
    // Also holds glyphs without ink (w = 0), so a space is not rasterised again on each request.
    std::unordered_map<uint64_t, AtlasGlyph> glyphs;
};
Atlas g_atlas;

bool make_texture() {
    glGenTextures(1, &g_atlas.texture);
    glBindTexture(GL_TEXTURE_2D, g_atlas.texture);
    std::vector<uint8_t> zeros(static_cast<size_t>(ATLAS_SIZE) * ATLAS_SIZE, 0);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, ATLAS_SIZE, ATLAS_SIZE, 0, GL_RED, GL_UNSIGNED_BYTE, zeros.data());
    // Sampling returns (1, 1, 1, red), which turns the stored coverage into white with that alpha.
    const GLint swizzle[4] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
    glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, swizzle);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    return g_atlas.texture != 0;
}

// Resets only the bookkeeping; old texels stay until new glyphs overwrite them, so quads already
// queued must be drawn first. Clearing the map also destroys every AtlasGlyph handed out so far.
void start_over() {
    batch2d_flush();
    g_atlas.glyphs.clear();
    g_atlas.shelf_x = g_atlas.shelf_y = g_atlas.shelf_h = 0;
}

// Room for a w x h rectangle; false when even an empty atlas could not hold it.
bool place(int w, int h, int* x, int* y) {
    // Rejecting oversized glyphs first guarantees that one start_over() below is enough to make
    // room.
    if (w + PADDING > ATLAS_SIZE || h + PADDING > ATLAS_SIZE) return false;
    // With shelf_x at 2000, a glyph 60 wide would need 2061 texels, so it opens a new shelf below
    // the current one.
    if (g_atlas.shelf_x + w + PADDING > ATLAS_SIZE) {
        g_atlas.shelf_y += g_atlas.shelf_h;
        g_atlas.shelf_x = 0;
        g_atlas.shelf_h = 0;
    }
    // Must come before x and y are read, since starting over moves the free corner back to 0, 0.
    if (g_atlas.shelf_y + h + PADDING > ATLAS_SIZE) start_over();
    *x = g_atlas.shelf_x;
    *y = g_atlas.shelf_y;
    g_atlas.shelf_x += w + PADDING;
    g_atlas.shelf_h = std::max(g_atlas.shelf_h, h + PADDING);
    return true;
}

// The glyph's coverage cropped to its ink, and where that ink sits relative to the pen.
AtlasGlyph rasterise(int instance, uint32_t codepoint, bool antialias, std::vector<uint8_t>* coverage) {
    AtlasGlyph g;
    TTF_Font* font = font_instance_at(instance).ttf;
    const SDL_Color white{255, 255, 255, 255};
    SDL_Surface* rendered = antialias ? TTF_RenderGlyph32_Blended(font, codepoint, white)
                                      : TTF_RenderGlyph32_Solid(font, codepoint, white);
    if (!rendered) return g;
    // Both render modes end up in one layout: RGBA32 means bytes in the order R, G, B, A on any
    // machine, so alpha is byte 3 of each pixel.
    SDL_Surface* s = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(rendered);
    if (!s) return g;
    SDL_LockSurface(s);
    auto alpha = [s](int x, int y) { return static_cast<const uint8_t*>(s->pixels)[y * s->pitch + x * 4 + 3]; };
    // The box starts inside out; x1 stays -1 when no pixel has alpha, and the glyph is then
    // returned with w = 0.
    int x0 = s->w, y0 = s->h, x1 = -1, y1 = -1;
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x)
            if (alpha(x, y)) {
                x0 = std::min(x0, x), x1 = std::max(x1, x);
                y0 = std::min(y0, y), y1 = std::max(y1, y);
            }
    if (x1 >= 0) {
        // The surface starts at the pen unless the glyph reaches left of it.
        int minx = 0;
        TTF_GlyphMetrics32(font, codepoint, &minx, nullptr, nullptr, nullptr, nullptr);
        g.w = static_cast<uint16_t>(x1 - x0 + 1);
        g.h = static_cast<uint16_t>(y1 - y0 + 1);
        // With minx = -2 and ink in column 0, left is -2; with minx = 3 the ink is already found
        // in column 3, so left is 3 and minx must not be added again.
        g.left = static_cast<int16_t>(x0 + std::min(minx, 0));
        g.top = static_cast<int16_t>(y0);
        coverage->resize(static_cast<size_t>(g.w) * g.h);
        for (int y = 0; y < g.h; ++y)
            for (int x = 0; x < g.w; ++x) (*coverage)[static_cast<size_t>(y) * g.w + x] = alpha(x0 + x, y0 + y);
    }
    SDL_UnlockSurface(s);
    SDL_FreeSurface(s);
    return g;
}

}  // namespace

const AtlasGlyph* atlas_glyph(int instance, uint32_t codepoint, bool antialias) {
    // Codepoint in bits 0 to 31, antialias in bit 32, instance from bit 33 up: instance 2,
    // antialiased, 0x41 gives 0x500000041.
    uint64_t key = (static_cast<uint64_t>(instance) << 33) | (static_cast<uint64_t>(antialias) << 32) | codepoint;
    if (auto it = g_atlas.glyphs.find(key); it != g_atlas.glyphs.end()) return &it->second;
    if (!g_atlas.texture && !make_texture()) return nullptr;
    std::vector<uint8_t> coverage;
    AtlasGlyph g = rasterise(instance, codepoint, antialias, &coverage);
    if (g.w > 0) {
        int x = 0, y = 0;
        // May empty the map, so the new glyph is inserted only after this call.
        if (!place(g.w, g.h, &x, &y)) return nullptr;
        g.x = static_cast<uint16_t>(x);
        g.y = static_cast<uint16_t>(y);
        glBindTexture(GL_TEXTURE_2D, g_atlas.texture);
        // Coverage rows are packed g.w bytes apart, and the default alignment of 4 would misread
        // widths such as 5.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
        glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, g.w, g.h, GL_RED, GL_UNSIGNED_BYTE, coverage.data());
    }
    return &g_atlas.glyphs.emplace(key, g).first->second;
}

// 0 until the first glyph is requested, as atlas_glyph() creates the texture on demand.
uint32_t atlas_texture() { return g_atlas.texture; }
int atlas_size() { return ATLAS_SIZE; }

// Needs the GL context still current. The reset state lets a later atlas_glyph() build a fresh
// texture.
void atlas_shutdown() {
    if (g_atlas.texture) glDeleteTextures(1, &g_atlas.texture);
    g_atlas = Atlas{};
}

}  // namespace kit
