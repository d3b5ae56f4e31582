// Filter passes: one shared vertex stage that maps the source rectangle onto the destination's
// top-left corner, and one small fragment program per filter.
#include "platform/gl_filters.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/draw_profile.h"
#include "platform/draw_time.h"
#include "platform/gl_batch2d.h"
#include "platform/gl_context.h"
#include "platform/gl_shaders.h"
#include "platform/gl_textures.h"
#include "platform/kit.h"

namespace kit {

namespace {

constexpr int MAX_GAUSS_RADIUS = 64;

constexpr const char* PASS_VERTEX = R"(#version 330 core
uniform vec4 u_dst_rect;   // clip-space x0, y0, x1, y1 of the output rectangle
uniform vec2 u_uv0, u_uv1; // source texture coordinates of its top-left and bottom-right corners
out vec2 v_uv;
void main() {
    vec2 unit = vec2(float(gl_VertexID & 1), float(gl_VertexID >> 1));
    gl_Position = vec4(mix(u_dst_rect.xy, u_dst_rect.zw, unit), 0.0, 1.0);
    v_uv = mix(u_uv0, u_uv1, unit);
}
)";

// Every filter reads premultiplied texels (u_src_mode as TexelMode) and writes premultiplied ones.
constexpr const char* PASS_PRELUDE = R"(#version 330 core
in vec2 v_uv;
uniform sampler2D u_src;
uniform int u_src_mode;
uniform vec2 u_uv_min, u_uv_max;  // texel centres at the source rectangle's edges
uniform vec2 u_texel;             // one texel in texture coordinates
out vec4 o_color;
vec4 src_at(vec2 uv) {
    vec4 t = texture(u_src, clamp(uv, u_uv_min, u_uv_max));
    if (u_src_mode == 1) t.a = 1.0;
    else if (u_src_mode == 0) t.rgb *= t.a;
    return t;
}
float brightness(vec4 c) { return dot(c.rgb, vec3(0.299, 0.587, 0.114)) * 255.0; }
)";

constexpr const char* COPY_BODY = R"(
void main() { o_color = texture(u_src, v_uv); }
)";

constexpr const char* GAUSS_BODY = R"(
uniform vec2 u_step;
uniform int u_radius;
uniform float u_weights[65];
void main() {
    vec4 sum = src_at(v_uv) * u_weights[0];
    for (int i = 1; i <= u_radius; ++i) {
        vec2 d = u_step * float(i);
        sum += (src_at(v_uv + d) + src_at(v_uv - d)) * u_weights[i];
    }
    o_color = sum;
}
)";

constexpr const char* CLIP_BODY = R"(
uniform bool u_greater;
uniform float u_threshold;
uniform bool u_fill;
uniform vec4 u_fill_color;
void main() {
    vec4 c = src_at(v_uv);
    float b = brightness(c);
    bool clipped = u_greater ? b > u_threshold : b < u_threshold;
    o_color = clipped ? (u_fill ? u_fill_color : vec4(0.0)) : c;
}
)";

// A block of factor x factor texels averaged by sampling between each 2 x 2 of them (bilinear).
constexpr const char* DOWNSCALE_BODY = R"(
uniform int u_factor;
void main() {
    vec4 sum = vec4(0.0);
    int half_count = u_factor / 2;
    for (int j = 0; j < half_count; ++j)
        for (int i = 0; i < half_count; ++i) {
            vec2 offset = vec2(float(2 * i + 1 - half_count), float(2 * j + 1 - half_count));
            sum += src_at(v_uv + offset * u_texel);
        }
    o_color = sum / float(half_count * half_count);
}
)";

constexpr const char* MONO_BODY = R"(
uniform vec3 u_tint;  // colour added to the grey, from the colour differences
void main() {
    vec4 c = src_at(v_uv);
    float y = brightness(c) / 255.0;
    o_color = vec4(clamp(vec3(y) + u_tint * c.a, 0.0, c.a), c.a);
}
)";

struct PassProgram {
    uint32_t id = 0;
    int dst_rect = -1, uv0 = -1, uv1 = -1, uv_min = -1, uv_max = -1, texel = -1, src_mode = -1;
};

enum PassKind { PASS_COPY, PASS_GAUSS, PASS_CLIP, PASS_DOWNSCALE, PASS_MONO, PASS_COUNT };

struct PassSource {
    const char* name;
    const char* body;
};
constexpr PassSource PASS_SOURCES[PASS_COUNT] = {
    {"copy", COPY_BODY}, {"gauss", GAUSS_BODY}, {"bright_clip", CLIP_BODY},
    {"downscale", DOWNSCALE_BODY}, {"mono", MONO_BODY},
};

struct Filters {
    PassProgram programs[PASS_COUNT];
    GlTarget scratch;           // grows to the largest size asked for
    int scratch_w = 0, scratch_h = 0;
};
Filters g_filters;

struct Dest {
    uint32_t framebuffer;
    uint32_t texture;
    int width, height;                 // its coordinates
    int pixel_width, pixel_height;     // its pixels (fewer for a scaled-down picture)
};

Dest dest_of_target(int target) {
    TargetInfo t = gl_target_info(target);
    return Dest{t.framebuffer, t.texture, t.width, t.height, t.pixel_width, t.pixel_height};
}

// The scratch render target, at least w x h.
Dest scratch(int w, int h) {
    Filters& f = g_filters;
    if (f.scratch_w < w || f.scratch_h < h) {
        gl_delete_target(&f.scratch);
        int nw = std::max(w, f.scratch_w), nh = std::max(h, f.scratch_h);
        f.scratch_w = f.scratch_h = 0;
        if (!gl_create_target(nw, nh, &f.scratch)) return Dest{0, 0, 0, 0, 0, 0};
        f.scratch_w = nw;
        f.scratch_h = nh;
    }
    return Dest{f.scratch.framebuffer, f.scratch.texture, f.scratch_w, f.scratch_h, f.scratch_w, f.scratch_h};
}

ImageView view_of_dest(const Dest& d, int w, int h) {
    return ImageView{d.texture, d.width, d.height, true, true, true, 0, 0, w, h};
}

// Binds the program and draws the source rectangle onto the destination's top-left corner.
// The caller sets the program's own uniforms after `use` returns and before `draw`.
const PassProgram& use(PassKind kind, const ImageView& src, const Dest& dst, int out_w, int out_h, int out_x = 0,
                       int out_y = 0) {
    const PassProgram& p = g_filters.programs[kind];
    glBindFramebuffer(GL_FRAMEBUFFER, dst.framebuffer);
    glViewport(0, 0, dst.pixel_width, dst.pixel_height);
    glDisable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glUseProgram(p.id);
    auto clip_x = [&](int x) { return -1.0f + 2.0f * x / dst.width; };
    auto clip_y = [&](int y) { return 1.0f - 2.0f * y / dst.height; };
    glUniform4f(p.dst_rect, clip_x(out_x), clip_y(out_y), clip_x(out_x + out_w), clip_y(out_y + out_h));
    float u0, v0, u1, v1;
    view_uv(src, 0, 0, &u0, &v0);
    view_uv(src, src.width, src.height, &u1, &v1);
    glUniform2f(p.uv0, u0, v0);
    glUniform2f(p.uv1, u1, v1);
    float tx = 1.0f / src.texture_width, ty = 1.0f / src.texture_height;
    glUniform2f(p.uv_min, std::min(u0, u1) + tx / 2, std::min(v0, v1) + ty / 2);
    glUniform2f(p.uv_max, std::max(u0, u1) - tx / 2, std::max(v0, v1) - ty / 2);
    glUniform2f(p.texel, tx, ty);
    glUniform1i(p.src_mode, texel_mode_of(src, true));
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, src.texture);
    glBindSampler(0, gl_sampler(kind == PASS_DOWNSCALE));
    return p;
}

// The bound program over its rectangle, leaving no vertex array or sampler bound.
void draw_quad() {
    glBindVertexArray(gl_empty_vao());
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    glBindVertexArray(0);
    glBindSampler(0, 0);
}

void draw() {
    DrawSpan span;
    GLint source = 0;
    if (g_draw_profile_on) glGetIntegerv(GL_TEXTURE_BINDING_2D, &source);
    ProfiledDraw profiled(DrawKind::FILTER, static_cast<uint32_t>(source));
    draw_quad();
}

// A single-pass filter: straight into the destination, or through scratch when it reads itself.
template <typename SetUniforms>
void single_pass(PassKind kind, const ImageView& src, int dst_target, int out_w, int out_h, SetUniforms set,
                 int out_x = 0, int out_y = 0) {
    batch2d_flush();
    Dest dst = dest_of_target(dst_target);
    bool in_place = src.texture == dst.texture;
    Dest out = in_place ? scratch(out_w, out_h) : dst;
    if (!out.framebuffer) return;
    set(in_place ? use(kind, src, out, out_w, out_h) : use(kind, src, out, out_w, out_h, out_x, out_y));
    draw();
    if (in_place) {
        use(PASS_COPY, view_of_dest(out, out_w, out_h), dst, out_w, out_h, out_x, out_y);
        draw();
    }
}

// Weights for taps 0..radius of a kernel cut at radius. Strength 100 puts the cut at three
// standard deviations; more strength widens the bell up to a cut at two, beyond which a cut
// kernel turns into a box whose hard edges show as bands around bright detail.
void gauss_weights(int radius, int strength, float* out) {
    double sigma = std::min(radius * strength / 300.0, radius / 2.0);
    double sum = 0;
    for (int i = 0; i <= radius; ++i) {
        out[i] = static_cast<float>(std::exp(-(i * i) / (2 * sigma * sigma)));
        sum += i == 0 ? out[i] : 2 * out[i];
    }
    for (int i = 0; i <= radius; ++i) out[i] = static_cast<float>(out[i] / sum);
}

}  // namespace

bool filters_init() {
    for (int k = 0; k < PASS_COUNT; ++k) {
        std::string fragment = std::string(PASS_PRELUDE) + PASS_SOURCES[k].body;
        PassProgram& p = g_filters.programs[k];
        p.id = gl_build_program(PASS_SOURCES[k].name, PASS_VERTEX, fragment.c_str());
        if (!p.id) return false;
        p.dst_rect = gl_uniform(p.id, "u_dst_rect");
        p.uv0 = gl_uniform(p.id, "u_uv0");
        p.uv1 = gl_uniform(p.id, "u_uv1");
        p.uv_min = gl_uniform(p.id, "u_uv_min");
        p.uv_max = gl_uniform(p.id, "u_uv_max");
        p.texel = gl_uniform(p.id, "u_texel");
        p.src_mode = gl_uniform(p.id, "u_src_mode");
        glUseProgram(p.id);
        glUniform1i(gl_uniform(p.id, "u_src"), 0);
    }
    return true;
}

void filters_shutdown() {
    for (PassProgram& p : g_filters.programs)
        if (p.id) glDeleteProgram(p.id);
    gl_delete_target(&g_filters.scratch);
    g_filters = Filters{};
}

// A software rasteriser runs this pass in two thirds of the time it takes for a filtered blit.
bool gl_stretch_texture(uint32_t texture, uint32_t framebuffer, int x, int y, int w, int h) {
    const PassProgram& p = g_filters.programs[PASS_COPY];
    if (!p.id) return false;
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glViewport(x, y, w, h);
    glDisable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glUseProgram(p.id);
    glUniform4f(p.dst_rect, -1, -1, 1, 1);
    glUniform2f(p.uv0, 0, 0);
    glUniform2f(p.uv1, 1, 1);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture);
    glBindSampler(0, gl_sampler(true));
    // Counted in the draw profile with what it belongs to (the present, a backdrop), not as a filter.
    draw_quad();
    return true;
}

void gl_copy_region(const ImageView& src, int dst_target, int dst_x, int dst_y) {
    single_pass(PASS_COPY, src, dst_target, src.width, src.height, [](const PassProgram&) {}, dst_x, dst_y);
}

void gl_filter_gauss(const ImageView& src, int dst_target, int radius, int strength) {
    radius = std::min(radius, MAX_GAUSS_RADIUS);
    if (radius <= 0 || strength <= 0) return gl_copy_region(src, dst_target, 0, 0);
    batch2d_flush();
    float weights[MAX_GAUSS_RADIUS + 1];
    gauss_weights(radius, strength, weights);
    int w = src.width, h = src.height;
    // Across into scratch, then down into the destination: the second pass never reads the
    // source, so blurring an image onto itself needs nothing more.
    Dest across = scratch(w, h);
    Dest dst = dest_of_target(dst_target);
    if (!across.framebuffer) return;
    auto set = [&](const PassProgram& p, float sx, float sy) {
        glUniform2f(gl_uniform(p.id, "u_step"), sx, sy);
        glUniform1i(gl_uniform(p.id, "u_radius"), radius);
        glUniform1fv(gl_uniform(p.id, "u_weights"), radius + 1, weights);
    };
    set(use(PASS_GAUSS, src, across, w, h), 1.0f / src.texture_width, 0);
    draw();
    ImageView mid = view_of_dest(across, w, h);
    set(use(PASS_GAUSS, mid, dst, w, h), 0, 1.0f / mid.texture_height);
    draw();
}

void gl_filter_bright_clip(const ImageView& src, int dst_target, bool greater, int threshold, bool fill,
                           const float fill_rgba[4]) {
    single_pass(PASS_CLIP, src, dst_target, src.width, src.height, [&](const PassProgram& p) {
        glUniform1i(gl_uniform(p.id, "u_greater"), greater);
        glUniform1f(gl_uniform(p.id, "u_threshold"), static_cast<float>(threshold));
        glUniform1i(gl_uniform(p.id, "u_fill"), fill);
        float a = fill_rgba[3];
        glUniform4f(gl_uniform(p.id, "u_fill_color"), fill_rgba[0] * a, fill_rgba[1] * a, fill_rgba[2] * a, a);
    });
}

void gl_filter_downscale(const ImageView& src, int dst_target, int factor) {
    int w = src.width / factor, h = src.height / factor;
    if (w <= 0 || h <= 0) return;
    // Whole blocks only: a ragged right or bottom edge is dropped.
    ImageView blocks = src;
    blocks.width = w * factor;
    blocks.height = h * factor;
    single_pass(PASS_DOWNSCALE, blocks, dst_target, w, h,
                [&](const PassProgram& p) { glUniform1i(gl_uniform(p.id, "u_factor"), factor); });
}

void gl_filter_mono(const ImageView& src, int dst_target, int cb, int cr) {
    // Full-range YCbCr to RGB, with the colour differences in 0..255 units.
    float b = cb / 255.0f, r = cr / 255.0f;
    float tint[3] = {1.402f * r, -0.344136f * b - 0.714136f * r, 1.772f * b};
    single_pass(PASS_MONO, src, dst_target, src.width, src.height,
                [&](const PassProgram& p) { glUniform3fv(gl_uniform(p.id, "u_tint"), 1, tint); });
}

}  // namespace kit
