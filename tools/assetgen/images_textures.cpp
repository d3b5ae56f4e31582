// Textures that models wear: the glowing field grid, blocks, bombs, crossing signs, enemy marble, energy
// and the stage 5 boss's skin, flesh and laser. Repeating ones tile seamlessly.
#include "images_painters.h"

#include <algorithm>
#include <cmath>

namespace bake::img {
// Each pixel takes the stronger of its nearest vertical and horizontal line, then adds the border
// rim and joint boost. The lambda captures nothing and gets the picture size through its own w and
// h, so anything else it needs would have to come through the pointer argument, as paint_energy
// does.
void paint_field_glow_grid(cairo_t* cr, int w, int h, int) {
    // 16 x 16 cells over the field, a brighter rim at the border.
    fill_pixels(
        cr, w, h,
        [](int x, int y, int w, int h, const void*) {
            // The cell size comes from the width alone, so the picture has to be square for 16
            // rows to fit as well.
            double cell = w / 16.0;
            auto line = [&](double p) {
                // Distance to the nearest multiple of cell. The half-cell shift makes both sides
                // of a line count alike: with cell = 32, p = 33 gives 49 mod 32 - 16 = 1, and p =
                // 31 gives 15 - 16, also 1 after fabs.
                double d = std::fabs(std::fmod(p + cell / 2, cell) - cell / 2);
                // A thin bright core plus a wide faint skirt; the sum peaks at 1.35 on the line
                // itself, which the later clamp allows for.
                return std::exp(-d * d / 1.2) + 0.35 * std::exp(-d * d / 30.0);
            };
            double g = std::max(line(x + 0.5), line(y + 0.5));
            // Distance from the pixel centre to the nearer edge on each axis; the half pixel makes
            // left and right, top and bottom come out equal.
            double ex = std::min(x + 0.5, w - x - 0.5), ey = std::min(y + 0.5, h - y - 0.5);
            double e = std::min(ex, ey);
            double rim = std::exp(-e * e / 8.0) + 0.5 * std::exp(-e * e / 200.0);
            double cross = 0;
            // Both values approach cell * 2 near a multiple of four cells. With cell = 32 and x =
            // 127, 127.5 - 64 = 63.5 passes the limit of 60, so the joint reaches 4 pixels to
            // either side of the line.
            double cx = std::fabs(std::fmod(x + 0.5, cell * 4) - cell * 2), cy = std::fabs(std::fmod(y + 0.5, cell * 4) - cell * 2);
            if (cx > cell * 2 - 4 && cy > cell * 2 - 4) cross = 0.6;  // brighter joints every fourth line
            // The joint boost is multiplied by g, so it brightens the lines where they meet and
            // does not paint a square patch. Rim and lines add up past 1 near the border, hence
            // the clamp before tinting.
            double v = std::min(1.0, g * 0.55 + rim + cross * g);
            return Rgba{v * 0.45, v * 0.85, v, 1};
        },
        nullptr);
}

// Gradient, bevel and centre disc follow w and h, but the circuit uses fixed coordinates that
// reach x = 222 and y = 196 with its pads, so a smaller picture would cut it off.
void paint_block_texture(cairo_t* cr, int w, int h, int) {
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, w, h);
    cairo_pattern_add_color_stop_rgb(g, 0, 0.85, 0.87, 0.95);
    cairo_pattern_add_color_stop_rgb(g, 1, 0.45, 0.48, 0.6);
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    // The context holds its own reference to a source pattern, so the local one can be dropped
    // here.
    cairo_pattern_destroy(g);
    // Bevelled inset panel and engraved circuit.
    cairo_set_line_width(cr, 6);
    // White along the left and top, dark along the right and bottom: the panel looks raised and
    // lit from the top left. Swapping the two colours would make it look sunken.
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_move_to(cr, 16, h - 16);
    cairo_line_to(cr, 16, 16);
    cairo_line_to(cr, w - 16, 16);
    cairo_stroke(cr);
    cairo_set_source_rgb(cr, 0.3, 0.32, 0.42);
    cairo_move_to(cr, w - 16, 16);
    cairo_line_to(cr, w - 16, h - 16);
    cairo_line_to(cr, 16, h - 16);
    cairo_stroke(cr);
    cairo_set_line_width(cr, 3);
    cairo_set_source_rgb(cr, 0.35, 0.4, 0.6);
    cairo_move_to(cr, 40, 60);
    cairo_line_to(cr, 110, 60);
    cairo_line_to(cr, 140, 90);
    cairo_line_to(cr, 210, 90);
    // A new move_to starts a second trace in the same path, so one stroke draws both.
    cairo_move_to(cr, 40, 190);
    cairo_line_to(cr, 90, 190);
    cairo_line_to(cr, 120, 160);
    cairo_line_to(cr, 216, 160);
    cairo_stroke(cr);
    // Pads on the four loose ends of the traces; these points repeat the coordinates above and
    // must move with them.
    for (auto [x, y] : {std::pair{40.0, 60.0}, {210.0, 90.0}, {40.0, 190.0}, {216.0, 160.0}}) {
        cairo_arc(cr, x, y, 6, 0, 2 * M_PI);
        cairo_fill(cr);
    }
    radial_disc(cr, w / 2.0, h / 2.0, 30, {0.9, 0.95, 1, 1}, {0.5, 0.6, 0.9, 1});
}

// Two noise fields make one heat value, which is then mapped to a fire-like colour ramp.
void paint_bomb_texture(cairo_t* cr, int w, int h, int) {
    fill_pixels(
        cr, w, h,
        [](int x, int y, int w, int h, const void*) {
            double u = x / double(w), v = y / double(h);
            // The scale on u and v and the last argument go together, 6 with 6 here and 3 with 3
            // below. Change them as a pair, or the noise may no longer meet itself at the edges.
            double n = fbm(u * 6, v * 6, 5, 2701, 6);
            double m = fbm(u * 3 + 5, v * 3, 3, 2711, 3);
            // The coarse field m shifts whole regions hotter or cooler around the finer n. With n
            // = m = 0.5, heat is 0.7 - 0.25 = 0.45.
            double heat = std::clamp(n * 1.4 - 0.25 + (m - 0.5) * 0.6, 0.0, 1.0);
            // Rising powers make red come first, then green, then blue. Heat 0.45 gives about
            // 0.72, 0.31 and 0.04, an orange; only the hottest spots turn pale.
            return Rgba{std::min(1.0, heat * 1.6), std::pow(heat, 1.6) * 1.1, std::pow(heat, 4.0) * 0.9, 1};
        },
        nullptr);
}

// State 0 leaves both lamps dark and the direction board blank. States 1 and 3 light the left
// lamp, 2 and 4 the right; 1 and 2 point the arrow right, 3 and 4 left. Alternating within a pair
// therefore blinks the lamps while the arrow stays put.
void paint_crossing_sign(cairo_t* cr, int w, int h, int state) {
    double cx = w / 2.0;
    // Crossbuck: two boards with black and yellow stripes.
    for (int s : {-1, 1}) {
        // Rotation and clip belong to one board only; the restore at the end of the pass undoes
        // both before the second board is placed.
        cairo_save(cr);
        cairo_translate(cr, cx, 70);
        cairo_rotate(cr, s * M_PI / 6);
        rounded_rect(cr, -110, -14, 220, 28, 4);
        set_color(cr, hex(0xffd21a));
        // The outline is kept after filling so that it can serve as the clip that trims the
        // stripes to the board.
        cairo_fill_preserve(cr);
        cairo_clip(cr);
        set_color(cr, hex(0x141414));
        // Stripes are 17 wide at a pitch of 34. Running from -6 to 6 overshoots the board's half
        // length of 110 on both sides, so the slanted ends leave no gap.
        for (int i = -6; i < 7; ++i) {
            cairo_move_to(cr, i * 34, -14);
            cairo_line_to(cr, i * 34 + 17, -14);
            cairo_line_to(cr, i * 34 + 3, 14);
            cairo_line_to(cr, i * 34 - 14, 14);
            cairo_close_path(cr);
        }
        cairo_fill(cr);
        cairo_restore(cr);
    }
    // Post and the lamp bar.
    cairo_rectangle(cr, cx - 7, 80, 14, h - 80);
    set_color(cr, hex(0xe8e8e8));
    cairo_fill(cr);
    for (int i = 0; i < 6; ++i) {
        cairo_rectangle(cr, cx - 7, 170 + i * 16, 14, 8);
    }
    set_color(cr, hex(0x141414));
    cairo_fill(cr);
    rounded_rect(cr, cx - 92, 118, 184, 46, 10);
    set_color(cr, hex(0x1c1c1c));
    cairo_fill(cr);
    bool lit[2] = {state == 1 || state == 3, state == 2 || state == 4};
    for (int i = 0; i < 2; ++i) {
        double lx = cx + (i ? 58 : -58), ly = 141;
        // The halo goes down before the lamp face and its rim, so it glows around them and does
        // not wash them out.
        if (lit[i]) radial_disc(cr, lx, ly, 34, {1, 0.3, 0.2, 0.9}, {1, 0.2, 0.1, 0});
        radial_disc(cr, lx, ly, 17, lit[i] ? hex(0xfff0e0) : hex(0x5a1410), lit[i] ? hex(0xff2a10) : hex(0x2a0806));
        cairo_set_line_width(cr, 3);
        set_color(cr, hex(0x0a0a0a));
        cairo_arc(cr, lx, ly, 18, 0, 2 * M_PI);
        cairo_stroke(cr);
    }
    // Direction board: which line the coming train runs on.
    rounded_rect(cr, cx - 40, 200, 80, 30, 5);
    set_color(cr, hex(0x141414));
    cairo_fill(cr);
    if (state >= 1) {
        // One set of offsets serves both directions by mirroring about cx. For dir = 1 the shaft
        // runs from cx - 22 to cx + 6, where the head begins; for dir = -1 the negative rectangle
        // width takes it from cx + 22 to cx - 6.
        double dir = state <= 2 ? 1 : -1;
        cairo_move_to(cr, cx + dir * 26, 215);
        cairo_line_to(cr, cx + dir * 6, 205);
        cairo_line_to(cr, cx + dir * 6, 225);
        cairo_close_path(cr);
        cairo_rectangle(cr, cx - 22 * dir, 211, dir * 28, 8);
        set_color(cr, hex(0xffe070));
        cairo_fill(cr);
    }
}

void paint_marble(cairo_t* cr, int w, int h, int) {
    fill_pixels(
        cr, w, h,
        [](int x, int y, int w, int h, const void*) {
            double u = x / double(w), v = y / double(h);
            double t = fbm(u * 4, v * 4, 5, 2801, 4);
            // Whole-number factors on u and v let the sine's absolute value repeat across the
            // edges, since it has a period of one step of its argument in units of pi. The noise
            // term t bends the straight bands into veins.
            double vein = std::fabs(std::sin((u * 2 + v * 3 + t * 4.5) * M_PI));
            double fine = std::fabs(std::sin((u * 6 - v * 4 + fbm(u * 8, v * 8, 3, 2811, 8) * 6) * M_PI));
            // High powers keep darkening close to the zeros of the sines. At vein = 0 the loss is
            // 0.5, at vein = 0.2 only about 0.07; the finer set uses power 14 and a smaller
            // weight.
            double k = 0.93 - 0.5 * std::pow(1 - vein, 9.0) - 0.18 * std::pow(1 - fine, 14.0) - 0.06 * t;
            return Rgba{k * 0.97, k * 0.98, k, 1};
        },
        nullptr);
}

void paint_attack_fx(cairo_t* cr, int w, int h, int) {
    fill_pixels(
        cr, w, h,
        [](int x, int y, int w, int h, const void*) {
            double u = x / double(w), v = y / double(h);
            double warp = fbm(u * 3, v * 3, 3, 2901, 3);
            // Six diagonal bands along either axis, bent by the warp; the whole count keeps
            // opposite edges matching.
            double s = std::fabs(std::sin((u + v + warp * 0.8) * 6 * M_PI));
            double slash = std::pow(1 - s, 10.0);
            // Only noise above 0.9 shows, which leaves scattered sparks from a fine 64-step
            // lattice.
            double spark = smoothstep(0.9, 0.97, noise(u * 64, v * 64, 2911, 64));
            double k = std::min(1.0, slash * 0.9 + spark + 0.12 * warp);
            return Rgba{k, k * 0.7 + 0.1 * slash, k * 0.4, 1};
        },
        nullptr);
}

void paint_energy(cairo_t* cr, int w, int h, int which) {
    // The lambda cannot capture, so the variant travels through the pointer argument. The struct
    // lives on this stack frame and must stay alive until fill_pixels returns.
    struct C {
        int which;
    } c{which};
    fill_pixels(
        cr, w, h,
        [](int x, int y, int w, int h, const void* p) {
            int which = static_cast<const C*>(p)->which;
            double u = x / double(w), v = y / double(h);
            // Each variant shifts the seed by 10, so the three do not share one noise pattern.
            double n = fbm(u * 4, v * 4, 4, 3001 + which * 10, 4);
            double flow = 0.5 + 0.5 * std::sin((v * 4 + n * 2) * 2 * M_PI);
            // Variant 2 takes the flowing waves at full weight, 0.3; the others get 0.12 and look
            // calmer.
            double k = std::clamp(0.35 + 0.5 * n + 0.3 * flow * (which == 2 ? 1.0 : 0.4), 0.0, 1.0);
            switch (which) {
                case 0: return Rgba{k * k * 0.5, k * 0.75, k, 1};
                // Nearly white throughout: even at k = 0 the channels start at 0.75, 0.8 and 0.85.
                case 1: return Rgba{0.75 + 0.25 * k, 0.8 + 0.2 * k, 0.85 + 0.15 * k, 1};
                default: return Rgba{k, k * k * 0.45 + 0.1, k * 0.75, 1};
            }
        },
        &c);
}

void paint_fish_skin(cairo_t* cr, int w, int h, int) {
    // Rows of overlapping scales; crimson back fading to a pale golden belly (top to bottom of the map).
    fill_pixels(
        cr, w, h,
        [](int x, int y, int, int h, const void*) {
            const double sw = 32, sh = 24;
            double v = y / double(h);
            int row = static_cast<int>(std::floor(y / sh));
            // Odd rows shift by half a scale, like bricks. At y = 30 the row is 1, off is 16 and
            // ly is 6, so a scale is centred on x = 0.
            double off = (row % 2) * sw / 2;
            double lx = std::fmod(x + off, sw) - sw / 2, ly = y - row * sh;
            // Distance from a point near the top of the scale, as a fraction of about 19.8 pixels.
            // It passes 1 in the lower corners of the cell, where the dark edge is at full
            // strength.
            double r = std::sqrt(lx * lx + (ly - 2) * (ly - 2)) / (sw * 0.62);
            double edge = smoothstep(0.82, 1.0, r);
            double shine = std::max(0.0, 1 - r) * 0.25;
            Rgba back = hex(0xb0121e), belly = hex(0xffb070);
            // The back colour holds down to v = 0.45 and only then starts to fade.
            Rgba c = mix(back, belly, smoothstep(0.45, 1.0, v));
            double k = 1 - 0.35 * edge + shine;
            double irid = 0.08 * std::sin(x * 0.05 + y * 0.09);
            return Rgba{c.r * k + irid, c.g * k + shine * 0.5, c.b * k + irid * 1.5, 1};
        },
        nullptr);
}

void paint_fish_flesh(cairo_t* cr, int w, int h, int) {
    fill_pixels(
        cr, w, h,
        [](int x, int y, int w, int h, const void*) {
            double u = x / double(w), v = y / double(h);
            // Muscle bands fold in W shapes across the cut.
            double fold = std::fabs(std::fmod(v * 3 + 10, 1.0) - 0.5) * 0.6;
            // Nine bands across the width, pushed sideways by fold, which zigzags between 0 and
            // 0.3 three times down the height; noise roughens the result.
            double band = 0.5 + 0.5 * std::sin((u * 9 + fold * 6 + fbm(u * 3, v * 3, 2, 3101, 3)) * 2 * M_PI);
            // The high power thins the fat to narrow lines: a band value of 0.9 drops to about
            // 0.15.
            double fat = std::pow(band, 18.0);
            Rgba flesh = mix(hex(0xf08080), hex(0xffd0c8), 0.3 + 0.4 * noise(u * 16, v * 16, 3111, 16));
            Rgba c = mix(flesh, hex(0xfff4ee), fat * 0.8);
            return c;
        },
        nullptr);
}

void paint_laser_core(cairo_t* cr, int w, int h, int) {
    fill_pixels(
        cr, w, h,
        [](int x, int y, int w, int h, const void*) {
            // u runs from -1 to 1 across the beam, with 0 at its centre, while v runs along it.
            double u = (x + 0.5) / w * 2 - 1, v = y / double(h);
            double core = std::exp(-u * u / 0.04), sheath = std::exp(-u * u / 0.35);
            // Eight whole waves along v, with noise on a matching step of 8, let the beam repeat
            // lengthwise. Adding 4 brings the noise coordinate for u into 0 to 8. The pulse stays
            // between 0.5 and 1.
            double pulse = 0.75 + 0.25 * std::sin(v * 8 * 2 * M_PI + noise(u * 4 + 4, v * 8, 3201, 8) * 3);
            double k = std::min(1.0, core + 0.7 * sheath * pulse);
            // The core pulls red and blue up to full, so the centre is white. At u = 0.4 with a
            // full pulse the colour is about 0.19, 0.46, 0.23, a green sheath.
            return Rgba{k * (0.4 + 0.6 * core), k, k * (0.5 + 0.5 * core), 1};
        },
        nullptr);
}

}  // namespace bake::img
