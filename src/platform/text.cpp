// Fonts and text. Widths come from the font's own metrics in both backends; with a window the
// glyphs are drawn from the atlas through the 2D batch.
#include <string>

#include "platform/font_faces.h"
#include "platform/gl_batch2d.h"
#include "platform/gl_font_atlas.h"
#include "platform/kit.h"
#include "platform/kit_state.h"

using namespace kit;

namespace {

// One slot of the font table; while in_use is false the slot is free for create_font.
struct Font {
    bool in_use = false;
    int size = 16;
    int thickness = 6;
    bool antialias = true;
    std::string face;
    int instance = -1;   // the open font, -1 when none could be opened
};

constexpr int MAX_FONTS = 64;
constexpr int BOLD_FROM_THICKNESS = 7;  // 0..9; the usual 6 is a regular weight
Font g_fonts[MAX_FONTS];

// A negative, too large or freed handle gives null, which the callers below treat as no font:
// nothing is drawn and the width is 0.
Font* font_at(int h) { return (h >= 0 && h < MAX_FONTS && g_fonts[h].in_use) ? &g_fonts[h] : nullptr; }

// Built afresh for each call from g_draw, so a changed default shows in the next string. It takes
// no slot in g_fonts.
Font default_font() {
    Font f{true, g_draw.default_font_size, g_draw.default_font_thickness, g_draw.default_font_antialias,
           g_draw.default_font_face, -1};
    f.instance = font_instance(f.face, f.size, f.thickness >= BOLD_FROM_THICKNESS);
    return f;
}

void draw_text(int x, int y, const char* text, uint32_t color, const Font& font) {
    ++g_counters.draw_2d;
    // The counter has already risen, so a string counts as a draw even when drawing is off or its
    // font could not be opened.
    if (!drawing_on() || font.instance < 0) return;
    Paint p = current_paint(color);
    const float inv = 1.0f / static_cast<float>(atlas_size());
    int line_skip = font_instance_at(font.instance).line_skip;
    int pen = x;
    for (const char* c = text; *c;) {
        // The loop header has no step: next_codepoint moves c past the character it decodes.
        uint32_t cp = next_codepoint(c);
        if (cp == '\n') {
            pen = x;
            y += line_skip;
            continue;
        }
        const AtlasGlyph* g = atlas_glyph(font.instance, cp, font.antialias);
        // A glyph with no width draws nothing, but the pen below still moves on by its advance.
        if (g && g->w > 0) {
            float x0 = static_cast<float>(pen + g->left), y0 = static_cast<float>(y + g->top);
            float x1 = x0 + g->w, y1 = y0 + g->h;
            float u0 = g->x * inv, v0 = g->y * inv, u1 = (g->x + g->w) * inv, v1 = (g->y + g->h) * inv;
            Vertex2D* out = batch2d_triangles(atlas_texture(), p.blend, false, 6);
            const Vertex2D corners[4] = {{x0, y0, u0, v0, p.r, p.g, p.b, p.a, TEXEL_STRAIGHT, {}},
                                         {x1, y0, u1, v0, p.r, p.g, p.b, p.a, TEXEL_STRAIGHT, {}},
                                         {x1, y1, u1, v1, p.r, p.g, p.b, p.a, TEXEL_STRAIGHT, {}},
                                         {x0, y1, u0, v1, p.r, p.g, p.b, p.a, TEXEL_STRAIGHT, {}}};
            // Two triangles share the diagonal from corner 0 (top left) to corner 2 (bottom right)
            // and fill the six vertices reserved above.
            constexpr int ORDER[6] = {0, 1, 2, 0, 2, 3};
            for (int i : ORDER) *out++ = corners[i];
        }
        pen += glyph_advance(font.instance, cp);
    }
}

}  // namespace

namespace kit {
int fonts_alive() {
    int n = 0;
    for (const Font& f : g_fonts) n += f.in_use ? 1 : 0;
    return n;
}
}  // namespace kit

int create_font(const char* face, int size, int thickness, bool antialias) {
    if (size <= 0) return -1;
    for (int i = 0; i < MAX_FONTS; ++i) {
        if (!g_fonts[i].in_use) {
            // The slot is taken even when no font can be opened: the handle stays valid, and
            // instance -1 keeps draw_text from drawing.
            g_fonts[i] = Font{true, size, thickness, antialias, face ? face : "", -1};
            g_fonts[i].instance = font_instance(g_fonts[i].face, size, thickness >= BOLD_FROM_THICKNESS);
            return i;
        }
    }
    return -1;
}

void delete_font(int font) {
    // Frees the slot for create_font, which takes the lowest free one, so an old handle may come
    // to mean another font.
    if (Font* f = font_at(font)) *f = Font{};
}

void set_default_font_face(const char* face, bool antialias) {
    g_draw.default_font_face = face ? face : "";
    g_draw.default_font_antialias = antialias;
}

void set_font_size(int size, int thickness) {
    // A size of 0 or less, or a negative thickness, leaves that default unchanged, so either can
    // be set alone.
    if (size > 0) g_draw.default_font_size = size;
    if (thickness >= 0) g_draw.default_font_thickness = thickness;
}

void draw_string(int x, int y, const char* text, uint32_t color) {
    if (text && *text) draw_text(x, y, text, color, default_font());
}

void draw_string_font(int x, int y, const char* text, uint32_t color, int font) {
    const Font* f = font_at(font);
    if (text && *text && f) draw_text(x, y, text, color, *f);
}

int get_string_width(const char* text) {
    Font f = default_font();
    return text_width(f.instance, f.size, text);
}

int get_string_width_font(const char* text, int font) {
    const Font* f = font_at(font);
    return f ? text_width(f->instance, f->size, text) : 0;
}
