/*
 * Turns shape, pixel and text requests into Cairo drawing on the caller's context, with Pango
 * laying out the text. The path helpers append to the current path and leave filling or stroking
 * to their caller. Halos take a longer route: a shape is drawn white on a scratch layer, blurred
 * there by box passes, then used as a mask for a colour. Text goes through measuring, an optional
 * shrink, a second layout and then glow, outline and fill, in that order. Code that touches pixel
 * memory directly flushes the surface first and marks it dirty afterwards, because Cairo may
 * otherwise hold stale contents.
 */
#include "images_draw.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace bake::img {

// Alpha is blended like the colour channels, on unpremultiplied values. t is not clamped, so a
// value outside 0 to 1 extrapolates past a or b.
Rgba mix(Rgba a, Rgba b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// The state moves by a fixed odd step before it is hashed, so a seed of 0 works like the others
// and equal seeds give equal sequences. The upper half of the 64-bit result is returned.
uint32_t Rng::next() {
    uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return static_cast<uint32_t>((z ^ (z >> 31)) >> 32);
}
// The largest draw is 4294967295, and dividing by 2^32 keeps the result just below 1.
double Rng::uniform() { return next() / 4294967296.0; }
double Rng::range(double lo, double hi) { return lo + (hi - lo) * uniform(); }

namespace {

// Hashes a lattice point to a repeatable value. The arithmetic is unsigned so that overflow and
// negative coordinates wrap in a defined way. The low 24 bits are divided by their own maximum, so
// both 0 and 1 can occur.
double lattice(int x, int y, int seed) {
    uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u +
                 static_cast<uint32_t>(seed) * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    return (h & 0xffffff) / 16777215.0;
}

// The % operator keeps the sign of v, so negative cells need the extra period: with period 4, -1
// becomes 3. A period of 0 or less turns tiling off.
int wrap(int v, int period) {
    if (period <= 0) return v;
    v %= period;
    return v < 0 ? v + period : v;
}

// Quintic fade whose first and second derivatives are zero at 0 and 1, so neighbouring cells meet
// without a visible crease.
double smooth(double t) { return t * t * t * (t * (t * 6 - 15) + 10); }

}  // namespace

double noise(double x, double y, int seed, int period) {
    // floor rather than a plain cast, which would round -0.3 to 0 and give a negative fraction;
    // floor gives cell -1 and fraction 0.7.
    double fx = std::floor(x), fy = std::floor(y);
    int ix = static_cast<int>(fx), iy = static_cast<int>(fy);
    double tx = smooth(x - fx), ty = smooth(y - fy);
    // Both corners are wrapped separately, so the last cell of a period blends into the first:
    // with period 4, cell 3 interpolates between columns 3 and 0.
    int x0 = wrap(ix, period), x1 = wrap(ix + 1, period), y0 = wrap(iy, period), y1 = wrap(iy + 1, period);
    double a = lattice(x0, y0, seed), b = lattice(x1, y0, seed);
    double c = lattice(x0, y1, seed), d = lattice(x1, y1, seed);
    return (a + (b - a) * tx) + ((c + (d - c) * tx) - (a + (b - a) * tx)) * ty;
}

double fbm(double x, double y, int octaves, int seed, int period) {
    double sum = 0, amp = 1, norm = 0;
    for (int o = 0; o < octaves; ++o) {
        // Each octave gets its own seed, otherwise the layers would share lattice values and their
        // features would line up at the origin.
        sum += amp * noise(x, y, seed + o * 101, period);
        norm += amp;
        amp *= 0.5;
        x *= 2;
        y *= 2;
        // The period grows with the frequency, so each octave still repeats over the same span of
        // the original coordinates.
        if (period > 0) period *= 2;
    }
    // Dividing by the summed weights keeps the result in the range of a single layer; three
    // octaves give 1 + 0.5 + 0.25 = 1.75. octaves must be at least 1.
    return sum / norm;
}

double centre_distance(int x, int y, int w, int h) {
    // Samples at the pixel's centre and scales each axis by its own size, so on a canvas that is
    // not square equal distances form ellipses. Corners come close to 1.41.
    double u = (x + 0.5) / w * 2 - 1, v = (y + 0.5) / h * 2 - 1;
    return std::sqrt(u * u + v * v);
}

void set_color(cairo_t* cr, Rgba c) { cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a); }

void clear(cairo_t* cr, Rgba c) {
    cairo_save(cr);
    // The default operator would blend a translucent colour with what is there; SOURCE overwrites
    // alpha as well. The save and restore pair keeps the operator and colour from leaking to the
    // caller.
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    set_color(cr, c);
    cairo_paint(cr);
    cairo_restore(cr);
}

void rounded_rect(cairo_t* cr, double x, double y, double w, double h, double r) {
    // A radius above half the shorter side would make the corner arcs overlap. A 40 x 10 box with
    // r = 8 is drawn with r = 5, which gives round ends.
    r = std::min(r, std::min(w, h) / 2);
    // Without a new sub-path, the first arc would be joined by a line to the current point. Cairo
    // itself adds the straight edges between the four arcs.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 1.5 * M_PI);
    cairo_close_path(cr);
}

void star_path(cairo_t* cr, double cx, double cy, double r_out, double r_in, int points, double rot) {
    cairo_new_sub_path(cr);
    for (int i = 0; i < points * 2; ++i) {
        // Subtracting a quarter turn puts the first outer vertex straight up when rot is 0, as y
        // grows downwards. Five points give ten vertices 36 degrees apart, alternating between the
        // outer and inner radius.
        double a = rot + i * M_PI / points - M_PI / 2;
        double r = (i % 2) ? r_in : r_out;
        cairo_line_to(cr, cx + std::cos(a) * r, cy + std::sin(a) * r);
    }
    cairo_close_path(cr);
}

void heart_path(cairo_t* cr, double cx, double cy, double s) {
    cairo_new_sub_path(cr);
    // Starts at the bottom tip, runs up the left lobe to the notch at cy - 0.22 * s, and mirrors
    // the same control points back down the right side.
    cairo_move_to(cr, cx, cy + 0.42 * s);
    cairo_curve_to(cr, cx - 0.55 * s, cy + 0.05 * s, cx - 0.62 * s, cy - 0.45 * s, cx - 0.28 * s, cy - 0.45 * s);
    cairo_curve_to(cr, cx - 0.1 * s, cy - 0.45 * s, cx, cy - 0.32 * s, cx, cy - 0.22 * s);
    cairo_curve_to(cr, cx, cy - 0.32 * s, cx + 0.1 * s, cy - 0.45 * s, cx + 0.28 * s, cy - 0.45 * s);
    cairo_curve_to(cr, cx + 0.62 * s, cy - 0.45 * s, cx + 0.55 * s, cy + 0.05 * s, cx, cy + 0.42 * s);
    cairo_close_path(cr);
}

void radial_disc(cairo_t* cr, double cx, double cy, double r, Rgba inner, Rgba outer) {
    // The middle stop is the exact average at the halfway point, so it adds no bend to the
    // two-colour ramp.
    radial_disc3(cr, cx, cy, r, inner, mix(inner, outer, 0.5), 0.5, outer);
}

void radial_disc3(cairo_t* cr, double cx, double cy, double r, Rgba inner, Rgba mid, double mid_at, Rgba outer) {
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
    cairo_pattern_add_color_stop_rgba(p, 0, inner.r, inner.g, inner.b, inner.a);
    cairo_pattern_add_color_stop_rgba(p, mid_at, mid.r, mid.g, mid.b, mid.a);
    cairo_pattern_add_color_stop_rgba(p, 1, outer.r, outer.g, outer.b, outer.a);
    cairo_set_source(cr, p);
    // The arc joins whatever path is pending and the fill paints all of it, so callers arrive with
    // an empty path.
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    cairo_fill(cr);
    // The context holds its own reference to the source pattern, so dropping this one here leaves
    // the pattern usable as the current source.
    cairo_pattern_destroy(p);
}

namespace {

// One box pass along rows (stride 1) or columns (stride = row pixels) on four 8-bit channels.
void box_pass(uint32_t* px, int count, int len, int step, int line_step, int r) {
    std::vector<uint32_t> line(static_cast<size_t>(len));
    const int win = 2 * r + 1;
    for (int l = 0; l < count; ++l) {
        uint32_t* base = px + static_cast<ptrdiff_t>(l) * line_step;
        // The line is copied first because results are written back over it while the window still
        // needs the original values behind and ahead of it.
        for (int i = 0; i < len; ++i) line[static_cast<size_t>(i)] = base[static_cast<ptrdiff_t>(i) * step];
        uint32_t sum[4] = {0, 0, 0, 0};
        // Reads past either end repeat the edge pixel, so borders do not fade towards transparent.
        auto at = [&](int i) { return line[static_cast<size_t>(std::clamp(i, 0, len - 1))]; };
        for (int i = -r; i <= r; ++i) {
            uint32_t v = at(i);
            for (int c = 0; c < 4; ++c) sum[c] += (v >> (8 * c)) & 255;
        }
        for (int i = 0; i < len; ++i) {
            uint32_t out = 0;
            // Adding half the window rounds to nearest instead of down, which would darken the
            // image a little on each pass. With r = 1 a sum of 200 gives (200 + 1) / 3 = 67.
            for (int c = 0; c < 4; ++c) out |= ((sum[c] + win / 2) / win) << (8 * c);
            base[static_cast<ptrdiff_t>(i) * step] = out;
            // Slides the window by one pixel, so the cost per pixel does not depend on r. The
            // difference may wrap below zero, but unsigned addition brings the sum back to its
            // true value.
            uint32_t add = at(i + r + 1), sub = at(i - r);
            for (int c = 0; c < 4; ++c) sum[c] += ((add >> (8 * c)) & 255) - ((sub >> (8 * c)) & 255);
        }
    }
}

}  // namespace

void blur_surface(cairo_surface_t* s, double radius) {
    // The smallest box is three pixels wide, already too strong for such a radius, so the surface
    // is left untouched.
    if (radius < 0.5) return;
    cairo_surface_flush(s);
    int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
    int stride = cairo_image_surface_get_stride(s) / 4;
    auto* px = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(s));
    // Three box passes of this width approximate a Gaussian of sigma ~ radius / 2.
    double sigma = radius / 2;
    // Solves the box width whose variance, taken three times, equals sigma squared. A radius of 10
    // gives sigma 5, a width of sqrt(101) = 10.05 and a half width of 4.52, rounded to r = 5 and
    // an 11-pixel window.
    int r = std::max(1, static_cast<int>(std::lround((std::sqrt(12 * sigma * sigma / 3 + 1) - 1) / 2)));
    for (int pass = 0; pass < 3; ++pass) {
        box_pass(px, h, w, 1, stride, r);
        box_pass(px, w, h, stride, 1, r);
    }
    cairo_surface_mark_dirty(s);
}

void glow(cairo_t* cr, int w, int h, ShapeFn draw, const void* ctx, double radius, Rgba color, bool additive) {
    cairo_surface_t* layer = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_t* c2 = cairo_create(layer);
    cairo_matrix_t m;
    cairo_get_matrix(cr, &m);
    // The layer takes over the caller's transform, so the shape lands where it would on the
    // canvas. The blur radius, w and h stay in device pixels, whatever that transform scales.
    cairo_set_matrix(c2, &m);
    cairo_set_source_rgba(c2, 1, 1, 1, 1);
    draw(c2, ctx);
    cairo_destroy(c2);
    blur_surface(layer, radius);
    cairo_save(cr);
    // The layer is already in device space; keeping the transform would apply it a second time.
    // The mask's alpha then decides how much of the colour reaches each pixel.
    cairo_identity_matrix(cr);
    if (additive) cairo_set_operator(cr, CAIRO_OPERATOR_ADD);
    set_color(cr, color);
    cairo_mask_surface(cr, layer, 0, 0);
    cairo_restore(cr);
    cairo_surface_destroy(layer);
}

void stroke_with_halo(cairo_t* cr, int w, int h, PathFn path, const void* ctx, double width, Rgba core, Rgba halo,
                      double radius, double halo_width) {
    struct S {
        PathFn path;
        const void* ctx;
        double width;
    } st{path, ctx, width * halo_width};
    // The callbacks are plain function pointers, so the lambda cannot capture, and the path, its
    // context and the width travel through the struct. It lives on the stack, which is enough
    // because glow finishes with it before returning. The path function runs twice, once for the
    // halo and once for the core, so it must give the same path both times.
    glow(cr, w, h,
         [](cairo_t* c2, const void* p) {
             const auto* st = static_cast<const S*>(p);
             st->path(c2, st->ctx);
             cairo_set_line_width(c2, st->width);
             cairo_set_line_cap(c2, CAIRO_LINE_CAP_ROUND);
             cairo_set_line_join(c2, CAIRO_LINE_JOIN_ROUND);
             cairo_stroke(c2);
         },
         &st, radius, halo, true);
    cairo_save(cr);
    path(cr, ctx);
    cairo_set_line_width(cr, width);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    set_color(cr, core);
    cairo_stroke(cr);
    cairo_restore(cr);
}

void rounded_frame_with_halo(cairo_t* cr, int w, int h, double x, double y, double fw, double fh, double corner,
                             double width, Rgba core, Rgba halo, double radius) {
    const double rect[5] = {x, y, fw, fh, corner};
    stroke_with_halo(
        cr, w, h,
        [](cairo_t* c, const void* p) {
            const auto* r = static_cast<const double*>(p);
            rounded_rect(c, r[0], r[1], r[2], r[3], r[4]);
        },
        rect, width, core, halo, radius, 2.0);
}

namespace {

// Exactly one of fill and map is set; a non-null map makes the loop read the old pixel first.
struct PixelSource {
    PixelFn fill;
    MapFn map;
    const void* ctx;
};

void paint_pixels(cairo_t* cr, int w, int h, const PixelSource& src) {
    cairo_surface_t* s = cairo_get_target(cr);
    // Pixels are addressed directly from here on, so the context's transform and clip have no
    // effect, and w and h must not exceed the surface.
    cairo_surface_flush(s);
    int stride = cairo_image_surface_get_stride(s) / 4;
    auto* px = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(s));
    bool opaque = cairo_image_surface_get_format(s) == CAIRO_FORMAT_RGB24;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            Rgba c;
            if (src.map) {
                uint32_t v = px[static_cast<ptrdiff_t>(y) * stride + x];
                double a = opaque ? 1.0 : ((v >> 24) & 255) / 255.0;
                // Cairo stores colours multiplied by alpha, so they are divided out before the
                // callback sees them: red 64 at alpha 128 becomes 0.5. A fully transparent pixel
                // yields black instead of a division by zero.
                double k = a > 0 ? 1.0 / (255.0 * a) : 0.0;
                Rgba cur{((v >> 16) & 255) * k, ((v >> 8) & 255) * k, (v & 255) * k, a};
                c = src.map(x, y, w, h, cur, src.ctx);
            } else {
                c = src.fill(x, y, w, h, src.ctx);
            }
            // Clamping comes before packing, because a value above 1 would spill into the
            // neighbouring channel's bits.
            double a = std::clamp(c.a, 0.0, 1.0);
            auto ch = [a](double v) { return static_cast<uint32_t>(std::lround(std::clamp(v, 0.0, 1.0) * a * 255)); };
            px[static_cast<ptrdiff_t>(y) * stride + x] =
                (static_cast<uint32_t>(std::lround(a * 255)) << 24) | (ch(c.r) << 16) | (ch(c.g) << 8) | ch(c.b);
        }
    }
    cairo_surface_mark_dirty(s);
}

}  // namespace

void fill_pixels(cairo_t* cr, int w, int h, PixelFn fn, const void* ctx) {
    paint_pixels(cr, w, h, {fn, nullptr, ctx});
}

void map_pixels(cairo_t* cr, int w, int h, MapFn fn, const void* ctx) {
    paint_pixels(cr, w, h, {nullptr, fn, ctx});
}

// ---- text ----

namespace {

const char* family(Font f) {
    // Latin faces fall back to the Japanese face for kana and kanji, so mixed lines stay in one style.
    switch (f) {
        case LATIN_BOLD: return "Nimbus Sans, IPAexGothic Bold";
        case LATIN_DISPLAY: return "URW Gothic, IPAexGothic Demi-Bold";
        case LATIN_SERIF: return "P052, IPAexGothic Bold";
        case LATIN_SANS: return "Nimbus Sans, IPAexGothic";
        case JAPANESE: return "IPAexGothic";
        // Same face as the regular one; the extra weight comes from a stroke in render_layout.
        case JAPANESE_BOLD: return "IPAexGothic";
    }
    return "Sans";
}

// The caller owns the returned layout and releases it with g_object_unref.
PangoLayout* make_layout(cairo_t* cr, const char* utf8, const TextStyle& st) {
    PangoLayout* l = pango_cairo_create_layout(cr);
    cairo_font_options_t* fo = cairo_font_options_create();
    cairo_font_options_set_hint_style(fo, CAIRO_HINT_STYLE_NONE);
    // Unhinted metrics keep glyph advances from snapping to whole pixels, so text width follows
    // the font size closely, which fitted relies on.
    cairo_font_options_set_hint_metrics(fo, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_antialias(fo, CAIRO_ANTIALIAS_GRAY);
    pango_cairo_context_set_font_options(pango_layout_get_context(l), fo);
    cairo_font_options_destroy(fo);
    // Pango caches layout results, so it has to be told that the context's font options changed.
    pango_layout_context_changed(l);
    PangoFontDescription* d = pango_font_description_from_string(family(st.font));
    bool bold = st.font == LATIN_BOLD || st.font == LATIN_SERIF;
    if (bold) pango_font_description_set_weight(d, PANGO_WEIGHT_BOLD);
    if (st.font == LATIN_DISPLAY) pango_font_description_set_weight(d, PANGO_WEIGHT_SEMIBOLD);
    // An absolute size counts in pixels; the ordinary size setter would take points and depend on
    // the resolution.
    pango_font_description_set_absolute_size(d, st.px * PANGO_SCALE);
    pango_layout_set_font_description(l, d);
    pango_font_description_free(d);
    if (st.spacing != 0) {
        PangoAttrList* al = pango_attr_list_new();
        pango_attr_list_insert(al, pango_attr_letter_spacing_new(static_cast<int>(st.spacing * PANGO_SCALE)));
        pango_layout_set_attributes(l, al);
        pango_attr_list_unref(al);
    }
    pango_layout_set_alignment(l, PANGO_ALIGN_CENTER);
    pango_layout_set_text(l, utf8, -1);
    return l;
}

// Shear about the point (x, y) so slanted text stays where it was placed.
void apply_skew(cairo_t* cr, double skew, double x, double y) {
    if (skew == 0) return;
    cairo_matrix_t m;
    // Maps x to x - skew * (y - pivot): rows above the pivot move right, rows below move left.
    // With skew 0.1, a point 50 above the pivot shifts by 5.
    cairo_matrix_init(&m, 1, 0, -skew, 1, skew * y, 0);
    (void)x;
    cairo_transform(cr, &m);
}

struct LayoutAt {
    PangoLayout* layout;
    double x, y;
    double embolden;
    double skew, pivot_y;
};

void layout_path(cairo_t* cr, const LayoutAt& la) {
    // The path is not part of the saved state and is held in device space, so the restore undoes
    // the shear for later drawing while the slanted outline stays.
    cairo_save(cr);
    apply_skew(cr, la.skew, la.x, la.pivot_y);
    cairo_move_to(cr, la.x, la.y);
    pango_cairo_layout_path(cr, la.layout);
    cairo_restore(cr);
}

void glow_shape(cairo_t* c2, const void* ctx) {
    const auto* la = static_cast<const LayoutAt*>(ctx);
    pango_cairo_update_layout(c2, la->layout);
    layout_path(c2, *la);
    cairo_set_line_width(c2, la->embolden);
    cairo_set_line_join(c2, CAIRO_LINE_JOIN_ROUND);
    cairo_fill_preserve(c2);
    cairo_stroke(c2);
}

void render_layout(cairo_t* cr, int w, int h, PangoLayout* l, double x, double y, const TextStyle& st) {
    PangoRectangle ink, logical;
    pango_layout_get_pixel_extents(l, &ink, &logical);
    double embolden = st.font == JAPANESE_BOLD ? st.px * 0.05 : 0;
    // The glow gets a stroke of its own, 12% of the font size, so the halo shows beyond the
    // letters. The shear pivots on the middle of the ink, which lets slanted text lean equally to
    // both sides and stay centred.
    LayoutAt la{l, x, y, embolden + st.px * 0.12, st.italic_skew, y + ink.y + ink.height * 0.5};
    if (st.glow > 0) glow(cr, w, h, glow_shape, &la, st.glow, st.glow_color, false);
    cairo_save(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    if (st.outline > 0) {
        cairo_new_path(cr);
        layout_path(cr, la);
        set_color(cr, st.outline_color);
        // A stroke is centred on the contour, so half of it disappears under the fill. With px =
        // 22 in the emboldened face and outline 1.5, the width is 3 + 1.1 = 4.1: 2.05 outside, of
        // which the fill's stroke covers 0.55, leaving 1.5 visible.
        cairo_set_line_width(cr, st.outline * 2 + embolden);
        cairo_stroke(cr);
    }
    cairo_new_path(cr);
    layout_path(cr, la);
    cairo_pattern_t* grad = nullptr;
    if (st.fill_bottom.a > 0) {
        // The gradient spans the ink rather than the line box, so both end colours actually appear
        // on the glyphs.
        grad = cairo_pattern_create_linear(0, y + ink.y, 0, y + ink.y + ink.height);
        cairo_pattern_add_color_stop_rgba(grad, 0, st.fill.r, st.fill.g, st.fill.b, st.fill.a);
        cairo_pattern_add_color_stop_rgba(grad, 1, st.fill_bottom.r, st.fill_bottom.g, st.fill_bottom.b,
                                          st.fill_bottom.a);
        cairo_set_source(cr, grad);
    } else {
        set_color(cr, st.fill);
    }
    if (embolden > 0) {
        cairo_set_line_width(cr, embolden);
        cairo_fill_preserve(cr);
        cairo_stroke(cr);
    } else {
        cairo_fill(cr);
    }
    if (grad) cairo_pattern_destroy(grad);
    cairo_restore(cr);
}

}  // namespace

// Measures the bare glyphs in whole pixels; skew, outline, glow and emboldening are not included.
TextBox measure_text(cairo_t* cr, const char* utf8, const TextStyle& st) {
    PangoLayout* l = make_layout(cr, utf8, st);
    PangoRectangle ink, logical;
    pango_layout_get_pixel_extents(l, &ink, &logical);
    g_object_unref(l);
    return {static_cast<double>(ink.width), static_cast<double>(ink.height), static_cast<double>(ink.x),
            static_cast<double>(ink.y)};
}

namespace {
TextStyle fitted(cairo_t* cr, const char* utf8, TextStyle st, double max_w) {
    if (max_w <= 0) return st;
    TextBox b = measure_text(cr, utf8, st);
    double extra = 2 * st.outline + st.glow;
    if (b.w + extra > max_w) {
        // Outline and glow keep their size, so their share is taken off first and only the glyphs
        // shrink. Ink 400 wide with outline 5, glow 20 and max_w 330 leaves 300, a factor of 0.75.
        // max_w must exceed that share.
        double k = (max_w - extra) / b.w;
        st.px *= k;
        st.spacing *= k;
    }
    return st;
}
}  // namespace

void draw_text_centered(cairo_t* cr, int w, int h, const char* utf8, double cx, double cy, TextStyle st,
                        double max_w) {
    st = fitted(cr, utf8, st, max_w);
    PangoLayout* l = make_layout(cr, utf8, st);
    PangoRectangle ink, logical;
    pango_layout_get_pixel_extents(l, &ink, &logical);
    // Takes the ink offset back out so that the ink, not the layout box, is centred: for cx = 200,
    // ink.x = 3 and width 100 the origin is 147 and the ink covers 150 to 250.
    render_layout(cr, w, h, l, cx - ink.x - ink.width / 2.0, cy - ink.y - ink.height / 2.0, st);
    g_object_unref(l);
}

void draw_text_left(cairo_t* cr, int w, int h, const char* utf8, double x, double cy, TextStyle st, double max_w) {
    st = fitted(cr, utf8, st, max_w);
    PangoLayout* l = make_layout(cr, utf8, st);
    PangoRectangle ink, logical;
    pango_layout_get_pixel_extents(l, &ink, &logical);
    render_layout(cr, w, h, l, x - ink.x, cy - ink.y - ink.height / 2.0, st);
    g_object_unref(l);
}

// Uses the layout origin as given, without ink correction or fitting, so pieces with different ink
// heights can still be aligned by the caller.
void draw_text_at(cairo_t* cr, int w, int h, const char* utf8, double x, double y, const TextStyle& st) {
    PangoLayout* l = make_layout(cr, utf8, st);
    render_layout(cr, w, h, l, x, y, st);
    g_object_unref(l);
}

}  // namespace bake::img
