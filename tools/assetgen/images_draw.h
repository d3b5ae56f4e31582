// Shared drawing kit of the image baker: palette, seeded noise, paths, blur and typeset text.
#pragma once
#include <cairo.h>

#include <cstdint>

namespace bake::img {

// Every image painter has this shape: it paints the whole w x h canvas; arg picks a variant.
using Painter = void (*)(cairo_t* cr, int w, int h, int arg);

struct Rgba {
    double r, g, b, a;
};
constexpr Rgba hex(uint32_t rgb, double a = 1.0) {
    return {((rgb >> 16) & 255) / 255.0, ((rgb >> 8) & 255) / 255.0, (rgb & 255) / 255.0, a};
}
constexpr Rgba with_alpha(Rgba c, double a) { return {c.r, c.g, c.b, a}; }
Rgba mix(Rgba a, Rgba b, double t);

// One palette for the whole game: night indigo, ice cyan, warm gold, rose for danger, mint for healing.
namespace pal {
constexpr Rgba ink = hex(0x0b0d1e);
constexpr Rgba night = hex(0x161b3d);
constexpr Rgba indigo = hex(0x2b3275);
constexpr Rgba cyan = hex(0x66dcff);
constexpr Rgba ice = hex(0xc8f2ff);
constexpr Rgba gold = hex(0xffd36a);
constexpr Rgba amber = hex(0xffa63d);
constexpr Rgba rose = hex(0xff4d6d);
constexpr Rgba mint = hex(0x7dffb0);
constexpr Rgba white = hex(0xffffff);
constexpr Rgba paper = hex(0xf5f0e6);
constexpr Rgba black = hex(0x000000);
}  // namespace pal

// Deterministic generator (splitmix64); every painter seeds its own.
struct Rng {
    uint64_t state;
    uint32_t next();
    double uniform();                      // [0, 1)
    double range(double lo, double hi);    // [lo, hi)
};

// Smooth value noise in [0, 1], tileable when period > 0 (coordinates in lattice cells).
double noise(double x, double y, int seed, int period = 0);
// Fractal sum of `octaves` noise layers, each at twice the frequency; still in [0, 1].
double fbm(double x, double y, int octaves, int seed, int period = 0);

inline double smoothstep(double e0, double e1, double x) {
    double t = x < e0 ? 0.0 : x > e1 ? 1.0 : (x - e0) / (e1 - e0);
    return t * t * (3 - 2 * t);
}
// Distance of pixel (x, y) from the canvas centre: 0 in the middle, 1 at the middle of the nearest edges.
double centre_distance(int x, int y, int w, int h);
constexpr Rgba grey(double v) { return {v, v, v, 1}; }

void set_color(cairo_t* cr, Rgba c);
void clear(cairo_t* cr, Rgba c);            // replaces every pixel, transparent included
void rounded_rect(cairo_t* cr, double x, double y, double w, double h, double r);
void star_path(cairo_t* cr, double cx, double cy, double r_out, double r_in, int points, double rot);
void heart_path(cairo_t* cr, double cx, double cy, double size);
// Filled disc whose colour runs from `inner` at the centre to `outer` at radius r.
void radial_disc(cairo_t* cr, double cx, double cy, double r, Rgba inner, Rgba outer);
void radial_disc3(cairo_t* cr, double cx, double cy, double r, Rgba inner, Rgba mid, double mid_at, Rgba outer);

// Gaussian-like blur (three box passes) of an ARGB32 or RGB24 image surface, in place.
void blur_surface(cairo_surface_t* s, double radius);

// Paint something blurred: `draw` paints white-on-transparent shapes into a scratch layer, which is blurred
// by `radius`, then tinted with `color` and added to (or painted over) the canvas.
using ShapeFn = void (*)(cairo_t* cr, const void* ctx);
void glow(cairo_t* cr, int w, int h, ShapeFn draw, const void* ctx, double radius, Rgba color, bool additive);

// Strokes a path `width` wide in `core` over an additive blurred halo of the same path.
using PathFn = void (*)(cairo_t* cr, const void* ctx);
void stroke_with_halo(cairo_t* cr, int w, int h, PathFn path, const void* ctx, double width, Rgba core, Rgba halo,
                      double radius, double halo_width = 2.5);
// A glowing rounded-rectangle outline.
void rounded_frame_with_halo(cairo_t* cr, int w, int h, double x, double y, double fw, double fh, double corner,
                             double width, Rgba core, Rgba halo, double radius);

// Direct pixel access for noise-built textures: fn(x, y) returns the colour of pixel (x, y).
using PixelFn = Rgba (*)(int x, int y, int w, int h, const void* ctx);
void fill_pixels(cairo_t* cr, int w, int h, PixelFn fn, const void* ctx);

// Recolour what is already painted: fn(x, y, current colour) returns the new colour.
using MapFn = Rgba (*)(int x, int y, int w, int h, Rgba current, const void* ctx);
void map_pixels(cairo_t* cr, int w, int h, MapFn fn, const void* ctx);

// ---- text ----

enum Font { LATIN_BOLD, LATIN_DISPLAY, LATIN_SERIF, LATIN_SANS, JAPANESE, JAPANESE_BOLD };

struct TextStyle {
    Font font = LATIN_BOLD;
    double px = 32;                 // em size in pixels
    Rgba fill = pal::white;
    Rgba fill_bottom = {0, 0, 0, 0}; // a > 0: vertical gradient from fill (top) to this (bottom)
    double outline = 0;             // stroke width in pixels, drawn under the fill
    Rgba outline_color = pal::black;
    double glow = 0;                // blur radius of a halo behind the text
    Rgba glow_color = pal::cyan;
    double spacing = 0;             // extra letter spacing in pixels
    double italic_skew = 0;         // horizontal shear (0.2 = a slanted display face)
};

struct TextBox {
    double w, h;           // ink extents
    double ink_x, ink_y;   // ink offset from the layout origin
};
TextBox measure_text(cairo_t* cr, const char* utf8, const TextStyle& st);
// Draws text with its ink box centred on (cx, cy); shrinks it to fit max_w when given (> 0).
void draw_text_centered(cairo_t* cr, int w, int h, const char* utf8, double cx, double cy, TextStyle st,
                        double max_w = 0);
// Draws text with its ink box's left edge at x and vertical centre at cy.
void draw_text_left(cairo_t* cr, int w, int h, const char* utf8, double x, double cy, TextStyle st, double max_w = 0);
// Text that follows the baseline of the layout (for mixing sizes on one line): origin = layout's top-left.
void draw_text_at(cairo_t* cr, int w, int h, const char* utf8, double x, double y, const TextStyle& st);

}  // namespace bake::img
