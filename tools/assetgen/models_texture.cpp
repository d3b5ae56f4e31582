/*
 * Paints small images from per-pixel formulas and returns them as PNG bytes. Each painter turns
 * its 0xRRGGBB arguments into float colours and gives pixels a function of u and v, which is
 * called once per pixel; the results are clamped, packed as RGBA and encoded. Irregular detail
 * comes from hash through noise to fbm, which depend on nothing but their arguments, so the same
 * seed gives the same picture. No painter writes the alpha it is offered, so every image is
 * opaque.
 */
#include "models_texture.h"

#include <cairo.h>

#include <cmath>
#include <functional>

#include "gltf_png.h"

namespace bake::mdl {

namespace {

struct Col {
    float r, g, b;
};
Col col(uint32_t hex) { return {((hex >> 16) & 255) / 255.0f, ((hex >> 8) & 255) / 255.0f, (hex & 255) / 255.0f}; }
Col mix(Col a, Col b, float t) { return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t}; }

float hash(int x, int y, uint32_t seed) {
    uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    // Keeps 16 bits, so the result covers 0 to 1 with both ends included.
    return float((h ^ (h >> 16)) & 0xffffu) / 65535.0f;
}

// Tileable value noise with period `cells`.
float noise(float x, float y, int cells, uint32_t seed) {
    int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
    float fx = x - float(x0), fy = y - float(y0);
    // The second modulo brings negative cells into range: with 4 cells, -1 becomes 3 and 4 becomes
    // 0, so opposite edges read the same lattice values.
    auto h = [&](int i, int j) { return hash(((i % cells) + cells) % cells, ((j % cells) + cells) % cells, seed); };
    float sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
    float a = h(x0, y0) + (h(x0 + 1, y0) - h(x0, y0)) * sx;
    float b = h(x0, y0 + 1) + (h(x0 + 1, y0 + 1) - h(x0, y0 + 1)) * sx;
    return a + (b - a) * sy;
}

// Each octave doubles the cells, which keeps the period whole and the sum tileable. The weights
// 0.5, 0.25, 0.125 and 0.0625 limit the result to 0.9375.
float fbm(float u, float v, int base_cells, uint32_t seed) {
    float sum = 0, amp = 0.5f;
    int cells = base_cells;
    for (int o = 0; o < 4; ++o) {
        sum += amp * noise(u * float(cells), v * float(cells), cells, seed + uint32_t(o));
        amp *= 0.5f;
        cells *= 2;
    }
    return sum;
}

// Fills a w x h image from f(u, v) -> colour and alpha.
Png pixels(int w, int h, const std::function<Col(float, float, float*)>& f) {
    std::vector<uint8_t> px(static_cast<size_t>(w * h * 4));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            float a = 1.0f;
            Col c = f((float(x) + 0.5f) / float(w), (float(y) + 0.5f) / float(h), &a);
            uint8_t* p = &px[static_cast<size_t>((y * w + x) * 4)];
            // Clamping has to come before the conversion, as painters may return channels above 1
            // and uint8_t would wrap.
            auto q = [](float v) { return uint8_t(std::lround(std::fmin(std::fmax(v, 0.0f), 1.0f) * 255.0f)); };
            p[0] = q(c.r), p[1] = q(c.g), p[2] = q(c.b), p[3] = q(a);
        }
    return gltf::png_from_rgba(w, h, px);
}

}  // namespace

Png marble_texture(uint32_t base, uint32_t vein, uint32_t seed) {
    Col a = col(base), b = col(vein);
    return pixels(128, 128, [&](float u, float v, float*) {
        float n = fbm(u, v, 4, seed);
        float veins = std::fabs(std::sin((u * 3 + v * 2 + n * 4.0f) * 3.14159f));
        // The sixth power thins the veins: 0.5 gives about 0.016, so only places near a zero of
        // the sine take the full vein colour.
        float t = std::pow(1.0f - veins, 6.0f);
        return mix(mix(a, b, n * 0.35f), b, t);
    });
}

Png sky_texture(uint32_t zenith, uint32_t horizon, uint32_t ground, uint32_t seed) {
    Col z = col(zenith), hz = col(horizon), g = col(ground);
    return pixels(256, 128, [&](float u, float v, float*) {
        Col c = v < 0.5f ? mix(z, hz, std::pow(v / 0.5f, 1.6f)) : mix(hz, g, std::pow((v - 0.5f) / 0.5f, 0.5f));
        if (v > 0.12f && v < 0.5f) {
            float cloud = fbm(u, v * 2.0f, 4, seed);
            // The sine is zero at v 0.12 and 0.5, so clouds fade out at both limits of the band
            // instead of ending in a hard line.
            float t = std::fmax(0.0f, cloud - 0.52f) * 2.5f * std::sin((v - 0.12f) / 0.38f * 3.14159f);
            c = mix(c, Col{1, 1, 1}, std::fmin(t, 0.8f));
        }
        return c;
    });
}

Png streak_texture(uint32_t color, uint32_t seed) {
    Col c = col(color);
    return pixels(64, 64, [&](float u, float v, float*) {
        // The second coordinate is fixed, so s is constant down a column; it sets both the
        // brightness of the streak and where it starts.
        float s = noise(u * 16.0f, 0.5f, 16, seed);
        float rise = std::fmod(v + s, 1.0f);
        float t = (0.35f + 0.65f * s) * (1.0f - rise * rise);
        return mix(Col{0, 0, 0}, c, t);
    });
}

Png panel_texture(uint32_t fill, uint32_t rim) {
    Col f = col(fill), r = col(rim);
    return pixels(64, 64, [&](float u, float v, float*) {
        float e = std::fmin(std::fmin(u, 1 - u), std::fmin(v, 1 - v));
        return e < 0.06f ? r : mix(f, r, std::fmax(0.0f, 0.25f - e) * 1.5f);
    });
}

Png glow_texture(uint32_t core, uint32_t rim) {
    Col c = col(core), r = col(rim);
    return pixels(64, 64, [&](float u, float v, float*) {
        float d = std::fmin(1.0f, std::hypot(u - 0.5f, v - 0.5f) * 2.0f);
        float n = noise(u * 8, v * 8, 8, 7u) * 0.3f;
        return mix(c, r, std::fmin(1.0f, d + n * d));
    });
}

Png beam_texture(uint32_t core, uint32_t edge) {
    Col c = col(core), e = col(edge);
    return pixels(16, 64, [&](float u, float v, float*) {
        // The absolute sine repeats for every whole step of its argument, so v gives four bands
        // and the slant from u still meets at the side edges.
        float band = std::fabs(std::sin((v * 4.0f + u) * 3.14159f));
        return mix(e, c, band);
    });
}

Png scale_texture(uint32_t back, uint32_t belly, uint32_t seed) {
    Col bk = col(back), bl = col(belly);
    return pixels(128, 128, [&](float u, float v, float*) {
        // u runs round the body: 0.25 is the back (top), 0.75 the belly.
        float side = 0.5f + 0.5f * std::cos((u - 0.25f) * 6.28318f);
        Col c = mix(bl, bk, side);
        // Odd columns shift by half a scale. The column count must stay even so that column 23 and
        // column 0 still alternate across the seam.
        float su = u * 24.0f, sv = v * 12.0f + (static_cast<int>(su) % 2) * 0.5f;
        float fu = su - std::floor(su), fv = sv - std::floor(sv);
        float rim = std::hypot(fu - 0.5f, fv - 0.2f);
        float shade = rim > 0.55f ? 0.75f : 1.0f - rim * 0.25f;
        float n = fbm(u, v, 4, seed) * 0.2f;
        return Col{c.r * shade + n * 0.3f, c.g * shade + n * 0.3f, c.b * shade + n * 0.2f};
    });
}

Png flesh_texture(uint32_t seed) {
    Col deep = col(0xd9465f), pale = col(0xffb3a8), fat = col(0xfff0e6);
    return pixels(64, 64, [&](float u, float v, float*) {
        float d = std::hypot(u - 0.5f, v - 0.5f) * 2.0f;
        float rings = std::fabs(std::sin((d * 5.0f + fbm(u, v, 4, seed)) * 3.14159f));
        Col c = mix(deep, pale, rings * 0.6f);
        return d > 0.9f ? mix(c, fat, (d - 0.9f) * 10.0f) : c;
    });
}

Png signal_texture(bool left_lit, bool right_lit) {
    Col board = col(0x101014), off = col(0x401010), on = col(0xff3020);
    return pixels(128, 64, [&](float u, float v, float*) {
        // The image is twice as wide as high, so halving the v distance keeps the lamps round:
        // 0.18 is about 23 pixels in both directions.
        float dl = std::hypot(u - 0.27f, (v - 0.5f) * 0.5f), dr = std::hypot(u - 0.73f, (v - 0.5f) * 0.5f);
        if (dl < 0.18f) return mix(left_lit ? on : off, Col{1, 0.9f, 0.8f}, left_lit ? (0.18f - dl) * 3 : 0);
        if (dr < 0.18f) return mix(right_lit ? on : off, Col{1, 0.9f, 0.8f}, right_lit ? (0.18f - dr) * 3 : 0);
        return board;
    });
}

}  // namespace bake::mdl
