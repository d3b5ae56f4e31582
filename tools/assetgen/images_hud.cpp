// HUD pieces: gauges, reticles, the radar, menu highlight, result backing and tutorial panels.
#include "images_painters.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace bake::img {

// The last argument is a packed colour here, not a frame or variant number, and the size is not
// needed.
void paint_solid(cairo_t* cr, int, int, int rgb) { clear(cr, hex(static_cast<uint32_t>(rgb))); }

void paint_gauge(cairo_t* cr, int w, int h, int) {
    // The shading runs from top to bottom in neutral greys, and the pattern is released after the
    // fill because cairo holds its own reference while it is the source.
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, h);
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 1);
    cairo_pattern_add_color_stop_rgba(g, 0.35, 0.92, 0.92, 0.92, 1);
    cairo_pattern_add_color_stop_rgba(g, 1, 0.62, 0.62, 0.62, 1);
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    // Segment notches every ten points keep the bar readable at a glance.
    cairo_set_source_rgba(cr, 0.35, 0.35, 0.35, 1);
    // Starting at 20 and stopping before w leaves both ends without a notch: a 200 wide bar gets
    // nine, in columns 19 to 179. The notches keep two pixels clear at top and bottom.
    for (int x = 20; x < w; x += 20) cairo_rectangle(cr, x - 1, 2, 1, h - 4);
    cairo_fill(cr);
    cairo_set_source_rgba(cr, 1, 1, 1, 1);
    // The bright line takes row 1, just above the start of the notches at row 2, so it runs
    // unbroken over the full length.
    cairo_rectangle(cr, 0, 1, w, 1);
    cairo_fill(cr);
}

void paint_back_circle(cairo_t* cr, int w, int h, int) {
    // The radius comes from the width alone, so the image has to be at least as high as it is wide
    // for the circle to fit.
    double c = w / 2.0, r = w / 2.0 - 2;
    radial_disc3(cr, c, h / 2.0, r, with_alpha(hex(0x3a4a9a), 0.92), with_alpha(hex(0x222a66), 0.92), 0.75,
                 with_alpha(hex(0x111538), 0.95));
    cairo_set_line_width(cr, 3);
    set_color(cr, hex(0xbfe8ff));
    // Half of the 3 wide stroke lies outside its path, so a radius of r - 1.5 makes the rim end
    // exactly at r.
    cairo_arc(cr, c, h / 2.0, r - 1.5, 0, 2 * M_PI);
    cairo_stroke(cr);
    cairo_set_line_width(cr, 1);
    set_color(cr, with_alpha(pal::cyan, 0.6));
    cairo_arc(cr, c, h / 2.0, r - 7, 0, 2 * M_PI);
    cairo_stroke(cr);
    for (int i = 0; i < 36; ++i) {
        // Ticks stand every 10 degrees and start on the thin inner circle. Every third one, at 30
        // degree steps, is 6 long and the rest are 3.
        double a = i * M_PI / 18, r0 = r - 7, r1 = r - (i % 3 == 0 ? 13 : 10);
        cairo_move_to(cr, c + std::cos(a) * r0, h / 2.0 + std::sin(a) * r0);
        cairo_line_to(cr, c + std::cos(a) * r1, h / 2.0 + std::sin(a) * r1);
    }
    cairo_stroke(cr);
}

void paint_no_target(cairo_t* cr, int w, int h, int) {
    double c = w / 2.0;
    // The same sign is drawn twice: 4 wide in dark ink, then 2 wide in white, which leaves a dark
    // edge of one pixel on both sides. A stroke consumes the path, so it is built again for the
    // second pass; keep both copies equal.
    cairo_set_line_width(cr, 4);
    set_color(cr, with_alpha(pal::ink, 0.8));
    cairo_arc(cr, c, h / 2.0, w * 0.36, 0, 2 * M_PI);
    // The move starts a new piece, so no line runs from the end of the circle to the slash. In a
    // square image the slash ends about 0.354 w from the centre, just within the 0.36 w circle.
    cairo_move_to(cr, c - w * 0.25, h / 2.0 + h * 0.25);
    cairo_line_to(cr, c + w * 0.25, h / 2.0 - h * 0.25);
    cairo_stroke(cr);
    cairo_set_line_width(cr, 2);
    set_color(cr, pal::white);
    cairo_arc(cr, c, h / 2.0, w * 0.36, 0, 2 * M_PI);
    cairo_move_to(cr, c - w * 0.25, h / 2.0 + h * 0.25);
    cairo_line_to(cr, c + w * 0.25, h / 2.0 - h * 0.25);
    cairo_stroke(cr);
}

void paint_cheese_icon(cairo_t* cr, int w, int h, int) {
    // All coordinates below are in a 64 by 64 space, line widths included. The scale stays on the
    // context after return, so a caller that draws more must save and restore around this call.
    cairo_scale(cr, w / 64.0, h / 64.0);
    // A wedge seen from the side: top face, front face, rind; holes on the front.
    auto wedge = [&] {
        cairo_move_to(cr, 6, 30);
        cairo_line_to(cr, 46, 12);
        cairo_line_to(cr, 58, 24);
        cairo_line_to(cr, 58, 50);
        cairo_line_to(cr, 6, 54);
        cairo_close_path(cr);
    };
    // The outline goes first, 5 units wide. The faces then cover its inner half, so about 2.5
    // units show around the wedge.
    wedge();
    set_color(cr, hex(0x3a2208));
    cairo_set_line_width(cr, 5);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
    cairo_pattern_t* front = cairo_pattern_create_linear(0, 30, 0, 54);
    cairo_pattern_add_color_stop_rgb(front, 0, 1.0, 0.86, 0.3);
    cairo_pattern_add_color_stop_rgb(front, 1, 0.96, 0.68, 0.12);
    // The edge from (6, 30) to (58, 24) is shared with the top face drawn next. Move it in both
    // paths and in the wedge, or a gap opens.
    cairo_move_to(cr, 6, 30);
    cairo_line_to(cr, 58, 24);
    cairo_line_to(cr, 58, 50);
    cairo_line_to(cr, 6, 54);
    cairo_close_path(cr);
    cairo_set_source(cr, front);
    cairo_fill(cr);
    cairo_pattern_destroy(front);
    cairo_move_to(cr, 6, 30);
    cairo_line_to(cr, 46, 12);
    cairo_line_to(cr, 58, 24);
    cairo_close_path(cr);
    set_color(cr, hex(0xfff0a0));
    cairo_fill(cr);
    set_color(cr, hex(0xd98c10));
    // The first entry names the element type, and the plain braces after it rely on that. Filling
    // inside the loop clears the path, so no line joins one hole to the next.
    for (auto [x, y, r] : {std::array<double, 3>{20, 40, 4.5}, {36, 44, 3}, {46, 34, 5}, {28, 49, 2.2}, {52, 45, 2.2}}) {
        cairo_arc(cr, x, y, r, 0, 2 * M_PI);
        cairo_fill(cr);
    }
    // One hole on the top face, in a darker tone than those on the front.
    set_color(cr, hex(0xb06a00));
    cairo_arc(cr, 30, 21, 2.5, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.8);
    cairo_set_line_width(cr, 1.5);
    // A thin highlight just inside the upper left edge, drawn after the faces so that they do not
    // hide it.
    cairo_move_to(cr, 10, 31);
    cairo_line_to(cr, 44, 15);
    cairo_stroke(cr);
}

void paint_radar_player(cairo_t* cr, int w, int h, int) {
    // The arrow points right, and the point at x = 4.5 cuts a notch into its back.
    cairo_move_to(cr, w - 1, h / 2.0);
    cairo_line_to(cr, 1.5, 2);
    cairo_line_to(cr, 4.5, h / 2.0);
    cairo_line_to(cr, 1.5, h - 2);
    cairo_close_path(cr);
    set_color(cr, pal::ink);
    cairo_set_line_width(cr, 2);
    // The path is kept for the fill below, which covers the inner half of the outline and leaves
    // one pixel of ink outside.
    cairo_stroke_preserve(cr);
    set_color(cr, hex(0xfff2a8));
    cairo_fill(cr);
}

void paint_view_fan(cairo_t* cr, int w, int h, int) {
    // Apex at (0, h - 1); the fan opens from straight up to straight right.
    double ax = 0.5, ay = h - 1.5, r = w - 1.0;
    // The gradient is centred on the apex and shares the radius of the fan, so opacity falls from
    // 0.75 at the viewer to 0.05 at the curved edge.
    cairo_pattern_t* g = cairo_pattern_create_radial(ax, ay, 0, ax, ay, r);
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 0.75);
    cairo_pattern_add_color_stop_rgba(g, 1, 1, 1, 1, 0.05);
    cairo_move_to(cr, ax, ay);
    // Angles grow clockwise on screen because y points down, so -pi / 2 is up and 0 is right.
    // Cairo adds the straight side from the apex to the start of the arc, and closing the path
    // adds the other.
    cairo_arc(cr, ax, ay, r, -M_PI / 2, 0);
    cairo_close_path(cr);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.9);
    cairo_set_line_width(cr, 1);
    // The half pixel offsets let the 1 wide lines cover whole pixels: x = 0.5 fills column 0
    // exactly.
    cairo_move_to(cr, ax, ay - r);
    cairo_line_to(cr, ax, ay);
    cairo_line_to(cr, ax + r, ay);
    cairo_stroke(cr);
}

void paint_marker_square(cairo_t* cr, int w, int h, int) {
    auto path = [](cairo_t* c, const void* p) {
        // The size arrives through the void pointer, as the lambda captures nothing. The order in
        // the array is width, then height.
        const auto* wh = static_cast<const int*>(p);
        double m = 5, l = 9, W = wh[0], H = wh[1];
        for (int i = 0; i < 4; ++i) {
            // Bit 0 of i picks the right side and bit 1 the bottom, so i = 3 is the bottom right
            // corner. dx and dy flip with them so that both legs point inwards. In a 32 wide image
            // the right corner is at x = 27 and its leg ends at 18.
            double x = (i & 1) ? W - m : m, y = (i & 2) ? H - m : m;
            double dx = (i & 1) ? -l : l, dy = (i & 2) ? -l : l;
            // The bracket is drawn leg, corner, leg, which gives a proper join at the corner.
            cairo_move_to(c, x + dx, y);
            cairo_line_to(c, x, y);
            cairo_line_to(c, x, y + dy);
        }
    };
    int wh[2] = {w, h};
    stroke_with_halo(cr, w, h, path, wh, 2, pal::white, with_alpha(pal::white, 0.6), 4);
}

void paint_target_spin(cairo_t* cr, int w, int h, int) {
    double c = w / 2.0;
    for (int i = 0; i < 4; ++i) {
        double a = i * M_PI / 2;
        // (vx, vy) is the direction turned by 90 degrees, used to spread the base to 4 on each
        // side.
        double ux = std::cos(a), uy = std::sin(a), vx = -uy, vy = ux;
        // The tips are nearer the centre than the bases, so the four triangles point inwards.
        // These are fixed pixels that do not follow w or h; the image needs at least 28 in both
        // directions.
        double tip = 5, base = 14;
        cairo_move_to(cr, c + ux * tip, h / 2.0 + uy * tip);
        cairo_line_to(cr, c + ux * base + vx * 4, h / 2.0 + uy * base + vy * 4);
        cairo_line_to(cr, c + ux * base - vx * 4, h / 2.0 + uy * base - vy * 4);
        cairo_close_path(cr);
    }
    set_color(cr, pal::white);
    cairo_fill(cr);
}

void paint_target_lock(cairo_t* cr, int w, int h, int) {
    auto path = [](cairo_t* c, const void* p) {
        const auto* wh = static_cast<const int*>(p);
        double cx = wh[0] / 2.0, cy = wh[1] / 2.0;
        for (int i = 0; i < 4; ++i) {
            // Taking 0.22 radians off both ends leaves openings of 0.44 radians at right, bottom,
            // left and top.
            double a0 = i * M_PI / 2 + 0.22, a1 = (i + 1) * M_PI / 2 - 0.22;
            // Without a new sub path cairo would draw a line from the end of one arc to the start
            // of the next, closing the gaps.
            cairo_new_sub_path(c);
            cairo_arc(c, cx, cy, 50, a0, a1);
        }
        for (int i = 0; i < 4; ++i) {
            // The diagonal ticks run from 40 to 58 and cross the ring at radius 50 in the middle
            // of each arc.
            double a = i * M_PI / 2 + M_PI / 4;
            cairo_move_to(c, cx + std::cos(a) * 40, cy + std::sin(a) * 40);
            cairo_line_to(c, cx + std::cos(a) * 58, cy + std::sin(a) * 58);
        }
        for (int i = 0; i < 4; ++i) {
            // The ticks on the axes sit at the openings and stop at 44, inside the ring. The
            // widest reach of the drawing is 58, so the image must be over 116 pixels in each
            // direction.
            double a = i * M_PI / 2;
            cairo_move_to(c, cx + std::cos(a) * 34, cy + std::sin(a) * 34);
            cairo_line_to(c, cx + std::cos(a) * 44, cy + std::sin(a) * 44);
        }
    };
    int wh[2] = {w, h};
    stroke_with_halo(cr, w, h, path, wh, 2.5, pal::white, with_alpha(pal::white, 0.55), 6);
    cairo_set_line_width(cr, 1);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.6);
    // A fainter inner circle, drawn after the halo step and therefore without a halo of its own.
    cairo_arc(cr, w / 2.0, h / 2.0, 28, 0, 2 * M_PI);
    cairo_stroke(cr);
}

void paint_vit_circle(cairo_t* cr, int w, int h, int) {
    double c = w / 2.0;
    cairo_set_line_width(cr, 7);
    cairo_set_source_rgba(cr, 1, 1, 1, 1);
    // With a width of 7 the ring covers w / 2 - 9.5 to w / 2 - 2.5. The ticks below use exactly
    // these radii, so they cut right through it; change the width and both limits together.
    cairo_arc(cr, c, h / 2.0, w / 2.0 - 6, 0, 2 * M_PI);
    cairo_stroke(cr);
    cairo_set_line_width(cr, 1);
    cairo_set_source_rgba(cr, 0.5, 0.5, 0.5, 1);
    for (int i = 0; i < 20; ++i) {
        // Twenty ticks, one every 18 degrees, divide the ring into equal parts.
        double a = i * M_PI / 10, r0 = w / 2.0 - 9.5, r1 = w / 2.0 - 2.5;
        cairo_move_to(cr, c + std::cos(a) * r0, h / 2.0 + std::sin(a) * r0);
        cairo_line_to(cr, c + std::cos(a) * r1, h / 2.0 + std::sin(a) * r1);
    }
    cairo_stroke(cr);
}

void paint_sight(cairo_t* cr, int w, int h, int) {
    auto path = [](cairo_t* c, const void* p) {
        const auto* wh = static_cast<const int*>(p);
        double cx = wh[0] / 2.0, cy = wh[1] / 2.0;
        cairo_new_sub_path(c);
        cairo_arc(c, cx, cy, 96, 0, 2 * M_PI);
        for (int i = 0; i < 4; ++i) {  // inner ring in four arcs, gaps on the cross
            cairo_new_sub_path(c);
            // The arcs stop 0.3 radians short of the axes, so the cross hair passes through
            // openings of 0.6 radians.
            cairo_arc(c, cx, cy, 44, i * M_PI / 2 + 0.3, (i + 1) * M_PI / 2 - 0.3);
        }
        for (int i = 0; i < 4; ++i) {  // cross hair with an open centre
            // Each arm has two pieces: 14 to 34 inside the inner ring at 44, and 86 to 112 across
            // the outer ring at 96. The outermost point is 112 from the centre, so the image must
            // be larger than 224 in both directions.
            double a = i * M_PI / 2, ux = std::cos(a), uy = std::sin(a);
            cairo_move_to(c, cx + ux * 14, cy + uy * 14);
            cairo_line_to(c, cx + ux * 34, cy + uy * 34);
            cairo_move_to(c, cx + ux * 86, cy + uy * 86);
            cairo_line_to(c, cx + ux * 112, cy + uy * 112);
        }
        for (int i = 0; i < 12; ++i) {
            // Multiples of 3 lie on the axes, where the cross hair already crosses the ring.
            // Skipping them leaves eight short ticks.
            if (i % 3 == 0) continue;
            double a = i * M_PI / 6;
            cairo_move_to(c, cx + std::cos(a) * 96, cy + std::sin(a) * 96);
            cairo_line_to(c, cx + std::cos(a) * 104, cy + std::sin(a) * 104);
        }
    };
    int wh[2] = {w, h};
    stroke_with_halo(cr, w, h, path, wh, 2, pal::white, with_alpha(pal::white, 0.5), 6);
    // The dot fades to transparent white, not to transparent black, so its rim does not turn grey.
    radial_disc(cr, w / 2.0, h / 2.0, 4, pal::white, with_alpha(pal::white, 0));
}

void paint_radar_mesh(cairo_t* cr, int w, int h, int) {
    cairo_set_line_width(cr, 1);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.28);
    // Seven lines each way make eight cells; the outer sides are left to the border. The 0.5
    // centres a line on a pixel: with w = 256 the first is at 32.5 and fills column 32.
    for (int i = 1; i < 8; ++i) {
        cairo_move_to(cr, i * w / 8.0 + 0.5, 0);
        cairo_line_to(cr, i * w / 8.0 + 0.5, h);
        cairo_move_to(cr, 0, i * h / 8.0 + 0.5);
        cairo_line_to(cr, w, i * h / 8.0 + 0.5);
    }
    // One stroke for the whole grid keeps the crossings as faint as the lines. Stroked one by one,
    // the translucent lines would add up where they meet.
    cairo_stroke(cr);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.5);
    // These lie on top of the fourth grid line in each direction, which makes the middle axes
    // stand out.
    cairo_move_to(cr, w / 2.0 + 0.5, 0);
    cairo_line_to(cr, w / 2.0 + 0.5, h);
    cairo_move_to(cr, 0, h / 2.0 + 0.5);
    cairo_line_to(cr, w, h / 2.0 + 0.5);
    cairo_stroke(cr);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.22);
    // Each circle is stroked by itself, since a second arc in the same path would be joined to the
    // first by a line. The larger one touches the left and right sides.
    for (double r : {w * 0.25, w * 0.5}) {
        cairo_arc(cr, w / 2.0, h / 2.0, r, 0, 2 * M_PI);
        cairo_stroke(cr);
    }
    cairo_set_line_width(cr, 2);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.95);
    // An inset of 1 with a width of 2 puts the outer edge of the border exactly on the image edge.
    cairo_rectangle(cr, 1, 1, w - 2, h - 2);
    cairo_stroke(cr);
    // Corner brackets.
    cairo_set_line_width(cr, 4);
    // The corners are picked by the bits of i as in paint_marker_square. The inset of 2 is half
    // the line width of 4, so the brackets also reach the image edge, in the colour still set from
    // the border.
    for (int i = 0; i < 4; ++i) {
        double x = (i & 1) ? w - 2 : 2, y = (i & 2) ? h - 2 : 2, dx = (i & 1) ? -18 : 18, dy = (i & 2) ? -18 : 18;
        cairo_move_to(cr, x + dx, y);
        cairo_line_to(cr, x, y);
        cairo_line_to(cr, x, y + dy);
    }
    cairo_stroke(cr);
}

void paint_radar_enemy(cairo_t* cr, int w, int h, int) {
    // The half pixel inset keeps the four points of the diamond inside the image.
    cairo_move_to(cr, w - 0.5, h / 2.0);
    cairo_line_to(cr, w / 2.0, 0.5);
    cairo_line_to(cr, 0.5, h / 2.0);
    cairo_line_to(cr, w / 2.0, h - 0.5);
    cairo_close_path(cr);
    set_color(cr, hex(0xff3050));
    cairo_fill(cr);
    set_color(cr, hex(0xffc0c8));
    // A light 2 by 2 dot marks the exact middle, drawn over the red fill.
    cairo_rectangle(cr, w / 2.0 - 1, h / 2.0 - 1, 2, 2);
    cairo_fill(cr);
}

void paint_menu_bar(cairo_t* cr, int w, int h, int) {
    // A soft horizontal band: bright core line, falling off vertically and towards both ends.
    struct Ctx {
        double w, h;
    } c{static_cast<double>(w), static_cast<double>(h)};
    fill_pixels(
        cr, w, h,
        [](int x, int y, int, int, const void* p) {
            const auto* c = static_cast<const Ctx*>(p);
            // u runs from 0 to 1 along the bar, while v is -1 at the top, 0 on the centre line and
            // 1 at the bottom.
            double u = (x + 0.5) / c->w, v = ((y + 0.5) / c->h - 0.5) * 2;
            // The first term is the wide soft band and the second the narrow core. Together they
            // reach 1.2 on the centre line, which the clamp below cuts to 1, so the core stays at
            // full brightness over a few percent of the height.
            double across = std::exp(-v * v * 5.0) * 0.7 + std::exp(-v * v * 120.0) * 0.5;
            // The left end fades in over 12% of the width and the right end fades out over 35%.
            // Both u = 0.06 and u = 0.825 give one half.
            double along = std::min(1.0, u / 0.12) * std::min(1.0, (1 - u) / 0.35);
            double k = std::clamp(across * along, 0.0, 1.0);
            return Rgba{0.55 * k, 0.85 * k, 1.0 * k, 1};
        },
        &c);
}

void paint_skirt(cairo_t* cr, int w, int h, int) {
    // A flared, pleated disc (the heroine's skirt seen from below) that turns behind the results.
    double cx = w / 2.0, cy = h / 2.0, R = w / 2.0 - 4;
    // Keep this even: light and dark pleats alternate, and an odd count would put two light ones
    // side by side where the circle closes.
    const int pleats = 24;
    for (int i = 0; i < pleats; ++i) {
        double a0 = i * 2 * M_PI / pleats, a1 = (i + 1) * 2 * M_PI / pleats, am = (a0 + a1) / 2;
        // Neighbouring pleats share their side points at this smaller radius, so they meet in a
        // valley 18 units inside the hem.
        double rr = R - 18;
        cairo_move_to(cr, cx, cy);
        cairo_line_to(cr, cx + std::cos(a0) * rr, cy + std::sin(a0) * rr);
        // The points at R + 6 are control handles, not places the curve passes through. The hem
        // swells a little past R, and the 4 unit margin in R takes that up.
        cairo_curve_to(cr, cx + std::cos(a0 + 0.05) * R, cy + std::sin(a0 + 0.05) * R, cx + std::cos(am) * (R + 6),
                       cy + std::sin(am) * (R + 6), cx + std::cos(am) * R, cy + std::sin(am) * R);
        cairo_curve_to(cr, cx + std::cos(am) * (R + 6), cy + std::sin(am) * (R + 6),
                       cx + std::cos(a1 - 0.05) * R, cy + std::sin(a1 - 0.05) * R, cx + std::cos(a1) * rr,
                       cy + std::sin(a1) * rr);
        cairo_close_path(cr);
        // The gradient is centred on the disc, not on the pleat, so the shading lines up from one
        // pleat to the next.
        cairo_pattern_t* g = cairo_pattern_create_radial(cx, cy, 0, cx, cy, R);
        bool light = i % 2 == 0;
        cairo_pattern_add_color_stop_rgba(g, 0, 0.1, 0.1, 0.3, 1);
        cairo_pattern_add_color_stop_rgba(g, 0.6, light ? 0.28 : 0.2, light ? 0.26 : 0.18, light ? 0.62 : 0.48, 1);
        cairo_pattern_add_color_stop_rgba(g, 1, light ? 0.44 : 0.32, light ? 0.4 : 0.3, light ? 0.86 : 0.7, 1);
        cairo_set_source(cr, g);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
    }
    // Lace hem and an inner waist ring.
    cairo_set_line_width(cr, 3);
    set_color(cr, hex(0xe8e4ff));
    // Three dots per pleat, 72 in all, shifted by half a step so that none sits on a pleat's edge.
    // They are collected as separate sub paths and filled together.
    for (int i = 0; i < pleats * 3; ++i) {
        double a = (i + 0.5) * 2 * M_PI / (pleats * 3);
        cairo_new_sub_path(cr);
        cairo_arc(cr, cx + std::cos(a) * (R - 22), cy + std::sin(a) * (R - 22), 4, 0, 2 * M_PI);
    }
    cairo_fill(cr);
    // Covers the centre where all the pleats meet in a point, so it must come after them.
    radial_disc(cr, cx, cy, R * 0.34, hex(0x0b0d1e), hex(0x161b3d));
    cairo_set_line_width(cr, 4);
    set_color(cr, pal::gold);
    cairo_arc(cr, cx, cy, R * 0.34, 0, 2 * M_PI);
    cairo_stroke(cr);
    cairo_set_line_width(cr, 1.5);
    // Still in gold from the ring before; it lies on the dark disc just inside that ring.
    cairo_arc(cr, cx, cy, R * 0.31, 0, 2 * M_PI);
    cairo_stroke(cr);
}

namespace {

void panel_base(cairo_t* cr, int w, int h, const char* title) {
    // This lays down the background, so each panel calls it before drawing its own content.
    rounded_rect(cr, 4, 4, w - 8, h - 8, 18);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, h);
    cairo_pattern_add_color_stop_rgba(g, 0, 0.1, 0.12, 0.3, 0.92);
    cairo_pattern_add_color_stop_rgba(g, 1, 0.04, 0.05, 0.13, 0.92);
    cairo_set_source(cr, g);
    // The rounded shape is kept after the fill so that the border below follows the same path.
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    cairo_set_line_width(cr, 2.5);
    set_color(cr, hex(0x9fe3ff));
    cairo_stroke(cr);
    rounded_rect(cr, 10, 10, w - 20, h - 20, 13);
    cairo_set_line_width(cr, 1);
    set_color(cr, with_alpha(pal::cyan, 0.35));
    cairo_stroke(cr);
    TextStyle t;
    t.font = JAPANESE_BOLD;
    t.px = 24;
    t.fill = pal::gold;
    t.outline = 1;
    t.outline_color = pal::ink;
    // The title is placed at y = 38 and the rule at y = 58, so panel content belongs below that.
    draw_text_centered(cr, w, h, title, w / 2.0, 38, t);
    cairo_set_source_rgba(cr, 1, 0.83, 0.42, 0.5);
    cairo_rectangle(cr, 40, 58, w - 80, 1);
    cairo_fill(cr);
}

// The centre x is free, so two captions can stand side by side. The panels use the default size
// for the main text and 15 or 16 for lesser or longer lines.
void caption(cairo_t* cr, int w, int h, const char* text, double cx, double cy, double px = 17) {
    TextStyle t;
    t.font = JAPANESE;
    t.px = px;
    t.fill = hex(0xe8eeff);
    draw_text_centered(cr, w, h, text, cx, cy, t, w - 40);
}

// fill is a fraction from 0 to 1 and is not clamped, so a larger value would run past the back
// bar. With a length of 240 and 0.45 the front is 108 long.
void mini_gauge(cairo_t* cr, double x, double y, double len, double fill, Rgba back, Rgba front) {
    set_color(cr, back);
    cairo_rectangle(cr, x, y, len, 12);
    cairo_fill(cr);
    set_color(cr, front);
    cairo_rectangle(cr, x, y, len * fill, 12);
    cairo_fill(cr);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.5);
    // The gloss covers the top two pixels of the filled part alone.
    cairo_rectangle(cr, x, y, len * fill, 2);
    cairo_fill(cr);
}

// Three layers in a fixed order: the whole diamond in mid yellow, the right half in dark gold,
// then the upper left facet in a pale tone. The facet stops at 0.1 s left of the centre, so a
// sliver of the base colour stays visible beside the dark half.
void crystal(cairo_t* cr, double cx, double cy, double s) {
    cairo_move_to(cr, cx, cy - s);
    cairo_line_to(cr, cx + s * 0.55, cy);
    cairo_line_to(cr, cx, cy + s);
    cairo_line_to(cr, cx - s * 0.55, cy);
    cairo_close_path(cr);
    set_color(cr, hex(0xffe14a));
    cairo_fill(cr);
    cairo_move_to(cr, cx, cy - s);
    cairo_line_to(cr, cx + s * 0.55, cy);
    cairo_line_to(cr, cx, cy + s);
    cairo_close_path(cr);
    set_color(cr, hex(0xc99a00));
    cairo_fill(cr);
    cairo_move_to(cr, cx, cy - s);
    cairo_line_to(cr, cx - s * 0.55, cy);
    cairo_line_to(cr, cx - s * 0.1, cy);
    cairo_close_path(cr);
    set_color(cr, hex(0xfff8c0));
    cairo_fill(cr);
}

}  // namespace

void paint_tutorial_panel(cairo_t* cr, int w, int h, int which) {
    // Values 0 to 2 pick the first three panels and anything else gives the cheese panel. Much of
    // the artwork sits at fixed pixels grouped around x = 240, which is the middle when w is 480,
    // while the main captions follow w.
    switch (which) {
        case 0: {
            panel_base(cr, w, h, "スタミナゲージ");
            TextStyle l;
            l.font = LATIN_DISPLAY;
            l.px = 16;
            l.fill = pal::ice;
            draw_text_left(cr, w, h, "HP", 60, 100, l);
            draw_text_left(cr, w, h, "STAMINA", 60, 134, l);
            // Each label's y is 6 below the top of its bar, which is the middle of the bar's
            // height of 12.
            mini_gauge(cr, 160, 94, 240, 0.85, hex(0x801020), hex(0x30ff70));
            mini_gauge(cr, 160, 128, 240, 0.45, hex(0x404858), hex(0x30b8ff));
            cairo_set_line_width(cr, 2);
            set_color(cr, pal::gold);
            // The gold frame leaves 6 pixels on every side of the stamina bar: 154 = 160 - 6 and
            // 252 = 240 + 12. The caption says that rolling and dashing use stamina, so this is
            // the bar to point out.
            cairo_rectangle(cr, 154, 122, 252, 24);
            cairo_stroke(cr);
            caption(cr, w, h, "回避（ローリング）とダッシュは\nスタミナを使います。", w / 2.0, 196);
            caption(cr, w, h, "何もしなければ少しずつ回復します。", w / 2.0, 252, 15);
            break;
        }
        case 1: {
            panel_base(cr, w, h, "照準サイト");
            for (int i = 0; i < 2; ++i) {
                // Index 0 is the automatic sight on the left, blue and round; index 1 is the
                // manual one on the right, green and flat, as the captions below tell the player.
                double cx = i ? 340 : 140, cy = 140;
                Rgba c = i ? hex(0x40ff90) : hex(0x40a0ff);
                cairo_save(cr);
                cairo_translate(cr, cx, cy);
                // Halving the vertical scale turns the circle into a flat ellipse. The save and
                // restore around it keep the scale and the shift away from the captions.
                cairo_scale(cr, 1, i ? 0.5 : 1);
                cairo_set_line_width(cr, 2.5);
                set_color(cr, c);
                cairo_arc(cr, 0, 0, 50, 0, 2 * M_PI);
                cairo_stroke(cr);
                for (int k = 0; k < 4; ++k) {
                    double a = k * M_PI / 2;
                    cairo_move_to(cr, std::cos(a) * 10, std::sin(a) * 10);
                    cairo_line_to(cr, std::cos(a) * 30, std::sin(a) * 30);
                }
                cairo_stroke(cr);
                cairo_restore(cr);
            }
            caption(cr, w, h, "自動照準\n青くて丸いサイト", 140, 226, 16);
            caption(cr, w, h, "手動照準\n緑で平たいサイト", 340, 226, 16);
            break;
        }
        case 2: {
            panel_base(cr, w, h, "得点アイテム");
            // Every second crystal hangs 16 lower, which gives a zigzag row from x = 150 to 330.
            for (int i = 0; i < 5; ++i) crystal(cr, 150 + i * 45, 120 + (i % 2) * 16, 22);
            for (int i = 0; i < 6; ++i) {
                // The stars step through three heights, 96, 126 and 156, and are scattered over
                // the crystals drawn before.
                star_path(cr, 130 + i * 44, 96 + (i % 3) * 30, 6, 1.5, 4, 0);
                set_color(cr, hex(0xfff6c0));
                cairo_fill(cr);
            }
            caption(cr, w, h, "倒した敵が落とすクリスタルを拾うと\n得点が入り、体力が少し回復します。", w / 2.0, 206);
            caption(cr, w, h, "近づけば自然に吸い寄せられます。", w / 2.0, 258, 15);
            break;
        }
        default: {
            panel_base(cr, w, h, "回復チーズ");
            // The icon scales the context by 80 / 64 = 1.25 and leaves it so; without the restore
            // the gauge and text below would be shifted and enlarged.
            cairo_save(cr);
            cairo_translate(cr, 92, 78);
            paint_cheese_icon(cr, 80, 80, 0);
            cairo_restore(cr);
            cairo_set_line_width(cr, 1.5);
            set_color(cr, pal::white);
            cairo_rectangle(cr, 200, 110, 200, 14);
            cairo_stroke(cr);
            set_color(cr, hex(0xffd200));
            // The bar is inset by 3 in the 200 by 14 frame, so a full one would be 194 long. 130
            // shows it about two thirds full.
            cairo_rectangle(cr, 203, 113, 130, 8);
            cairo_fill(cr);
            TextStyle l;
            l.font = JAPANESE;
            l.px = 14;
            l.fill = pal::ice;
            draw_text_left(cr, w, h, "クリスタルでゲージが貯まる", 200, 96, l);
            // The text says that a full gauge adds one cheese and that eating it restores all
            // health, so the picture shows a gauge still filling.
            caption(cr, w, h, "ゲージが満タンになるとチーズが1つ増えます。\nチーズを食べると体力が完全に回復！",
                    w / 2.0, 204, 16);
            caption(cr, w, h, "ピンチの時に食べましょう。", w / 2.0, 258, 15);
            break;
        }
    }
}

}  // namespace bake::img
