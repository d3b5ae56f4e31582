// The 2D draw calls. Without a window they are only counted; with one they become triangles in
// the 2D batch, coloured by the draw bright and made transparent by the blend mode.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/gl_batch2d.h"
#include "platform/gl_context.h"
#include "platform/images.h"
#include "platform/kit.h"
#include "platform/kit_state.h"

using namespace kit;

namespace {

void put(Vertex2D* out, float x, float y, float u, float v, const Paint& p, uint8_t mode) {
    *out = Vertex2D{x, y, u, v, p.r, p.g, p.b, p.a, mode, {0, 0, 0}};
}

// The blend a run of this paint and texel mode goes with: opaque over everything replaces.
GlBlend run_blend(const Paint& p, uint8_t texel_mode) {
    return p.blend == GlBlend::OVER && p.a == 255 && texel_mode == TEXEL_OPAQUE ? GlBlend::REPLACE : p.blend;
}

struct Point {
    float x, y;
};

bool whole(float v) { return v == std::floor(v); }

// Texels laid one on one over whole pixels: every sample falls on a texel's centre, where a
// bilinear read gives that texel alone, so the cheaper nearest read draws the same picture.
bool texel_for_pixel(const Point c[4], float sx, float sy, float sw, float sh) {
    return c[0].y == c[1].y && c[2].y == c[3].y && c[0].x == c[3].x && c[1].x == c[2].x &&
           std::fabs(c[1].x - c[0].x) == sw && c[3].y - c[0].y == sh && whole(c[0].x) && whole(c[0].y) &&
           whole(sx) && whole(sy) && whole(sw) && whole(sh);
}

// An image rectangle (view pixels sx, sy, sw, sh) onto a quad given clockwise from top left.
void emit_image_quad(const ImageView& view, const Point corners[4], float sx, float sy, float sw, float sh,
                     bool transparent, bool flip_x = false) {
    Paint p = current_paint(0xFFFFFF);
    uint8_t mode = texel_mode_of(view, transparent);
    float u0, v0, u1, v1;
    view_uv(view, sx, sy, &u0, &v0);
    view_uv(view, sx + sw, sy + sh, &u1, &v1);
    if (flip_x) std::swap(u0, u1);
    const float us[4] = {u0, u1, u1, u0}, vs[4] = {v0, v0, v1, v1};
    bool bilinear = g_config.bilinear && !view.one_colour && !texel_for_pixel(corners, sx, sy, sw, sh);
    Vertex2D* out = batch2d_triangles(view.texture, run_blend(p, mode), bilinear, 6);
    constexpr int ORDER[6] = {0, 1, 2, 0, 2, 3};
    for (int i : ORDER) put(out++, corners[i].x, corners[i].y, us[i], vs[i], p, mode);
}

void emit_rect(const ImageView& view, float x1, float y1, float x2, float y2, float sx, float sy, float sw, float sh,
               bool transparent) {
    const Point c[4] = {{x1, y1}, {x2, y1}, {x2, y2}, {x1, y2}};
    emit_image_quad(view, c, sx, sy, sw, sh, transparent);
}

// Corners of a w x h image scaled and turned about its centre (clockwise on screen).
void rotated_corners(float cx, float cy, float w, float h, double angle, Point out[4]) {
    float c = static_cast<float>(std::cos(angle)), s = static_cast<float>(std::sin(angle));
    const float dx[4] = {-w / 2, w / 2, w / 2, -w / 2}, dy[4] = {-h / 2, -h / 2, h / 2, h / 2};
    for (int i = 0; i < 4; ++i) out[i] = Point{cx + dx[i] * c - dy[i] * s, cy + dx[i] * s + dy[i] * c};
}

// Untextured triangles in a colour.
void emit_shape(const Point* pts, int count, uint32_t color) {
    Paint p = current_paint(color);
    // One white texel: the filter never changes what is read.
    Vertex2D* out = batch2d_triangles(gl_white_texture(), run_blend(p, TEXEL_OPAQUE), false, count);
    for (int i = 0; i < count; ++i) put(out++, pts[i].x, pts[i].y, 0.5f, 0.5f, p, TEXEL_OPAQUE);
}

void emit_filled_rect(float x1, float y1, float x2, float y2, uint32_t color) {
    const Point pts[6] = {{x1, y1}, {x2, y1}, {x2, y2}, {x1, y1}, {x2, y2}, {x1, y2}};
    emit_shape(pts, 6, color);
}

// A segment between pixel centres as a quad of the given width.
void emit_segment(float x1, float y1, float x2, float y2, float width, uint32_t color) {
    float dx = x2 - x1, dy = y2 - y1, len = std::sqrt(dx * dx + dy * dy);
    if (len <= 0.0f) return;
    float nx = -dy / len * width / 2, ny = dx / len * width / 2;
    x1 += 0.5f, y1 += 0.5f, x2 += 0.5f, y2 += 0.5f;
    const Point pts[6] = {{x1 + nx, y1 + ny}, {x2 + nx, y2 + ny}, {x2 - nx, y2 - ny},
                          {x1 + nx, y1 + ny}, {x2 - nx, y2 - ny}, {x1 - nx, y1 - ny}};
    emit_shape(pts, 6, color);
}

void emit_box(float x1, float y1, float x2, float y2, uint32_t color, bool filled) {
    if (x2 < x1) std::swap(x1, x2);
    if (y2 < y1) std::swap(y1, y2);
    if (x2 - x1 <= 0 || y2 - y1 <= 0) return;
    if (filled) return emit_filled_rect(x1, y1, x2, y2, color);
    // Outline: the rectangle's outermost ring of pixels, each pixel once.
    emit_filled_rect(x1, y1, x2, y1 + 1, color);
    if (y2 - y1 > 1) emit_filled_rect(x1, y2 - 1, x2, y2, color);
    if (y2 - y1 > 2) {
        emit_filled_rect(x1, y1 + 1, x1 + 1, y2 - 1, color);
        if (x2 - x1 > 1) emit_filled_rect(x2 - 1, y1 + 1, x2, y2 - 1, color);
    }
}

int circle_segments(float r) { return std::clamp(static_cast<int>(r * 0.8f) + 12, 12, 256); }

// Whether to draw at all, counting the request either way.
bool counted(bool valid) {
    if (valid) ++g_counters.draw_2d;
    return valid && drawing_on();
}

bool view_for_draw(int image, ImageView* view) {
    if (!counted(image_at(image) != nullptr)) return false;
    return image_view(image, view);
}

// Clips a source rectangle to the image and moves the destination rectangle with it, keeping
// the scale between them.
bool clip_region(const ImageView& v, float* x1, float* y1, float* x2, float* y2, float* sx, float* sy, float* sw,
                 float* sh) {
    if (*sw <= 0 || *sh <= 0) return false;
    float kx = (*x2 - *x1) / *sw, ky = (*y2 - *y1) / *sh;
    float cx0 = std::max(*sx, 0.0f), cy0 = std::max(*sy, 0.0f);
    float cx1 = std::min(*sx + *sw, static_cast<float>(v.width)), cy1 = std::min(*sy + *sh, static_cast<float>(v.height));
    if (cx1 <= cx0 || cy1 <= cy0) return false;
    float ox = *x1, oy = *y1;
    *x1 = ox + (cx0 - *sx) * kx;
    *y1 = oy + (cy0 - *sy) * ky;
    *x2 = ox + (cx1 - *sx) * kx;
    *y2 = oy + (cy1 - *sy) * ky;
    *sx = cx0, *sy = cy0, *sw = cx1 - cx0, *sh = cy1 - cy0;
    return true;
}

// An image with dark stretches (a vignette, a flash with a clear middle) added or taken away is
// drawn as the parts of it that have light, and the rasteriser skips the rest of the screen: here
// scaled and turned onto the parallelogram c (clockwise from its top left). False when the whole
// quad must go.
bool emit_lit_cells(const ImageView& v, int image, const Point c[4], bool transparent) {
    if (g_draw.blend_mode != BLEND_ADD && g_draw.blend_mode != BLEND_SUB) return false;
    Paint p = current_paint(0xFFFFFF);
    const std::vector<TexelRect>* rects = nullptr;
    if (!lit_view_rects(image, v, std::max({p.r, p.g, p.b}) * p.a, &rects)) return false;
    float w = static_cast<float>(v.width), h = static_cast<float>(v.height);
    Point across{(c[1].x - c[0].x) / w, (c[1].y - c[0].y) / w}, down{(c[3].x - c[0].x) / h, (c[3].y - c[0].y) / h};
    auto at = [&](float tx, float ty) { return Point{c[0].x + across.x * tx + down.x * ty, c[0].y + across.y * tx + down.y * ty}; };
    for (const TexelRect& t : *rects) {
        const Point q[4] = {at(t.x0, t.y0), at(t.x1, t.y0), at(t.x1, t.y1), at(t.x0, t.y1)};
        emit_image_quad(v, q, t.x0, t.y0, t.x1 - t.x0, t.y1 - t.y0, transparent);
    }
    return true;
}

// The same stretched onto the rectangle (x1, y1)-(x2, y2).
bool emit_lit_cells(const ImageView& v, int image, float x1, float y1, float x2, float y2, bool transparent) {
    const Point c[4] = {{x1, y1}, {x2, y1}, {x2, y2}, {x1, y2}};
    return emit_lit_cells(v, image, c, transparent);
}

void draw_region(float x1, float y1, float x2, float y2, float sx, float sy, float sw, float sh, int image,
                 bool transparent) {
    ImageView v;
    if (!view_for_draw(image, &v)) return;
    if (clip_region(v, &x1, &y1, &x2, &y2, &sx, &sy, &sw, &sh)) emit_rect(v, x1, y1, x2, y2, sx, sy, sw, sh, transparent);
}

}  // namespace

void draw_image(int x, int y, int image, bool transparent) {
    draw_image_f(static_cast<float>(x), static_cast<float>(y), image, transparent);
}

void draw_image_f(float x, float y, int image, bool transparent) {
    ImageView v;
    if (!view_for_draw(image, &v)) return;
    emit_rect(v, x, y, x + v.width, y + v.height, 0, 0, v.width, v.height, transparent);
}

void draw_image_rotated(float cx, float cy, double scale, double angle, int image, bool transparent, bool flip_x) {
    ImageView v;
    if (!view_for_draw(image, &v)) return;
    Point c[4];
    rotated_corners(cx, cy, static_cast<float>(v.width * scale), static_cast<float>(v.height * scale), angle, c);
    if (flip_x || !emit_lit_cells(v, image, c, transparent)) emit_image_quad(v, c, 0, 0, v.width, v.height, transparent, flip_x);
}

void draw_image_rotated_xy(float cx, float cy, double scale_x, double scale_y, double angle, int image,
                           bool transparent) {
    ImageView v;
    if (!view_for_draw(image, &v)) return;
    Point c[4];
    rotated_corners(cx, cy, static_cast<float>(v.width * scale_x), static_cast<float>(v.height * scale_y), angle, c);
    if (!emit_lit_cells(v, image, c, transparent)) emit_image_quad(v, c, 0, 0, v.width, v.height, transparent);
}

void draw_image_stretched(int x1, int y1, int x2, int y2, int image, bool transparent) {
    ImageView v;
    if (!view_for_draw(image, &v)) return;
    float fx1 = static_cast<float>(x1), fy1 = static_cast<float>(y1), fx2 = static_cast<float>(x2), fy2 = static_cast<float>(y2);
    // An opaque layer over the whole target: the colour it is cleared to would never show.
    TargetInfo t = gl_target_size(g_draw.target);
    if (g_draw.blend_mode == BLEND_NONE && texel_mode_of(v, transparent) == TEXEL_OPAQUE && std::min(x1, x2) <= 0 &&
        std::min(y1, y2) <= 0 && std::max(x1, x2) >= t.width && std::max(y1, y2) >= t.height)
        gl_cover_target(g_draw.target, false);
    if (!emit_lit_cells(v, image, fx1, fy1, fx2, fy2, transparent))
        emit_rect(v, fx1, fy1, fx2, fy2, 0, 0, static_cast<float>(v.width), static_cast<float>(v.height), transparent);
}

void draw_image_region(int x, int y, int src_x, int src_y, int w, int h, int image, bool transparent) {
    draw_region(x, y, x + w, y + h, src_x, src_y, w, h, image, transparent);
}

void draw_image_region_stretched(int x1, int y1, int x2, int y2, int src_x, int src_y, int w, int h, int image,
                                 bool transparent) {
    draw_region(x1, y1, x2, y2, src_x, src_y, w, h, image, transparent);
}

void draw_image_quad(float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4, int image,
                     bool transparent) {
    ImageView v;
    if (!view_for_draw(image, &v)) return;
    const Point c[4] = {{x1, y1}, {x2, y2}, {x3, y3}, {x4, y4}};
    emit_image_quad(v, c, 0, 0, v.width, v.height, transparent);
}

// The image centred at (cx, cy), shown only inside the sector swept clockwise from 12 o'clock
// between start_percent and percent of a turn. The sweep is cut at the image's corners so each
// triangle's far edge lies on the image border and the texture maps exactly.
void draw_circle_gauge(float cx, float cy, double percent, int image, double start_percent, double scale) {
    ImageView v;
    if (!view_for_draw(image, &v)) return;
    double span = std::min(percent - start_percent, 100.0);
    if (span <= 0 || scale <= 0) return;
    const double TAU = 2 * std::numbers::pi;
    float hw = static_cast<float>(v.width * scale / 2), hh = static_cast<float>(v.height * scale / 2);
    double a0 = start_percent / 100.0 * TAU, a1 = a0 + span / 100.0 * TAU;
    double corner = std::atan2(hw, hh);  // angle of the top-right corner from 12 o'clock
    const double corners[4] = {corner, std::numbers::pi - corner, std::numbers::pi + corner, TAU - corner};

    double cuts[16];
    int n = 0;
    cuts[n++] = a0;
    for (double base = std::floor(a0 / TAU) * TAU; base < a1; base += TAU)
        for (double c : corners)
            if (base + c > a0 && base + c < a1 && n < 14) cuts[n++] = base + c;
    cuts[n++] = a1;

    auto border = [&](double a) {
        float s = static_cast<float>(std::sin(a)), c = static_cast<float>(-std::cos(a));
        float t = std::min(std::fabs(s) > 1e-6f ? hw / std::fabs(s) : 1e30f, std::fabs(c) > 1e-6f ? hh / std::fabs(c) : 1e30f);
        return Point{s * t, c * t};
    };
    Paint p = current_paint(0xFFFFFF);
    uint8_t mode = texel_mode_of(v, true);
    Vertex2D* out = batch2d_triangles(v.texture, p.blend, g_config.bilinear, (n - 1) * 3);
    auto vertex = [&](Point d) {
        float u, t;
        view_uv(v, (d.x + hw) / (2 * hw) * v.width, (d.y + hh) / (2 * hh) * v.height, &u, &t);
        put(out++, cx + d.x, cy + d.y, u, t, p, mode);
    };
    for (int i = 0; i + 1 < n; ++i) {
        vertex(Point{0, 0});
        vertex(border(cuts[i]));
        vertex(border(cuts[i + 1]));
    }
}

void draw_box(int x1, int y1, int x2, int y2, uint32_t color, bool filled) {
    if (counted(true)) emit_box(x1, y1, x2, y2, color, filled);
}

void draw_box_f(float x1, float y1, float x2, float y2, uint32_t color, bool filled) {
    if (counted(true)) emit_box(x1, y1, x2, y2, color, filled);
}

void draw_line(int x1, int y1, int x2, int y2, uint32_t color, int thickness) {
    if (counted(true)) emit_segment(x1, y1, x2, y2, static_cast<float>(std::max(thickness, 1)), color);
}

void draw_triangle(int x1, int y1, int x2, int y2, int x3, int y3, uint32_t color, bool filled) {
    if (!counted(true)) return;
    if (filled) {
        const Point pts[3] = {{float(x1), float(y1)}, {float(x2), float(y2)}, {float(x3), float(y3)}};
        emit_shape(pts, 3, color);
        return;
    }
    emit_segment(x1, y1, x2, y2, 1, color);
    emit_segment(x2, y2, x3, y3, 1, color);
    emit_segment(x3, y3, x1, y1, 1, color);
}

void draw_circle(int x, int y, int r, uint32_t color, bool filled) {
    if (!counted(true) || r <= 0) return;
    // Centred on the pixel (x, y), so the disc is symmetric about it.
    float cx = x + 0.5f, cy = y + 0.5f;
    float outer = r + 0.5f, inner = r - 0.5f;
    int n = circle_segments(outer);
    Point pts[256 * 6];
    int count = 0;
    for (int i = 0; i < n; ++i) {
        double a0 = 2 * std::numbers::pi * i / n, a1 = 2 * std::numbers::pi * (i + 1) / n;
        Point o0{cx + outer * float(std::cos(a0)), cy + outer * float(std::sin(a0))};
        Point o1{cx + outer * float(std::cos(a1)), cy + outer * float(std::sin(a1))};
        if (filled) {
            pts[count++] = Point{cx, cy};
            pts[count++] = o0;
            pts[count++] = o1;
            continue;
        }
        Point i0{cx + inner * float(std::cos(a0)), cy + inner * float(std::sin(a0))};
        Point i1{cx + inner * float(std::cos(a1)), cy + inner * float(std::sin(a1))};
        const Point ring[6] = {o0, o1, i1, o0, i1, i0};
        std::copy(ring, ring + 6, pts + count);
        count += 6;
    }
    emit_shape(pts, count, color);
}
