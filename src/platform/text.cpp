// Fonts and text. Widths follow the font's size: half an em for ASCII, a full em for wide glyphs.
#include <string>

#include "platform/kit.h"
#include "platform/kit_state.h"

using namespace kit;

namespace {

struct Font {
    bool in_use = false;
    int size = 16;
    int thickness = 6;
    bool antialias = true;
    std::string face;
};

constexpr int MAX_FONTS = 64;
Font g_fonts[MAX_FONTS];

Font* font_at(int h) { return (h >= 0 && h < MAX_FONTS && g_fonts[h].in_use) ? &g_fonts[h] : nullptr; }

// Width of the widest line, in pixels, for a font of the given size.
int text_width(const char* text, int size) {
    if (!text) return 0;
    int best = 0, line = 0;
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p;) {
        if (*p == '\n') {
            best = line > best ? line : best;
            line = 0;
            ++p;
            continue;
        }
        int len = *p < 0x80 ? 1 : (*p >> 5) == 6 ? 2 : (*p >> 4) == 14 ? 3 : 4;
        line += len == 1 ? (size + 1) / 2 : size;
        for (int i = 0; i < len && *p; ++i) ++p;
    }
    return line > best ? line : best;
}

}  // namespace

int create_font(const char* face, int size, int thickness, bool antialias) {
    if (size <= 0) return -1;
    for (int i = 0; i < MAX_FONTS; ++i) {
        if (!g_fonts[i].in_use) {
            g_fonts[i] = Font{true, size, thickness, antialias, face ? face : ""};
            return i;
        }
    }
    return -1;
}

void delete_font(int font) {
    if (Font* f = font_at(font)) *f = Font{};
}

void set_default_font_face(const char* face, bool antialias) {
    g_draw.default_font_face = face ? face : "";
    g_draw.default_font_antialias = antialias;
}

void set_font_size(int size, int thickness) {
    if (size > 0) g_draw.default_font_size = size;
    if (thickness >= 0) g_draw.default_font_thickness = thickness;
}

void draw_string(int, int, const char* text, uint32_t) {
    if (text && *text) ++g_counters.draw_2d;
}

void draw_string_font(int, int, const char* text, uint32_t, int font) {
    if (text && *text && font_at(font)) ++g_counters.draw_2d;
}

int get_string_width(const char* text) { return text_width(text, g_draw.default_font_size); }

int get_string_width_font(const char* text, int font) {
    const Font* f = font_at(font);
    return f ? text_width(text, f->size) : 0;
}
