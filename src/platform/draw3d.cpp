// 3D primitives, lights, fog and depth switches. Without a window the primitives are only
// counted; with one they go to the 3D batch (gl3d_batch.h), coloured as kit.h says.
#include <glm/glm.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

#include "platform/gl3d_batch.h"
#include "platform/gl3d_scene.h"
#include "platform/gl3d_shapes.h"
#include "platform/gl_batch2d.h"
#include "platform/gl_context.h"
#include "platform/images.h"
#include "platform/kit.h"
#include "platform/kit_dev.h"
#include "platform/kit_state.h"

using namespace kit;

namespace {

struct DrawMaterial {
    Color4 diffuse{1, 1, 1, 1}, specular{0, 0, 0, 0}, ambient{0, 0, 0, 0}, emissive{0, 0, 0, 0};
    float power = 0;
} g_material;

// One vertex's material, copied into every vertex of a primitive.
struct Paint3D {
    uint8_t diffuse[4], ambient[4], specular[4], emissive[4];
    int16_t lit;
};

uint8_t unit(float f) { return static_cast<uint8_t>(std::lround(std::clamp(f, 0.0f, 1.0f) * 255.0f)); }

glm::vec3 bright() { return glm::vec3(g_draw.bright_r, g_draw.bright_g, g_draw.bright_b) / 255.0f; }

glm::vec3 rgb_of(uint32_t color) {
    return glm::vec3((color >> 16) & 255, (color >> 8) & 255, color & 255) / 255.0f;
}

void put_rgba(uint8_t* out, glm::vec3 c, float a) { out[0] = unit(c.r), out[1] = unit(c.g), out[2] = unit(c.b), out[3] = unit(a); }

float draw_opacity() { return blend_opacity(g_draw.blend_mode, g_draw.blend_param); }

Paint3D plain_paint(uint32_t color, uint8_t texel_mode) {
    Paint3D p{};
    put_rgba(p.diffuse, rgb_of(color) * bright(), draw_opacity());
    p.ambient[3] = texel_mode;
    return p;
}

Paint3D lit_paint(uint32_t diffuse_arg, uint32_t specular_arg) {
    const DrawMaterial& m = g_material;
    glm::vec3 d = rgb_of(diffuse_arg), s = rgb_of(specular_arg), b = bright();
    glm::vec3 diffuse = d * glm::vec3(m.diffuse) * b, emissive = glm::vec3(m.emissive) * b;
    // Glows are drawn with an all-zero diffuse: its alpha must not hide them; the blend sets opacity.
    float opacity = draw_opacity();
    Paint3D p{};
    p.ambient[3] = TEXEL_OPAQUE;
    if (!g_draw.lighting) {
        put_rgba(p.diffuse, diffuse + emissive, opacity);
        return p;
    }
    put_rgba(p.diffuse, diffuse, opacity);
    put_rgba(p.ambient, d * glm::vec3(m.ambient) * glm::vec3(m.diffuse) * b, 0);
    p.ambient[3] = TEXEL_OPAQUE;
    put_rgba(p.specular, s * glm::vec3(m.specular) * b, std::clamp(m.power, 0.0f, 255.0f) / 255.0f);
    put_rgba(p.emissive, emissive, 0);
    p.lit = INT16_MAX;
    return p;
}

void put_vertex(Vertex3D* out, glm::vec3 p, glm::vec3 n, float u, float v, const Paint3D& paint) {
    auto snorm = [](float f) { return static_cast<int16_t>(std::lround(std::clamp(f, -1.0f, 1.0f) * 32767.0f)); };
    *out = Vertex3D{p.x, p.y, p.z, snorm(n.x), snorm(n.y), snorm(n.z), paint.lit, u, v, {}, {}, {}, {}};
    std::copy(paint.diffuse, paint.diffuse + 4, out->diffuse);
    std::copy(paint.ambient, paint.ambient + 4, out->ambient);
    std::copy(paint.specular, paint.specular + 4, out->specular);
    std::copy(paint.emissive, paint.emissive + 4, out->emissive);
}

Run3DKey key_of(uint32_t texture, Primitive3D primitive, bool cull) {
    return Run3DKey{texture, gl_blend_of(g_draw.blend_mode), primitive, cull, true};
}

// Whether to draw at all, counting the request either way.
bool counted(bool valid) {
    if (valid) ++g_counters.draw_3d;
    return valid && drawing_on();
}

float view_depth(glm::vec3 p) { return (g_camera.view * glm::vec4(p, 1.0f)).z; }   // left-handed: ahead is +z

// Fog turns what is added or taken away to nothing past its end: a flat quad wholly there (its
// depth is straight across it, so its corners tell) changes no pixel.
bool lost_in_fog(const glm::vec3 c[4], int blend_mode) {
    if (!g_draw.fog || (blend_mode != BLEND_ADD && blend_mode != BLEND_SUB)) return false;
    for (int i = 0; i < 4; ++i)
        if (view_depth(c[i]) < g_draw.fog_end) return false;
    return true;
}

// A quad wholly beyond one edge of the view (or behind the eye) draws no pixel, yet a software
// rasteriser still pays for setting up its triangles: the trails behind the camera cost that.
bool out_of_view(const glm::vec3 c[4]) {
    glm::vec4 p[4];
    for (int i = 0; i < 4; ++i) p[i] = g_camera.view_projection * glm::vec4(c[i], 1.0f);
    auto all = [&](auto outside) { return outside(p[0]) && outside(p[1]) && outside(p[2]) && outside(p[3]); };
    return all([](const glm::vec4& q) { return q.x < -q.w; }) || all([](const glm::vec4& q) { return q.x > q.w; }) ||
           all([](const glm::vec4& q) { return q.y < -q.w; }) || all([](const glm::vec4& q) { return q.y > q.w; }) ||
           all([](const glm::vec4& q) { return q.z < -q.w; }) || all([](const glm::vec4& q) { return q.z > q.w; });
}

// A textured quad, corners clockwise from top left, mapped onto the rectangle r of the image view.
void emit_image_quad(const glm::vec3 c[4], const ImageView& view, const TexelRect& r, const Paint3D& paint,
                     int blend_mode) {
    if (lost_in_fog(c, blend_mode) || out_of_view(c)) return;
    float u[4], v[4];
    view_uv(view, r.x0, r.y0, &u[0], &v[0]);
    view_uv(view, r.x1, r.y0, &u[1], &v[1]);
    view_uv(view, r.x1, r.y1, &u[2], &v[2]);
    view_uv(view, r.x0, r.y1, &u[3], &v[3]);
    glm::vec3 n = glm::cross(c[1] - c[0], c[3] - c[0]);
    n = glm::length(n) > 0 ? glm::normalize(n) : glm::vec3(0, 0, -1);
    Run3DKey key{view.texture, gl_blend_of(blend_mode), Primitive3D::TRIANGLES, false,
                 g_config.bilinear_3d && !view.one_colour};
    Vertex3D* out = batch3d_vertices(key, 6);
    for (int i : {0, 1, 2, 0, 2, 3}) put_vertex(out++, c[i], n, u[i], v[i], paint);
}

void emit_image_quad(const glm::vec3 c[4], const ImageView& view, const Paint3D& paint, int blend_mode) {
    TexelRect whole{0, 0, static_cast<float>(view.width), static_cast<float>(view.height)};
    emit_image_quad(c, view, whole, paint, blend_mode);
}

// Over a parallelogram the image's mapping is the same straight one throughout, so any rectangle
// of the image has a quad of its own inside it.
bool is_parallelogram(const glm::vec3 c[4]) {
    glm::vec3 across = c[1] - c[0], down = c[3] - c[0];
    return glm::length(c[0] + c[2] - c[1] - c[3]) <= 1e-4f * (glm::length(across) + glm::length(down));
}

// The part of a parallelogram quad that shows the rectangle r of its image view.
void emit_view_part(const glm::vec3 c[4], const ImageView& view, const TexelRect& r, const Paint3D& paint,
                    int blend_mode) {
    if (r.x1 <= r.x0 || r.y1 <= r.y0) return;
    glm::vec3 across = c[1] - c[0], down = c[3] - c[0];
    float w = static_cast<float>(view.width), h = static_cast<float>(view.height);
    auto at = [&](float x, float y) { return c[0] + across * (x / w) + down * (y / h); };
    const glm::vec3 part[4] = {at(r.x0, r.y0), at(r.x1, r.y0), at(r.x1, r.y1), at(r.x0, r.y1)};
    emit_image_quad(part, view, r, paint, blend_mode);
}

// An image added or taken away changes nothing where its texels are dark: a quad that is a
// parallelogram (the mapping is then the same straight one over the whole of it) goes as the
// parts of the image with light, so a large glowing sheet costs only the pixels it lights; or, for
// one_quad, as one quad round those parts.
bool emit_lit_parts(const glm::vec3 c[4], const ImageView& view, int image, const Paint3D& paint, int blend_mode,
                    bool one_quad = false) {
    if ((blend_mode != BLEND_ADD && blend_mode != BLEND_SUB) || !is_parallelogram(c)) return false;
    int strength = std::max({paint.diffuse[0], paint.diffuse[1], paint.diffuse[2]}) * paint.diffuse[3];
    if (one_quad) {
        TexelRect round;
        if (!lit_view_bounds(image, view, strength, &round)) return false;
        emit_view_part(c, view, round, paint, blend_mode);
        return true;
    }
    const std::vector<TexelRect>* rects = nullptr;
    if (!lit_view_rects(image, view, strength, &rects)) return false;
    for (const TexelRect& r : *rects) emit_view_part(c, view, r, paint, blend_mode);
    return true;
}

// Laid over with alpha, clear texels are dropped: a parallelogram whose image has clear margins
// goes as one quad round the rest.
bool emit_seen_part(const glm::vec3 c[4], const ImageView& view, int image, const Paint3D& paint, int blend_mode) {
    TexelRect seen;
    if (blend_mode != BLEND_ALPHA || paint.ambient[3] == TEXEL_OPAQUE || !is_parallelogram(c) ||
        !seen_view_bounds(image, view, &seen))
        return false;
    emit_view_part(c, view, seen, paint, blend_mode);
    return true;
}

void emit_image_quad(const glm::vec3 c[4], const ImageView& view, bool transparent) {
    emit_image_quad(c, view, plain_paint(0xFFFFFF, texel_mode_of(view, transparent)), g_draw.blend_mode);
}

void emit_billboard(Vec3 pos, float cx, float cy, float width, float height, float angle, int image, bool transparent) {
    ImageView view;
    if (!image_view(image, &view)) return;
    const glm::mat4& m = g_camera.view;
    glm::vec3 right(m[0][0], m[1][0], m[2][0]), up(m[0][1], m[1][1], m[2][1]);
    // Offsets of the corners from pos on the screen plane (+y up), turned clockwise by angle.
    float left = -cx * width, rightx = (1 - cx) * width, top = cy * height, bottom = -(1 - cy) * height;
    const float xs[4] = {left, rightx, rightx, left}, ys[4] = {top, top, bottom, bottom};
    float c = std::cos(angle), s = std::sin(angle);
    glm::vec3 corners[4];
    for (int i = 0; i < 4; ++i) corners[i] = pos + right * (xs[i] * c + ys[i] * s) + up * (-xs[i] * s + ys[i] * c);
    Paint3D paint = plain_paint(0xFFFFFF, texel_mode_of(view, transparent));
    // A billboard is mostly small on the picture, where parts would cost more than they spare.
    if (!emit_lit_parts(corners, view, image, paint, g_draw.blend_mode, true) &&
        !emit_seen_part(corners, view, image, paint, g_draw.blend_mode))
        emit_image_quad(corners, view, paint, g_draw.blend_mode);
}

void emit_capsule(Vec3 a, Vec3 b, float r, int divisions, uint32_t diffuse, uint32_t specular, bool filled) {
    static std::vector<ShapePoint> points;
    capsule_surface(a, b, r, divisions, !filled, &points);
    if (points.empty()) return;
    Paint3D paint = lit_paint(diffuse, specular);
    Primitive3D primitive = filled ? Primitive3D::TRIANGLES : Primitive3D::LINES;
    Vertex3D* out = batch3d_vertices(key_of(gl_white_texture(), primitive, filled), static_cast<int>(points.size()));
    for (const ShapePoint& p : points) put_vertex(out++, p.p, p.n, 0.5f, 0.5f, paint);
}

// Lights and fog apply to what is drawn after them, not to what is waiting in the batch.
void before_scene_change() {
    if (video_on()) batch3d_flush();
}

int add_light(const Light& l) {
    before_scene_change();
    for (int i = 0; i < MAX_EXTRA_LIGHTS; ++i) {
        if (!g_lighting.lights[i].in_use) {
            g_lighting.lights[i] = l;
            g_lighting.lights[i].in_use = true;
            return i;
        }
    }
    return -1;
}

}  // namespace

void set_draw_material(Color4 diffuse, Color4 specular, Color4 ambient, Color4 emissive, float power) {
    g_material = DrawMaterial{diffuse, specular, ambient, emissive, power};
}

void draw_sphere_3d(Vec3 centre, float r, int divisions, uint32_t diffuse, uint32_t specular, bool filled) {
    if (counted(r > 0)) emit_capsule(centre, centre, r, divisions, diffuse, specular, filled);
}

void draw_capsule_3d(Vec3 a, Vec3 b, float r, int divisions, uint32_t diffuse, uint32_t specular, bool filled) {
    if (counted(r > 0)) emit_capsule(a, b, r, divisions, diffuse, specular, filled);
}

namespace {

// A capsule thinner than a pixel breaks up into specks or vanishes, and the thin ones are warning
// lines that must be read: each end is kept this many pixels across at least.
constexpr float MIN_OUTLINE_PIXELS = 1.5f;

float min_outline_radius(float depth) {
    int rows = gl_target_info(g_draw.target).pixel_height;
    float focal = g_camera.projection[1][1];
    if (depth <= 0 || rows <= 0 || focal <= 0) return 0;
    return MIN_OUTLINE_PIXELS * depth / (focal * static_cast<float>(rows));
}

// The widths between the ends are blended along the segment as its depth is, so the widening
// holds all along it only between ends in front of the eye: an end behind it is brought to the
// near plane first (what lies behind is not drawn anyway).
void clip_to_near(glm::vec3& a, glm::vec3& b) {
    float near_z = g_camera.near_z, da = view_depth(a), db = view_depth(b);
    if (da >= near_z && db >= near_z) return;
    if (da < near_z && db < near_z) return;
    glm::vec3& behind = da < near_z ? a : b;
    float t = (near_z - da) / (db - da);
    behind = a + (b - a) * t;
}

}  // namespace

void draw_capsule_outline_3d(Vec3 a, Vec3 b, float r, uint32_t color) {
    if (!counted(r > 0)) return;
    constexpr int CAP_POINTS = 5;   // half an octagon
    clip_to_near(a, b);
    glm::vec3 axis = b - a;
    // Each end's way to the eye, and the segment's direction across it; seen end-on, any direction
    // across the view does (the two half-octagons then make one).
    glm::vec3 to_eye[2] = {g_camera.position - a, g_camera.position - b};
    glm::vec3 along[2];
    for (int e = 0; e < 2; ++e) {
        float l = glm::length(to_eye[e]);
        to_eye[e] = l > 0 ? to_eye[e] / l : glm::vec3(0, 0, -1);
        along[e] = axis - to_eye[e] * glm::dot(axis, to_eye[e]);
    }
    float shortest = std::min(glm::length(along[0]), glm::length(along[1]));
    for (int e = 0; e < 2; ++e) {
        if (shortest > 1e-4f * r) {
            along[e] = glm::normalize(along[e]);
            continue;
        }
        const glm::mat4& m = g_camera.view;
        glm::vec3 up(m[0][1], m[1][1], m[2][1]);
        along[e] = glm::length(glm::cross(up, to_eye[e])) > 1e-4f ? glm::normalize(glm::cross(glm::cross(to_eye[e], up), to_eye[e]))
                                                                  : glm::vec3(1, 0, 0);
    }
    // Half-octagons from one side of the strip round the end to the other.
    glm::vec3 cap[2][CAP_POINTS];
    const glm::vec3 ends[2] = {a, b};
    for (int e = 0; e < 2; ++e) {
        glm::vec3 side = glm::cross(to_eye[e], along[e]);
        float out = e == 0 ? -1.0f : 1.0f;
        float re = std::max(r, min_outline_radius(view_depth(ends[e])));
        for (int k = 0; k < CAP_POINTS; ++k) {
            float phi = static_cast<float>(k) * std::numbers::pi_v<float> / 4;
            cap[e][k] = ends[e] + re * out * (side * std::cos(phi) + along[e] * std::sin(phi));
        }
    }
    Paint3D paint = plain_paint(color, TEXEL_OPAQUE);
    constexpr int VERTICES = 3 * (2 + 2 * (CAP_POINTS - 1));
    Vertex3D* out = batch3d_vertices(key_of(gl_white_texture(), Primitive3D::TRIANGLES, false), VERTICES);
    glm::vec3 n(0, 0, -1);
    auto triangle = [&](glm::vec3 p, glm::vec3 q, glm::vec3 s) {
        put_vertex(out++, p, n, 0.5f, 0.5f, paint);
        put_vertex(out++, q, n, 0.5f, 0.5f, paint);
        put_vertex(out++, s, n, 0.5f, 0.5f, paint);
    };
    // The strip: cap[1][0] and cap[1][4] are b's sides, cap[0][0] and cap[0][4] a's (turned round).
    triangle(cap[1][0], cap[1][CAP_POINTS - 1], cap[0][0]);
    triangle(cap[1][0], cap[0][0], cap[0][CAP_POINTS - 1]);
    for (int e = 0; e < 2; ++e)
        for (int k = 0; k + 1 < CAP_POINTS; ++k) triangle(ends[e], cap[e][k], cap[e][k + 1]);
}

void draw_triangle_3d(Vec3 a, Vec3 b, Vec3 c, uint32_t color, bool filled) {
    if (!counted(true)) return;
    Paint3D paint = plain_paint(color, TEXEL_OPAQUE);
    glm::vec3 n = glm::cross(b - a, c - a);
    n = glm::length(n) > 0 ? glm::normalize(n) : glm::vec3(0, 0, -1);
    if (filled) {
        Vertex3D* out = batch3d_vertices(key_of(gl_white_texture(), Primitive3D::TRIANGLES, false), 3);
        for (const Vec3& p : {a, b, c}) put_vertex(out++, p, n, 0.5f, 0.5f, paint);
        return;
    }
    Vertex3D* out = batch3d_vertices(key_of(gl_white_texture(), Primitive3D::LINES, false), 6);
    for (const Vec3& p : {a, b, b, c, c, a}) put_vertex(out++, p, n, 0.5f, 0.5f, paint);
}

void draw_line_3d(Vec3 a, Vec3 b, uint32_t color) {
    if (!counted(true)) return;
    Paint3D paint = plain_paint(color, TEXEL_OPAQUE);
    Vertex3D* out = batch3d_vertices(key_of(gl_white_texture(), Primitive3D::LINES, false), 2);
    put_vertex(out++, a, glm::vec3(0, 0, -1), 0.5f, 0.5f, paint);
    put_vertex(out, b, glm::vec3(0, 0, -1), 0.5f, 0.5f, paint);
}

void draw_billboard_3d(Vec3 pos, float cx, float cy, float size, float angle, int image, bool transparent) {
    int w = 0, h = 0;
    if (!counted(get_image_size(image, &w, &h)) || w <= 0) return;
    emit_billboard(pos, cx, cy, size, size * static_cast<float>(h) / static_cast<float>(w), angle, image, transparent);
}

void draw_billboard_3d_xy(Vec3 pos, float cx, float cy, float size_x, float size_y, float angle, int image,
                          bool transparent) {
    if (counted(image_at(image) != nullptr)) emit_billboard(pos, cx, cy, size_x, size_y, angle, image, transparent);
}

void draw_polygon_3d_image(Vec3 a, Vec3 b, Vec3 c, Vec3 d, int image, bool transparent) {
    ImageView view;
    if (!counted(image_at(image) != nullptr) || !image_view(image, &view)) return;
    const glm::vec3 corners[4] = {a, b, c, d};
    emit_image_quad(corners, view, transparent);
}

void draw_polygon_3d_image_colored(Vec3 a, Vec3 b, Vec3 c, Vec3 d, int image, Color4 colour, int mode, int param) {
    ImageView view;
    if (!counted(image_at(image) != nullptr) || !image_view(image, &view)) return;
    Paint3D paint{};
    put_rgba(paint.diffuse, glm::vec3(colour) * bright(), blend_opacity(mode, param) * colour.a);
    paint.ambient[3] = texel_mode_of(view, true);
    const glm::vec3 corners[4] = {a, b, c, d};
    if (!emit_lit_parts(corners, view, image, paint, mode) && !emit_seen_part(corners, view, image, paint, mode))
        emit_image_quad(corners, view, paint, mode);
}

void set_use_lighting(bool on) { g_draw.lighting = on; }

void set_light_direction(Vec3 dir) {
    before_scene_change();
    g_lighting.direction = dir;
}

void set_light_enabled(bool on) {
    before_scene_change();
    g_lighting.enabled = on;
}

int create_point_light(Vec3 pos, float range, float a0, float a1, float a2) {
    Light l;
    l.pos = pos;
    l.range = range;
    l.a0 = a0;
    l.a1 = a1;
    l.a2 = a2;
    return add_light(l);
}

int create_spot_light(Vec3 pos, Vec3 dir, float outer_angle, float inner_angle, float range, float a0, float a1,
                      float a2) {
    Light l;
    l.spot = true;
    l.pos = pos;
    l.dir = dir;
    l.outer = outer_angle;
    l.inner = inner_angle;
    l.range = range;
    l.a0 = a0;
    l.a1 = a1;
    l.a2 = a2;
    return add_light(l);
}

void delete_light(int light) {
    before_scene_change();
    if (light >= 0 && light < MAX_EXTRA_LIGHTS) g_lighting.lights[light] = Light{};
}

void delete_all_extra_lights() {
    before_scene_change();
    for (Light& l : g_lighting.lights) l = Light{};
}

void set_fog(bool on) {
    before_scene_change();
    g_draw.fog = on;
}

void set_fog_color(int r, int g, int b) {
    before_scene_change();
    g_draw.fog_r = r;
    g_draw.fog_g = g;
    g_draw.fog_b = b;
}

void set_fog_start_end(float start, float end) {
    before_scene_change();
    g_draw.fog_start = start;
    g_draw.fog_end = end;
}

bool kit_fog(float* start, float* end) {
    *start = g_draw.fog_start;
    *end = g_draw.fog_end;
    return g_draw.fog;
}

void set_depth_test(bool on) { g_draw.depth_test = on; }
void set_depth_write(bool on) { g_draw.depth_write = on; }
