/*
 * Finds a font file for a face name through fontconfig, opens it with SDL_ttf and measures UTF-8
 * text with it. font_instance turns face, size and weight into an index; text_width then walks a
 * string with next_codepoint and adds up glyph_advance for that index. Resolved files, opened
 * fonts and measured advances are cached in g_fonts until fonts_shutdown, after which indices
 * handed out earlier no longer mean anything.
 */
#include "platform/font_faces.h"

#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <memory>
#include <unordered_map>
#include <vector>

namespace kit {

namespace {

struct FontFiles {
    bool ttf_up = false;
    bool ttf_failed = false;
    std::unordered_map<std::string, std::pair<std::string, int>> files;  // face -> file, index
    std::vector<FontInstance> instances;
    // The advance depends on face, size and weight, so the key holds the instance as well as the
    // code point.
    std::unordered_map<uint64_t, int16_t> advances;                     // instance, code point -> advance
};
FontFiles g_fonts;

// The file fontconfig picks for the face. Asking for Japanese as well makes a missing face
// fall back to a font that has the kana and kanji the game writes, while an installed face wins.
std::pair<std::string, int> match_file(const std::string& face) {
    std::pair<std::string, int> found{"", 0};
    if (!FcInit()) return found;
    FcPattern* pattern = FcPatternCreate();
    if (!face.empty()) FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(face.c_str()));
    FcPatternAddString(pattern, FC_LANG, reinterpret_cast<const FcChar8*>("ja"));
    // Both substitutions have to run before the match: they apply the configured aliases and fill
    // in properties the pattern leaves open.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    if (FcPattern* match = FcFontMatch(nullptr, pattern, &result)) {
        FcChar8* file = nullptr;
        int index = 0;
        // The string belongs to the match pattern, so it is copied into found before the pattern
        // is destroyed.
        if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) found.first = reinterpret_cast<char*>(file);
        if (FcPatternGetInteger(match, FC_INDEX, 0, &index) == FcResultMatch) found.second = index;
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
    return found;
}

bool ttf_ready() {
    // A failed TTF_Init is not tried again until fonts_shutdown resets both flags.
    if (!g_fonts.ttf_up && !g_fonts.ttf_failed) {
        g_fonts.ttf_up = TTF_Init() == 0;
        g_fonts.ttf_failed = !g_fonts.ttf_up;
    }
    return g_fonts.ttf_up;
}

}  // namespace

int font_instance(const std::string& face, int size, bool bold) {
    if (size <= 0) return -1;
    for (size_t i = 0; i < g_fonts.instances.size(); ++i) {
        const FontInstance& f = g_fonts.instances[i];
        if (f.size == size && f.bold == bold && f.face == face) return f.ttf ? static_cast<int>(i) : -1;
    }
    // A face that cannot be opened is remembered too, so it is not searched for on every call.
    FontInstance f;
    f.face = face;
    f.size = size;
    f.bold = bold;
    if (ttf_ready()) {
        auto known = g_fonts.files.find(face);
        // Files are cached by face alone, so further sizes and weights of a face skip the
        // fontconfig search.
        if (known == g_fonts.files.end()) known = g_fonts.files.emplace(face, match_file(face)).first;
        if (!known->second.first.empty())
            f.ttf = TTF_OpenFontIndex(known->second.first.c_str(), size, known->second.second);
        if (f.ttf) {
            TTF_SetFontStyle(f.ttf, bold ? TTF_STYLE_BOLD : TTF_STYLE_NORMAL);
            f.line_skip = TTF_FontLineSkip(f.ttf);
        }
    }
    // Appending can move the vector's storage, so a reference from font_instance_at must not be
    // held across a call that may add an instance.
    g_fonts.instances.push_back(f);
    return f.ttf ? static_cast<int>(g_fonts.instances.size() - 1) : -1;
}

const FontInstance& font_instance_at(int index) { return g_fonts.instances[static_cast<size_t>(index)]; }

int glyph_advance(int instance, uint32_t codepoint) {
    // Instance 2 with 'A' (0x41) gives the key 0x0000000200000041.
    uint64_t key = (static_cast<uint64_t>(instance) << 32) | codepoint;
    auto it = g_fonts.advances.find(key);
    if (it != g_fonts.advances.end()) return it->second;
    int advance = 0;
    if (TTF_GlyphMetrics32(font_instance_at(instance).ttf, codepoint, nullptr, nullptr, nullptr, nullptr, &advance) != 0)
        advance = 0;
    g_fonts.advances.emplace(key, static_cast<int16_t>(advance));
    return advance;
}

void fonts_shutdown() {
    // Fonts are closed while SDL_ttf is still up, hence before TTF_Quit.
    for (FontInstance& f : g_fonts.instances)
        if (f.ttf) TTF_CloseFont(f.ttf);
    if (g_fonts.ttf_up) TTF_Quit();
    g_fonts = FontFiles{};
}

uint32_t next_codepoint(const char*& p) {
    const auto* s = reinterpret_cast<const unsigned char*>(p);
    constexpr uint32_t REPLACEMENT = 0xFFFD;
    int len = s[0] < 0x80 ? 1 : (s[0] >> 5) == 6 ? 2 : (s[0] >> 4) == 14 ? 3 : (s[0] >> 3) == 30 ? 4 : 0;
    if (len == 0) {
        ++p;
        return REPLACEMENT;
    }
    // The mask strips the length bits from the lead byte: for E3 81 82 it is 0x0F, leaving 3, and
    // the two following bytes bring the result to 0x3042.
    uint32_t cp = len == 1 ? s[0] : s[0] & (0x7F >> len);
    for (int i = 1; i < len; ++i) {
        // The terminating zero fails this test too, so a sequence cut off by the end of the string
        // is not read past it.
        if ((s[i] & 0xC0) != 0x80) {
            ++p;
            return REPLACEMENT;
        }
        cp = (cp << 6) | (s[i] & 0x3F);
    }
    p += len;
    return cp;
}

int text_width(int instance, int size, const char* text) {
    if (!text) return 0;
    int best = 0, line = 0;
    for (const char* p = text; *p;) {
        uint32_t cp = next_codepoint(p);
        if (cp == '\n') {
            best = std::max(best, line);
            line = 0;
            continue;
        }
        // At size 15 the estimate is 8 pixels for an ASCII character and 15 for a kana.
        if (instance >= 0) line += glyph_advance(instance, cp);
        else line += cp < 0x80 ? (size + 1) / 2 : size;
    }
    return std::max(best, line);
}

}  // namespace kit
