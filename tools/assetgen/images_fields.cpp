// Stage backgrounds and field pictures: icy panels (stage 1), grass and rails (2), desert (3), lake and falls
// (4), clouds and storm sky (5), the prologue room.
#include "images_painters.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <initializer_list>
#include <vector>

namespace bake::img {
namespace {

// Draws stage backgrounds and field textures into a cairo context, using cairo paths for shapes
// and callbacks run through fill_pixels or map_pixels for noise textures. Callbacks are lambdas
// without captures, so their data arrives through a void pointer to a struct on the painter's
// stack. Random layouts come from generators with fixed seeds, so adding or reordering a draw
// shifts what follows it. Later paint covers earlier paint, which makes the order of steps part of
// the picture. The two waterfall painters share one table of positions and one 2048-pixel turn, so
// their falls line up.
struct Panel {
    int w, h, which;
};

// Leaves a path on the context without stroking it or setting a colour; paint_ice_panel passes
// this function to stroke_with_halo for that. The pointer is cast unchecked, so it must point to a
// Panel.
void panel_lines(cairo_t* c, const void* p) {
    const auto* pn = static_cast<const Panel*>(p);
    double w = pn->w, h = pn->h, cx = w / 2, cy = h / 2;
    // The generator is built inside the function, so running it again for the same variant yields
    // the same path. One kept outside would give a different drawing on a second pass. Variant 3,
    // for example, starts from seed 603.
    Rng rng{static_cast<uint64_t>(600 + pn->which)};
    cairo_set_line_cap(c, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(c, CAIRO_LINE_JOIN_ROUND);
    cairo_rectangle(c, 6, 6, w - 12, h - 12);
    switch (pn->which) {
        case 0:  // hexagon lattice
            for (int row = -1; row < 7; ++row)
                for (int col = -1; col < 7; ++col) {
                    // Pointy-topped cells of radius 24 sit 24 * 1.732 = 41.6 apart in a row, with
                    // rows 36 apart and odd rows shifted by half a cell, 20.8. For row -1 the
                    // remainder is -1, so it shifts left instead of right, which lands on the same
                    // lattice. Vertices use 0.92 of the radius, leaving a gap between neighbours.
                    double r = 24, x = col * r * 1.732 + (row % 2) * r * 0.866 + 10, y = row * r * 1.5 + 14;
                    for (int k = 0; k <= 6; ++k) {
                        double a = k * M_PI / 3 + M_PI / 6;
                        cairo_line_to(c, x + std::cos(a) * r * 0.92, y + std::sin(a) * r * 0.92);
                    }
                    // Dropping the current point makes the next cell's first line_to act as a
                    // move; without it, a line would join neighbouring hexagons. Seven vertices
                    // are emitted so that the last meets the first.
                    cairo_new_sub_path(c);
                }
            break;
        case 1:  // concentric broken rings
            for (int i = 1; i < 9; ++i) {
                double r = i * 14.0, a0 = rng.range(0, 2 * M_PI);
                for (int s = 0; s < 3; ++s) {
                    cairo_new_sub_path(c);
                    // Arcs start 2.1 radians apart and span at most 1.8, so at least 0.3 stays
                    // open between them. The third ends by 4.2 + 1.8 = 6.0, short of a full turn
                    // of 6.28, so the ring stays broken there too.
                    cairo_arc(c, cx, cy, r, a0 + s * 2.1, a0 + s * 2.1 + rng.range(0.8, 1.8));
                }
            }
            break;
        case 2:  // big ice crystal
            for (int i = 0; i < 6; ++i) {
                double a = i * M_PI / 3, ux = std::cos(a), uy = std::sin(a);
                cairo_move_to(c, cx, cy);
                cairo_line_to(c, cx + ux * 112, cy + uy * 112);
                for (double t : {0.3, 0.55, 0.8}) {
                    // Side twigs shorten towards the tip: 32 at 0.3 of the arm, 22 at 0.55 and 12
                    // at 0.8. They leave the arm one radian to either side.
                    double bx = cx + ux * 112 * t, by = cy + uy * 112 * t, l = 40 * (1.1 - t);
                    for (int s : {-1, 1}) {
                        cairo_move_to(c, bx, by);
                        cairo_line_to(c, bx + std::cos(a + s * 1.0) * l, by + std::sin(a + s * 1.0) * l);
                    }
                }
            }
            for (int k = 0; k <= 6; ++k) cairo_line_to(c, cx + std::cos(k * M_PI / 3) * 30, cy + std::sin(k * M_PI / 3) * 30);
            break;
        case 3:  // circuit traces
            for (int i = 0; i < 22; ++i) {
                double x = 16 + 16 * static_cast<int>(rng.range(0, 14)), y = 16 + 16 * static_cast<int>(rng.range(0, 14));
                cairo_new_sub_path(c);
                cairo_arc(c, x, y, 3, 0, 2 * M_PI);
                cairo_move_to(c, x, y);
                for (int s = 0; s < 3; ++s) {
                    bool horiz = rng.uniform() < 0.5;
                    // The cast truncates towards zero, so a draw between -1 and 1 gives no
                    // movement and a trace may have fewer than three visible segments. Other steps
                    // are multiples of 16, matching the grid of the start pads.
                    double d = 16 * static_cast<int>(rng.range(-4, 5));
                    // Clamping keeps traces inside the frame but may take a point off the 16-pixel
                    // grid. std::clamp needs its lower bound not above the upper one, so the panel
                    // must be at least 24 pixels each way.
                    x = std::clamp(x + (horiz ? d : 0), 12.0, w - 12);
                    y = std::clamp(y + (horiz ? 0 : d), 12.0, h - 12);
                    cairo_line_to(c, x, y);
                }
            }
            break;
        case 4:  // triangular facets
            for (int row = 0; row < 6; ++row)
                for (int col = 0; col < 7; ++col) {
                    // Only downward-pointing triangles are drawn; the upward ones appear as the
                    // spaces between them. Rows are 48 * 0.866 = 41.6 apart and odd rows move left
                    // by 24, so the lower tip of one triangle meets the top corners of the next
                    // row.
                    double s = 48, x = col * s - (row % 2) * s / 2, y = row * s * 0.866 + 8;
                    cairo_move_to(c, x, y);
                    cairo_line_to(c, x + s, y);
                    cairo_line_to(c, x + s / 2, y + s * 0.866);
                    cairo_close_path(c);
                }
            break;
        case 5:  // star mandala
            // The two radii shrink together, from 110 and 50 to 38 and 20, while each star turns a
            // further 22.5 degrees, so the points of one fall between those of the last.
            for (int i = 0; i < 4; ++i) star_path(c, cx, cy, 110 - i * 24, 50 - i * 10, 8, i * M_PI / 8);
            cairo_new_sub_path(c);
            cairo_arc(c, cx, cy, 118, 0, 2 * M_PI);
            break;
        case 6:  // aurora waves
            for (int i = 0; i < 9; ++i) {
                double y0 = 24 + i * 26, amp = rng.range(6, 16), ph = rng.range(0, 6.28);
                cairo_new_sub_path(c);
                for (int x = 8; x <= w - 8; x += 4) cairo_line_to(c, x, y0 + std::sin(x / 30.0 + ph) * amp);
            }
            break;
        default:  // crackled ice: straight cracks branching from a few impact points
            for (int i = 0; i < 5; ++i) {
                double x0 = rng.range(30, w - 30), y0 = rng.range(30, h - 30);
                for (int k = 0; k < 6; ++k) {
                    double a = rng.range(0, 2 * M_PI), x = x0, y = y0;
                    cairo_move_to(c, x, y);
                    for (int s = 0; s < 4; ++s) {
                        a += rng.range(-0.5, 0.5);
                        // The x and y steps draw separate lengths, so a segment only roughly
                        // follows the heading. There is no clamp: a crack starts at least 30 from
                        // the edge but may travel up to 120, so it can run past the frame.
                        x += std::cos(a) * rng.range(12, 30);
                        y += std::sin(a) * rng.range(12, 30);
                        cairo_line_to(c, x, y);
                    }
                }
            }
            break;
    }
}

// Soft-edged circular patches blend into each other when many overlap on the ground.
Rgba patch(double v, double d) { return grey(std::clamp(v, 0.0, 1.0) * (1 - smoothstep(0.55, 1.0, d))); }

// Paints a 2048-wide strip through `fn` and lays it twice so columns 2048.. repeat columns 0.. (wrapping).
void wrapped_panorama(cairo_t* cr, int w, int h, Painter fn) {
    const int turn = 2048;
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, turn, h);
    cairo_t* c2 = cairo_create(s);
    clear(c2, pal::black);
    // The painter gets the turn, not w, as its width. Anything periodic over its own width
    // therefore closes at column 2048, whatever the size of the final image.
    fn(c2, turn, h, 0);
    cairo_destroy(c2);
    for (int x = 0; x < w; x += turn) {
        // The source has no extent beyond its own pixels, so a paint touches just one copy. With w
        // = 2560, the second copy at x = 2048 fills columns 2048 to 2559 with columns 0 to 511.
        cairo_set_source_surface(cr, s, x, 0);
        cairo_paint(cr);
    }
    // Cairo counts references, so dropping ours is fine even though cr may still hold the strip as
    // its current source.
    cairo_surface_destroy(s);
}

// Top of the stage 4 cliffs at column x of the 2048 turn; the noise wraps with the turn.
double ridge_y(double x, int w, int h) {
    // The noise coordinate runs from 0 at x = 0 to 16 at x = w, exactly one period, so both ends
    // have the same height. w must therefore be the full turn. A noise value of 0.5 puts the top
    // at 0.29 of the height.
    const int period = 16;
    return h * (0.18 + 0.22 * fbm(x * period / w, 0.5, 4, 2101, period));
}

// Where the waterfalls pour in the stage 4 panorama (x in the 2048 turn, width).
constexpr double FALLS[][2] = {{180, 70}, {520, 140}, {900, 60}, {1240, 110}, {1600, 90}, {1880, 50}};

}  // namespace

// Variants 0 to 6 pick a pattern and any other number gives cracked ice. Many lengths in the
// patterns are fixed pixels: the mandala's circle has radius 118, so it needs a panel of at least
// 236 pixels, and a larger panel does not enlarge it.
void paint_ice_panel(cairo_t* cr, int w, int h, int which) {
    // Half the diagonal of a square is 0.707 of its side, so a radius of 0.72 w reaches the
    // corners of a square panel.
    radial_disc(cr, w / 2.0, h / 2.0, w * 0.72, grey(0.16), grey(0.0));
    Panel p{w, h, which};
    stroke_with_halo(cr, w, h, panel_lines, &p, 1.6, grey(0.95), grey(0.55), 5, 3.0);
}

void paint_weeds(cairo_t* cr, int w, int h, int) {
    Rng rng{1201};
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int i = 0; i < 70; ++i) {
        double x0 = rng.range(w * 0.08, w * 0.92), y0 = h - 2;
        double len = rng.range(h * 0.3, h * 0.95), lean = rng.range(-0.5, 0.5);
        double x1 = x0 + lean * len * 0.6, y1 = y0 - len;
        double k = rng.range(0.0, 1.0);
        Rgba c = mix(hex(0x2f6b1e), hex(0x9ad25a), k);
        cairo_move_to(cr, x0 - 3, y0);
        // The outline climbs one side of the blade and returns down the other, so it is 6 pixels
        // wide at the root and closes to a point at the tip. Both control points near the tip are
        // pulled back against the lean, which curves the blade.
        cairo_curve_to(cr, x0 - 2, y0 - len * 0.5, x1 - lean * 20, y1 + len * 0.3, x1, y1);
        cairo_curve_to(cr, x1 - lean * 18 + 2, y1 + len * 0.3, x0 + 3, y0 - len * 0.5, x0 + 3, y0);
        cairo_close_path(cr);
        set_color(cr, c);
        cairo_fill(cr);
    }
    for (int i = 0; i < 7; ++i) {  // a few small white flowers
        double x = rng.range(w * 0.15, w * 0.85), y = rng.range(h * 0.25, h * 0.6);
        cairo_set_line_width(cr, 1.5);
        set_color(cr, hex(0x4f8a2e));
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x + rng.range(-6, 6), h - 2);
        cairo_stroke(cr);
        for (int k = 0; k < 5; ++k) {
            double a = k * 2 * M_PI / 5;
            // Petal centres lie 4 from the middle, about 4.7 from each other, so circles of radius
            // 3.2 overlap into one flower. The preceding fill or stroke emptied the path, so no
            // line runs in from an earlier shape.
            cairo_arc(cr, x + std::cos(a) * 4, y + std::sin(a) * 4, 3.2, 0, 2 * M_PI);
            set_color(cr, hex(0xf4f4ff));
            cairo_fill(cr);
        }
        cairo_arc(cr, x, y, 2.2, 0, 2 * M_PI);
        set_color(cr, pal::gold);
        cairo_fill(cr);
    }
}

void paint_lawn(cairo_t* cr, int w, int h, int) {
    Rng rng{1301};
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, 1.4);
    for (int i = 0; i < 2600; ++i) {
        double x = rng.range(0, w), y = rng.range(0, h);
        // Distance is scaled by the half-sizes: 0 in the centre, 1 at the middle of an edge and
        // about 1.41 in a corner. Brightness starts to fall at 0.5 and is gone at 1, leaving the
        // border black for blending.
        double d = std::sqrt((x / w * 2 - 1) * (x / w * 2 - 1) + (y / h * 2 - 1) * (y / h * 2 - 1));
        double v = rng.range(0.35, 1.0) * (1 - smoothstep(0.5, 1.0, d));
        // Skipping here also skips the draws for angle and length, so changing this threshold
        // rearranges the strokes that follow, not just the faint ones.
        if (v <= 0.01) continue;
        double a = rng.range(-M_PI, M_PI), l = rng.range(3, 8);
        cairo_set_source_rgb(cr, v, v, v);
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x + std::cos(a) * l, y + std::sin(a) * l);
        cairo_stroke(cr);
    }
}

void paint_gravel(cairo_t* cr, int w, int h, int) {
    Rng rng{1401};
    for (int i = 0; i < 900; ++i) {
        double x = rng.range(0, w), y = rng.range(0, h);
        double d = std::sqrt((x / w * 2 - 1) * (x / w * 2 - 1) + (y / h * 2 - 1) * (y / h * 2 - 1));
        double v = rng.range(0.25, 0.85) * (1 - smoothstep(0.5, 0.98, d));
        if (v <= 0.01) continue;
        double r = rng.range(1.5, 5);
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_rotate(cr, rng.range(0, M_PI));
        cairo_scale(cr, 1, rng.range(0.5, 0.9));
        cairo_arc(cr, 0, 0, r, 0, 2 * M_PI);
        // The path is not part of the saved state, so the squashed, turned ellipse survives the
        // restore while the axes return to normal. The gradient below is then set in upright
        // coordinates, and the highlight stays at the upper left however the stone is turned.
        cairo_restore(cr);
        cairo_pattern_t* g = cairo_pattern_create_radial(x - r * 0.3, y - r * 0.3, 0, x, y, r);
        cairo_pattern_add_color_stop_rgb(g, 0, v, v, v);
        cairo_pattern_add_color_stop_rgb(g, 1, v * 0.4, v * 0.4, v * 0.4);
        cairo_set_source(cr, g);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
    }
}

void paint_rails(cairo_t* cr, int w, int h, int) {
    // Track along the image's vertical axis: sleepers across it, two steel rails on top.
    for (int i = 0; i < 8; ++i) {
        // Centres sit at half steps: with h = 256 they are 16, 48 and so on to 240. The step from
        // the last one to the first of a repeated image is again 32, so the track continues evenly
        // when stacked.
        double y = (i + 0.5) * h / 8.0;
        cairo_rectangle(cr, w * 0.12, y - 9, w * 0.76, 18);
        set_color(cr, grey(0.38));
        cairo_fill(cr);
        cairo_rectangle(cr, w * 0.12, y - 9, w * 0.76, 3);
        set_color(cr, grey(0.55));
        cairo_fill(cr);
    }
    // The rails go on after the sleepers to lie on top of them. Their positions at 0.3 and 0.7
    // fall inside the sleepers' span from 0.12 to 0.88.
    for (double x : {w * 0.3, w * 0.7}) {
        cairo_pattern_t* g = cairo_pattern_create_linear(x - 7, 0, x + 7, 0);
        cairo_pattern_add_color_stop_rgb(g, 0, 0.45, 0.45, 0.45);
        cairo_pattern_add_color_stop_rgb(g, 0.45, 1, 1, 1);
        cairo_pattern_add_color_stop_rgb(g, 1, 0.5, 0.5, 0.5);
        cairo_rectangle(cr, x - 7, 0, 14, h);
        cairo_set_source(cr, g);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
    }
}

void paint_sand(cairo_t* cr, int w, int h, int which) {
    struct C {
        int which;
    } c{which};
    fill_pixels(
        cr, w, h,
        [](int x, int y, int w, int h, const void* p) {
            int which = static_cast<const C*>(p)->which;
            // The variant turns the ripples by 0.7 radians per step and also sets their density, 9
            // + 2 * which waves, and the noise seeds, so variants do not look like copies.
            double a = which * 0.7;
            double u = x / double(w), v = y / double(h);
            double along = u * std::cos(a) + v * std::sin(a);
            double warp = fbm(u * 3, v * 3, 3, 1500 + which) * 1.6;
            double ripple = 0.5 + 0.5 * std::sin((along * (9 + which * 2) + warp) * 2 * M_PI);
            double grain = noise(x * 0.9, y * 0.9, 1550 + which);
            // Cubing narrows the crests: a ripple of 0.5 contributes as 0.125, while 1 stays 1.
            // The three weights add up to 1, and patch clamps the value before fading it out
            // towards the rim.
            double val = 0.35 + 0.45 * std::pow(ripple, 3) + 0.2 * grain;
            return patch(val, centre_distance(x, y, w, h));
        },
        &c);
}

void paint_grass_tuft(cairo_t* cr, int w, int h, int) {
    Rng rng{1601};
    for (int i = 0; i < 46; ++i) {
        double x0 = w / 2.0 + rng.range(-w * 0.12, w * 0.12), y0 = h - 2;
        // With y pointing down, -pi/2 is straight up; blades fan out by up to 0.75 radians, about
        // 43 degrees, to either side.
        double a = -M_PI / 2 + rng.range(-0.75, 0.75);
        double len = rng.range(h * 0.35, h * 0.9);
        double x1 = x0 + std::cos(a) * len, y1 = y0 + std::sin(a) * len;
        double bend = rng.range(-30, 30);
        double k = rng.range(0.55, 1.0);
        cairo_move_to(cr, x0 - 4, y0);
        cairo_curve_to(cr, x0 - 3, y0 - len * 0.4, x1 + bend, y1 + len * 0.25, x1, y1);
        cairo_curve_to(cr, x1 + bend + 3, y1 + len * 0.25, x0 + 3, y0 - len * 0.4, x0 + 4, y0);
        cairo_close_path(cr);
        // The gradient spans this blade's own root and tip, so short and long blades alike run
        // from dark to light.
        cairo_pattern_t* g = cairo_pattern_create_linear(0, y0, 0, y1);
        cairo_pattern_add_color_stop_rgb(g, 0, 0.55 * k, 0.6 * k, 0.5 * k);
        cairo_pattern_add_color_stop_rgb(g, 1, k, k, 0.92 * k);
        cairo_set_source(cr, g);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
    }
}

void paint_desert_backdrop(cairo_t* cr, int w, int h, int) {
    cairo_pattern_t* sky = cairo_pattern_create_linear(0, 0, 0, h);
    cairo_pattern_add_color_stop_rgb(sky, 0, 0.42, 0.62, 0.86);
    cairo_pattern_add_color_stop_rgb(sky, 0.55, 0.86, 0.84, 0.8);
    cairo_pattern_add_color_stop_rgb(sky, 0.62, 0.98, 0.86, 0.66);
    cairo_pattern_add_color_stop_rgb(sky, 1, 0.86, 0.66, 0.4);
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_set_source(cr, sky);
    cairo_fill(cr);
    cairo_pattern_destroy(sky);
    radial_disc3(cr, w * 0.7, h * 0.36, 140, {1, 0.98, 0.9, 1}, {1, 0.92, 0.7, 0.35}, 0.2, {1, 0.9, 0.7, 0});
    // Mesas far away, hazed by distance, then nearer dune crests.
    Rng rng{1701};
    struct Layer {
        double base, height, rough;
        Rgba color;
    };
    // Ordered from far to near. Each layer is filled down to the bottom edge, so a later one hides
    // the lower part of those before it; another order would bury the near dunes.
    const Layer layers[] = {{0.6, 0.12, 0.3, hex(0xc9a98a)}, {0.66, 0.08, 0.15, hex(0xd39a62)},
                            {0.76, 0.07, 0.05, hex(0xe0a45e)}, {0.88, 0.06, 0.03, hex(0xeab46c)}};
    int li = 0;
    for (const Layer& L : layers) {
        cairo_move_to(cr, 0, h);
        for (int x = 0; x <= w; x += 4) {
            double n = fbm(x / 160.0, li * 10.0, 4, 1710 + li);
            // The far layer turns noise into flat tops: above 0.55 it jumps to 1, below it stays
            // at 0.4 or less. The skyline thus leaps from about 0.55 h to 0.48 h between two
            // samples 4 pixels apart, which reads as a cliff.
            double mesa = li == 0 ? (n > 0.55 ? 1.0 : n / 0.55 * 0.4) : n;
            cairo_line_to(cr, x, h * (L.base - L.height * mesa) + L.rough * std::sin(x / 23.0) * 4);
        }
        cairo_line_to(cr, w, h);
        cairo_close_path(cr);
        cairo_pattern_t* g = cairo_pattern_create_linear(0, h * (L.base - L.height), 0, h);
        cairo_pattern_add_color_stop_rgb(g, 0, L.color.r, L.color.g, L.color.b);
        cairo_pattern_add_color_stop_rgb(g, 1, L.color.r * 0.75, L.color.g * 0.7, L.color.b * 0.65);
        cairo_set_source(cr, g);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
        ++li;
    }
    (void)rng;
}

void paint_lily_pad(cairo_t* cr, int w, int h, int) {
    double cx = w / 2.0, cy = h / 2.0, R = w / 2.0 - 8;
    cairo_move_to(cr, cx, cy);
    // The path starts at the centre, so the arc adds one straight edge and closing adds the other.
    // The angles leave 0.44 radians open at the top, the leaf's notch. fill_preserve then keeps
    // this outline for the stroke.
    cairo_arc(cr, cx, cy, R, -M_PI / 2 + 0.22, 1.5 * M_PI - 0.22);
    cairo_close_path(cr);
    cairo_pattern_t* g = cairo_pattern_create_radial(cx - R * 0.2, cy - R * 0.2, 0, cx, cy, R);
    cairo_pattern_add_color_stop_rgb(g, 0, 1, 1, 0.95);
    cairo_pattern_add_color_stop_rgb(g, 0.8, 0.85, 0.9, 0.8);
    cairo_pattern_add_color_stop_rgb(g, 1, 0.6, 0.62, 0.5);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    cairo_set_line_width(cr, 3);
    set_color(cr, hex(0x8a8f70));
    cairo_stroke(cr);
    cairo_set_line_width(cr, 1.5);
    set_color(cr, with_alpha(hex(0x9aa080), 0.8));
    for (int i = 0; i < 14; ++i) {
        // Dividing by 13 puts the first and last of the 14 veins at both ends of the range, 0.18
        // radians inside the edges of the notch.
        double a = -M_PI / 2 + 0.4 + i * (2 * M_PI - 0.8) / 13;
        cairo_move_to(cr, cx, cy);
        cairo_curve_to(cr, cx + std::cos(a - 0.1) * R * 0.4, cy + std::sin(a - 0.1) * R * 0.4,
                       cx + std::cos(a) * R * 0.7, cy + std::sin(a) * R * 0.7, cx + std::cos(a) * R * 0.96,
                       cy + std::sin(a) * R * 0.96);
    }
    // One stroke covers the whole set, so the translucent colour does not build up where the veins
    // meet at the centre.
    cairo_stroke(cr);
}

void paint_water_coin(cairo_t* cr, int w, int h, int which) {
    double cx = w / 2.0, cy = h / 2.0, R = w / 2.0 - 6;
    radial_disc3(cr, cx, cy, R, {0.96, 1, 0.9, 1}, {0.86, 0.92, 0.78, 1}, 0.7, {0.66, 0.7, 0.56, 1});
    // A rolled rim and veins running out from the navel of the leaf.
    cairo_set_line_width(cr, 5);
    set_color(cr, hex(0xb8c09a));
    cairo_arc(cr, cx, cy, R - 3, 0, 2 * M_PI);
    cairo_stroke(cr);
    cairo_set_line_width(cr, 2);
    set_color(cr, with_alpha(hex(0x8d9470), 0.85));
    int veins = which ? 22 : 18;
    for (int i = 0; i < veins; ++i) {
        double a = i * 2 * M_PI / veins;
        cairo_move_to(cr, cx + std::cos(a) * 14, cy + std::sin(a) * 14);
        cairo_line_to(cr, cx + std::cos(a) * (R - 6), cy + std::sin(a) * (R - 6));
    }
    cairo_stroke(cr);
    radial_disc(cr, cx, cy, 14, hex(0xf0f4d0), hex(0xa8b088));
    if (which) {
        Rng rng{1801};
        for (int i = 0; i < 6; ++i) {
            // These ranges keep a drop's edge at least 21 from the centre, clear of the navel of
            // radius 14, and at least 15 inside R.
            double a = rng.range(0, 2 * M_PI), r = rng.range(30, R - 24), s = rng.range(5, 9);
            double x = cx + std::cos(a) * r, y = cy + std::sin(a) * r;
            radial_disc(cr, x, y, s, {1, 1, 1, 0.95}, {0.8, 0.86, 0.82, 0.6});
            cairo_arc(cr, x - s * 0.3, y - s * 0.3, s * 0.3, 0, 2 * M_PI);
            cairo_set_source_rgba(cr, 1, 1, 1, 1);
            cairo_fill(cr);
        }
    }
}

void paint_cloud(cairo_t* cr, int w, int h, int which) {
    struct C {
        int which;
    } c{which};
    fill_pixels(
        cr, w, h,
        [](int x, int y, int w, int h, const void* p) {
            int which = static_cast<const C*>(p)->which;
            double u = (x + 0.5) / w * 2 - 1, v = (y + 0.5) / h * 2 - 1;
            // Odd variants use 1.25, which shrinks horizontal distance and enlarges vertical
            // distance, making the cloud wider than tall.
            double stretch = 1.0 + 0.25 * (which % 2);
            double d = std::sqrt(u * u / stretch + v * v * stretch);
            double n = fbm(x * 4.0 / w, y * 4.0 / h, 5, 1900 + which * 17);
            // This reduces to (n + 0.1 - 0.9 d) * 2.2. With n = 0.5 the centre gives 1.32, clamped
            // to opaque, and d = 1 gives -0.66, clamped to clear. At d = 1, noise must exceed 0.8
            // to show, which gives ragged edges that fade out.
            double a = std::clamp((n - 0.35 + (1 - d) * 0.9 - 0.45) * 2.2, 0.0, 1.0);
            double shade = 0.78 + 0.22 * (1 - (v + 1) / 2) + 0.1 * (n - 0.5);
            return Rgba{shade, shade, std::min(1.0, shade * 1.05), a};
        },
        &c);
}

// The order carries the picture: sky, rock, weathering that reads the pixels beneath it, then
// trees, falls and mist. The w inside the callback is the 2048 turn, not the image width.
void paint_falls_panorama(cairo_t* cr, int w, int h, int) {
    wrapped_panorama(cr, w, h, [](cairo_t* c, int w, int h, int) {
        cairo_pattern_t* sky = cairo_pattern_create_linear(0, 0, 0, h);
        cairo_pattern_add_color_stop_rgb(sky, 0, 0.2, 0.36, 0.5);
        cairo_pattern_add_color_stop_rgb(sky, 0.45, 0.55, 0.74, 0.78);
        cairo_pattern_add_color_stop_rgb(sky, 1, 0.7, 0.86, 0.86);
        cairo_rectangle(c, 0, 0, w, h);
        cairo_set_source(c, sky);
        cairo_fill(c);
        cairo_pattern_destroy(sky);
        // Cliffs: a wrapped ridge line, rock shaded top to bottom.
        cairo_move_to(c, 0, h);
        for (int x = 0; x <= w; x += 4) cairo_line_to(c, x, ridge_y(x, w, h));
        cairo_line_to(c, w, h);
        cairo_close_path(c);
        cairo_pattern_t* rock = cairo_pattern_create_linear(0, h * 0.15, 0, h);
        cairo_pattern_add_color_stop_rgb(rock, 0, 0.3, 0.4, 0.36);
        cairo_pattern_add_color_stop_rgb(rock, 0.5, 0.2, 0.28, 0.26);
        cairo_pattern_add_color_stop_rgb(rock, 1, 0.12, 0.18, 0.2);
        cairo_set_source(c, rock);
        cairo_fill(c);
        cairo_pattern_destroy(rock);
        // Strata and weathering, periodic across the turn like the ridge.
        map_pixels(
            c, w, h,
            [](int x, int y, int w, int, Rgba cur, const void*) {
                // Sky is told from rock by blue: the sky gradient stays at 0.5 or above and the
                // rock at 0.36 or below. Recolouring either must keep them on opposite sides of
                // 0.45. This pass must precede the trees, whose dark green would be weathered as
                // rock.
                if (cur.b > 0.45) return cur;  // sky stays clear
                // The x multiplier must equal the period in the last argument, here 16, or the
                // texture breaks at the seam. A noise cell is 128 pixels wide but 26 high, which
                // lays the pattern in flat bands.
                double strata = fbm(x * 16.0 / w, y / 26.0, 4, 2131, 16);
                double cracks = noise(x * 64.0 / w, y / 9.0, 2141, 64);
                double k = 0.78 + 0.42 * strata - 0.18 * smoothstep(0.75, 0.9, cracks);
                double moss = smoothstep(0.6, 0.8, fbm(x * 32.0 / w, y / 14.0, 3, 2151, 32)) * 0.06;
                return Rgba{cur.r * k, cur.g * k + moss, cur.b * k, 1};
            },
            nullptr);
        // Trees crowning the ridge.
        for (int x = 0; x < w; x += 9) {
            double top = ridge_y(x, w, h);
            double th = 14 + 22 * noise(x * 128.0 / w, 3, 2111, 128);
            // Trees stand 9 apart but are 14 wide, so they merge into a continuous fringe, and
            // their bases sink 6 below the ridge to leave no gap.
            cairo_move_to(c, x - 7, top + 6);
            cairo_line_to(c, x, top - th);
            cairo_line_to(c, x + 7, top + 6);
            cairo_close_path(c);
        }
        set_color(c, hex(0x1d3a2c));
        cairo_fill(c);
        for (auto f : FALLS) {
            double x = f[0], fw = f[1];
            double top = ridge_y(x, w, h) + 4;
            cairo_pattern_t* g = cairo_pattern_create_linear(x - fw / 2, 0, x + fw / 2, 0);
            cairo_pattern_add_color_stop_rgba(g, 0, 0.8, 0.9, 0.95, 0.2);
            cairo_pattern_add_color_stop_rgba(g, 0.5, 0.95, 1, 1, 0.95);
            cairo_pattern_add_color_stop_rgba(g, 1, 0.8, 0.9, 0.95, 0.2);
            // The first table value is the centre of the fall. Rectangles do not wrap, so a fall
            // must not cross the seam; the table's outermost edges are 145 and 1905.
            cairo_rectangle(c, x - fw / 2, top, fw, h - top);
            cairo_set_source(c, g);
            cairo_fill(c);
            cairo_pattern_destroy(g);
        }
        // Mist rising from the lake hides the foot of the cliffs.
        cairo_pattern_t* mist = cairo_pattern_create_linear(0, h * 0.6, 0, h);
        cairo_pattern_add_color_stop_rgba(mist, 0, 0.85, 0.95, 0.95, 0);
        cairo_pattern_add_color_stop_rgba(mist, 1, 0.85, 0.95, 0.95, 0.9);
        cairo_rectangle(c, 0, h * 0.6, w, h * 0.4);
        cairo_set_source(c, mist);
        cairo_fill(c);
        cairo_pattern_destroy(mist);
    });
}

void paint_falls_water(cairo_t* cr, int w, int h, int) {
    wrapped_panorama(cr, w, h, [](cairo_t* c, int w, int h, int) {
        struct C {
            int w;
        } ctx{w};
        fill_pixels(
            c, w, h,
            [](int x, int y, int, int h, const void*) {
                double v = 0;
                for (auto f : FALLS) {
                    double dx = std::fabs(x - f[0]);
                    // The glow reaches 0.7 of the width to each side, against 0.5 in the panorama,
                    // so a fall 140 wide fades out 98 pixels from its centre.
                    if (dx > f[1] * 0.7) continue;
                    double across = 1 - dx / (f[1] * 0.7);
                    // The coarse x scale against the tiny y scale gives cells about 3 pixels wide
                    // and 83 high, hence vertical streaks. This noise needs no wrap, as no fall
                    // reaches the seam.
                    double streak = noise(x * 0.35, y * 0.012, 2201, 0);
                    v = std::max(v, across * (0.35 + 0.65 * streak) * (0.4 + 0.6 * (y / double(h))));
                }
                return grey(std::min(1.0, v));
            },
            &ctx);
    });
}

void paint_lake_bed(cairo_t* cr, int w, int h, int) {
    fill_pixels(
        cr, w, h,
        [](int x, int y, int w, int h, const void*) {
            double u = x / double(w), v = y / double(h);
            double sand = fbm(u * 8, v * 8, 4, 2301, 8);
            // Caustics: bright where two warped ridge fields cross.
            double a = std::fabs(std::sin((u * 11 + fbm(u * 4, v * 4, 2, 2311, 4) * 2.5) * M_PI));
            double b = std::fabs(std::sin((v * 11 + fbm(u * 4 + 7, v * 4, 2, 2321, 4) * 2.5) * M_PI));
            // The minimum lights a pixel when either field is near zero, so the lines form a net.
            // The sixth power thins them: a minimum of 0.1 gives 0.53, and 0.5 gives only 0.016.
            double caustic = std::pow(1 - std::min(a, b), 6.0);
            double pebble = smoothstep(0.72, 0.78, noise(u * 40, v * 40, 2331, 40));
            Rgba base = mix(hex(0x3c6e6a), hex(0x8fb8a0), sand);
            base = mix(base, hex(0x4a5a58), pebble * 0.7);
            return Rgba{base.r + caustic * 0.35, base.g + caustic * 0.45, base.b + caustic * 0.45, 1};
        },
        nullptr);
}

void paint_floor_grid(cairo_t* cr, int w, int h, int) {
    radial_disc(cr, w / 2.0, h / 2.0, w * 0.72, hex(0x182040), hex(0x070a18));
    struct P {
        int w, h;
    } p{w, h};
    stroke_with_halo(
        cr, w, h,
        [](cairo_t* c, const void* q) {
            const auto* p = static_cast<const P*>(q);
            for (int i = 0; i <= 8; ++i) {
                // Both sets of lines take their spacing from w, so cells are square and the
                // horizontal lines span the full height when h equals w. Lines also lie on the
                // outer edges, where neighbouring tiles share them.
                double t = i * p->w / 8.0;
                cairo_move_to(c, t, 0);
                cairo_line_to(c, t, p->h);
                cairo_move_to(c, 0, t);
                cairo_line_to(c, p->w, t);
            }
        },
        &p, 1.2, with_alpha(pal::cyan, 0.8), with_alpha(pal::cyan, 0.4), 3, 3.0);
}

// Most coordinates are fixed pixels mirrored about x = 640, so the layout suits a width of 1280
// and needs a height above 540; w and h mainly stretch the full-width bands.
void paint_prologue_back(cairo_t* cr, int w, int h, int) {
    // A temple study at night: wall and pillars, a moon window, paper doors aglow, shelves of scrolls.
    cairo_pattern_t* wall = cairo_pattern_create_linear(0, 0, 0, h);
    cairo_pattern_add_color_stop_rgb(wall, 0, 0.16, 0.1, 0.08);
    cairo_pattern_add_color_stop_rgb(wall, 0.7, 0.3, 0.19, 0.12);
    cairo_pattern_add_color_stop_rgb(wall, 1, 0.22, 0.14, 0.1);
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_set_source(cr, wall);
    cairo_fill(cr);
    cairo_pattern_destroy(wall);
    // Moon window.
    double mx = 640, my = 250, mr = 170;
    cairo_pattern_t* night = cairo_pattern_create_linear(0, my - mr, 0, my + mr);
    cairo_pattern_add_color_stop_rgb(night, 0, 0.05, 0.07, 0.2);
    cairo_pattern_add_color_stop_rgb(night, 1, 0.16, 0.22, 0.42);
    cairo_arc(cr, mx, my, mr, 0, 2 * M_PI);
    cairo_set_source(cr, night);
    cairo_fill(cr);
    cairo_pattern_destroy(night);
    // Stars are scattered over a square and the hills run to its corners, so the clip trims them
    // to the round window. The matching restore must come before the frame, which lies outside the
    // circle.
    cairo_save(cr);
    cairo_arc(cr, mx, my, mr, 0, 2 * M_PI);
    cairo_clip(cr);
    Rng rng{2401};
    for (int i = 0; i < 90; ++i) {
        double x = rng.range(mx - mr, mx + mr), y = rng.range(my - mr, my + mr), s = rng.range(0.6, 1.8);
        cairo_arc(cr, x, y, s, 0, 2 * M_PI);
        cairo_set_source_rgba(cr, 1, 1, 0.95, rng.range(0.4, 1));
        cairo_fill(cr);
    }
    radial_disc3(cr, mx + 70, my - 60, 110, {1, 1, 0.9, 0.5}, {1, 1, 0.9, 0.1}, 0.5, {1, 1, 0.9, 0});
    radial_disc(cr, mx + 70, my - 60, 38, hex(0xfffbe8), hex(0xf0e6c0));
    // Far hills and a pagoda silhouette (what was lost).
    cairo_move_to(cr, mx - mr, my + mr);
    for (int x = -static_cast<int>(mr); x <= mr; x += 6) cairo_line_to(cr, mx + x, my + 90 - 30 * std::sin(x / 60.0) - 10 * std::cos(x / 17.0));
    cairo_line_to(cr, mx + mr, my + mr);
    cairo_close_path(cr);
    set_color(cr, hex(0x0b1024));
    cairo_fill(cr);
    double px = mx - 70, py = my + 70;
    for (int t = 0; t < 4; ++t) {
        double ww = 54 - t * 10, yy = py - t * 26;
        cairo_move_to(cr, px - ww, yy);
        cairo_line_to(cr, px + ww, yy);
        cairo_line_to(cr, px + ww * 0.55, yy - 10);
        cairo_line_to(cr, px - ww * 0.55, yy - 10);
        cairo_close_path(cr);
        cairo_rectangle(cr, px - ww * 0.35, yy, ww * 0.7, 18);
    }
    cairo_rectangle(cr, px - 1.5, py - 150, 3, 50);
    set_color(cr, hex(0x0b1024));
    cairo_fill(cr);
    cairo_restore(cr);
    cairo_set_line_width(cr, 14);
    set_color(cr, hex(0x3b2416));
    // At width 14 the ring spans mr - 1 to mr + 13, overlapping the scene by a pixel to cover the
    // clipped edge.
    cairo_arc(cr, mx, my, mr + 6, 0, 2 * M_PI);
    cairo_stroke(cr);
    cairo_set_line_width(cr, 3);
    set_color(cr, hex(0x8a6038));
    cairo_arc(cr, mx, my, mr + 13, 0, 2 * M_PI);
    cairo_stroke(cr);
    // Paper doors on both sides, lit from behind.
    for (double x0 : {40.0, 1000.0}) {
        cairo_rectangle(cr, x0, 90, 240, 400);
        cairo_pattern_t* paper = cairo_pattern_create_radial(x0 + 120, 300, 20, x0 + 120, 300, 300);
        cairo_pattern_add_color_stop_rgb(paper, 0, 1.0, 0.86, 0.6);
        cairo_pattern_add_color_stop_rgb(paper, 1, 0.7, 0.5, 0.3);
        cairo_set_source(cr, paper);
        cairo_fill(cr);
        cairo_pattern_destroy(paper);
        set_color(cr, hex(0x3b2416));
        cairo_set_line_width(cr, 4);
        for (int i = 1; i < 4; ++i) {
            cairo_move_to(cr, x0 + i * 60, 90);
            cairo_line_to(cr, x0 + i * 60, 490);
        }
        for (int i = 1; i < 8; ++i) {
            cairo_move_to(cr, x0, 90 + i * 50);
            cairo_line_to(cr, x0 + 240, 90 + i * 50);
        }
        cairo_stroke(cr);
        // The heavy frame comes after the lattice, so it covers the ends of the thin bars.
        cairo_set_line_width(cr, 12);
        cairo_rectangle(cr, x0, 90, 240, 400);
        cairo_stroke(cr);
    }
    // Pillars and the lintel.
    for (double x : {330.0, 950.0}) {
        cairo_pattern_t* g = cairo_pattern_create_linear(x - 24, 0, x + 24, 0);
        cairo_pattern_add_color_stop_rgb(g, 0, 0.16, 0.08, 0.05);
        cairo_pattern_add_color_stop_rgb(g, 0.4, 0.42, 0.24, 0.13);
        cairo_pattern_add_color_stop_rgb(g, 1, 0.14, 0.07, 0.04);
        // The pillars run 20 pixels below the floor line; the floor is painted later and cuts them
        // off cleanly.
        cairo_rectangle(cr, x - 24, 0, 48, 560);
        cairo_set_source(cr, g);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
    }
    cairo_rectangle(cr, 0, 40, w, 34);
    set_color(cr, hex(0x2a170d));
    cairo_fill(cr);
    cairo_rectangle(cr, 0, 70, w, 4);
    set_color(cr, hex(0x8a6038));
    cairo_fill(cr);
    // Floor boards in perspective.
    cairo_rectangle(cr, 0, 540, w, h - 540);
    cairo_pattern_t* floor = cairo_pattern_create_linear(0, 540, 0, h);
    cairo_pattern_add_color_stop_rgb(floor, 0, 0.32, 0.2, 0.12);
    cairo_pattern_add_color_stop_rgb(floor, 1, 0.12, 0.07, 0.05);
    cairo_set_source(cr, floor);
    cairo_fill(cr);
    cairo_pattern_destroy(floor);
    cairo_set_line_width(cr, 2);
    set_color(cr, hex(0x1e110a));
    for (int i = -12; i <= 12; ++i) {
        // Seams are 40 apart at the wall and 160 at the bottom, so they point to one vanishing
        // point at x = 640. With h = 720 it would lie at y = 480.
        cairo_move_to(cr, 640 + i * 40, 540);
        cairo_line_to(cr, 640 + i * 160, h);
    }
    cairo_stroke(cr);
    cairo_rectangle(cr, 0, 536, w, 6);
    set_color(cr, hex(0x120a06));
    cairo_fill(cr);
    // Paper lanterns with a warm halo.
    for (double x : {420.0, 860.0}) {
        // The halo goes down before the lantern's body, otherwise it would wash over the paper.
        radial_disc3(cr, x, 560, 150, {1, 0.75, 0.4, 0.45}, {1, 0.6, 0.3, 0.12}, 0.5, {1, 0.6, 0.3, 0});
        rounded_rect(cr, x - 26, 500, 52, 76, 14);
        cairo_pattern_t* g = cairo_pattern_create_radial(x, 535, 4, x, 535, 50);
        cairo_pattern_add_color_stop_rgb(g, 0, 1, 0.95, 0.8);
        cairo_pattern_add_color_stop_rgb(g, 1, 0.95, 0.55, 0.25);
        cairo_set_source(cr, g);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
        cairo_rectangle(cr, x - 30, 494, 60, 8);
        cairo_rectangle(cr, x - 30, 572, 60, 8);
        set_color(cr, hex(0x2a170d));
        cairo_fill(cr);
    }
    // A dark vignette keeps the corners quiet behind the portraits and the text box.
    map_pixels(
        cr, w, h,
        [](int x, int y, int w, int h, Rgba c, const void*) {
            // Brightness stays full up to a distance of 0.5 and falls to 0.45 at 1.5. This pass
            // rescales what is already painted, so anything drawn after it would escape the
            // darkening.
            double k = 1 - 0.55 * smoothstep(0.5, 1.5, centre_distance(x, y, w, h));
            return Rgba{c.r * k, c.g * k, c.b * k, 1};
        },
        nullptr);
}

void paint_sky_ice(cairo_t* cr, int w, int h, int) {
    fill_pixels(
        cr, w, h,
        [](int x, int y, int w, int h, const void*) {
            double u = x / double(w), v = y / double(h);  // v 0 = zenith, 1 = nadir
            // Both halves meet at the same colour at v = 0.5, so the horizon has no step. The
            // power of 1.6 keeps the upper sky dark for longer, and the lower half reaches its
            // darkest at v = 0.7.
            Rgba c = v < 0.5 ? mix(hex(0x060b24), hex(0x2a6a8e), std::pow(v / 0.5, 1.6))
                             : mix(hex(0x2a6a8e), hex(0x0a1428), std::min(1.0, (v - 0.5) / 0.2));
            // Aurora curtains: bands that wave along the turn (periodic in u).
            double band = fbm(u * 8, v * 2, 3, 2501, 8);
            // The curtain's centre waves between 0.20 and 0.36, and brightness drops to 0.37 at
            // 0.06 away from it. The 3 waves per turn must stay a whole number for the seam to
            // close.
            double curtain = std::exp(-std::pow((v - 0.28 - 0.08 * std::sin(u * 2 * M_PI * 3 + band * 3)) / 0.06, 2));
            double rays = 0.6 + 0.4 * noise(u * 96, 0.5, 2511, 96);
            double aur = curtain * rays * smoothstep(0.3, 0.7, band);
            c = {c.r + aur * 0.25, c.g + aur * 0.85, c.b + aur * 0.6, 1};
            // Stars are the rare peaks of fine noise, cut off at 0.45 to keep them above the
            // horizon.
            double star = v < 0.45 ? smoothstep(0.93, 0.97, noise(u * 400, v * 200, 2521, 400)) : 0;
            return Rgba{c.r + star, c.g + star, c.b + star, 1};
        },
        nullptr);
}

void paint_sky_storm(cairo_t* cr, int w, int h, int) {
    fill_pixels(
        cr, w, h,
        [](int x, int y, int w, int h, const void*) {
            double u = x / double(w), v = y / double(h);
            double n = fbm(u * 6, v * 4, 5, 2601, 6);
            double m = fbm(u * 12 + 3, v * 8, 3, 2611, 12);
            Rgba base = mix(hex(0x14122a), hex(0x4a4464), std::pow(v, 0.8));
            Rgba cloud = mix(hex(0x2c2842), hex(0x8a86a8), n);
            Rgba c = mix(base, cloud, smoothstep(0.35, 0.7, n));
            // Two soft spots of light. Neither needs wrapping: the nearest seam is over 5 widths
            // away from both centres, where the exponential is practically zero.
            double flash = std::exp(-std::pow((u - 0.3) / 0.05, 2) - std::pow((v - 0.45) / 0.1, 2)) +
                           std::exp(-std::pow((u - 0.78) / 0.04, 2) - std::pow((v - 0.38) / 0.08, 2));
            // Scaling by the second noise field breaks the smooth spots up, so the light seems to
            // come through cloud.
            flash *= m;
            return Rgba{c.r + flash * 0.5, c.g + flash * 0.45, c.b + flash * 0.8, 1};
        },
        nullptr);
}

}  // namespace bake::img
