// Effect sprites: glows, rings, lightning, smoke, fire, overlays. All are light on black (they are added or
// subtracted by the game) unless the table says otherwise.
#include "images_painters.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace bake::img {
namespace {

// Points are stored flat, so four numbers make two points. stroke_polylines walks them in pairs
// and ignores an unpaired last value. The width is multiplied by the scale given at drawing time.
struct Polyline {
    std::vector<double> pts;  // x0 y0 x1 y1 ...
    double width;
};

// Cairo applies one line width to a whole path, so lines of different widths must be stroked one
// by one. The caller must leave no open path, or the first line would join on to it.
void stroke_polylines(cairo_t* cr, const std::vector<Polyline>& lines, double scale) {
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    for (const Polyline& l : lines) {
        cairo_set_line_width(cr, l.width * scale);
        // After a stroke the path is empty, and cairo_line_to without a current point acts as a
        // move. That is why the first point needs no cairo_move_to.
        for (size_t i = 0; i + 1 < l.pts.size(); i += 2) cairo_line_to(cr, l.pts[i], l.pts[i + 1]);
        cairo_stroke(cr);
    }
}

// Jagged bolt between two points by midpoint displacement.
void bolt(Rng& rng, double x0, double y0, double x1, double y1, double jag, int depth, std::vector<double>& out) {
    // Just the end point is appended, so the caller must put the start point into out beforehand.
    // A depth of 4 adds 2^4 = 16 points. Depth must start at zero or above for the recursion to
    // end.
    if (depth == 0) {
        out.push_back(x1);
        out.push_back(y1);
        return;
    }
    double mx = (x0 + x1) / 2, my = (y0 + y1) / 2;
    double dx = x1 - x0, dy = y1 - y0, len = std::sqrt(dx * dx + dy * dy);
    // The shift scales with the segment's own length, so the halves get smaller kinks than the
    // whole. With jag 0.22, a 100 unit segment moves its middle by 22 when the draw is 1.
    double off = rng.range(-1, 1) * jag * len;
    // (-dy, dx) / len is the unit normal, so the middle moves sideways and not along the segment.
    // The 1e-9 avoids dividing by zero when both ends coincide; off is zero then as well.
    mx += -dy / (len + 1e-9) * off;
    my += dx / (len + 1e-9) * off;
    // The first half must run before the second, because the points are appended in drawing order
    // from start to end.
    bolt(rng, x0, y0, mx, my, jag, depth - 1, out);
    bolt(rng, mx, my, x1, y1, jag, depth - 1, out);
}

void glowing_lines(cairo_t* cr, int w, int h, const std::vector<Polyline>& lines, double radius, Rgba halo,
                   Rgba core) {
    // The callback captures nothing and gets the lines through the void pointer. It strokes them
    // at three times their width for the halo, and the core then goes on top at normal width.
    glow(cr, w, h,
         [](cairo_t* c2, const void* p) { stroke_polylines(c2, *static_cast<const std::vector<Polyline>*>(p), 3.0); },
         &lines, radius, halo, true);
    set_color(cr, core);
    stroke_polylines(cr, lines, 1.0);
}

}  // namespace

void paint_glow_ball(cairo_t* cr, int w, int h, int) {
    fill_pixels(
        cr, w, h,
        [](int x, int y, int w, int h, const void*) {
            double d = centre_distance(x, y, w, h);
            // Two bell curves are added: a tight core and a wide, weaker halo. At d = 0 they sum
            // to 1.55 and are cut to 1, which gives a flat bright middle; at d = 0.5 about 0.2 is
            // left, nearly all of it halo.
            double core = std::exp(-(d / 0.2) * (d / 0.2));
            double halo = std::exp(-(d / 0.5) * (d / 0.5)) * 0.55;
            // The halo is still about 0.01 at d = 1, so this fade takes it to zero there and the
            // sprite shows no hard border.
            double fade = 1 - smoothstep(0.8, 1.0, d);
            double v = std::min(1.0, core + halo) * fade;
            // Where the core is strong the colour is white; in the halo red drops to 80% and green
            // to 92%, which leaves a blue tint.
            return Rgba{v * (0.8 + 0.2 * core), v * (0.92 + 0.08 * core), v, 1};
        },
        nullptr);
}

void paint_sparkle(cairo_t* cr, int w, int h, int) {
    fill_pixels(
        cr, w, h,
        [](int x, int y, int w, int h, const void*) {
            // The half pixel samples pixel centres, so the range is symmetric about zero and stays
            // inside -1 to 1.
            double u = (x + 0.5) / w * 2 - 1, v = (y + 0.5) / h * 2 - 1;
            double d = std::sqrt(u * u + v * v);
            auto ray = [](double along, double across, double len, double thin) {
                // Without the max, t would turn negative past len and its square would grow again,
                // lighting the far end of the ray.
                double t = std::max(0.0, 1 - std::fabs(along) / len);
                return t * t * std::exp(-(across / thin) * (across / thin));
            };
            // Swapping the arguments turns the horizontal ray into the vertical one.
            double s = ray(u, v, 1.0, 0.05) + ray(v, u, 1.0, 0.05);
            // Multiplying by 0.7071 turns the axes by 45 degrees. The diagonal rays reuse the same
            // function with a shorter reach and 0.45 of the strength.
            double a = (u + v) * 0.7071, b = (u - v) * 0.7071;
            s += 0.45 * (ray(a, b, 0.55, 0.04) + ray(b, a, 0.55, 0.04));
            s += std::exp(-(d / 0.14) * (d / 0.14)) + 0.35 * std::exp(-(d / 0.35) * (d / 0.35));
            // The long rays follow the axes right up to the border, so the fade uses the distance
            // to the square's sides and not the radius.
            s *= 1 - smoothstep(0.9, 1.0, std::max(std::fabs(u), std::fabs(v)));
            // All the terms peak together in the middle, where they add up to 4.25, so the sum has
            // to be cut to 1.
            s = std::min(1.0, s);
            return Rgba{s, s, std::min(1.0, s * 1.05 + 0.02 * s), 1};
        },
        nullptr);
}

void paint_circle_frame(cairo_t* cr, int w, int h, int frame) {
    // Frame 0 gives t = 0 and frame 14 gives t = 1. The formulas below count on that range: the
    // ring width is 0.02 at t = 1 and would hit zero, as a divisor, at t = 1.2.
    double t = frame / 14.0;
    fill_pixels(
        cr, w, h,
        [](int x, int y, int w, int h, const void* p) {
            double t = *static_cast<const double*>(p);
            double u = (x + 0.5) / w * 2 - 1, v = (y + 0.5) / h * 2 - 1;
            double d = std::sqrt(u * u + v * v), ang = std::atan2(v, u);
            // Cubic ease-out: the ring shoots out and then slows. At t = 0.5 ease is already
            // 0.875, so the radius is 0.82 of a final 0.92.
            double ease = 1 - (1 - t) * (1 - t) * (1 - t);
            double r = 0.12 + 0.8 * ease;
            double width = 0.02 + 0.1 * (1 - t);
            double ring = std::exp(-((d - r) / width) * ((d - r) / width));
            // A faint fill that brightens towards the ring. r is at least 0.12, so the division is
            // sound.
            double inner = d < r ? 0.3 * (1 - t) * std::pow(d / r, 2.0) : 0;
            // The angle is mapped from -pi..pi to 0..16, a span equal to the 16 passed last.
            // Change the two together, as atan2 jumps between its ends on the left side.
            double streak = 0.75 + 0.25 * noise(ang / M_PI * 8 + 8, t * 3, 77, 16);
            double fade = 1 - t * t * 0.85;
            double k = std::min(1.0, (ring * streak + inner) * fade) * (1 - smoothstep(0.94, 1.0, d));
            return Rgba{k * 0.9, k * 0.96, k, 1};
        },
        &t);
}

void paint_lightning_frame(cairo_t* cr, int w, int h, int set_frame) {
    // One number packs both indices, twelve frames to a set: 29 means set 2, frame 5.
    int set = set_frame / 12, f = set_frame % 12;
    // The seed depends on set and frame alone, so a frame can be baked again with the same bolts.
    // Adding or moving a draw below changes every later shape in that frame.
    Rng rng{static_cast<uint64_t>(9001 + set * 131 + f * 7)};
    double cx = w / 2.0, cy = h / 2.0, R = w / 2.0;
    double grow = (f + 1) / 12.0;
    // Energy climbs 0.6, 0.8, 1.0 over the first three frames, holds 1.0 at frame 3, then falls
    // steadily to about 0.27 at frame 11.
    double energy = f < 3 ? 0.6 + f * 0.2 : 1.0 - (f - 3) / 11.0;
    std::vector<Polyline> lines;
    // Each set has its own character: ring arcs, radial spokes, or both.
    int arcs = set % 2 == 0 ? 7 : 4, spokes = set >= 2 ? 6 : 3;
    // The ring grows from about 0.39 R in frame 0 to 0.85 R in frame 11.
    double ring_r = R * (0.35 + 0.5 * grow);
    for (int i = 0; i < arcs; ++i) {
        double a0 = rng.range(0, 2 * M_PI), a1 = a0 + rng.range(0.5, 1.3);
        double r0 = ring_r * rng.range(0.85, 1.05), r1 = ring_r * rng.range(0.85, 1.05);
        // The start point is seeded here because bolt adds none. The constant 0.4 keeps the line
        // visible when energy is low.
        Polyline p{{cx + std::cos(a0) * r0, cy + std::sin(a0) * r0}, rng.range(1.2, 2.4) * energy + 0.4};
        // Going through a middle point near the ring makes the arc bend round the centre; a single
        // bolt would cut straight across.
        double am = (a0 + a1) / 2, rm = ring_r * rng.range(0.9, 1.12);
        // The coordinates are passed by value, so it does no harm that p.pts may reallocate while
        // bolt appends to it. The next bolt starts exactly where this one ends.
        bolt(rng, p.pts[0], p.pts[1], cx + std::cos(am) * rm, cy + std::sin(am) * rm, 0.22, 4, p.pts);
        bolt(rng, cx + std::cos(am) * rm, cy + std::sin(am) * rm, cx + std::cos(a1) * r1, cy + std::sin(a1) * r1, 0.22,
             4, p.pts);
        lines.push_back(std::move(p));
    }
    for (int i = 0; i < spokes; ++i) {
        double a = rng.range(0, 2 * M_PI), r0 = R * 0.08, r1 = ring_r * rng.range(0.8, 1.0);
        Polyline p{{cx + std::cos(a) * r0, cy + std::sin(a) * r0}, rng.range(1.0, 2.0) * energy + 0.3};
        // The far end is turned by 0.2 radians, so spokes lean instead of pointing straight out.
        bolt(rng, p.pts[0], p.pts[1], cx + std::cos(a + 0.2) * r1, cy + std::sin(a + 0.2) * r1, 0.28, 5, p.pts);
        lines.push_back(std::move(p));
    }
    radial_disc(cr, cx, cy, R * 0.35, grey(0.35 * energy), grey(0));
    // The halo dims with energy from frame 4 on, but the core stays at full white until energy
    // drops below 0.5, which first happens at frame 9.
    glowing_lines(cr, w, h, lines, 8, {0.55 * energy, 0.85 * energy, energy, 1}, grey(std::min(1.0, 0.5 + energy)));
}

void paint_danger_zone(cairo_t* cr, int w, int h, int) {
    double cx = w / 2.0, cy = h / 2.0, R = w / 2.0 - 6;
    // Ring of slanted hazard segments.
    for (int i = 0; i < 36; ++i) {
        // Segments start every 10 degrees and are 5 degrees wide, so gaps equal bars. Turning the
        // outer edge by 0.06 radians gives the slant.
        double a0 = i * 2 * M_PI / 36, a1 = a0 + 2 * M_PI / 72;
        cairo_move_to(cr, cx + std::cos(a0) * (R - 22), cy + std::sin(a0) * (R - 22));
        cairo_line_to(cr, cx + std::cos(a0 + 0.06) * R, cy + std::sin(a0 + 0.06) * R);
        cairo_line_to(cr, cx + std::cos(a1 + 0.06) * R, cy + std::sin(a1 + 0.06) * R);
        cairo_line_to(cr, cx + std::cos(a1) * (R - 22), cy + std::sin(a1) * (R - 22));
        cairo_close_path(cr);
    }
    set_color(cr, grey(0.95));
    cairo_fill(cr);
    cairo_set_line_width(cr, 3);
    cairo_arc(cr, cx, cy, R - 28, 0, 2 * M_PI);
    cairo_stroke(cr);
    // The ring line reaches inwards to R - 29.5, so a disc of radius R - 30 does not paint over
    // it.
    radial_disc(cr, cx, cy, R - 30, grey(0.05), grey(0.3));
    // Warning triangle with an exclamation mark.
    double s = R * 0.55;
    cairo_move_to(cr, cx, cy - s);
    cairo_line_to(cr, cx + s * 0.95, cy + s * 0.62);
    cairo_line_to(cr, cx - s * 0.95, cy + s * 0.62);
    cairo_close_path(cr);
    cairo_set_line_width(cr, 9);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    set_color(cr, grey(1));
    cairo_stroke(cr);
    // Still in the white set for the triangle. The bar ends at 0.22 s below the centre and the dot
    // sits at 0.4 s, clear of the base line at 0.62 s.
    rounded_rect(cr, cx - 7, cy - s * 0.5, 14, s * 0.72, 6);
    cairo_fill(cr);
    cairo_arc(cr, cx, cy + s * 0.4, 8, 0, 2 * M_PI);
    cairo_fill(cr);
}

void paint_vignette(cairo_t* cr, int w, int h, int) {
    fill_pixels(
        cr, w, h,
        [](int x, int y, int w, int h, const void*) {
            // The ramp runs on past 1, so the darkening continues into the corners; at a distance
            // of 1 it is about 0.46.
            double v = smoothstep(0.6, 1.45, centre_distance(x, y, w, h));
            return grey(v);
        },
        nullptr);
}

void paint_soft_shadow(cairo_t* cr, int w, int h, int) {
    fill_pixels(
        cr, w, h,
        [](int x, int y, int w, int h, const void*) {
            // Beyond 1 the term 1 - d * d is negative and its square would rise again, so without
            // the clamp the corners would light up.
            double d = std::min(1.0, centre_distance(x, y, w, h));
            double a = std::pow(1 - d * d, 2.0);
            // The shape is in the alpha channel over plain white, unlike the painters that return
            // opaque light on black.
            return Rgba{1, 1, 1, a};
        },
        nullptr);
}

void paint_damage(cairo_t* cr, int w, int h, int) {
    fill_pixels(
        cr, w, h,
        [](int x, int y, int w, int h, const void*) {
            double d = centre_distance(x, y, w, h);
            double ang = std::atan2((y + 0.5) / h - 0.5, (x + 0.5) / w - 0.5);
            // The angle covers 0 to 24, the same span as the last argument, as in the ring's
            // streaks.
            double streak = 0.7 + 0.3 * fbm(ang / M_PI * 12 + 12, d * 2, 3, 41, 24);
            // Below 0.45 the result is black, which keeps the middle of the picture clear.
            double v = smoothstep(0.45, 1.35, d) * streak;
            return Rgba{v, v * 0.12, v * 0.18, 1};
        },
        nullptr);
}

void paint_smoke(cairo_t* cr, int w, int h, int) {
    fill_pixels(
        cr, w, h,
        [](int x, int y, int w, int h, const void*) {
            double d = centre_distance(x, y, w, h);
            // Dividing by the size gives the same number of puffs at any resolution.
            double n = fbm(x * 6.0 / w, y * 6.0 / h, 4, 311);
            // A negative base with the exponent 1.3 would give NaN, hence the max.
            double fall = std::pow(std::max(0.0, 1 - d), 1.3);
            // Noise below about 0.13 turns negative and is clamped to black, which tears holes in
            // the cloud.
            double v = std::clamp((n * 1.5 - 0.2) * fall * 1.6, 0.0, 1.0);
            return grey(v);
        },
        nullptr);
}

void paint_fire(cairo_t* cr, int w, int h, int) {
    fill_pixels(
        cr, w, h,
        [](int x, int y, int w, int h, const void*) {
            double u = (x + 0.5) / w * 2 - 1, v = (y + 0.5) / h;  // v: 0 top, 1 bottom
            double n = fbm(x * 5.0 / w, y * 4.0 / h, 3, 503);
            double s = std::clamp((v - 0.04) / 0.88, 0.0, 1.0);      // 0 at the tip, 1 at the base
            double bend = (n - 0.5) * 0.4 * (1 - s);                  // the tip flickers most
            // The sine opens the flame from a thin tip, and the square root closes it again from s
            // = 0.7 down to a rounded base. Half width is about 0.36 at s = 0.5 and zero at s = 1.
            double width = 0.62 * std::pow(std::sin(M_PI * std::pow(s, 1.5) * 0.5 + 0.02), 0.9) *
                           std::sqrt(std::max(0.0, 1 - std::pow(smoothstep(0.7, 1.0, s), 2.0)));
            // The value is 1 on the bent axis, 0 at the outline and negative outside. The lower
            // bound on width prevents a division by zero at the base.
            double edge = 1 - std::fabs(u + bend) / std::max(width, 1e-3);
            double heat = std::clamp(edge * 1.2 + (n - 0.5) * 0.45, 0.0, 1.0) * (1 - smoothstep(0.96, 1.0, s));
            heat *= (0.55 + 0.45 * s) * smoothstep(0.02, 0.16, s);  // the very tip dissolves
            // White-hot core fading through pale gold; the game tints the colour.
            return Rgba{std::min(1.0, heat * 1.35), std::min(1.0, heat * 1.1), heat * heat * 0.9, 1};
        },
        nullptr);
}

void paint_heart(cairo_t* cr, int w, int h, int) {
    struct S {
        double w, h;
    } s{static_cast<double>(w), static_cast<double>(h)};
    glow(cr, w, h,
         [](cairo_t* c2, const void* p) {
             // The halo uses a heart 0.8 of the width, larger than the 0.62 one drawn over it, so
             // a rim of glow shows all round.
             const auto* s = static_cast<const S*>(p);
             heart_path(c2, s->w / 2, s->h / 2 + 2, s->w * 0.8);
             cairo_fill(c2);
         },
         &s, 8, {1, 0.6, 0.75, 1}, true);
    heart_path(cr, w / 2.0, h / 2.0 + 2, w * 0.62);
    // The inner point lies up and left of the middle, which places the highlight there.
    cairo_pattern_t* g = cairo_pattern_create_radial(w * 0.42, h * 0.4, 0, w / 2.0, h / 2.0, w * 0.4);
    cairo_pattern_add_color_stop_rgb(g, 0, 1, 1, 1);
    cairo_pattern_add_color_stop_rgb(g, 1, 1, 0.7, 0.82);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
}

void paint_speed_lines(cairo_t* cr, int w, int h, int) {
    Rng rng{4242};
    double cx = w / 2.0, cy = h / 2.0, R = w * 0.75;
    for (int i = 0; i < 140; ++i) {
        // Each wedge has its sharp end at r0 and widens outwards to R. The fixed seed above makes
        // the pattern the same on every bake.
        double a = rng.range(0, 2 * M_PI), half = rng.range(0.004, 0.014), r0 = w * rng.range(0.22, 0.42);
        double k = rng.range(0.35, 1.0);
        cairo_move_to(cr, cx + std::cos(a) * r0, cy + std::sin(a) * r0);
        cairo_line_to(cr, cx + std::cos(a - half) * R, cy + std::sin(a - half) * R);
        cairo_line_to(cr, cx + std::cos(a + half) * R, cy + std::sin(a + half) * R);
        cairo_close_path(cr);
        // The gradient starts at this wedge's own r0, so its tip begins black and blends into the
        // background.
        cairo_pattern_t* g = cairo_pattern_create_radial(cx, cy, r0, cx, cy, w * 0.7);
        cairo_pattern_add_color_stop_rgb(g, 0, 0, 0, 0);
        cairo_pattern_add_color_stop_rgb(g, 1, k, k, k);
        cairo_set_source(cr, g);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
    }
}

void paint_arrow_up(cairo_t* cr, int w, int h, int) {
    struct S {
        double w, h;
    } s{static_cast<double>(w), static_cast<double>(h)};
    auto arrow = [](cairo_t* c, const S& s) {
        double cx = s.w / 2;
        cairo_move_to(c, cx, s.h * 0.1);
        cairo_line_to(c, s.w * 0.86, s.h * 0.5);
        cairo_line_to(c, s.w * 0.64, s.h * 0.5);
        cairo_line_to(c, s.w * 0.64, s.h * 0.9);
        cairo_line_to(c, s.w * 0.36, s.h * 0.9);
        cairo_line_to(c, s.w * 0.36, s.h * 0.5);
        cairo_line_to(c, s.w * 0.14, s.h * 0.5);
        cairo_close_path(c);
    };
    // The callback cannot use the local arrow lambda, so it builds the same outline from a
    // triangle and a rectangle (0.36 + 0.28 = 0.64). Change the proportions in both places.
    glow(cr, w, h,
         [](cairo_t* c2, const void* p) {
             const auto* s = static_cast<const S*>(p);
             double cx = s->w / 2;
             cairo_move_to(c2, cx, s->h * 0.1);
             cairo_line_to(c2, s->w * 0.86, s->h * 0.5);
             cairo_line_to(c2, s->w * 0.14, s->h * 0.5);
             cairo_close_path(c2);
             cairo_rectangle(c2, s->w * 0.36, s->h * 0.5, s->w * 0.28, s->h * 0.4);
             cairo_fill(c2);
         },
         &s, 10, grey(0.7), true);
    arrow(cr, s);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, h * 0.1, 0, h * 0.9);
    cairo_pattern_add_color_stop_rgb(g, 0, 1, 1, 1);
    cairo_pattern_add_color_stop_rgb(g, 1, 0.45, 0.45, 0.45);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
}

void paint_floor_shadow(cairo_t* cr, int w, int h, int) {
    fill_pixels(
        cr, w, h,
        [](int x, int y, int w, int h, const void*) {
            // The clamp keeps the base of pow from going negative, which would be NaN with the
            // exponent 1.6.
            double d = std::min(1.0, centre_distance(x, y, w, h));
            return grey(0.95 * std::pow(1 - d * d, 1.6));
        },
        nullptr);
}

void paint_flake(cairo_t* cr, int w, int h, int which) {
    double cx = w / 2.0, cy = h / 2.0, R = w / 2.0 - 4;
    // Variant 1 is a soft round flake; any other value draws the six-armed crystal.
    if (which == 1) {
        radial_disc3(cr, cx, cy, R, grey(1), grey(0.45), 0.35, grey(0));
        return;
    }
    std::vector<Polyline> lines;
    for (int i = 0; i < 6; ++i) {
        double a = i * M_PI / 3, ux = std::cos(a), uy = std::sin(a);
        lines.push_back({{cx, cy, cx + ux * R, cy + uy * R}, 2.2});
        for (double t : {0.45, 0.72}) {
            // The twigs at 45% of the arm are 0.3 R long and those at 72% are 0.2 R, each pair
            // turned 60 degrees to either side. This gives 6 * (1 + 4) = 30 lines.
            double bx = cx + ux * R * t, by = cy + uy * R * t, l = R * (t < 0.5 ? 0.3 : 0.2);
            for (int s : {-1, 1}) {
                double b = a + s * M_PI / 3;
                lines.push_back({{bx, by, bx + std::cos(b) * l, by + std::sin(b) * l}, 1.6});
            }
        }
    }
    glowing_lines(cr, w, h, lines, 4, grey(0.6), grey(1));
    // Drawn last to cover the spot where the six arms cross.
    radial_disc(cr, cx, cy, 5, grey(1), grey(0.4));
}

void paint_water_pillar(cairo_t* cr, int w, int h, int) {
    Rng rng{777};
    double cx = w / 2.0, base = h * 0.92;
    radial_disc(cr, cx, base, w * 0.45, {0.55, 0.75, 0.95, 1}, {0, 0, 0, 1});
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int i = 0; i < 160; ++i) {
        // Streaks leave the foot of the column and fan out upwards, ending in drops.
        double a = -M_PI / 2 + rng.range(-1, 1) * rng.range(0.1, 1.1);
        // Straight up is -pi / 2 because y grows downwards. Leaning shortens a streak: at 1 radian
        // off vertical it has half the length.
        double len = h * rng.range(0.35, 0.85) * (1 - 0.5 * std::fabs(a + M_PI / 2));
        double x0 = cx + rng.range(-w * 0.08, w * 0.08), y0 = base;
        double x1 = x0 + std::cos(a) * len, y1 = y0 + std::sin(a) * len;
        double k = rng.range(0.4, 1.0);
        cairo_pattern_t* g = cairo_pattern_create_linear(x0, y0, x1, y1);
        cairo_pattern_add_color_stop_rgba(g, 0, 0.8 * k, 0.9 * k, k, 0.9);
        cairo_pattern_add_color_stop_rgba(g, 1, 0.8 * k, 0.9 * k, k, 0.1);
        cairo_set_source(cr, g);
        cairo_set_line_width(cr, rng.range(1.0, 3.5));
        cairo_move_to(cr, x0, y0);
        // The second control point lies straight below the end point, so the streak finishes its
        // path going upwards.
        cairo_curve_to(cr, x0 + (x1 - x0) * 0.2, y0 + (y1 - y0) * 0.5, x1, y1 + len * 0.1, x1, y1);
        cairo_stroke(cr);
        cairo_pattern_destroy(g);
        set_color(cr, {0.85 * k, 0.95 * k, k, 1});
        cairo_arc(cr, x1, y1, rng.range(1.2, 3.2), 0, 2 * M_PI);
        cairo_fill(cr);
    }
    // This softens the whole target surface, so it has to follow all the drawing.
    blur_surface(cairo_get_target(cr), 1.2);
}

}  // namespace bake::img
