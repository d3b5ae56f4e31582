// Talk-scene props: thought balloon, picture frame, the treasure pagoda (solid and as a dotted outline), oden.
#include "images_painters.h"

#include <array>
#include <cmath>

namespace bake::img {
namespace {

// Ink shared by the outlines in this file; the dashed pagoda is the exception and strokes in
// white.
constexpr Rgba LINE = hex(0x2a1e34);

// Paints and consumes the current path: the fill preserves it for the stroke, and the stroke then
// clears it, so the next shape starts fresh. The stroke is centred on the edge and covers half its
// width of the fill. LINE, the pen width and the round join stay set on cr afterwards.
void outline_fill(cairo_t* cr, Rgba fill, double width) {
    set_color(cr, fill);
    cairo_fill_preserve(cr);
    set_color(cr, LINE);
    cairo_set_line_width(cr, width);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

// The pagoda's outline in a 200 x 230 box: finial, three roofs with their storeys, a plinth.
void pagoda_parts(cairo_t* cr, int part) {
    // Only appends geometry, so the caller must fill or stroke before asking for the next part, or
    // the shapes pile up in one path. Any value outside 0 to 6 gives the finial; the painters use
    // 7.
    switch (part) {
        case 0:  // plinth
            cairo_move_to(cr, 40, 222);
            cairo_line_to(cr, 160, 222);
            cairo_line_to(cr, 146, 200);
            cairo_line_to(cr, 54, 200);
            cairo_close_path(cr);
            break;
        case 1: case 2: case 3: {  // storeys, bottom first
            int k = part - 1;
            // Here y is the storey's floor. For k = 0 the box is 56 wide and spans y 170 to 200;
            // for k = 2 it is 32 wide and spans 78 to 108. The step of 46 leaves a gap of 16
            // between storeys, which the roofs bridge.
            double wdt = 56 - k * 12, y = 200 - k * 46;
            cairo_rectangle(cr, 100 - wdt / 2, y - 30, wdt, 30);
            break;
        }
        case 4: case 5: case 6: {  // roofs
            int k = part - 4;
            // Here wdt is half the roof's span, unlike the storeys' full width. For k = 0 the
            // eaves run from x 10 to 190 at y 174 and the peak is at 148, so the roof overlaps the
            // storey below by 4 and the one above by 6.
            double wdt = 90 - k * 16, y = 170 - k * 46;
            cairo_move_to(cr, 100 - wdt, y + 4);
            cairo_curve_to(cr, 100 - wdt * 0.6, y - 4, 100 - wdt * 0.3, y - 14, 100, y - 22);
            cairo_curve_to(cr, 100 + wdt * 0.3, y - 14, 100 + wdt * 0.6, y - 4, 100 + wdt, y + 4);
            // The underside bows up slightly: its ends are at y + 4 and its middle is at y + 1.
            cairo_curve_to(cr, 100 + wdt * 0.5, y, 100 - wdt * 0.5, y, 100 - wdt, y + 4);
            cairo_close_path(cr);
            break;
        }
        default:  // finial with its jewel
            cairo_rectangle(cr, 97, 34, 6, 52);
            // Without a new subpath, cairo_arc would draw a line from the rectangle's corner to
            // the start of the circle.
            cairo_new_sub_path(cr);
            cairo_arc(cr, 100, 26, 12, 0, 2 * M_PI);
            break;
    }
}

}  // namespace

void paint_speech_balloon(cairo_t* cr, int w, int h, int) {
    // A thought cloud with bubbles trailing down to the speaker at the lower right.
    double cx = w * 0.46, cy = h * 0.44, rx = w * 0.4, ry = h * 0.36;
    const int bumps = 11;
    cairo_new_path(cr);
    for (int i = 0; i < bumps; ++i) {
        double a0 = i * 2 * M_PI / bumps, a1 = (i + 1) * 2 * M_PI / bumps, am = (a0 + a1) / 2;
        double x0 = cx + std::cos(a0) * rx, y0 = cy + std::sin(a0) * ry;
        double x1 = cx + std::cos(a1) * rx, y1 = cy + std::sin(a1) * ry;
        // A point 1.22 radii out at the middle angle, used only for its direction. A quarter of
        // its offset moves both control points outwards by about 0.3 radii, which lifts each bump
        // to roughly 1.19 radii.
        double bx = cx + std::cos(am) * rx * 1.22, by = cy + std::sin(am) * ry * 1.22;
        // Only the first bump moves the pen. Each later curve starts where the last one ended, so
        // the cloud stays one closed path that fills whole.
        if (i == 0) cairo_move_to(cr, x0, y0);
        cairo_curve_to(cr, x0 + (bx - cx) * 0.25, y0 + (by - cy) * 0.25, x1 + (bx - cx) * 0.25, y1 + (by - cy) * 0.25,
                       x1, y1);
    }
    cairo_close_path(cr);
    cairo_pattern_t* g = cairo_pattern_create_radial(cx - rx * 0.3, cy - ry * 0.4, 10, cx, cy, rx * 1.2);
    cairo_pattern_add_color_stop_rgb(g, 0, 1, 1, 1);
    cairo_pattern_add_color_stop_rgb(g, 1, 0.88, 0.9, 0.98);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    // The context holds its own reference to the pattern, so ours can be dropped as soon as the
    // source is set.
    cairo_pattern_destroy(g);
    set_color(cr, LINE);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    // The centres scale with the image, but the radii of 14 and 8 are fixed in user units.
    for (auto [x, y, r] : {std::array<double, 3>{w * 0.8, h * 0.84, 14}, {w * 0.9, h * 0.93, 8}}) {
        cairo_arc(cr, x, y, r, 0, 2 * M_PI);
        outline_fill(cr, hex(0xf4f6ff), 3);
    }
}

void paint_picture_frame(cairo_t* cr, int w, int h, int) {
    // Margin and moulding thickness. The opening starts 40 in from each edge, so w and h must both
    // exceed 80 for it to have any size.
    double m = 10, t = 30;
    rounded_rect(cr, m + t, m + t, w - 2 * (m + t), h - 2 * (m + t), 6);
    cairo_pattern_t* in = cairo_pattern_create_radial(w / 2.0, h / 2.0, 10, w / 2.0, h / 2.0, w * 0.5);
    cairo_pattern_add_color_stop_rgb(in, 0, 0.2, 0.24, 0.5);
    cairo_pattern_add_color_stop_rgb(in, 1, 0.06, 0.07, 0.18);
    cairo_set_source(cr, in);
    cairo_fill(cr);
    cairo_pattern_destroy(in);
    // Gilded moulding: outer bevel, inner bevel, corner rosettes.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    // Both rectangles go into one path. Under the even-odd rule the area inside both counts as
    // outside, so the gold fills only the band and the dark panel stays visible. The preserved
    // path then outlines both edges in one stroke.
    rounded_rect(cr, m, m, w - 2 * m, h - 2 * m, 12);
    rounded_rect(cr, m + t, m + t, w - 2 * (m + t), h - 2 * (m + t), 6);
    cairo_pattern_t* gold = cairo_pattern_create_linear(0, 0, w, h);
    cairo_pattern_add_color_stop_rgb(gold, 0, 1.0, 0.92, 0.6);
    cairo_pattern_add_color_stop_rgb(gold, 0.5, 0.86, 0.62, 0.16);
    cairo_pattern_add_color_stop_rgb(gold, 1, 0.6, 0.38, 0.06);
    cairo_set_source(cr, gold);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(gold);
    set_color(cr, LINE);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    // Back to cairo's default rule, so the rosettes are not filled under even-odd.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    rounded_rect(cr, m + 9, m + 9, w - 2 * (m + 9), h - 2 * (m + 9), 8);
    set_color(cr, with_alpha(hex(0x7a4a08), 0.8));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    for (int i = 0; i < 4; ++i) {
        // Bit 0 of i picks right over left and bit 1 picks bottom over top. Half of t centres each
        // rosette in the band, so i = 0 lands at (25, 25).
        double x = (i & 1) ? w - m - t / 2 : m + t / 2, y = (i & 2) ? h - m - t / 2 : m + t / 2;
        star_path(cr, x, y, 13, 5, 4, M_PI / 4);
        outline_fill(cr, hex(0xfff2c0), 2);
    }
}

void paint_pagoda(cairo_t* cr, int w, int h, int dotted) {
    // Stretches the 200 x 230 box to the image, so everything below uses box units, pen widths and
    // dashes included. The scale is not undone here.
    cairo_scale(cr, w / 200.0, h / 230.0);
    if (dotted) {
        // Only its dashed outline: the pagoda that is missing.
        const double dash[] = {7, 6};
        cairo_set_dash(cr, dash, 2, 0);
        cairo_set_line_width(cr, 3.5);
        // The reverse of outline_fill: the stroke preserves the path and the fill consumes it. The
        // faint blue therefore also tints the inner half of the dashes, and it builds up where
        // parts overlap.
        for (int part = 0; part < 8; ++part) {
            pagoda_parts(cr, part);
            cairo_set_source_rgba(cr, 1, 1, 1, 0.95);
            cairo_stroke_preserve(cr);
            cairo_set_source_rgba(cr, 0.6, 0.85, 1, 0.2);
            cairo_fill(cr);
        }
        return;
    }
    radial_disc(cr, 100, 120, 110, {1, 0.9, 0.5, 0.55}, {1, 0.85, 0.4, 0});
    // Plinth and storeys come before the roofs so that the eaves cover the storey tops.
    for (int part : {0, 1, 2, 3}) {
        pagoda_parts(cr, part);
        // The gradient is fixed to the box, not to each part, so the highlight falls at x = 88 on
        // every storey and on the plinth.
        cairo_pattern_t* g = cairo_pattern_create_linear(40, 0, 160, 0);
        cairo_pattern_add_color_stop_rgb(g, 0, 0.95, 0.75, 0.25);
        cairo_pattern_add_color_stop_rgb(g, 0.4, 1.0, 0.92, 0.55);
        cairo_pattern_add_color_stop_rgb(g, 1, 0.7, 0.45, 0.08);
        cairo_set_source(cr, g);
        cairo_fill_preserve(cr);
        cairo_pattern_destroy(g);
        set_color(cr, LINE);
        cairo_set_line_width(cr, 2.5);
        cairo_stroke(cr);
    }
    for (int k = 0; k < 3; ++k) {  // windows glowing inside each storey
        // Each window starts 22 above its storey's floor and is 16 high, so the lowest spans y 178
        // to 194 inside a storey of 170 to 200.
        double y = 200 - k * 46 - 22;
        rounded_rect(cr, 93, y, 14, 16, 6);
        set_color(cr, hex(0x7fe4ff));
        cairo_fill(cr);
    }
    for (int part : {4, 5, 6}) {
        pagoda_parts(cr, part);
        // One gradient runs down the whole tower, so the upper roofs come out lighter than the
        // lower ones.
        cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, 180);
        cairo_pattern_add_color_stop_rgb(g, 0, 0.5, 0.2, 0.45);
        cairo_pattern_add_color_stop_rgb(g, 1, 0.3, 0.1, 0.3);
        cairo_set_source(cr, g);
        cairo_fill_preserve(cr);
        cairo_pattern_destroy(g);
        set_color(cr, LINE);
        cairo_set_line_width(cr, 2.5);
        cairo_stroke(cr);
    }
    // Drawn after the roofs because its shaft reaches down to y 86, past the top roof's peak at
    // 56.
    pagoda_parts(cr, 7);
    outline_fill(cr, hex(0xffd45a), 2.5);
    radial_disc(cr, 100, 26, 9, hex(0xffffff), hex(0xff5c8a));
    star_path(cr, 70, 40, 9, 2.5, 4, 0);
    star_path(cr, 140, 80, 7, 2, 4, 0);
    cairo_set_source_rgb(cr, 1, 1, 0.9);
    cairo_fill(cr);
}

void paint_oden(cairo_t* cr, int w, int h, int) {
    cairo_scale(cr, w / 220.0, h / 220.0);
    // Steam first, then the skewer and the three pieces: konnyaku, fish ball, daikon.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.75);
    cairo_set_line_width(cr, 4);
    for (int i = 0; i < 3; ++i) {
        double x = 130 + i * 18;
        cairo_move_to(cr, x, 60);
        cairo_curve_to(cr, x - 10, 45, x + 10, 35, x, 18);
        cairo_stroke(cr);
    }
    cairo_move_to(cr, 40, 200);
    cairo_line_to(cr, 175, 45);
    set_color(cr, LINE);
    cairo_set_line_width(cr, 9);
    cairo_stroke(cr);
    // The stroke cleared the path, so the same line is laid again. A pen of 5 over one of 9 leaves
    // a dark rim of 2 on each side. The food is painted later and hides the middle of the skewer.
    cairo_move_to(cr, 40, 200);
    cairo_line_to(cr, 175, 45);
    set_color(cr, hex(0xe2c28a));
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
    cairo_move_to(cr, 150, 50);
    cairo_line_to(cr, 185, 95);
    cairo_line_to(cr, 120, 102);
    cairo_close_path(cr);
    outline_fill(cr, hex(0x8a8a92), 3);
    cairo_set_source_rgba(cr, 0.3, 0.3, 0.34, 0.8);
    for (int i = 0; i < 9; ++i) {
        // The remainder gives the column and the integer quotient the row, so i = 5 lands at (159,
        // 79). Filling inside the loop clears the path, which keeps the dots from being joined by
        // lines.
        cairo_arc(cr, 135 + (i % 3) * 12, 70 + (i / 3) * 9, 1.6, 0, 2 * M_PI);
        cairo_fill(cr);
    }
    cairo_arc(cr, 110, 122, 26, 0, 2 * M_PI);
    // The inner circle sits up and left of the ball's centre, which puts the highlight on that
    // side.
    cairo_pattern_t* ball = cairo_pattern_create_radial(100, 112, 4, 110, 122, 28);
    cairo_pattern_add_color_stop_rgb(ball, 0, 0.85, 0.62, 0.36);
    cairo_pattern_add_color_stop_rgb(ball, 1, 0.55, 0.34, 0.16);
    cairo_set_source(cr, ball);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(ball);
    set_color(cr, LINE);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    cairo_save(cr);
    cairo_translate(cr, 74, 163);
    // About -49 degrees, matching the skewer's slope from (40, 200) to (175, 45), so the piece
    // lies along it. The gradient is set in the rotated space and turns with the shape.
    cairo_rotate(cr, -0.85);
    rounded_rect(cr, -30, -22, 60, 44, 16);
    cairo_pattern_t* radish = cairo_pattern_create_linear(0, -22, 0, 22);
    cairo_pattern_add_color_stop_rgb(radish, 0, 0.98, 0.94, 0.8);
    cairo_pattern_add_color_stop_rgb(radish, 1, 0.88, 0.74, 0.5);
    cairo_set_source(cr, radish);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(radish);
    set_color(cr, LINE);
    // Still uses the pen width of 3 set for the ball.
    cairo_stroke(cr);
    cairo_restore(cr);
}

}  // namespace bake::img
