// Talk portraits and HUD busts: four characters drawn as vector art, one set of expressions shared by all.
// Faces look slightly to the viewer's left; the game mirrors the heroine's portrait.
// The visible part of a portrait in a talk is its top ~360 rows (the text box covers the rest), so heads sit
// high: head centre (256, 200), radius 100.
#include "images_painters.h"

#include <algorithm>
#include <cmath>

namespace bake::img {
namespace {

// The order is shared by three places: these values index LOOKS, select the case in draw_character
// and form the tens of the who_face argument. Reordering one without the others gives a character
// the wrong colours or changes which image a number means.
enum Who { TESSKA, BELLAN, ALRAUNE, ORDIN };

// draw_eye handles these in two ways. HAPPY, SQUEEZE and OUT are plain line drawings that return
// early; OPEN, WORRY, WIDE and SMUG go through the full eye with iris and lids and differ just in
// a few proportions.
enum Eyes { EYES_OPEN, EYES_WORRY, EYES_WIDE, EYES_HAPPY, EYES_SMUG, EYES_SQUEEZE, EYES_OUT };
enum Brows { B_CALM, B_WORRY, B_RAISED, B_HAPPY, B_CONFIDENT, B_PAINED };
enum Mouth { M_SMILE, M_WAVY, M_O, M_OPEN_SMILE, M_GRIN, M_WAVY_OPEN };

// One row is a complete face that works for any character: the parts are named here and sized
// later from the character's Look and Face. Rows are picked by position, so a new expression
// belongs at the end of the table.
struct Expression {
    Eyes eyes;
    Brows brows;
    Mouth mouth;
    // Blush is painted before the eyes so that they lie over it, while the sweat drop comes after
    // hair and headgear so that it lies on top of them.
    bool blush, sweat;
};

// 0 normal, 1 troubled, 2 surprised, 3 smiling, 4 grinning, 5 defeated, 6 knocked out (HUD only).
constexpr Expression EXPRESSIONS[] = {
    {EYES_OPEN, B_CALM, M_SMILE, false, false},          {EYES_WORRY, B_WORRY, M_WAVY, false, true},
    {EYES_WIDE, B_RAISED, M_O, false, false},            {EYES_HAPPY, B_HAPPY, M_OPEN_SMILE, true, false},
    {EYES_SMUG, B_CONFIDENT, M_GRIN, true, false},       {EYES_SQUEEZE, B_PAINED, M_WAVY_OPEN, true, true},
    {EYES_OUT, B_PAINED, M_WAVY_OPEN, false, true},
};

// The rows of LOOKS fill this struct by position, so moving or inserting a field shifts each later
// colour and number in the table.
struct Look {
    Rgba skin, skin_shade, hair, hair_shade, hair_light, eye, eye_dark, line;
    double eye_w, eye_h;  // eye half extents in head radii
    // Besides shifting the inner end of the brow, a value above 0.5 also selects the thicker brow
    // stroke in draw_brow.
    double stern;         // pulls the brows down at the inner end (0 gentle .. 1 stern)
};

// Indexed by Who, so the rows must stay in the enum's order.
constexpr Look LOOKS[] = {
    // Tesska: ash-lilac hair, crimson eyes, big eyes.
    {hex(0xfde9df), hex(0xf0c6b6), hex(0x9e98ba), hex(0x6a648c), hex(0xd8d3ec), hex(0xe0304a), hex(0x5c0a1c),
     hex(0x2a1e34), 0.22, 0.29, 0.0},
    // Bellan: silver hair, amber eyes behind spectacles.
    {hex(0xf3d8c4), hex(0xdcb49c), hex(0xe4e4ee), hex(0xa8a8bc), hex(0xffffff), hex(0xd09a2a), hex(0x5a3a08),
     hex(0x2a2430), 0.15, 0.15, 0.2},
    // Alraune: petal-pink hair, golden eyes, faintly green skin.
    {hex(0xeaf7de), hex(0xc9e2b8), hex(0xff86b4), hex(0xd44c86), hex(0xffd0e4), hex(0xf0b81e), hex(0x4a6a10),
     hex(0x2c2a24), 0.21, 0.26, 0.0},
    // Ordin: white hair and beard, one steel-blue eye.
    {hex(0xefd2bc), hex(0xcfa890), hex(0xeeeef4), hex(0xb0b2c4), hex(0xffffff), hex(0x5a8ad8), hex(0x102446),
     hex(0x1e1c28), 0.16, 0.12, 1.0},
};

// The helpers express nearly all their offsets as fractions of r, so a head can be moved or
// resized by changing this one record. The look shift is the exception: it is in canvas units and
// does not grow with r.
struct Face {
    double x, y, r;  // head centre and radius
    double look;     // horizontal shift of the features (negative = looking left)
};

// Expects a finished path and uses it up: the fill keeps the path, the stroke then clears it. The
// line is centred on the path, so half its width covers the edge of the fill. Colour, width and
// round joins stay set in the context afterwards.
void outline_fill(cairo_t* cr, Rgba fill, Rgba line, double width) {
    set_color(cr, fill);
    cairo_fill_preserve(cr);
    set_color(cr, line);
    cairo_set_line_width(cr, width);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

// Like outline_fill, but with a vertical blend. The two heights are canvas coordinates, not
// relative to the shape, so several shapes painted with the same pair share one continuous
// shading. Beyond y0 and y1 the end colours simply continue.
void gradient_fill(cairo_t* cr, double y0, double y1, Rgba top, Rgba bottom, Rgba line, double width) {
    cairo_pattern_t* g = cairo_pattern_create_linear(0, y0, 0, y1);
    cairo_pattern_add_color_stop_rgba(g, 0, top.r, top.g, top.b, top.a);
    cairo_pattern_add_color_stop_rgba(g, 1, bottom.r, bottom.g, bottom.b, bottom.a);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    // The context holds its own reference to the pattern from cairo_set_source, so this gives up
    // just the creator's reference. Without it each call would leak one pattern.
    cairo_pattern_destroy(g);
    set_color(cr, line);
    cairo_set_line_width(cr, width);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

// Leaves a closed path for the caller to paint. A larger jaw pushes the lower control points
// outward and squares the face: 1.2 moves them from 0.55 r to 0.66 r.
void head_path(cairo_t* cr, const Face& f, double jaw) {
    double x = f.x, y = f.y, r = f.r;
    cairo_move_to(cr, x - r, y - 0.05 * r);
    // The control points at 1.32 r are not reached by the curve. Its top is at a quarter of 0.05 r
    // plus three quarters of 1.32 r, about 1.0 r above the centre, so the skull is as high as its
    // radius.
    cairo_curve_to(cr, x - r, y - 1.32 * r, x + r, y - 1.32 * r, x + r, y - 0.05 * r);
    // The chin follows the look shift at 0.3 of its size, so it turns a little with the features
    // while the skull stays put.
    cairo_curve_to(cr, x + r, y + 0.45 * r, x + 0.55 * r * jaw, y + 0.95 * r, x + f.look * 0.3, y + 1.08 * r);
    cairo_curve_to(cr, x - 0.55 * r * jaw, y + 0.95 * r, x - r, y + 0.45 * r, x - r, y - 0.05 * r);
    cairo_close_path(cr);
}

// ---- eyes ----

void eye_shape(cairo_t* cr, double ex, double ey, double a, double b, int side, double top, double bottom) {
    // side is -1 for the eye on the viewer's left and 1 for the other, so outer always points away
    // from the nose and one set of numbers draws both eyes mirrored. The factors top and bottom
    // lower the lids: the upper lid peaks about 0.74 b above the centre at top 1, and about 0.46 b
    // at 0.62.
    double outer = ex + side * a, inner = ex - side * a;
    cairo_move_to(cr, outer, ey + 0.1 * b);
    cairo_curve_to(cr, outer, ey - 0.95 * b * top, inner, ey - 1.05 * b * top, inner, ey - 0.05 * b);
    cairo_curve_to(cr, inner, ey + 0.9 * b * bottom, outer, ey + 0.9 * b * bottom, outer, ey + 0.1 * b);
    cairo_close_path(cr);
}

// Retraces the upper edge of eye_shape with the same control points, so a change to the lid curve
// there has to be repeated here or the lashes come off the eye. The start is pushed 0.12 a past
// the outer corner.
void lash_line(cairo_t* cr, double ex, double ey, double a, double b, int side, double top, Rgba line) {
    double outer = ex + side * a, inner = ex - side * a;
    cairo_move_to(cr, outer + side * 0.12 * a, ey - 0.05 * b);
    cairo_curve_to(cr, outer, ey - 0.95 * b * top, inner, ey - 1.05 * b * top, inner, ey - 0.05 * b);
    set_color(cr, line);
    // The minimum keeps lashes visible on narrow eyes. Tesska's b is 0.29 * 100 = 29 and gives
    // 5.8; Ordin's is 0.12 * 96 = 11.52, which would give about 2.3 and is raised to 2.5.
    cairo_set_line_width(cr, std::max(2.5, b * 0.2));
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    // Flick at the outer corner.
    cairo_move_to(cr, outer - side * 0.1 * a, ey - 0.55 * b * top);
    // The flick keeps the colour and round cap set for the lash above; just the width changes.
    cairo_line_to(cr, outer + side * 0.28 * a, ey - 0.75 * b * top);
    cairo_set_line_width(cr, std::max(2.0, b * 0.12));
    cairo_stroke(cr);
}

// Draws one eye in layers: white, iris, pupil and lights inside a clip, then lashes and lower lid
// outside it. It starts from an empty path and leaves one.
void draw_eye(cairo_t* cr, const Look& lk, const Face& f, int side, Eyes kind) {
    double a = lk.eye_w * f.r, b = lk.eye_h * f.r;
    // The eye centre is 0.42 r to each side of the shifted face middle and 0.15 r below the head
    // centre. Tesska's left-hand eye lands at 256 - 6 - 42 = 208, 200 + 15 = 215. Bellan's
    // spectacles and Ordin's patch repeat these two factors, so they must change together.
    double ex = f.x + f.look + side * 0.42 * f.r, ey = f.y + 0.15 * f.r;
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    if (kind == EYES_HAPPY) {
        cairo_move_to(cr, ex - a, ey + 0.25 * b);
        // The ends lie below the centre and the control points above it, so the line arches upward
        // like a lid pressed shut by a smile.
        cairo_curve_to(cr, ex - 0.6 * a, ey - 0.6 * b, ex + 0.6 * a, ey - 0.6 * b, ex + a, ey + 0.25 * b);
        set_color(cr, lk.line);
        cairo_set_line_width(cr, std::max(3.0, b * 0.22));
        cairo_stroke(cr);
        return;
    }
    if (kind == EYES_SQUEEZE) {  // > <
        // Flipping the sign turns the tip of each chevron towards the nose. For the viewer's left
        // eye side is -1 and s is 1, so the tip lies at ex + 0.7 a and the shape reads as >.
        double s = -side;
        cairo_move_to(cr, ex - s * 0.8 * a, ey - 0.55 * b);
        cairo_line_to(cr, ex + s * 0.7 * a, ey);
        cairo_line_to(cr, ex - s * 0.8 * a, ey + 0.55 * b);
        set_color(cr, lk.line);
        cairo_set_line_width(cr, std::max(3.0, b * 0.22));
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke(cr);
        return;
    }
    if (kind == EYES_OUT) {  // dizzy spirals
        for (int i = 0; i <= 60; ++i) {
            // t runs from 0 to 1 over 61 points while the angle covers 5 pi, two and a half turns,
            // and the radius shrinks from 0.9 a to nothing. Multiplying by side makes the two
            // spirals turn opposite ways.
            double t = i / 60.0, ang = side * t * 5 * M_PI, rr = (1 - t) * 0.9 * a;
            // The first cairo_line_to acts as a move because the path is empty at this point. The
            // factor b / a squashes the circle to the proportions of the eye.
            cairo_line_to(cr, ex + std::cos(ang) * rr, ey + std::sin(ang) * rr * (b / a));
        }
        set_color(cr, lk.line);
        cairo_set_line_width(cr, std::max(2.0, b * 0.13));
        cairo_stroke(cr);
        return;
    }
    // The default pupil position is a little to the viewer's left of the eye centre, in step with
    // the turned face. Unlike the lashes it ignores side, so both eyes look the same way.
    double top = 1, bottom = 1, iris = 0.62, lookx = -0.12 * a;
    if (kind == EYES_WORRY) top = 0.78;
    // The eye grows while the iris takes a smaller share, which leaves white around it, and the
    // gaze becomes straight. With Tesska's a of 22 the iris half width falls from 13.6 to 0.46 *
    // 23.32, about 10.7.
    if (kind == EYES_WIDE) {
        a *= 1.06;
        b *= 1.14;
        iris = 0.46;
        lookx = 0;
    }
    if (kind == EYES_SMUG) {
        top = 0.62;
        bottom = 0.75;
    }
    eye_shape(cr, ex, ey, a, b, side, top, bottom);
    cairo_pattern_t* white = cairo_pattern_create_linear(0, ey - b, 0, ey + b);
    cairo_pattern_add_color_stop_rgb(white, 0, 0.86, 0.88, 0.96);
    cairo_pattern_add_color_stop_rgb(white, 1, 1, 1, 1);
    cairo_set_source(cr, white);
    // The outline is kept because it becomes the clip a few lines later.
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(white);
    cairo_save(cr);
    // From here the lids cut whatever is painted. The iris needs this: it reaches 0.12 b + 0.84 b
    // = 0.96 b below the centre, while the lower lid curve ends near 0.68 b.
    cairo_clip(cr);
    double ix = ex + lookx, iy = ey + 0.12 * b;
    // The iris is taller than it is wide relative to the eye, 0.84 of b against 0.62 of a, and
    // both shrink together for the wide-eyed look.
    double ia = iris * a, ib = (iris + 0.22) * b;
    cairo_save(cr);
    // Scaling a unit circle gives an ellipse. Path points are converted as they are added, so the
    // restore undoes the scale but keeps the shape; gradients and strokes that follow are not
    // distorted. The mouth, blush, fist and eye patch use the same device.
    cairo_translate(cr, ix, iy);
    cairo_scale(cr, ia, ib);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, iy - ib, 0, iy + ib);
    cairo_pattern_add_color_stop_rgb(g, 0, lk.eye_dark.r, lk.eye_dark.g, lk.eye_dark.b);
    cairo_pattern_add_color_stop_rgb(g, 0.55, lk.eye.r, lk.eye.g, lk.eye.b);
    // The lower rim is a lightened iris colour, capped at full intensity. Tesska's red is about
    // 0.88, so adding 0.35 would pass 1 and is held there.
    cairo_pattern_add_color_stop_rgb(g, 1, std::min(1.0, lk.eye.r + 0.35), std::min(1.0, lk.eye.g + 0.35),
                                     std::min(1.0, lk.eye.b + 0.3));
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    cairo_save(cr);
    cairo_translate(cr, ix, iy + 0.05 * b);
    // The pupil takes about half the iris in each direction, so it shrinks along with it in the
    // wide-eyed case.
    cairo_scale(cr, ia * 0.48, ib * 0.5);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
    set_color(cr, with_alpha(lk.eye_dark, 0.95));
    cairo_fill(cr);
    // Lid shadow, then the catch-lights.
    cairo_rectangle(cr, ex - 2 * a, ey - 2 * b, 4 * a, 1.25 * b);
    cairo_pattern_t* sh = cairo_pattern_create_linear(0, ey - b, 0, ey - 0.2 * b);
    cairo_pattern_add_color_stop_rgba(sh, 0, lk.line.r, lk.line.g, lk.line.b, 0.45);
    cairo_pattern_add_color_stop_rgba(sh, 1, lk.line.r, lk.line.g, lk.line.b, 0);
    cairo_set_source(cr, sh);
    cairo_fill(cr);
    cairo_pattern_destroy(sh);
    cairo_set_source_rgb(cr, 1, 1, 1);
    // Both lights are placed from the iris, not the eye corners, so they travel with the gaze.
    // side plays no part, which puts the highlights in the same place in both eyes as if from one
    // lamp.
    cairo_arc(cr, ix - 0.3 * ia, iy - 0.4 * ib, 0.3 * ia, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_arc(cr, ix + 0.35 * ia, iy + 0.45 * ib, 0.13 * ia, 0, 2 * M_PI);
    cairo_fill(cr);
    // Lifts the lid clip. The lashes and their flick reach outside the eye shape and would be cut
    // off if drawn before this.
    cairo_restore(cr);
    lash_line(cr, ex, ey, a, b, side, top, lk.line);
    // Lower lid, short and thin.
    cairo_move_to(cr, ex + side * 0.55 * a, ey + 0.72 * b * bottom);
    // Heights are multiplied by bottom, so the line rises with the lower lid when the smug look
    // narrows the eye.
    cairo_curve_to(cr, ex + side * 0.2 * a, ey + 0.85 * b * bottom, ex - side * 0.3 * a, ey + 0.8 * b * bottom,
                   ex - side * 0.6 * a, ey + 0.6 * b * bottom);
    set_color(cr, with_alpha(lk.line, 0.7));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
}

// A brow is one curve set by three numbers: the vertical offset of its inner end, that of its
// outer end, and the bend between them. Offsets are in units and grow downward, so a negative
// value lifts an end.
void draw_brow(cairo_t* cr, const Look& lk, const Face& f, int side, Brows kind) {
    double a = lk.eye_w * f.r, b = lk.eye_h * f.r;
    double ex = f.x + f.look + side * 0.42 * f.r, by = f.y + 0.15 * f.r - b * 1.4 - 0.06 * f.r;
    double din = 0, dout = 0.1, arch = 0.25;
    switch (kind) {
        case B_CALM: break;
        // The inner end goes up by 0.4 units and the outer end down by 0.25, which gives the slant
        // of a worried face. B_CONFIDENT does the reverse with 0.2 and -0.2.
        case B_WORRY: din = -0.4; dout = 0.25; arch = 0.1; break;
        case B_RAISED: din = -0.45; dout = -0.35; arch = 0.45; break;
        case B_HAPPY: din = -0.2; dout = -0.05; arch = 0.35; break;
        case B_CONFIDENT: din = 0.2; dout = -0.2; arch = 0.2; break;
        case B_PAINED: din = -0.5; dout = 0.35; arch = 0.05; break;
    }
    // Adds to the expression instead of replacing it. Ordin's 1.0 gives a calm brow an inner
    // offset of 0.35 against 0.1 outside, so even his neutral face frowns; Bellan's 0.2 adds just
    // 0.07.
    din += lk.stern * 0.35;
    // The unit follows the eye height but has a floor, or narrow eyes would hardly move their
    // brows. For Ordin b is 11.52 and the floor 0.18 * 96 = 17.28 applies; for Tesska b is 29 and
    // wins.
    double unit = std::max(b, 0.18 * f.r);
    double x0 = ex - side * 0.85 * a, y0 = by + din * unit, x1 = ex + side * 1.1 * a, y1 = by + dout * unit;
    cairo_move_to(cr, x0, y0);
    cairo_curve_to(cr, x0 + (x1 - x0) * 0.35, y0 - arch * unit, x0 + (x1 - x0) * 0.7, y1 - arch * unit, x1, y1);
    set_color(cr, mix(lk.hair_shade, lk.line, 0.45));
    // Stern characters get heavier brows: Ordin's are 96 * 0.07, about 6.7 wide, while Bellan's
    // are 98 * 0.045, about 4.4.
    cairo_set_line_width(cr, std::max(3.0, f.r * (lk.stern > 0.5 ? 0.07 : 0.045)));
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
}

// y_at is the height of the mouth below the head centre in head radii. The bearded characters pass
// their own value to place it between moustache and beard. The mouth follows 0.8 of the look
// shift, more than the chin and less than the eyes.
void draw_mouth(cairo_t* cr, const Look& lk, const Face& f, Mouth kind, double y_at = 0.66) {
    double r = f.r, mx = f.x + f.look * 0.8, my = f.y + y_at * r;
    Rgba inside = hex(0x7a1a2a), tongue = hex(0xf07a8a);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // Strokes whatever path is current and clears it, so each case builds its outline immediately
    // before the call. The round caps and joins set above apply to each of them.
    auto stroke = [&](double wdt) {
        set_color(cr, lk.line);
        cairo_set_line_width(cr, wdt);
        cairo_stroke(cr);
    };
    switch (kind) {
        case M_SMILE:
            cairo_move_to(cr, mx - 0.1 * r, my - 0.01 * r);
            cairo_curve_to(cr, mx - 0.05 * r, my + 0.05 * r, mx + 0.05 * r, my + 0.05 * r, mx + 0.1 * r, my - 0.01 * r);
            stroke(2.5);
            break;
        case M_WAVY:
            cairo_move_to(cr, mx - 0.11 * r, my + 0.02 * r);
            cairo_curve_to(cr, mx - 0.07 * r, my - 0.04 * r, mx - 0.03 * r, my - 0.03 * r, mx, my + 0.01 * r);
            cairo_curve_to(cr, mx + 0.03 * r, my + 0.05 * r, mx + 0.07 * r, my + 0.04 * r, mx + 0.11 * r, my - 0.01 * r);
            stroke(2.5);
            break;
        case M_O:
            cairo_save(cr);
            cairo_translate(cr, mx, my + 0.03 * r);
            cairo_scale(cr, 0.065 * r, 0.085 * r);
            cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
            cairo_restore(cr);
            set_color(cr, inside);
            cairo_fill_preserve(cr);
            // The fill before this kept the path, so the same ellipse gets its outline here.
            stroke(2.5);
            break;
        case M_OPEN_SMILE:
        case M_GRIN: {
            // The grin is wider and flatter than the open smile. At a radius of 100 it is 38 wide
            // with a depth of 13, against 26 and 15.
            double hw = kind == M_GRIN ? 0.19 * r : 0.13 * r, depth = kind == M_GRIN ? 0.13 * r : 0.15 * r;
            cairo_move_to(cr, mx - hw, my - 0.02 * r);
            cairo_curve_to(cr, mx - hw * 0.4, my + 0.01 * r, mx + hw * 0.4, my + 0.01 * r, mx + hw, my - 0.02 * r);
            cairo_curve_to(cr, mx + hw * 0.7, my + depth, mx - hw * 0.7, my + depth, mx - hw, my - 0.02 * r);
            cairo_close_path(cr);
            set_color(cr, inside);
            cairo_fill_preserve(cr);
            cairo_save(cr);
            // The tongue and teeth are confined to the mouth by this clip. The path itself is then
            // discarded, otherwise the next arc would be joined to the mouth outline and filled
            // with it.
            cairo_clip_preserve(cr);
            cairo_new_path(cr);
            // The centre lies below the mouth, so just the top of the disc shows. For the open
            // smile at radius 100 the disc starts 7.4 below the mouth line and the opening ends
            // about 10.8 below it, leaving a thin strip of tongue.
            cairo_arc(cr, mx, my + depth * 1.1, hw * 0.7, 0, 2 * M_PI);
            set_color(cr, tongue);
            cairo_fill(cr);
            if (kind == M_GRIN) {
                // The teeth come after the tongue and cover its upper part. The band is
                // deliberately larger than the opening at the top and sides, since the clip trims
                // it.
                cairo_rectangle(cr, mx - hw, my - 0.05 * r, 2 * hw, 0.085 * r);
                cairo_set_source_rgb(cr, 1, 1, 1);
                cairo_fill(cr);
            }
            // The clip must go before the outline is stroked, or the outer half of the line would
            // be cut away.
            cairo_restore(cr);
            cairo_new_path(cr);
            // The same outline as above, built again because the first one was dropped for the
            // tongue. Both copies need the same numbers, or the line will not sit on the edge of
            // the fill.
            cairo_move_to(cr, mx - hw, my - 0.02 * r);
            cairo_curve_to(cr, mx - hw * 0.4, my + 0.01 * r, mx + hw * 0.4, my + 0.01 * r, mx + hw, my - 0.02 * r);
            cairo_curve_to(cr, mx + hw * 0.7, my + depth, mx - hw * 0.7, my + depth, mx - hw, my - 0.02 * r);
            cairo_close_path(cr);
            stroke(2.5);
            break;
        }
        case M_WAVY_OPEN:
            cairo_move_to(cr, mx - 0.12 * r, my + 0.02 * r);
            cairo_curve_to(cr, mx - 0.08 * r, my - 0.04 * r, mx - 0.03 * r, my - 0.02 * r, mx, my + 0.005 * r);
            cairo_curve_to(cr, mx + 0.03 * r, my + 0.03 * r, mx + 0.08 * r, my - 0.04 * r, mx + 0.12 * r, my + 0.02 * r);
            // One deep curve runs back from the right corner to the left one, closing the two
            // waves of the upper lip into an opening.
            cairo_curve_to(cr, mx + 0.08 * r, my + 0.12 * r, mx - 0.08 * r, my + 0.12 * r, mx - 0.12 * r, my + 0.02 * r);
            cairo_close_path(cr);
            set_color(cr, inside);
            cairo_fill_preserve(cr);
            stroke(2.5);
            break;
    }
}

// Lays a soft ellipse on each cheek with three slanted ticks over it. The cheeks move by the full
// look shift, like the eyes above them.
void draw_blush(cairo_t* cr, const Face& f) {
    for (int side : {-1, 1}) {
        double x = f.x + f.look + side * 0.5 * f.r, y = f.y + 0.45 * f.r;
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_scale(cr, 0.17 * f.r, 0.07 * f.r);
        cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
        cairo_restore(cr);
        cairo_set_source_rgba(cr, 1, 0.45, 0.55, 0.35);
        cairo_fill(cr);
        cairo_set_source_rgba(cr, 0.9, 0.3, 0.4, 0.6);
        cairo_set_line_width(cr, 1.5);
        // The ticks stand 0.06 r apart around the middle of the cheek. They are collected in one
        // path and painted by the single stroke after the loop.
        for (int i = -1; i <= 1; ++i) {
            cairo_move_to(cr, x + i * 0.06 * f.r + 0.02 * f.r, y - 0.035 * f.r);
            cairo_line_to(cr, x + i * 0.06 * f.r - 0.02 * f.r, y + 0.035 * f.r);
        }
        cairo_stroke(cr);
    }
}

// The drop hangs beside the temple on the viewer's right and ignores the look shift, since it
// belongs to the head outline. For Tesska it is centred at 256 + 92 = 348, 200 - 35 = 165, with a
// size of 16.
void draw_sweat(cairo_t* cr, const Face& f, const Look& lk) {
    double x = f.x + 0.92 * f.r, y = f.y - 0.35 * f.r, s = 0.16 * f.r;
    cairo_move_to(cr, x, y - s * 1.3);
    cairo_curve_to(cr, x + s * 0.2, y - s * 0.6, x + s * 0.75, y, x + s * 0.6, y + s * 0.45);
    cairo_curve_to(cr, x + s * 0.4, y + s * 0.9, x - s * 0.4, y + s * 0.9, x - s * 0.6, y + s * 0.45);
    cairo_curve_to(cr, x - s * 0.75, y, x - s * 0.2, y - s * 0.6, x, y - s * 1.3);
    cairo_close_path(cr);
    outline_fill(cr, hex(0xbfe8ff), lk.line, 2);
    cairo_arc(cr, x - s * 0.2, y + s * 0.2, s * 0.18, 0, 2 * M_PI);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_fill(cr);
}

// Covers the features that the fringe may overlap. Mouth and brows are left to the caller because
// their layer differs: the mouth has to fit between facial hair, and the brows go above the
// fringe.
void draw_features(cairo_t* cr, const Look& lk, const Face& f, const Expression& e, bool one_eyed = false) {
    if (e.blush) draw_blush(cr, f);
    draw_eye(cr, lk, f, -1, e.eyes);
    // With one_eyed the eye on the viewer's right is left out, because Ordin's patch is painted
    // over that spot.
    if (!one_eyed) draw_eye(cr, lk, f, 1, e.eyes);
    // Nose: a small shade mark.
    cairo_move_to(cr, f.x + f.look - 0.03 * f.r, f.y + 0.36 * f.r);
    cairo_line_to(cr, f.x + f.look + 0.0 * f.r, f.y + 0.42 * f.r);
    set_color(cr, with_alpha(lk.line, 0.55));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
}

// Brows go over the fringe, as drawn faces usually show them through the hair.
void draw_brows(cairo_t* cr, const Look& lk, const Face& f, const Expression& e) {
    // Both brows are drawn even for the one-eyed character. Keep this call after the fringe or
    // helm, otherwise they would paint over the brows.
    draw_brow(cr, lk, f, -1, e.brows);
    draw_brow(cr, lk, f, 1, e.brows);
}

void face_skin(cairo_t* cr, const Look& lk, const Face& f, double jaw) {
    head_path(cr, f, jaw);
    // The inner circle is moved up and to the left of the head centre, so the flat skin tone is
    // widest there and the shade gathers along the opposite rim, mostly at the lower right.
    cairo_pattern_t* g = cairo_pattern_create_radial(f.x - 0.2 * f.r, f.y - 0.2 * f.r, 0.2 * f.r, f.x, f.y, 1.3 * f.r);
    cairo_pattern_add_color_stop_rgb(g, 0, lk.skin.r, lk.skin.g, lk.skin.b);
    // Repeating the plain skin colour at 0.75 keeps the middle of the face even; the shading is
    // left to the last quarter of the blend.
    cairo_pattern_add_color_stop_rgb(g, 0.75, lk.skin.r, lk.skin.g, lk.skin.b);
    cairo_pattern_add_color_stop_rgb(g, 1, lk.skin_shade.r, lk.skin_shade.g, lk.skin_shade.b);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    set_color(cr, lk.line);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
}

// The callers paint the ears before the face and fringe, so the head covers the lower inner part
// and no join has to be drawn.
void mouse_ear(cairo_t* cr, double x, double y, double r, int side, Rgba outer, Rgba inner, Rgba line) {
    cairo_arc(cr, x, y, r, 0, 2 * M_PI);
    outline_fill(cr, outer, line, 3);
    // The inner disc is shifted towards the head and slightly down, which leaves a broader rim on
    // the outer upper side.
    cairo_arc(cr, x - side * 0.08 * r, y + 0.1 * r, 0.66 * r, 0, 2 * M_PI);
    cairo_pattern_t* g = cairo_pattern_create_radial(x, y + 0.2 * r, 0, x, y, 0.7 * r);
    cairo_pattern_add_color_stop_rgb(g, 0, inner.r, inner.g, inner.b);
    // Green is reduced more than red, so the edge turns to a deeper, redder tone instead of a grey
    // one.
    cairo_pattern_add_color_stop_rgb(g, 1, inner.r * 0.85, inner.g * 0.75, inner.b * 0.8);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
}

// Bangs: an arc over the crown, then a zigzag edge of locks across the forehead.
void bangs_path(cairo_t* cr, const Face& f, int locks, double tip_y, double notch_y, double spread, uint64_t seed) {
    // Leaves a closed path for gradient_fill. tip_y and notch_y are heights in head radii,
    // negative above the head centre: tips are where the locks end, notches where neighbouring
    // locks part.
    double x = f.x, y = f.y, r = f.r;
    // The generator starts from the caller's fixed seed on each call, so a character keeps the
    // same fringe in all expressions. Each lock draws two numbers, so an extra draw would change
    // every lock after it.
    Rng rng{seed};
    cairo_move_to(cr, x - spread * r, y + 0.1 * r);
    // The crown peaks about 1.06 r above the centre, just outside the skull at 1.0 r, so no skin
    // shows above the hair.
    cairo_curve_to(cr, x - 1.2 * r, y - 1.45 * r, x + 1.2 * r, y - 1.45 * r, x + spread * r, y + 0.1 * r);
    for (int i = 0; i < locks; ++i) {
        // Locks run from the viewer's right to the left, continuing from where the crown arc
        // ended. With 7 locks the first spans 1 to 0.71 and the last ends at -1.
        double t0 = 1 - 2.0 * i / locks, t1 = 1 - 2.0 * (i + 1) / locks;
        double xa = x + t0 * spread * r * 0.92, xb = x + t1 * spread * r * 0.92;
        // Locks hang lower towards the temples. With 7 locks and a tip_y of -0.16 the middle one
        // ends at -0.16 r, while the outermost has 0.18 * 0.857 added and ends near -0.01 r,
        // before a random shift of up to 0.06 r.
        double tip = y + (tip_y + rng.range(-0.06, 0.06) + 0.18 * std::fabs((t0 + t1) / 2)) * r;
        double notch = y + notch_y * r;
        double xm = (xa + xb) / 2 + rng.range(-0.04, 0.04) * r;
        cairo_curve_to(cr, xa - 0.02 * r, tip - 0.1 * r, xm + 0.05 * r, tip - 0.05 * r, xm, tip);
        cairo_curve_to(cr, xm - 0.03 * r, tip - 0.15 * r, xb + 0.03 * r, notch + 0.05 * r, xb, notch);
    }
    cairo_close_path(cr);
}

// Two arcs of light over the crown, drawn after the fringe is filled. The outer save and restore
// keep the caller's colour, width and cap unchanged.
void hair_shine(cairo_t* cr, const Face& f, const Look& lk) {
    cairo_save(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    set_color(cr, with_alpha(lk.hair_light, 0.75));
    cairo_save(cr);
    cairo_translate(cr, f.x, f.y - 0.3 * f.r);
    cairo_scale(cr, 0.78 * f.r, 0.5 * f.r);
    cairo_arc(cr, 0, 0, 1, -M_PI * 0.82, -M_PI * 0.58);
    // Starts the second arc separately. Without it cairo would draw a line across the gap between
    // the two highlights.
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, -M_PI * 0.5, -M_PI * 0.22);
    // The scale is undone before the stroke, so the band has an even width of 0.07 r although the
    // arc itself is flattened.
    cairo_restore(cr);
    cairo_set_line_width(cr, 0.07 * f.r);
    cairo_stroke(cr);
    cairo_restore(cr);
}

// ---- Tesska ----

void tesska(cairo_t* cr, const Expression& e) {
    // The character is painted from back to front, each shape covering the joins of the one
    // before. Moving a block changes what hides what: back hair, ears, body, face, side locks,
    // features, fringe, brows, and the rod last.
    const Look& lk = LOOKS[TESSKA];
    Face f{256, 200, 100, -6};
    double x = f.x, y = f.y, r = f.r;
    // Back hair.
    cairo_move_to(cr, x - 1.1 * r, y + 0.85 * r);
    cairo_curve_to(cr, x - 1.3 * r, y + 0.1 * r, x - 1.2 * r, y - 1.05 * r, x, y - 1.1 * r);
    cairo_curve_to(cr, x + 1.2 * r, y - 1.05 * r, x + 1.3 * r, y + 0.1 * r, x + 1.1 * r, y + 0.85 * r);
    cairo_curve_to(cr, x + 0.95 * r, y + 0.95 * r, x + 0.8 * r, y + 0.75 * r, x + 0.7 * r, y + 0.6 * r);
    cairo_line_to(cr, x - 0.7 * r, y + 0.6 * r);
    cairo_curve_to(cr, x - 0.8 * r, y + 0.75 * r, x - 0.95 * r, y + 0.95 * r, x - 1.1 * r, y + 0.85 * r);
    cairo_close_path(cr);
    outline_fill(cr, lk.hair_shade, lk.line, 3);
    // Mouse ears.
    for (int side : {-1, 1})
        mouse_ear(cr, x + side * 0.98 * r, y - 0.88 * r, 0.52 * r, side, hex(0xa7a2bf), hex(0xf7b3c4), lk.line);
    // Body: dress, then the capelet with its collar and pendant.
    cairo_move_to(cr, x - 1.5 * r, 640);
    // The body runs down to row 640, the lower edge of the design canvas, so the figure has no
    // visible end even though a talk scene covers that part.
    cairo_curve_to(cr, x - 1.2 * r, y + 2.4 * r, x - 0.8 * r, y + 1.6 * r, x - 0.3 * r, y + 1.4 * r);
    cairo_line_to(cr, x + 0.3 * r, y + 1.4 * r);
    cairo_curve_to(cr, x + 0.8 * r, y + 1.6 * r, x + 1.2 * r, y + 2.4 * r, x + 1.5 * r, 640);
    cairo_close_path(cr);
    gradient_fill(cr, y + 1.4 * r, 640, hex(0xe4e0ee), hex(0xa8a2c0), lk.line, 3);
    // The neck is longer than what shows. The chin at 1.08 r hides its upper end and the capelet,
    // which starts at 1.22 r, hides the lower one.
    cairo_rectangle(cr, x - 0.2 * r, y + 0.85 * r, 0.4 * r, 0.5 * r);
    set_color(cr, lk.skin_shade);
    cairo_fill(cr);
    cairo_move_to(cr, x - 0.3 * r, y + 1.22 * r);
    cairo_curve_to(cr, x - 0.9 * r, y + 1.3 * r, x - 1.35 * r, y + 1.7 * r, x - 1.5 * r, y + 2.45 * r);
    for (int i = 0; i < 6; ++i) {  // scalloped hem
        // Six scallops of 0.5 r make exactly 3 r, from -1.5 r to 1.5 r, so the hem ends where the
        // right edge of the capelet begins. A different count needs a different step.
        double x0 = x - 1.5 * r + i * 0.5 * r, x1 = x0 + 0.5 * r;
        cairo_curve_to(cr, x0 + 0.1 * r, y + 2.62 * r, x1 - 0.1 * r, y + 2.62 * r, x1, y + 2.45 * r);
    }
    cairo_curve_to(cr, x + 1.35 * r, y + 1.7 * r, x + 0.9 * r, y + 1.3 * r, x + 0.3 * r, y + 1.22 * r);
    cairo_close_path(cr);
    gradient_fill(cr, y + 1.2 * r, y + 2.6 * r, hex(0x3a44a0), hex(0x1c2160), lk.line, 3);
    cairo_move_to(cr, x - 1.45 * r, y + 2.4 * r);
    for (int i = 0; i < 6; ++i) {
        // The gold trim repeats the scallops a little higher and narrower: 6 * 0.483 r is about
        // 2.9 r, which takes it from -1.45 r to 1.45 r, inside the hem.
        double x0 = x - 1.45 * r + i * 0.483 * r, x1 = x0 + 0.483 * r;
        cairo_curve_to(cr, x0 + 0.1 * r, y + 2.54 * r, x1 - 0.1 * r, y + 2.54 * r, x1, y + 2.4 * r);
    }
    set_color(cr, pal::gold);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    for (int side : {-1, 1}) {  // round white collar
        // Each half begins and ends on the centre line, so the mirrored pieces meet under the
        // chin. The pendant drawn next covers the lower end of that seam.
        cairo_move_to(cr, x, y + 1.28 * r);
        cairo_curve_to(cr, x + side * 0.2 * r, y + 1.2 * r, x + side * 0.55 * r, y + 1.25 * r, x + side * 0.55 * r,
                       y + 1.42 * r);
        cairo_curve_to(cr, x + side * 0.5 * r, y + 1.62 * r, x + side * 0.15 * r, y + 1.62 * r, x, y + 1.45 * r);
        cairo_close_path(cr);
        outline_fill(cr, hex(0xfbfaff), lk.line, 2.5);
    }
    cairo_move_to(cr, x, y + 1.5 * r);
    cairo_line_to(cr, x + 0.1 * r, y + 1.66 * r);
    cairo_line_to(cr, x, y + 1.86 * r);
    cairo_line_to(cr, x - 0.1 * r, y + 1.66 * r);
    cairo_close_path(cr);
    outline_fill(cr, hex(0x7fe4ff), lk.line, 2);
    cairo_move_to(cr, x - 0.03 * r, y + 1.58 * r);
    cairo_line_to(cr, x - 0.06 * r, y + 1.68 * r);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    // Head.
    face_skin(cr, lk, f, 1.0);
    // Side locks over the cheeks.
    for (int side : {-1, 1}) {
        // The locks are painted over the edges of the face but before the features, so the eyes
        // stay clear of them.
        cairo_move_to(cr, x + side * 1.02 * r, y - 0.3 * r);
        cairo_curve_to(cr, x + side * 1.12 * r, y + 0.3 * r, x + side * 1.0 * r, y + 0.75 * r, x + side * 0.8 * r,
                       y + 0.98 * r);
        cairo_curve_to(cr, x + side * 0.82 * r, y + 0.6 * r, x + side * 0.8 * r, y + 0.2 * r, x + side * 0.78 * r,
                       y - 0.1 * r);
        cairo_close_path(cr);
        outline_fill(cr, lk.hair, lk.line, 2.5);
    }
    draw_features(cr, lk, f, e);
    draw_mouth(cr, lk, f, e.mouth);
    // Seven locks with tips just above the head centre and deep notches at -0.5 r let skin show
    // between them. The seed 77 belongs to this character's look; another value gives another
    // fringe.
    bangs_path(cr, f, 7, -0.16, -0.5, 1.06, 77);
    gradient_fill(cr, y - 1.1 * r, y, lk.hair_light, lk.hair, lk.line, 3);
    hair_shine(cr, f, lk);
    draw_brows(cr, lk, f, e);
    // Cheese-wedge hair pin.
    cairo_move_to(cr, x + 0.62 * r, y - 0.62 * r);
    cairo_line_to(cr, x + 0.92 * r, y - 0.72 * r);
    cairo_line_to(cr, x + 0.86 * r, y - 0.45 * r);
    cairo_close_path(cr);
    outline_fill(cr, hex(0xffd24a), lk.line, 2);
    cairo_arc(cr, x + 0.8 * r, y - 0.6 * r, 0.035 * r, 0, 2 * M_PI);
    set_color(cr, hex(0xd08a10));
    cairo_fill(cr);
    if (e.sweat) draw_sweat(cr, f, lk);
    // The dowsing rod: an L of brass held up in her small fist.
    double hx = x + 1.15 * r, hy = y + 1.5 * r;
    // The rod is stroked twice along one path, 9 wide in the line colour and 5 wide in brass,
    // leaving a border of 2 on each side. Its tip reaches 371 + 95 = 466, 350 - 90 = 260, within
    // the part of the portrait a talk shows.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(cr, hx, hy + 0.35 * r);
    cairo_line_to(cr, hx, hy - 0.1 * r);
    cairo_line_to(cr, hx + 0.95 * r, hy - 0.9 * r);
    set_color(cr, lk.line);
    cairo_set_line_width(cr, 9);
    cairo_stroke(cr);
    // The path has to be entered again because the stroke cleared it. These points must match the
    // dark pass above, or the border becomes uneven.
    cairo_move_to(cr, hx, hy + 0.35 * r);
    cairo_line_to(cr, hx, hy - 0.1 * r);
    cairo_line_to(cr, hx + 0.95 * r, hy - 0.9 * r);
    set_color(cr, hex(0xe0bc62));
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
    cairo_move_to(cr, hx + 0.1 * r, hy - 0.22 * r);
    cairo_line_to(cr, hx + 0.9 * r, hy - 0.88 * r);
    set_color(cr, hex(0xfff0c0));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    cairo_save(cr);
    // The fist goes on after the rod and hides the middle of its handle, so the rod seems to pass
    // through it. With r = 100 it covers from 5 above hy to 29 below, while the handle runs from
    // 10 above to 35 below.
    cairo_translate(cr, hx, hy + 0.12 * r);
    cairo_scale(cr, 0.2 * r, 0.17 * r);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
    outline_fill(cr, lk.skin, lk.line, 2.5);
    cairo_set_line_width(cr, 1.5);
    // Three short lines, 0.07 r apart, divide the fist into fingers.
    for (int i = 0; i < 3; ++i) {
        cairo_move_to(cr, hx - 0.12 * r, hy + (0.04 + i * 0.07) * r);
        cairo_line_to(cr, hx + 0.02 * r, hy + (0.04 + i * 0.07) * r);
    }
    set_color(cr, with_alpha(lk.line, 0.6));
    cairo_stroke(cr);
}

// ---- Bellan ----

void bellan(cairo_t* cr, const Expression& e) {
    const Look& lk = LOOKS[BELLAN];
    // The head is slightly smaller and 5 lower than Tesska's. As all other shapes are placed from
    // x, y and r, the whole upper figure follows.
    Face f{256, 205, 98, -5};
    double x = f.x, y = f.y, r = f.r;
    // Long silver hair behind.
    cairo_move_to(cr, x - 1.12 * r, y + 1.3 * r);
    cairo_curve_to(cr, x - 1.35 * r, y + 0.2 * r, x - 1.2 * r, y - 1.1 * r, x, y - 1.1 * r);
    cairo_curve_to(cr, x + 1.2 * r, y - 1.1 * r, x + 1.35 * r, y + 0.2 * r, x + 1.12 * r, y + 1.3 * r);
    for (int i = 0; i < 4; ++i) {  // wavy ends of the locks
        // Four locks of 0.3 r run from the right edge at 1.12 r to just past the middle, at -0.08
        // r. The line after the loop returns to the middle, where the left half starts.
        double xa = x + 1.12 * r - i * 0.3 * r, xb = xa - 0.3 * r;
        cairo_curve_to(cr, xa - 0.05 * r, y + 1.05 * r, xb + 0.12 * r, y + 0.95 * r, xb, y + 0.85 * r);
    }
    cairo_line_to(cr, x - 0.0 * r, y + 0.85 * r);
    for (int i = 0; i < 4; ++i) {
        double xa = x - i * 0.3 * r, xb = xa - 0.28 * r;
        // The last lock drops to 1.3 r instead of 1.0 r, because the outline started at that
        // height on the left. It ends at -1.18 r and closing the path bridges the small step to
        // -1.12 r.
        cairo_curve_to(cr, xa - 0.1 * r, y + 0.95 * r, xb + 0.05 * r, y + 1.05 * r, xb, y + (i == 3 ? 1.3 : 1.0) * r);
    }
    cairo_close_path(cr);
    gradient_fill(cr, y - 1.1 * r, y + 1.3 * r, lk.hair, lk.hair_shade, lk.line, 3);
    for (int side : {-1, 1})
        mouse_ear(cr, x + side * 1.02 * r, y - 0.78 * r, 0.55 * r, side, hex(0x9d918a), hex(0xe8a8b0), lk.line);
    // Robe: deep teal with a gold-trimmed mantle and a high collar.
    cairo_move_to(cr, x - 1.6 * r, 640);
    cairo_curve_to(cr, x - 1.55 * r, y + 1.9 * r, x - 1.1 * r, y + 1.4 * r, x - 0.35 * r, y + 1.25 * r);
    cairo_line_to(cr, x + 0.35 * r, y + 1.25 * r);
    cairo_curve_to(cr, x + 1.1 * r, y + 1.4 * r, x + 1.55 * r, y + 1.9 * r, x + 1.6 * r, 640);
    cairo_close_path(cr);
    gradient_fill(cr, y + 1.2 * r, 640, hex(0x2a7474), hex(0x103434), lk.line, 3);
    // Two gold bands down the front of the robe; the pale cloth and the collar painted afterwards
    // cover their upper ends.
    for (int side : {-1, 1}) {
        cairo_move_to(cr, x + side * 0.3 * r, y + 1.3 * r);
        cairo_curve_to(cr, x + side * 0.5 * r, y + 1.9 * r, x + side * 0.45 * r, y + 2.6 * r, x + side * 0.4 * r, 640);
        set_color(cr, pal::gold);
        cairo_set_line_width(cr, 7);
        cairo_stroke(cr);
    }
    cairo_move_to(cr, x - 0.4 * r, y + 1.3 * r);
    cairo_curve_to(cr, x - 0.45 * r, y + 2.0 * r, x + 0.45 * r, y + 2.0 * r, x + 0.4 * r, y + 1.3 * r);
    cairo_close_path(cr);
    gradient_fill(cr, y + 1.3 * r, y + 2 * r, hex(0xf0ead8), hex(0xc8bea0), lk.line, 2.5);
    for (int side : {-1, 1}) {  // stand-up collar
        // The collar leaves are painted before the face, so the jaw overlaps their inner corners
        // and the head seems to stand inside them.
        cairo_move_to(cr, x + side * 0.25 * r, y + 0.95 * r);
        cairo_line_to(cr, x + side * 0.65 * r, y + 1.05 * r);
        cairo_line_to(cr, x + side * 0.6 * r, y + 1.42 * r);
        cairo_line_to(cr, x + side * 0.32 * r, y + 1.35 * r);
        cairo_close_path(cr);
        outline_fill(cr, hex(0x1d5858), lk.line, 2.5);
        cairo_move_to(cr, x + side * 0.27 * r, y + 1.0 * r);
        cairo_line_to(cr, x + side * 0.62 * r, y + 1.09 * r);
        set_color(cr, pal::gold);
        cairo_set_line_width(cr, 2.5);
        cairo_stroke(cr);
    }
    face_skin(cr, lk, f, 1.1);
    // Age lines.
    cairo_set_line_width(cr, 1.5);
    set_color(cr, with_alpha(lk.line, 0.4));
    for (int side : {-1, 1}) {
        // The lines begin 0.64 r from the face middle, just beyond the outer corner of the eye at
        // 0.42 r + 0.15 r = 0.57 r.
        double ex = x + f.look + side * 0.42 * r + side * 0.22 * r, ey = y + 0.15 * r;
        cairo_move_to(cr, ex, ey - 0.02 * r);
        cairo_line_to(cr, ex + side * 0.07 * r, ey + 0.03 * r);
        cairo_move_to(cr, ex, ey + 0.04 * r);
        cairo_line_to(cr, ex + side * 0.06 * r, ey + 0.1 * r);
    }
    cairo_stroke(cr);
    Expression ex = e;
    draw_features(cr, lk, f, ex);
    // Moustache, then the mouth peeking below, then a short beard.
    draw_mouth(cr, lk, f, e.mouth, 0.74);
    for (int side : {-1, 1}) {
        // The mouth is already painted, so the moustache covers whatever part of it reaches up
        // under the hair.
        cairo_move_to(cr, x + f.look, y + 0.52 * r);
        cairo_curve_to(cr, x + f.look + side * 0.15 * r, y + 0.48 * r, x + f.look + side * 0.35 * r, y + 0.56 * r,
                       x + f.look + side * 0.42 * r, y + 0.72 * r);
        cairo_curve_to(cr, x + f.look + side * 0.3 * r, y + 0.66 * r, x + f.look + side * 0.15 * r, y + 0.66 * r,
                       x + f.look, y + 0.62 * r);
        cairo_close_path(cr);
        outline_fill(cr, lk.hair, lk.line, 2);
    }
    cairo_move_to(cr, x + f.look - 0.2 * r, y + 0.92 * r);
    cairo_curve_to(cr, x + f.look - 0.15 * r, y + 1.25 * r, x + f.look + 0.15 * r, y + 1.25 * r, x + f.look + 0.2 * r,
                   y + 0.92 * r);
    cairo_curve_to(cr, x + f.look + 0.1 * r, y + 1.0 * r, x + f.look - 0.1 * r, y + 1.0 * r, x + f.look - 0.2 * r,
                   y + 0.92 * r);
    cairo_close_path(cr);
    outline_fill(cr, lk.hair, lk.line, 2);
    // Swept-back fringe and a scholar's cap.
    bangs_path(cr, f, 5, -0.42, -0.66, 1.02, 91);
    gradient_fill(cr, y - 1.1 * r, y - 0.2 * r, lk.hair_light, lk.hair, lk.line, 3);
    cairo_move_to(cr, x - 0.78 * r, y - 0.72 * r);
    // The cap goes over the fringe and hides the crown of the hair; just its lower locks remain
    // visible below the rim.
    cairo_curve_to(cr, x - 0.7 * r, y - 1.5 * r, x + 0.7 * r, y - 1.5 * r, x + 0.78 * r, y - 0.72 * r);
    cairo_curve_to(cr, x + 0.3 * r, y - 0.82 * r, x - 0.3 * r, y - 0.82 * r, x - 0.78 * r, y - 0.72 * r);
    cairo_close_path(cr);
    gradient_fill(cr, y - 1.4 * r, y - 0.7 * r, hex(0x5a3a8a), hex(0x2e1c50), lk.line, 3);
    cairo_move_to(cr, x - 0.76 * r, y - 0.76 * r);
    cairo_curve_to(cr, x - 0.3 * r, y - 0.88 * r, x + 0.3 * r, y - 0.88 * r, x + 0.76 * r, y - 0.76 * r);
    set_color(cr, pal::gold);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    cairo_move_to(cr, x + 0.1 * r, y - 1.32 * r);
    // The cord is drawn in the gold still set from the cap's trim, so only the width changes. It
    // ends above the round bead that follows.
    cairo_curve_to(cr, x + 0.5 * r, y - 1.3 * r, x + 0.7 * r, y - 1.0 * r, x + 0.72 * r, y - 0.7 * r);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    cairo_arc(cr, x + 0.72 * r, y - 0.62 * r, 0.07 * r, 0, 2 * M_PI);
    outline_fill(cr, pal::gold, lk.line, 1.5);
    draw_brows(cr, lk, f, e);
    // Round spectacles.
    for (int side : {-1, 1}) {
        // The lens centre uses the same 0.42 r and 0.15 r as draw_eye, so the glasses sit exactly
        // over the eyes. A radius of 0.27 r clears the eye's half width of 0.15 r.
        cairo_arc(cr, x + f.look + side * 0.42 * r, y + 0.15 * r, 0.27 * r, 0, 2 * M_PI);
        // The glass is just a faint tint, so the eyes painted earlier still show through it.
        cairo_set_source_rgba(cr, 0.85, 0.95, 1, 0.18);
        cairo_fill_preserve(cr);
        set_color(cr, hex(0xb8902a));
        cairo_set_line_width(cr, 3.5);
        cairo_stroke(cr);
    }
    cairo_move_to(cr, x + f.look - 0.16 * r, y + 0.08 * r);
    // The bridge spans 0.16 r to each side of the middle, where the lens rims lie at this height:
    // sqrt(0.27^2 - 0.07^2) is about 0.26, and 0.42 - 0.26 = 0.16. Its stroke uses the rim's
    // colour and width.
    cairo_curve_to(cr, x + f.look - 0.05 * r, y + 0.02 * r, x + f.look + 0.05 * r, y + 0.02 * r, x + f.look + 0.16 * r,
                   y + 0.08 * r);
    cairo_stroke(cr);
    if (e.sweat) draw_sweat(cr, f, lk);
}

// ---- Alraune ----

void petal(cairo_t* cr, double x, double y, double len, double wid, double ang) {
    // Only builds the path; the caller paints it. The base is at x, y and angle 0 points straight
    // up, with positive angles turning clockwise, so pi / 2 points right. The rotation is undone
    // before painting, so a gradient stays vertical on the canvas for each petal.
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, ang);
    cairo_move_to(cr, 0, 0);
    cairo_curve_to(cr, wid, -len * 0.3, wid * 0.8, -len * 0.85, 0, -len);
    cairo_curve_to(cr, -wid * 0.8, -len * 0.85, -wid, -len * 0.3, 0, 0);
    cairo_close_path(cr);
    cairo_restore(cr);
}

void alraune(cairo_t* cr, const Expression& e) {
    const Look& lk = LOOKS[ALRAUNE];
    Face f{256, 205, 96, -5};
    double x = f.x, y = f.y, r = f.r;
    // A corona of large petals behind the head (her hair grows as a blossom).
    for (int i = 0; i < 12; ++i) {
        // Twelve petals fan out around the upward direction, up to 5.5 * 0.32 = 1.76 radians to
        // each side, about 101 degrees, which leaves the space below the head free. Adding pi / 2
        // turns this angle into the one petal expects.
        double a = -M_PI / 2 + (i - 5.5) * 0.32;
        petal(cr, x + std::cos(a) * 0.3 * r, y + 0.1 * r + std::sin(a) * 0.3 * r, 1.65 * r, 0.5 * r, a + M_PI / 2);
        // All twelve share the same gradient heights, so the blossom shades from light at the top
        // to deep pink below as one object.
        gradient_fill(cr, y - 1.6 * r, y + 1.2 * r, hex(0xffc0da), hex(0xe04a88), lk.line, 2.5);
    }
    // Long hair falling to the shoulders.
    cairo_move_to(cr, x - 1.15 * r, y + 1.6 * r);
    cairo_curve_to(cr, x - 1.35 * r, y + 0.3 * r, x - 1.15 * r, y - 1.05 * r, x, y - 1.05 * r);
    cairo_curve_to(cr, x + 1.15 * r, y - 1.05 * r, x + 1.35 * r, y + 0.3 * r, x + 1.15 * r, y + 1.6 * r);
    cairo_curve_to(cr, x + 0.8 * r, y + 1.3 * r, x + 0.7 * r, y + 1.0 * r, x + 0.6 * r, y + 0.6 * r);
    cairo_line_to(cr, x - 0.6 * r, y + 0.6 * r);
    cairo_curve_to(cr, x - 0.7 * r, y + 1.0 * r, x - 0.8 * r, y + 1.3 * r, x - 1.15 * r, y + 1.6 * r);
    cairo_close_path(cr);
    outline_fill(cr, lk.hair_shade, lk.line, 3);
    // Leaf dress and petal shoulders.
    cairo_move_to(cr, x - 1.1 * r, 640);
    // This body is narrower than the others, 1.1 r to each side at the lower edge, so the long
    // hair frames it.
    cairo_curve_to(cr, x - 1.1 * r, y + 1.9 * r, x - 0.7 * r, y + 1.45 * r, x - 0.25 * r, y + 1.3 * r);
    cairo_line_to(cr, x + 0.25 * r, y + 1.3 * r);
    cairo_curve_to(cr, x + 0.7 * r, y + 1.45 * r, x + 1.1 * r, y + 1.9 * r, x + 1.1 * r, 640);
    cairo_close_path(cr);
    gradient_fill(cr, y + 1.3 * r, 640, hex(0x7fd35a), hex(0x1f5e24), lk.line, 3);
    cairo_rectangle(cr, x - 0.2 * r, y + 0.85 * r, 0.4 * r, 0.5 * r);
    set_color(cr, lk.skin_shade);
    cairo_fill(cr);
    cairo_move_to(cr, x - 0.42 * r, y + 1.3 * r);  // V neckline
    cairo_line_to(cr, x, y + 1.85 * r);
    cairo_line_to(cr, x + 0.42 * r, y + 1.3 * r);
    cairo_close_path(cr);
    outline_fill(cr, lk.skin, lk.line, 2.5);
    for (int side : {-1, 1}) {  // leaves along the neckline and veins on the bodice
        for (int k = 0; k < 3; ++k) {
            // t walks along the side of the V neckline, from (0.42 r, 1.3 r) to (0, 1.85 r), so
            // the leaves at 0.2, 0.5 and 0.8 start on that edge. Changing the neckline means
            // changing these numbers too.
            double t = 0.2 + k * 0.3;
            petal(cr, x + side * 0.42 * r * (1 - t), y + (1.3 + 0.55 * t) * r, 0.45 * r, 0.14 * r, side * (2.3 - k * 0.2));
            outline_fill(cr, hex(0x9be15d), lk.line, 2);
        }
        cairo_move_to(cr, x + side * 0.1 * r, y + 2.0 * r);
        cairo_curve_to(cr, x + side * 0.5 * r, y + 1.95 * r, x + side * 0.8 * r, y + 2.1 * r, x + side * 1.0 * r, y + 2.4 * r);
        set_color(cr, with_alpha(hex(0xc8f0a0), 0.7));
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
    }
    for (int side : {-1, 1}) {
        for (int k = 0; k < 3; ++k) {
            // Each shoulder has three petals, 0.9, 0.75 and 0.6 r long, turned further down each
            // time. The shorter ones come last and lie on top, so the longer ones show around
            // them.
            petal(cr, x + side * 0.6 * r, y + 1.55 * r, (0.9 - k * 0.15) * r, 0.32 * r, side * (1.0 + k * 0.4));
            gradient_fill(cr, y + 1 * r, y + 1.6 * r, hex(0xffd6e6), hex(0xff7aa8), lk.line, 2);
        }
    }
    face_skin(cr, lk, f, 0.95);
    for (int side : {-1, 1}) {  // pointed ears
        cairo_move_to(cr, x + side * 0.95 * r, y - 0.05 * r);
        cairo_curve_to(cr, x + side * 1.2 * r, y - 0.15 * r, x + side * 1.35 * r, y - 0.3 * r, x + side * 1.4 * r,
                       y - 0.4 * r);
        cairo_curve_to(cr, x + side * 1.25 * r, y + 0.1 * r, x + side * 1.1 * r, y + 0.3 * r, x + side * 0.95 * r,
                       y + 0.3 * r);
        // The ear path is left open on purpose: the fill closes it, but the stroke does not, so no
        // line appears where the ear joins the cheek.
        outline_fill(cr, lk.skin, lk.line, 2.5);
    }
    draw_features(cr, lk, f, e);
    draw_mouth(cr, lk, f, e.mouth);
    // Fringe of petals and a crown of small blossoms with leaves.
    bangs_path(cr, f, 6, -0.18, -0.5, 1.05, 55);
    gradient_fill(cr, y - 1.1 * r, y, lk.hair_light, lk.hair, lk.line, 3);
    hair_shine(cr, f, lk);
    draw_brows(cr, lk, f, e);
    for (int i = 0; i < 5; ++i) {
        // The blossoms follow the curve of the head: the middle one is highest at 0.95 r, and
        // those at the ends, 0.84 r to the side, sit 0.28 r lower.
        double bx = x + (i - 2) * 0.42 * r, by = y - 0.95 * r + std::fabs(i - 2) * 0.14 * r;
        for (int k = 0; k < 2; ++k) {
            // The two leaves go first, one to each side, so that the flower painted at the same
            // point covers their stems.
            petal(cr, bx, by, 0.32 * r, 0.1 * r, (k ? 1 : -1) * 1.2);
            outline_fill(cr, hex(0x5cc85a), lk.line, 1.5);
        }
        for (int k = 0; k < 5; ++k) {
            // Five petals at steps of 72 degrees. Even blossoms are yellow and odd ones white,
            // which makes the crown alternate and end in yellow on both sides.
            petal(cr, bx, by, 0.2 * r, 0.11 * r, k * 2 * M_PI / 5);
            outline_fill(cr, i % 2 ? hex(0xfff4f8) : hex(0xffe27a), lk.line, 1.5);
        }
        cairo_arc(cr, bx, by, 0.06 * r, 0, 2 * M_PI);
        outline_fill(cr, hex(0xffb020), lk.line, 1.5);
    }
    // A vine curling over one shoulder.
    cairo_move_to(cr, x - 1.0 * r, y + 0.7 * r);
    // The vine comes after the dress, hair and face, so it lies over the shoulder instead of
    // vanishing behind it.
    cairo_curve_to(cr, x - 1.3 * r, y + 1.1 * r, x - 0.8 * r, y + 1.4 * r, x - 1.1 * r, y + 1.9 * r);
    set_color(cr, hex(0x2e7d32));
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
    if (e.sweat) draw_sweat(cr, f, lk);
}

// ---- Ordin ----

void ordin(cairo_t* cr, const Expression& e) {
    const Look& lk = LOOKS[ORDIN];
    // The head sits lower than the others to make room for the helm, wings and halo. With the
    // centre at 215 the rays reach up to 215 - 28.8 - 174.7, about row 11, still inside the
    // canvas.
    Face f{256, 215, 96, -4};
    double x = f.x, y = f.y, r = f.r;
    // Halo of the hall behind him.
    cairo_set_line_width(cr, 10);
    set_color(cr, with_alpha(pal::gold, 0.85));
    cairo_arc(cr, x, y - 0.3 * r, 1.55 * r, 0, 2 * M_PI);
    cairo_stroke(cr);
    cairo_set_line_width(cr, 2);
    cairo_arc(cr, x, y - 0.3 * r, 1.7 * r, 0, 2 * M_PI);
    cairo_stroke(cr);
    for (int i = 0; i < 24; ++i) {
        // A ray every 15 degrees. They run from 1.6 r to 1.82 r and so cross the thin ring at 1.7
        // r. All 24 are painted by the one stroke after the loop.
        double a = i * M_PI / 12;
        cairo_move_to(cr, x + std::cos(a) * 1.6 * r, y - 0.3 * r + std::sin(a) * 1.6 * r);
        cairo_line_to(cr, x + std::cos(a) * 1.82 * r, y - 0.3 * r + std::sin(a) * 1.82 * r);
    }
    cairo_stroke(cr);
    // Long hair, cape and armour.
    cairo_move_to(cr, x - 1.2 * r, y + 1.7 * r);
    cairo_curve_to(cr, x - 1.4 * r, y + 0.2 * r, x - 1.2 * r, y - 1.0 * r, x, y - 1.0 * r);
    cairo_curve_to(cr, x + 1.2 * r, y - 1.0 * r, x + 1.4 * r, y + 0.2 * r, x + 1.2 * r, y + 1.7 * r);
    cairo_close_path(cr);
    outline_fill(cr, lk.hair_shade, lk.line, 3);
    cairo_move_to(cr, x - 2.1 * r, 640);
    cairo_curve_to(cr, x - 2.0 * r, y + 2.0 * r, x - 1.5 * r, y + 1.35 * r, x - 0.4 * r, y + 1.2 * r);
    cairo_line_to(cr, x + 0.4 * r, y + 1.2 * r);
    cairo_curve_to(cr, x + 1.5 * r, y + 1.35 * r, x + 2.0 * r, y + 2.0 * r, x + 2.1 * r, 640);
    cairo_close_path(cr);
    gradient_fill(cr, y + 1.2 * r, 640, hex(0x8a1c2c), hex(0x3a0810), lk.line, 3);
    for (int side : {-1, 1}) {  // pauldrons
        // The shoulder plates lie over the cape but under the beard, which comes much later and
        // hides their inner edges.
        cairo_move_to(cr, x + side * 0.5 * r, y + 1.25 * r);
        cairo_curve_to(cr, x + side * 1.2 * r, y + 1.05 * r, x + side * 1.8 * r, y + 1.5 * r, x + side * 1.75 * r,
                       y + 2.1 * r);
        cairo_curve_to(cr, x + side * 1.3 * r, y + 1.9 * r, x + side * 0.9 * r, y + 1.85 * r, x + side * 0.5 * r,
                       y + 1.9 * r);
        cairo_close_path(cr);
        gradient_fill(cr, y + 1.05 * r, y + 2.1 * r, hex(0x8ea2c8), hex(0x34405e), lk.line, 3);
        cairo_move_to(cr, x + side * 0.6 * r, y + 1.3 * r);
        cairo_curve_to(cr, x + side * 1.2 * r, y + 1.14 * r, x + side * 1.7 * r, y + 1.55 * r, x + side * 1.7 * r,
                       y + 2.0 * r);
        set_color(cr, pal::gold);
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
    }
    face_skin(cr, lk, f, 1.2);
    // Stern creases between the brows.
    cairo_set_line_width(cr, 1.8);
    set_color(cr, with_alpha(lk.line, 0.5));
    // The creases stand between the inner ends of the brows and stay the same in all expressions,
    // since they are part of the face, not of the Expression.
    cairo_move_to(cr, x + f.look - 0.06 * r, y - 0.2 * r);
    cairo_line_to(cr, x + f.look - 0.04 * r, y - 0.08 * r);
    cairo_move_to(cr, x + f.look + 0.06 * r, y - 0.2 * r);
    cairo_line_to(cr, x + f.look + 0.04 * r, y - 0.08 * r);
    cairo_stroke(cr);
    draw_features(cr, lk, f, e, true);
    // Eye patch over his right eye (viewer's right) with its strap.
    double px = x + f.look + 0.42 * r, py = y + 0.15 * r;
    // The strap is painted before the patch, which covers it where the two cross.
    cairo_move_to(cr, x - 0.98 * r, y - 0.3 * r);
    cairo_line_to(cr, x + 0.98 * r, y + 0.05 * r);
    set_color(cr, hex(0x1a1418));
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
    cairo_save(cr);
    cairo_translate(cr, px, py);
    // The patch is larger than the eye it replaces: 0.24 r by 0.2 r against half extents of 0.16 r
    // by 0.12 r, at the same centre that draw_eye would use.
    cairo_scale(cr, 0.24 * r, 0.2 * r);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
    outline_fill(cr, hex(0x241c22), lk.line, 2);
    // Moustache and a long beard over the mouth region; the mouth shows in the gap.
    draw_mouth(cr, lk, f, e.mouth, 0.7);
    cairo_move_to(cr, x + f.look - 0.55 * r, y + 0.55 * r);
    cairo_curve_to(cr, x - 0.9 * r, y + 1.4 * r, x - 0.45 * r, y + 2.3 * r, x + f.look, y + 2.55 * r);
    cairo_curve_to(cr, x + 0.45 * r, y + 2.3 * r, x + 0.9 * r, y + 1.4 * r, x + f.look + 0.55 * r, y + 0.55 * r);
    // The upper edge dips to 0.84 r in the middle, so the beard starts below the mouth at 0.7 r.
    // The deepest opening, M_O, ends at 0.7 + 0.03 + 0.085 = 0.815 r and stays clear of it.
    cairo_curve_to(cr, x + 0.35 * r, y + 0.95 * r, x + 0.2 * r, y + 0.86 * r, x + f.look + 0.14 * r, y + 0.84 * r);
    cairo_line_to(cr, x + f.look - 0.14 * r, y + 0.84 * r);
    cairo_curve_to(cr, x - 0.2 * r, y + 0.86 * r, x - 0.35 * r, y + 0.95 * r, x + f.look - 0.55 * r, y + 0.55 * r);
    cairo_close_path(cr);
    gradient_fill(cr, y + 0.5 * r, y + 2.5 * r, hex(0xffffff), hex(0xc4c6d6), lk.line, 3);
    cairo_set_line_width(cr, 1.5);
    set_color(cr, with_alpha(lk.hair_shade, 0.9));
    // Seven strands start up to 0.36 r from the middle and draw together to 0.18 r near the tip,
    // following the narrowing beard.
    for (int i = -3; i <= 3; ++i) {
        cairo_move_to(cr, x + f.look + i * 0.12 * r, y + 1.0 * r);
        cairo_curve_to(cr, x + i * 0.14 * r, y + 1.5 * r, x + i * 0.1 * r, y + 1.9 * r, x + i * 0.06 * r,
                       y + 2.3 * r);
    }
    cairo_stroke(cr);
    for (int side : {-1, 1}) {
        // The moustache comes after the beard and overlaps its upper corners, so the two read as
        // one mass of hair around the mouth.
        cairo_move_to(cr, x + f.look, y + 0.52 * r);
        cairo_curve_to(cr, x + f.look + side * 0.25 * r, y + 0.45 * r, x + f.look + side * 0.5 * r, y + 0.6 * r,
                       x + f.look + side * 0.6 * r, y + 0.85 * r);
        cairo_curve_to(cr, x + f.look + side * 0.4 * r, y + 0.7 * r, x + f.look + side * 0.2 * r, y + 0.66 * r,
                       x + f.look, y + 0.64 * r);
        cairo_close_path(cr);
        outline_fill(cr, lk.hair, lk.line, 2);
    }
    // Winged golden helm.
    for (int side : {-1, 1}) {
        for (int k = 0; k < 4; ++k) {
            // Four feathers a side, from 1.0 r down to 0.52 r, each turned 0.28 radians further
            // outward. Their roots lie just inside the dome painted next, which hides them.
            petal(cr, x + side * 0.85 * r, y - 0.75 * r, (1.0 - k * 0.16) * r, 0.2 * r, side * (0.45 + k * 0.28));
            outline_fill(cr, k % 2 ? hex(0xf2f4fa) : hex(0xffffff), lk.line, 2);
        }
    }
    cairo_move_to(cr, x - 1.02 * r, y - 0.38 * r);
    // The helm takes the place of a fringe, so bangs_path is not used for this character. The dome
    // peaks about 1.18 r above the centre and covers the top of the skull.
    cairo_curve_to(cr, x - 1.05 * r, y - 1.45 * r, x + 1.05 * r, y - 1.45 * r, x + 1.02 * r, y - 0.38 * r);
    cairo_curve_to(cr, x + 0.5 * r, y - 0.5 * r, x - 0.5 * r, y - 0.5 * r, x - 1.02 * r, y - 0.38 * r);
    cairo_close_path(cr);
    gradient_fill(cr, y - 1.4 * r, y - 0.4 * r, hex(0xfff0a8), hex(0xc88a10), lk.line, 3);
    cairo_move_to(cr, x, y - 1.25 * r);
    cairo_line_to(cr, x + 0.1 * r, y - 0.85 * r);
    cairo_line_to(cr, x, y - 0.5 * r);
    cairo_line_to(cr, x - 0.1 * r, y - 0.85 * r);
    cairo_close_path(cr);
    outline_fill(cr, hex(0x59c8ff), lk.line, 2);
    cairo_move_to(cr, x - 1.0 * r, y - 0.45 * r);
    cairo_curve_to(cr, x - 0.5 * r, y - 0.58 * r, x + 0.5 * r, y - 0.58 * r, x + 1.0 * r, y - 0.45 * r);
    set_color(cr, hex(0x8a5a08));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    // The brows follow the helm for the same reason as the fringe elsewhere: they stay visible
    // whatever the headgear covers.
    draw_brows(cr, lk, f, e);
    if (e.sweat) draw_sweat(cr, f, lk);
}

// face is used as an index without a check, so it must be 0 to 6. An unknown who does not fail but
// falls into the default and draws Ordin.
void draw_character(cairo_t* cr, int who, int face) {
    const Expression& e = EXPRESSIONS[face];
    switch (who) {
        case TESSKA: tesska(cr, e); break;
        case BELLAN: bellan(cr, e); break;
        case ALRAUNE: alraune(cr, e); break;
        default: ordin(cr, e); break;
    }
}

}  // namespace

void paint_portrait(cairo_t* cr, int w, int h, int who_face) {
    // The characters are drawn on a 512 by 640 canvas, and this scale fits it to the requested
    // size. A size of another shape stretches the picture. The scale is not undone here, so it
    // stays on the context after the call.
    cairo_scale(cr, w / 512.0, h / 640.0);
    // The tens select the character and the last digit the face: 23 gives 2, Alraune, and 3,
    // smiling.
    draw_character(cr, who_face / 10, who_face % 10);
}

void paint_bust(cairo_t* cr, int w, int h, int which) {
    // HUD busts: 0 smiling, 1 normal, 2 troubled, 3 hurting, 4 knocked out, 5 blown away (surprised).
    static const int FACE[] = {3, 0, 1, 5, 6, 2};
    // Head and shoulders of the portrait, clipped by the backing circle below its centre line.
    double k = w / 300.0;
    // The clip and the scale below last until the matching restore, so the caller gets its context
    // back unchanged in both.
    cairo_save(cr);
    cairo_rectangle(cr, 0, 0, w, h * 0.54);
    // Keeps the circle separate from the rectangle; otherwise cairo would join them with a line.
    // The clip is the union of both shapes, so hair and ears may rise above the circle while the
    // shoulders are cut round at the bottom.
    cairo_new_sub_path(cr);
    cairo_arc(cr, w / 2.0, h * 0.54, w / 2.0 - 2, 0, 2 * M_PI);
    cairo_clip(cr);
    cairo_scale(cr, k, k);
    // Picks a window 300 design units wide that starts at 106, 58. Tesska's head centre at 256,
    // 200 moves to 150, 142 and is therefore in the middle of the image from left to right,
    // whatever w is.
    cairo_translate(cr, -106, -58);
    // which is used unchecked as an index into FACE and has to be 0 to 5. It is turned into a face
    // number here: 4 becomes 6, the knocked-out row with the spiral eyes.
    draw_character(cr, TESSKA, FACE[which]);
    cairo_restore(cr);
}

}  // namespace bake::img
