// One vertex buffer per flush, one draw call per run of equal texture, blend and filtering.
#include "platform/gl_batch2d.h"

#include <epoxy/gl.h>

#include <cmath>
#include <cstddef>
#include <vector>

#include "platform/draw_profile.h"
#include "platform/draw_time.h"
#include "platform/gl3d_batch.h"
#include "platform/gl_context.h"
#include "platform/gl_shaders.h"
#include "platform/kit_state.h"

namespace kit {

namespace {

// The locations must match the attribute pointers set in batch2d_init. On an 800 x 600 target,
// pixel (0, 0) maps to (-1, 1), the top left of clip space.
const char* VERTEX_SHADER = R"(#version 330 core
layout(location = 0) in vec2 a_pos;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
layout(location = 3) in uint a_texel_mode;
uniform vec2 u_target_size;
out vec2 v_uv;
out vec4 v_color;
flat out uint v_texel_mode;
void main() {
    // Target pixels with a top-left origin onto clip space (+y up).
    vec2 ndc = a_pos / u_target_size * 2.0 - 1.0;
    gl_Position = vec4(ndc.x, -ndc.y, 0.0, 1.0);
    v_uv = a_uv;
    v_color = a_color;
    v_texel_mode = a_texel_mode;
}
)";

// Output is premultiplied: the blend state (gl_blend.h) does the rest.
const char* FRAGMENT_SHADER = R"(#version 330 core
in vec2 v_uv;
in vec4 v_color;
flat in uint v_texel_mode;
uniform sampler2D u_texture;
out vec4 o_color;
void main() {
    // Branch-free: a software rasteriser shades whole blocks and would run both sides.
    vec4 t = texture(u_texture, v_uv);
    t.a = mix(t.a, 1.0, float(v_texel_mode == 1u));
    t.rgb *= mix(1.0, t.a, float(v_texel_mode == 0u));
    o_color = vec4(t.rgb * v_color.rgb, t.a) * v_color.a;
}
)";

// Untextured shapes (drawn with the white texture) skip the texture read, the costliest step of a
// software rasteriser's fragment; white and opaque, the read would change nothing.
const char* FLAT_FRAGMENT_SHADER = R"(#version 330 core
in vec4 v_color;
out vec4 o_color;
void main() {
    o_color = vec4(v_color.rgb, 1.0) * v_color.a;
}
)";

// A stretch of the shared vertex list that one draw call can cover; first and count are in
// vertices.
struct Run {
    uint32_t texture;
    GlBlend blend;
    bool bilinear;
    int first, count;
};

struct Batch {
    uint32_t program = 0, flat_program = 0, vao = 0, vbo = 0;
    int target_size_uniform = -1, flat_target_size_uniform = -1;
    std::vector<Vertex2D> vertices;
    std::vector<Run> runs;
    int target = SCREEN_BACK;   // where the recorded vertices go
    int64_t draw_calls = 0;
};
Batch g_batch;

// Beyond this many vertices a flush keeps the buffer from growing without end.
constexpr size_t MAX_VERTICES = 6 * 32768;

}  // namespace

namespace {
// Scales a channel by a bright of 0..255, rounding to nearest: 200 at bright 128 gives 25727 / 255
// = 100. A larger bright could wrap the byte.
uint8_t times_bright(uint32_t channel, int bright) { return static_cast<uint8_t>((channel * bright + 127) / 255); }
}  // namespace

// Takes the draw state as it is now; the blend parameter ends up in alpha, so vertices carry their
// own opacity and a change of opacity alone does not split a run.
Paint current_paint(uint32_t color) {
    float opacity = blend_opacity(g_draw.blend_mode, g_draw.blend_param);
    return Paint{times_bright((color >> 16) & 255, g_draw.bright_r), times_bright((color >> 8) & 255, g_draw.bright_g),
                 times_bright(color & 255, g_draw.bright_b), static_cast<uint8_t>(std::lround(opacity * 255.0f)),
                 gl_blend_of(g_draw.blend_mode)};
}

uint8_t texel_mode_of(const ImageView& view, bool transparent) {
    // Opaque wins when either the caller or the image has no use for alpha. The premultiplied mode
    // keeps the shader from multiplying colour by alpha a second time.
    if (!transparent || !view.has_alpha) return TEXEL_OPAQUE;
    return view.premultiplied ? TEXEL_PREMULTIPLIED : TEXEL_STRAIGHT;
}

bool batch2d_init() {
    g_batch.program = gl_build_program("batch2d", VERTEX_SHADER, FRAGMENT_SHADER);
    if (!g_batch.program) return false;
    g_batch.target_size_uniform = gl_uniform(g_batch.program, "u_target_size");
    g_batch.flat_program = gl_build_program("batch2d_flat", VERTEX_SHADER, FLAT_FRAGMENT_SHADER);
    if (!g_batch.flat_program) return false;
    g_batch.flat_target_size_uniform = gl_uniform(g_batch.flat_program, "u_target_size");
    glUseProgram(g_batch.program);
    glUniform1i(gl_uniform(g_batch.program, "u_texture"), 0);
    glGenVertexArrays(1, &g_batch.vao);
    glGenBuffers(1, &g_batch.vbo);
    glBindVertexArray(g_batch.vao);
    glBindBuffer(GL_ARRAY_BUFFER, g_batch.vbo);
    const GLsizei stride = sizeof(Vertex2D);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex2D, x)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex2D, u)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(offsetof(Vertex2D, r)));
    glEnableVertexAttribArray(3);
    glVertexAttribIPointer(3, 1, GL_UNSIGNED_BYTE, stride, reinterpret_cast<void*>(offsetof(Vertex2D, texel_mode)));
    glBindVertexArray(0);
    g_batch.vertices.reserve(MAX_VERTICES);
    return true;
}

void batch2d_shutdown() {
    if (g_batch.program) glDeleteProgram(g_batch.program);
    if (g_batch.flat_program) glDeleteProgram(g_batch.flat_program);
    if (g_batch.vbo) glDeleteBuffers(1, &g_batch.vbo);
    if (g_batch.vao) glDeleteVertexArrays(1, &g_batch.vao);
    g_batch = Batch{};
}

// Records only; drawing waits for the flush. The caller must fill every vertex returned and keep
// the texture alive until then.
Vertex2D* batch2d_triangles(uint32_t texture, GlBlend blend, bool bilinear, int count) {
    // 3D drawn before this goes first.
    if (batch3d_pending()) batch3d_flush();
    // A single request above the limit is still accepted when the batch is empty, and the vector
    // grows for it.
    if (!g_batch.vertices.empty() &&
        (g_batch.target != g_draw.target || g_batch.vertices.size() + count > MAX_VERTICES))
        batch2d_flush();
    g_batch.target = g_draw.target;
    int first = static_cast<int>(g_batch.vertices.size());
    // Only the last run may grow, as joining an earlier one would change the painting order:
    // textures A, B, A make three runs.
    Run* last = g_batch.runs.empty() ? nullptr : &g_batch.runs.back();
    if (last && last->texture == texture && last->blend == blend && last->bilinear == bilinear) last->count += count;
    else g_batch.runs.push_back(Run{texture, blend, bilinear, first, count});
    // May move the storage, which ends the life of pointers handed out earlier.
    g_batch.vertices.resize(first + count);
    return g_batch.vertices.data() + first;
}

void batch2d_flush() {
    DrawSpan span;
    batch3d_flush();
    if (g_batch.vertices.empty() || !g_batch.program) {
        g_batch.vertices.clear();
        g_batch.runs.clear();
        return;
    }
    TargetInfo t = gl_bind_target(g_batch.target);
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glUseProgram(g_batch.flat_program);
    glUniform2f(g_batch.flat_target_size_uniform, static_cast<float>(t.width), static_cast<float>(t.height));
    glUseProgram(g_batch.program);
    glUniform2f(g_batch.target_size_uniform, static_cast<float>(t.width), static_cast<float>(t.height));
    uint32_t in_use = g_batch.program;
    // Drawn into fewer pixels than its coordinates, a nearest sample would drop whole rows of text.
    bool shrunk = t.pixel_width < t.width;
    glBindVertexArray(g_batch.vao);
    glBindBuffer(GL_ARRAY_BUFFER, g_batch.vbo);
    // Orphan the old storage so the driver never waits for the previous flush to finish reading.
    GLsizeiptr bytes = static_cast<GLsizeiptr>(g_batch.vertices.size() * sizeof(Vertex2D));
    glBufferData(GL_ARRAY_BUFFER, bytes, nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, g_batch.vertices.data());
    glActiveTexture(GL_TEXTURE0);
    for (const Run& run : g_batch.runs) {
        uint32_t program = run.texture == gl_white_texture() ? g_batch.flat_program : g_batch.program;
        if (program != in_use) glUseProgram(in_use = program);
        glBindTexture(GL_TEXTURE_2D, run.texture);
        glBindSampler(0, gl_sampler(run.bilinear || shrunk));
        gl_apply_blend(run.blend);
        ProfiledDraw profiled(DrawKind::SPRITES_2D, run.texture, nullptr, run.count / 3);
        if (draw_left_out(DrawKind::SPRITES_2D, run.texture)) continue;
        glDrawArrays(GL_TRIANGLES, run.first, run.count);
        ++g_batch.draw_calls;
    }
    glBindSampler(0, 0);
    glBindVertexArray(0);
    g_batch.vertices.clear();
    g_batch.runs.clear();
}

int64_t batch2d_gl_draw_calls() { return g_batch.draw_calls; }

}  // namespace kit
