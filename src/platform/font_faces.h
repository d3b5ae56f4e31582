// Font files found through fontconfig and opened with SDL_ttf at a pixel size. Measuring uses
// them with or without a window, so widths are the same in both backends.
#pragma once

#include <cstdint>
#include <string>

typedef struct _TTF_Font TTF_Font;

namespace kit {

struct FontInstance {
    TTF_Font* ttf = nullptr;
    std::string face;
    int size = 0;
    bool bold = false;
    int line_skip = 0;   // pixels from one line's top to the next
};

// An open font for the face (fontconfig's best match, which can show Japanese) at `size` pixels;
// -1 when no font file can be opened at all.
int font_instance(const std::string& face, int size, bool bold);
const FontInstance& font_instance_at(int index);
int glyph_advance(int instance, uint32_t codepoint);   // pixels the pen moves
void fonts_shutdown();

// The next code point of UTF-8 text, advancing p; malformed bytes read as U+FFFD one at a time.
uint32_t next_codepoint(const char*& p);

// Width of the widest line of text. Without a usable font the width is estimated from the size:
// half an em for ASCII, a full em for everything else.
int text_width(int instance, int size, const char* text);

}  // namespace kit
