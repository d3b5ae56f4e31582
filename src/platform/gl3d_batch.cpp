#include "platform/gl3d_batch.h"

#include <epoxy/gl.h>

#include <glm/gtc/type_ptr.hpp>

#include <cstddef>
#include <cstring>
#include <string>
#include <vector>

#include "platform/draw_profile.h"
#include "platform/draw_time.h"
#include "platform/gl3d_scene.h"
#include "platform/gl_batch2d.h"
#include "platform/gl_context.h"
#include "platform/gl_shaders.h"
#include "platform/kit_dev.h"
#include "platform/kit_state.h"

namespace kit {

namespace {

// u_view_proj, shade and fog_factor are not declared here; GLSL_SCENE has to be placed in front,
// as batch3d_init does. An unlit vertex keeps its diffuse colour and gets no highlight.
const char* VERTEX_SHADER = R"(
layout(location = 0) in vec3 a_pos;
layout(location = 1) in vec4 a_normal;     // xyz, w: lit
layout(location = 2) in vec2 a_uv;
layout(location = 3) in vec4 a_diffuse;
layout(location = 4) in vec4 a_ambient;    // rgb, a: texel mode / 255
layout(location = 5) in vec4 a_specular;   // rgb, a: power / 255
layout(location = 6) in vec4 a_emissive;
out vec2 v_uv;
out vec4 v_mul;       // colour times the texel, a: opacity
out vec3 v_add;       // highlight added on top
out float v_fog;
flat out int v_texel_mode;
void main() {
    gl_Position = u_view_proj * vec4(a_pos, 1.0);
    v_uv = a_uv;
    v_mul = vec4(a_diffuse.rgb, a_diffuse.a);
    v_add = vec3(0.0);
    if (a_normal.w > 0.5) {
        float shine;
        vec3 light = shade(a_pos, normalize(a_normal.xyz), a_diffuse.rgb, a_ambient.rgb, a_specular.a * 255.0, shine);
        v_mul.rgb = a_emissive.rgb + light;
        v_add = a_specular.rgb * shine;
    }
    v_fog = fog_factor(a_pos);
    v_texel_mode = int(a_ambient.a * 255.0 + 0.5);
}
)";

// Mode 1 ignores the texel's alpha; mode 2 divides the colour by it to undo premultiplication,
// with a floor that avoids dividing by zero. The output is premultiplied, so the blend functions
// must expect that. Nearly invisible pixels are discarded, which also keeps them out of the depth
// buffer. A v_fog of 1 leaves the colour alone, 0 replaces it with the fog target.
const char* FRAGMENT_SHADER = R"(
in vec2 v_uv;
in vec4 v_mul;
in vec3 v_add;
in float v_fog;
flat in int v_texel_mode;
uniform sampler2D u_texture;
uniform vec3 u_fog_target;
out vec4 o_color;
void main() {
    vec4 t = texture(u_texture, v_uv);
    // Blends, not branches: a software rasteriser runs a branching shader far slower.
    t.a = mix(t.a, 1.0, float(v_texel_mode == 1));
    t.rgb = mix(t.rgb, t.rgb / max(t.a, 1e-4), float(v_texel_mode == 2));
    float a = t.a * v_mul.a;
    if (a < 0.002) discard;
    vec3 c = mix(u_fog_target, min(t.rgb * v_mul.rgb + v_add, vec3(1.0)), v_fog);
    o_color = vec4(c * a, a);
}
)";

// A stretch of consecutive vertices that one glDrawArrays call can draw, as texture, blend,
// primitive, culling, filter and depth switches are the same throughout.
struct Run {
    Run3DKey key;
    bool depth_test, depth_write;
    int first, count;
};

struct Batch3D {
    GLuint program = 0, flat_program = 0, vao = 0, vbo = 0;
    GLint fog_target = -1, flat_fog_target = -1;
    GLuint samplers[2] = {0, 0};   // nearest, bilinear; clamped like 2D images
    std::vector<Vertex3D> vertices;
    std::vector<Run> runs;
    int target = SCREEN_BACK;
    Camera camera;          // the camera the vertices were recorded with
    int64_t draw_calls = 0;
};
Batch3D g_batch3d;

// The limit is checked only when something is pending, so a single larger request into an empty
// batch still goes through.
constexpr size_t MAX_VERTICES = 3 * 65536;

bool same_key(const Run3DKey& a, const Run3DKey& b) {
    return a.texture == b.texture && a.blend == b.blend && a.primitive == b.primitive && a.cull == b.cull &&
           a.bilinear == b.bilinear;
}

// Compares the matrices byte by byte; a difference such as 0.0 against -0.0 merely costs an extra
// flush.
bool camera_moved() {
    const Camera& c = g_batch3d.camera;
    return std::memcmp(glm::value_ptr(c.view), glm::value_ptr(g_camera.view), sizeof(glm::mat4)) != 0 ||
           std::memcmp(glm::value_ptr(c.projection), glm::value_ptr(g_camera.projection), sizeof(glm::mat4)) != 0;
}

// Locations and types here must agree with both Vertex3D and the inputs of VERTEX_SHADER.
void set_attributes() {
    const GLsizei stride = sizeof(Vertex3D);
    auto at = [](size_t offset) { return reinterpret_cast<void*>(offset); };
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, at(offsetof(Vertex3D, x)));
    glEnableVertexAttribArray(1);
    // Four shorts are read from nx, so lit arrives as the normal's w: 32767 becomes 1.0 and passes
    // the shader's 0.5 test.
    glVertexAttribPointer(1, 4, GL_SHORT, GL_TRUE, stride, at(offsetof(Vertex3D, nx)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, at(offsetof(Vertex3D, u)));
    const size_t colours[4] = {offsetof(Vertex3D, diffuse), offsetof(Vertex3D, ambient), offsetof(Vertex3D, specular),
                               offsetof(Vertex3D, emissive)};
    for (GLuint i = 0; i < 4; ++i) {
        glEnableVertexAttribArray(3 + i);
        glVertexAttribPointer(3 + i, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, at(colours[i]));
    }
}

// A bound sampler object overrides the filter and wrap settings of the texture itself, so the same
// texture can be drawn either way.
GLuint make_sampler(GLint filter) {
    GLuint s = 0;
    glGenSamplers(1, &s);
    glSamplerParameteri(s, GL_TEXTURE_MIN_FILTER, filter);
    glSamplerParameteri(s, GL_TEXTURE_MAG_FILTER, filter);
    glSamplerParameteri(s, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glSamplerParameteri(s, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return s;
}

}  // namespace

bool batch3d_init() {
    std::string vs = std::string("#version 330 core\n#define EXTRA_LIGHTS 1\n") + GLSL_SCENE + VERTEX_SHADER;
    std::string fs = std::string("#version 330 core\n#define EXTRA_LIGHTS 1\n") + GLSL_SCENE + FRAGMENT_SHADER;
    g_batch3d.program = gl_build_program("batch3d", vs.c_str(), fs.c_str());
    if (!g_batch3d.program) return false;
    scene_use_block(g_batch3d.program);
    g_batch3d.fog_target = gl_uniform(g_batch3d.program, "u_fog_target");
    glUseProgram(g_batch3d.program);
    glUniform1i(gl_uniform(g_batch3d.program, "u_texture"), 0);
    // Shapes drawn with the white texture (capsules, lines, flat polygons) read the white it holds
    // without the texture read, the costliest step of a software rasteriser's fragment.
    std::string flat_fs = fs;
    const std::string READ = "vec4 t = texture(u_texture, v_uv);";
    flat_fs.replace(flat_fs.find(READ), READ.size(), "vec4 t = vec4(1.0);");
    g_batch3d.flat_program = gl_build_program("batch3d_flat", vs.c_str(), flat_fs.c_str());
    if (!g_batch3d.flat_program) return false;
    scene_use_block(g_batch3d.flat_program);
    g_batch3d.flat_fog_target = gl_uniform(g_batch3d.flat_program, "u_fog_target");
    glGenVertexArrays(1, &g_batch3d.vao);
    glGenBuffers(1, &g_batch3d.vbo);
    glBindVertexArray(g_batch3d.vao);
    glBindBuffer(GL_ARRAY_BUFFER, g_batch3d.vbo);
    set_attributes();
    glBindVertexArray(0);
    // 3D sprites are seen scaled and slanted: bilinear unless told otherwise, never wrapping.
    g_batch3d.samplers[0] = make_sampler(GL_NEAREST);
    g_batch3d.samplers[1] = make_sampler(GL_LINEAR);
    g_batch3d.vertices.reserve(MAX_VERTICES);
    return true;
}

void batch3d_shutdown() {
    if (g_batch3d.program) glDeleteProgram(g_batch3d.program);
    if (g_batch3d.flat_program) glDeleteProgram(g_batch3d.flat_program);
    if (g_batch3d.vbo) glDeleteBuffers(1, &g_batch3d.vbo);
    if (g_batch3d.vao) glDeleteVertexArrays(1, &g_batch3d.vao);
    glDeleteSamplers(2, g_batch3d.samplers);
    g_batch3d = Batch3D{};
}

bool batch3d_pending() { return !g_batch3d.vertices.empty(); }

// A pending batch is flushed before the new target and camera are stored, otherwise its vertices
// would be drawn with the wrong ones. The caller has to fill all `count` vertices, and for
// triangles count must be a multiple of three: runs are merged, so a leftover vertex would shift
// the triangles after it.
Vertex3D* batch3d_vertices(const Run3DKey& key, int count) {
    Batch3D& b = g_batch3d;
    if (!b.vertices.empty() &&
        (b.target != g_draw.target || camera_moved() || b.vertices.size() + static_cast<size_t>(count) > MAX_VERTICES))
        batch3d_flush();
    // What was drawn in 2D before this goes first.
    if (b.vertices.empty()) batch2d_flush();
    b.target = g_draw.target;
    b.camera = g_camera;
    int first = static_cast<int>(b.vertices.size());
    Run* last = b.runs.empty() ? nullptr : &b.runs.back();
    // Only the last run can grow, which preserves drawing order. Two quads of 6 vertices with
    // equal state give one run with first 0 and count 12; another texture then starts a run at 12.
    if (last && same_key(last->key, key) && last->depth_test == g_draw.depth_test && last->depth_write == g_draw.depth_write)
        last->count += count;
    else
        b.runs.push_back(Run{key, g_draw.depth_test, g_draw.depth_write, first, count});
    b.vertices.resize(static_cast<size_t>(first + count));
    return b.vertices.data() + first;
}

void batch3d_flush() {
    DrawSpan span;
    Batch3D& b = g_batch3d;
    if (b.vertices.empty() || !b.program) {
        b.vertices.clear();
        b.runs.clear();
        return;
    }
    gl_bind_target(b.target);
    // The camera may have moved on since; the vertices were recorded with this one.
    scene_upload(b.camera);
    glUseProgram(b.program);
    GLuint in_use = b.program;
    glBindVertexArray(b.vao);
    glBindBuffer(GL_ARRAY_BUFFER, b.vbo);
    GLsizeiptr bytes = static_cast<GLsizeiptr>(b.vertices.size() * sizeof(Vertex3D));
    glBufferData(GL_ARRAY_BUFFER, bytes, nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, b.vertices.data());
    glActiveTexture(GL_TEXTURE0);
    glDepthFunc(GL_LEQUAL);
    glFrontFace(GL_CW);
    glCullFace(GL_BACK);
    glm::vec3 fog = glm::vec3(g_draw.fog_r, g_draw.fog_g, g_draw.fog_b) / 255.0f;
    for (const Run& run : b.runs) {
        bool flat = run.key.texture == gl_white_texture();
        GLuint program = flat ? b.flat_program : b.program;
        if (program != in_use) glUseProgram(in_use = program);
        glBindTexture(GL_TEXTURE_2D, run.key.texture);
        glBindSampler(0, b.samplers[run.key.bilinear ? 1 : 0]);
        gl_apply_blend(run.key.blend);
        if (run.depth_test) glEnable(GL_DEPTH_TEST);
        else glDisable(GL_DEPTH_TEST);
        glDepthMask(run.depth_write ? GL_TRUE : GL_FALSE);
        if (run.key.cull) glEnable(GL_CULL_FACE);
        else glDisable(GL_CULL_FACE);
        glm::vec3 target = run.key.blend == GlBlend::OVER ? fog : glm::vec3(0);
        glUniform3fv(flat ? b.flat_fog_target : b.fog_target, 1, glm::value_ptr(target));
        ProfiledDraw profiled(DrawKind::BATCH_3D, run.key.texture, nullptr,
                              run.key.primitive == Primitive3D::LINES ? 0 : run.count / 3);
        if (draw_left_out(DrawKind::BATCH_3D, run.key.texture)) continue;
        glDrawArrays(run.key.primitive == Primitive3D::LINES ? GL_LINES : GL_TRIANGLES, run.first, run.count);
        ++b.draw_calls;
    }
    glBindSampler(0, 0);
    glBindVertexArray(0);
    glDisable(GL_CULL_FACE);
    b.vertices.clear();
    b.runs.clear();
}

int64_t batch3d_gl_draw_calls() { return g_batch3d.draw_calls; }

}  // namespace kit

int64_t kit_gl_draw_calls_3d_batch() { return kit::batch3d_gl_draw_calls(); }
