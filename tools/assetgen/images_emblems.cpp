// The game's name in its dress: logo, staff-roll title card, the emblem and the trophy pieces.
#include "images_painters.h"

#include <cmath>
#include <cstddef>
#include <initializer_list>

namespace bake::img {
namespace {

// Spacing, outline and glow derive from px, so the look holds at different sizes; at 104 the
// outline is 4.68 and the glow 20.8. If the text is later shrunk to fit, only px and spacing
// follow, and outline and glow keep the values set here.
TextStyle logo_style(double px) {
    TextStyle st;
    st.font = LATIN_SERIF;
    st.px = px;
    st.spacing = px * 0.02;
    st.italic_skew = 0.08;
    st.fill = hex(0xffffff);
    st.fill_bottom = hex(0x8fdcff);
    st.outline = px * 0.045;
    st.outline_color = hex(0x0a0f2e);
    st.glow = px * 0.2;
    st.glow_color = with_alpha(hex(0x3fa8ff), 0.75);
    return st;
}

// A rod flourish under the name: a thin line that ends in a dowsing rod's crook and a diamond.
void flourish(cairo_t* cr, double x0, double x1, double y, double s) {
    // The round cap stays set on the context after this returns.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // The gradient varies along x alone and is transparent at both ends, so the line fades in and
    // out and is solid at the centre, where the diamond sits.
    cairo_pattern_t* g = cairo_pattern_create_linear(x0, 0, x1, 0);
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 0.83, 0.42, 0);
    cairo_pattern_add_color_stop_rgba(g, 0.5, 1, 0.83, 0.42, 1);
    cairo_pattern_add_color_stop_rgba(g, 1, 1, 0.83, 0.42, 0);
    cairo_set_source(cr, g);
    cairo_set_line_width(cr, 2 * s);
    cairo_move_to(cr, x0, y);
    cairo_line_to(cr, x1, y);
    cairo_stroke(cr);
    cairo_pattern_destroy(g);
    double cx = (x0 + x1) / 2;
    cairo_move_to(cr, cx, y - 8 * s);
    cairo_line_to(cr, cx + 6 * s, y);
    cairo_line_to(cr, cx, y + 8 * s);
    cairo_line_to(cr, cx - 6 * s, y);
    cairo_close_path(cr);
    set_color(cr, pal::gold);
    cairo_fill(cr);
    // The dots use the gold set for the diamond. Filling inside the loop empties the path each
    // time, so no line connects the two arcs.
    for (int side : {-1, 1}) {
        cairo_arc(cr, cx + side * 16 * s, y, 2.2 * s, 0, 2 * M_PI);
        cairo_fill(cr);
    }
}

// The treasure pagoda the story is about: three roofs on a plinth, a jewel on the spire.
void pagoda_silhouette(cairo_t* cr, double cx, double base, double s) {
    // Only builds the path, which lets the same silhouette feed both the glow layer and the final
    // fill. Every piece runs clockwise, so overlapping parts stay solid under Cairo's default
    // winding rule.
    cairo_new_sub_path(cr);
    cairo_rectangle(cr, cx - 62 * s, base - 16 * s, 124 * s, 16 * s);
    for (int t = 0; t < 3; ++t) {
        // Each tier stands 52 units higher and is 16 narrower per side: half widths 70, 54 and 38.
        // A roof peaks 54 above its tier's foot, two more than the step, so it overlaps the body
        // above and leaves no gap.
        double w = (70 - t * 16) * s, y = base - (16 + t * 52) * s;
        cairo_rectangle(cr, cx - w * 0.42, y - 30 * s, w * 0.84, 30 * s);
        cairo_move_to(cr, cx - w, y - 26 * s);
        cairo_curve_to(cr, cx - w * 0.5, y - 34 * s, cx - w * 0.2, y - 46 * s, cx, y - 54 * s);
        cairo_curve_to(cr, cx + w * 0.2, y - 46 * s, cx + w * 0.5, y - 34 * s, cx + w, y - 26 * s);
        cairo_close_path(cr);
    }
    // The top roof peaks at 174 above the base and the spire starts at 170, so the two overlap.
    cairo_rectangle(cr, cx - 3 * s, base - 230 * s, 6 * s, 60 * s);
}

}  // namespace

void paint_logo(cairo_t* cr, int w, int h, int) {
    // The width limit leaves a margin of 12 pixels on each side for the whole name, halo allowance
    // included.
    draw_text_centered(cr, w, h, "Velmortane", w / 2.0, h * 0.44, logo_style(104), w - 24);
    flourish(cr, 40, w - 40, h * 0.82, 1.2);
}

void paint_title_card(cairo_t* cr, int w, int h, int) {
    // The vertical positions on this card are fixed pixels and do not follow h, so a different
    // canvas height needs new values here and for the two items below.
    draw_text_centered(cr, w, h, "Velmortane", w / 2.0, 78, logo_style(112), w - 20);
    flourish(cr, 50, w - 50, 140, 1.3);
    TextStyle sub;
    sub.font = JAPANESE_BOLD;
    sub.px = 22;
    sub.fill = hex(0xe8eeff);
    sub.outline = 1.5;
    sub.outline_color = pal::ink;
    sub.spacing = 6;
    // No width limit is passed, so this line keeps its size however narrow the canvas is.
    draw_text_centered(cr, w, h, "〜 失われた宝塔 〜", w / 2.0, 176, sub);
}

void paint_emblem(cairo_t* cr, int w, int h, int) {
    // The disc and rings scale with the width through R, while the pagoda, jewel and lettering use
    // fixed pixel offsets from the centre. Changing the canvas size therefore alters their
    // proportions.
    double cx = w / 2.0, cy = h / 2.0, R = w / 2.0 - 8;
    radial_disc3(cr, cx, cy, R, hex(0x2b3275), hex(0x161b3d), 0.7, hex(0x0b0d1e));
    cairo_set_line_width(cr, 10);
    set_color(cr, pal::gold);
    // A 10-pixel stroke at R - 5 covers R - 10 to R, so its outer edge coincides with the edge of
    // the disc.
    cairo_arc(cr, cx, cy, R - 5, 0, 2 * M_PI);
    cairo_stroke(cr);
    cairo_set_line_width(cr, 2);
    set_color(cr, with_alpha(pal::cyan, 0.8));
    cairo_arc(cr, cx, cy, R - 22, 0, 2 * M_PI);
    cairo_stroke(cr);
    for (int i = 0; i < 48; ++i) {  // graduation like a compass rose
        // Ticks are 7.5 degrees apart and start on the thin ring. Every sixth one, at multiples of
        // 45 degrees, is 22 pixels long instead of 10. They gather in one path and are stroked
        // together after the loop.
        double a = i * M_PI / 24, r0 = R - 22, r1 = R - (i % 6 == 0 ? 44 : 32);
        cairo_move_to(cr, cx + std::cos(a) * r0, cy + std::sin(a) * r0);
        cairo_line_to(cr, cx + std::cos(a) * r1, cy + std::sin(a) * r1);
    }
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    // A crescent moon behind the pagoda, then the pagoda glowing, then its jewel.
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx + 60, cy - 70, 62, 0, 2 * M_PI);
    cairo_new_sub_path(cr);
    cairo_arc_negative(cr, cx + 84, cy - 88, 54, 2 * M_PI, 0);
    set_color(cr, with_alpha(hex(0xfff1c4), 0.9));
    cairo_fill(cr);
    // The glow callback cannot capture variables, so the position is handed over through this
    // struct.
    struct P {
        double cx, base;
    } pg{cx, cy + 110};
    // The halo is painted before the solid silhouette, which then covers its centre and leaves
    // just the light around the edges.
    glow(cr, w, h,
         [](cairo_t* c2, const void* p) {
             const auto* pg = static_cast<const P*>(p);
             pagoda_silhouette(c2, pg->cx, pg->base, 1.0);
             cairo_fill(c2);
         },
         &pg, 22, with_alpha(pal::cyan, 0.8), false);
    pagoda_silhouette(cr, cx, cy + 110, 1.0);
    // The gradient runs exactly from the tip of the spire, 230 above the base at cy + 110, down to
    // the base itself.
    cairo_pattern_t* g = cairo_pattern_create_linear(0, cy - 120, 0, cy + 110);
    cairo_pattern_add_color_stop_rgb(g, 0, 0.95, 0.97, 1);
    cairo_pattern_add_color_stop_rgb(g, 1, 0.55, 0.78, 1);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    // With outer radius 16 the jewel reaches down to cy - 112 and so hides the spire's tip at cy -
    // 120.
    star_path(cr, cx, cy - 128, 16, 6, 4, 0);
    set_color(cr, pal::gold);
    cairo_fill(cr);
    TextStyle st;
    st.font = LATIN_SERIF;
    st.px = 38;
    st.spacing = 8;
    st.fill = pal::gold;
    st.fill_bottom = pal::amber;
    st.outline = 2;
    st.outline_color = pal::ink;
    // The circle narrows towards the bottom, so the name gets less than the full diameter. On a
    // 512-pixel canvas R is 248 and the limit 297, while the thin ring is about 319 wide at that
    // height.
    draw_text_centered(cr, w, h, "VELMORTANE", cx, cy + 160, st, R * 1.2);
}

void paint_trophy_icon(cairo_t* cr, int w, int h, int unlocked) {
    // The cup is designed on a 144-unit grid and s maps it to the real width. The disc and ring
    // are drawn before the scale is applied, so they use canvas pixels.
    double cx = w / 2.0, s = w / 144.0;
    radial_disc(cr, cx, h / 2.0, w / 2.0 - 3,
                unlocked ? with_alpha(hex(0x3a3a8a), 0.95) : with_alpha(hex(0x22243a), 0.9),
                unlocked ? with_alpha(hex(0x12143a), 0.95) : with_alpha(hex(0x101118), 0.9));
    cairo_set_line_width(cr, 3 * s);
    set_color(cr, unlocked ? pal::gold : hex(0x50546a));
    cairo_arc(cr, cx, h / 2.0, w / 2.0 - 4.5, 0, 2 * M_PI);
    cairo_stroke(cr);
    cairo_save(cr);
    cairo_scale(cr, s, s);
    // Cup, handles, stem and base.
    auto cup = [&] {
        cairo_move_to(cr, 44, 34);
        cairo_line_to(cr, 100, 34);
        cairo_curve_to(cr, 100, 70, 88, 84, 72, 86);
        cairo_curve_to(cr, 56, 84, 44, 70, 44, 34);
        cairo_close_path(cr);
        cairo_rectangle(cr, 67, 86, 10, 16);
        rounded_rect(cr, 52, 100, 40, 10, 3);
        rounded_rect(cr, 46, 108, 52, 10, 3);
    };
    // Handles are stroked before the cup so that its body covers their inner ends. The left arc
    // passes through the far left, and the right one runs backwards to pass through the far right.
    cairo_set_line_width(cr, 6);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 44, 50, 12, M_PI / 2, 1.5 * M_PI);
    cairo_new_sub_path(cr);
    cairo_arc_negative(cr, 100, 50, 12, M_PI / 2, -M_PI / 2);
    set_color(cr, unlocked ? hex(0xe0a020) : hex(0x4a4e60));
    cairo_stroke(cr);
    cup();
    if (unlocked) {
        cairo_pattern_t* g = cairo_pattern_create_linear(44, 0, 100, 0);
        cairo_pattern_add_color_stop_rgb(g, 0, 1.0, 0.92, 0.55);
        cairo_pattern_add_color_stop_rgb(g, 0.45, 1.0, 0.78, 0.2);
        cairo_pattern_add_color_stop_rgb(g, 1, 0.75, 0.5, 0.05);
        cairo_set_source(cr, g);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
        // Star and highlight come after the cup's fill because they lie on top of it.
        star_path(cr, 72, 56, 12, 5, 5, 0);
        set_color(cr, hex(0xfff6d0));
        cairo_fill(cr);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.7);
        cairo_rectangle(cr, 52, 38, 4, 28);
        cairo_fill(cr);
    } else {
        set_color(cr, hex(0x3c4052));
        cairo_fill(cr);
        TextStyle q;
        q.font = LATIN_SERIF;
        q.px = 34;
        q.fill = hex(0x8a8ea8);
        // The scale is still active, so position and font size are in grid units. The 144 x 144
        // size would only matter for a glow layer, and this style has no glow.
        draw_text_centered(cr, 144, 144, "?", 72, 58, q);
    }
    cairo_restore(cr);
}

void paint_trophy_frame(cairo_t* cr, int w, int h, int) {
    // The path callback gets the canvas size through this array, as it cannot capture w and h.
    const int wh[2] = {w, h};
    stroke_with_halo(
        cr, w, h,
        [](cairo_t* c, const void* p) {
            const auto* wh = static_cast<const int*>(p);
            double m = 10, l = 40;
            for (int i = 0; i < 4; ++i) {  // corner brackets
                // Bit 0 of i selects the right side and bit 1 the bottom, and the arms point
                // inwards from there. For i = 3 the corner is at (w - 10, h - 10) with both arms
                // running 40 pixels back.
                double x = (i & 1) ? wh[0] - m : m, y = (i & 2) ? wh[1] - m : m;
                double dx = (i & 1) ? -l : l, dy = (i & 2) ? -l : l;
                cairo_move_to(c, x + dx, y);
                cairo_line_to(c, x, y);
                cairo_line_to(c, x, y + dy);
            }
            // Starts its own sub-path, so the frame is not joined to the last bracket. Brackets
            // and frame share one stroke and one halo, whose stroke is 3 * 3 = 9 pixels wide
            // before blurring.
            rounded_rect(c, 20, 20, wh[0] - 40, wh[1] - 40, 16);
        },
        wh, 3, pal::white, with_alpha(pal::white, 0.8), 10, 3.0);
}

}  // namespace bake::img
