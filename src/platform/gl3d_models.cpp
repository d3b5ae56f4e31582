#include "platform/gl3d_models.h"

#include <epoxy/gl.h>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <string>

#include "platform/draw_profile.h"
#include "platform/draw_time.h"
#include "platform/gl3d_mesh.h"
#include "platform/gl3d_pose.h"
#include "platform/gl3d_scene.h"
#include "platform/gl_batch2d.h"
#include "platform/gl_blend.h"
#include "platform/gl_context.h"
#include "platform/gl_shaders.h"
#include "platform/images.h"
#include "platform/kit_state.h"

namespace kit {

namespace {

// The flags, CLEAR_ALPHA and GLSL_SCENE are put in front of this text by build_program. The
// outline offset is added before u_model, so it is measured in the part's own units and grows with
// the model's scale.
const char* VERTEX_SHADER = R"(
layout(location = 0) in vec3 a_pos;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
layout(location = 3) in uvec4 a_joints;
layout(location = 4) in vec4 a_weights;
uniform mat4 u_model;
uniform mat3 u_normal_matrix;
#if SKINNED
uniform mat4 u_joints[64];
#endif
uniform vec2 u_uv_scroll;
uniform float u_outline;
out vec3 v_world;
out vec3 v_normal;
out vec2 v_uv;
#if !LEAN
out float v_fog;
#endif
#if LIT && !EXTRA_LIGHTS
uniform vec4 u_diffuse;
uniform vec3 u_emissive;
uniform vec3 u_ambient;
uniform vec4 u_specular;
out vec4 v_front;   // rgb: the sun's light on the front side, a: its highlight
out vec4 v_back;    // the same with the normal turned round, for two-sided parts seen from behind
#endif
void main() {
#if SKINNED
    mat4 skin = u_joints[a_joints.x] * a_weights.x + u_joints[a_joints.y] * a_weights.y +
                u_joints[a_joints.z] * a_weights.z + u_joints[a_joints.w] * a_weights.w;
    vec3 n = mat3(skin) * a_normal;
    vec4 local = skin * vec4(a_pos, 1.0);
#else
    vec3 n = a_normal;
    vec4 local = vec4(a_pos, 1.0);
#endif
    // The outline is the mesh blown up along its normals, seen from inside.
    float len = length(n);
    if (len > 0.0) local.xyz += n / len * u_outline;
    vec4 world = u_model * local;
    gl_Position = u_view_proj * world;
    v_world = world.xyz;
    v_normal = u_normal_matrix * n;
    v_uv = a_uv + u_uv_scroll;
#if !LEAN
    // How much fog: with fog off an exact 0 at every pixel, where a factor of 1 interpolated
    // across a triangle can come out a hair below 1 and shift a colour by a step.
    v_fog = 1.0 - fog_factor(world.xyz);
#endif
#if LIT && !EXTRA_LIGHTS
    // The sun alone lights per vertex: smooth enough on these meshes, and a third of the cost of
    // lighting every pixel in a software rasteriser.
    vec3 wn = v_normal / max(length(v_normal), 1e-6);
    float shine;
    // The light every point gets alike is added per pixel: with the sun off what is interpolated is
    // then an exact 0, and the part shades exactly as the lean build does.
    v_front.rgb = shade(world.xyz, wn, u_diffuse.rgb, vec3(0.0), u_specular.w, shine);
    v_front.a = shine;
    v_back.rgb = shade(world.xyz, -wn, u_diffuse.rgb, vec3(0.0), u_specular.w, shine);
    v_back.a = shine;
#endif
}
)";

// The output is premultiplied: colour times alpha, with alpha beside it. Premultiplied texels are
// therefore divided back first, so that light and fog act on the plain colour: red 0.25 at alpha
// 0.5 becomes 0.5. The floor of 1e-4 keeps a fully clear texel from dividing by zero.
const char* FRAGMENT_SHADER = R"(
in vec3 v_world;
in vec3 v_normal;
in vec2 v_uv;
#if !LEAN
in float v_fog;
#endif
#if LIT && !EXTRA_LIGHTS
in vec4 v_front;
in vec4 v_back;
#endif
uniform sampler2D u_texture;
uniform vec4 u_uv_rect;       // where the image lies in its texture: offset, size
uniform bool u_uv_wrap;       // an image inside a larger texture repeats by hand
uniform int u_texel_mode;     // as the 2D batch: 0 straight alpha, 1 opaque, 2 premultiplied
uniform vec4 u_diffuse;       // rgb; a: the opacity of the whole part
uniform vec3 u_emissive;
uniform vec3 u_ambient;
uniform vec4 u_specular;      // rgb, power
uniform vec3 u_base_light;    // what every point gets alike: emissive + ambient, unlit diffuse + emissive
uniform bool u_two_sided;
uniform vec3 u_fog_target;
out vec4 o_color;
// Choices on uniforms are blends, not branches: a software rasteriser runs a branching shader at a
// third of the speed.
void main() {
#if LEAN
    // The whole image, its texel mode known, no fog, the light the same everywhere.
    vec4 t = texture(u_texture, v_uv);
#if LEAN_OPAQUE
    float a = u_diffuse.a;   // taken only where it cannot fall below CLEAR_ALPHA
#else
    float a = t.a * u_diffuse.a;
    if (a < CLEAR_ALPHA) discard;
#endif
#else
    vec2 uv = mix(v_uv, fract(v_uv), float(u_uv_wrap));
    vec4 t = texture(u_texture, u_uv_rect.xy + uv * u_uv_rect.zw);
    t.a = mix(t.a, 1.0, float(u_texel_mode == 1));
    t.rgb = mix(t.rgb, t.rgb / max(t.a, 1e-4), float(u_texel_mode == 2));
    float a = t.a * u_diffuse.a;
    // Clear texels must not hide what is drawn behind them later.
    if (a < CLEAR_ALPHA) discard;
#endif
#if LIT && !EXTRA_LIGHTS
    vec4 light = mix(v_front, v_back, float(u_two_sided && !gl_FrontFacing));
    vec3 c = t.rgb * (u_base_light + light.rgb) + u_specular.rgb * light.a;
#elif LIT
    // Point and spot lights are lit per pixel: their pools of light are smaller than a big quad.
    vec3 n = normalize(v_normal);
    n *= (u_two_sided && !gl_FrontFacing) ? -1.0 : 1.0;
    float shine;
    vec3 light = shade(v_world, n, u_diffuse.rgb, u_ambient, u_specular.w, shine);
    vec3 c = t.rgb * (u_emissive + light) + u_specular.rgb * shine;
#else
    vec3 c = t.rgb * u_base_light;
#endif
#if LEAN
    c = min(c, vec3(1.0));
#else
    c = mix(min(c, vec3(1.0)), u_fog_target, v_fog);
#endif
    o_color = vec4(c * a, a);
}
)";

constexpr float SPECULAR_POWER = 20.0f;   // the files carry no shininess
constexpr float CLEAR_ALPHA = 0.002f;      // fragments fainter than this are dropped
// The opaque lean build drops the discard, so it takes only opacities safely above the limit.
constexpr float LEAN_OPAQUE_MIN = CLEAR_ALPHA * 1.05f;

// Indexes g_gl3d.samplers; SAMPLER_COUNT must stay last because it sizes that array.
enum Sampler { SAMPLER_NEAREST, SAMPLER_LINEAR, SAMPLER_MIPMAP, SAMPLER_COUNT };

// Builds of one program, each for static and for skinned meshes. The general ones: unlit, lit per
// vertex while no point or spot light is on, lit per pixel. A part whose light is the same
// everywhere (unlit, or lit with the sun off and no other light, as in play) and that needs none of
// the extras (the whole image unwrapped, no fog, texels straight or opaque) takes a lean build with
// those choices compiled in: on a software rasteriser they are ~40% of a big quad's cost.
// (Opaque builds without the discard were tried on their own: switching programs between the parts
// of a model cost a software rasteriser more than the early depth test saved.)
enum Build { BUILD_FLAT, BUILD_VERTEX, BUILD_PIXEL, BUILD_LEAN_STRAIGHT, BUILD_LEAN_OPAQUE, BUILD_COUNT };
// Static builds take the even places and skinned ones the odd: BUILD_PIXEL skinned is 1 + 2 * 2 =
// 5, and the five builds fill 0 to 9.
constexpr int PROGRAM_COUNT = 2 * BUILD_COUNT;
int program_index(bool skinned, Build b) { return (skinned ? 1 : 0) + 2 * b; }

// One linked build and its uniform locations. build_program fills this by position, so the order
// of the fields must match the list there. draw_part sets the same uniforms whichever build it
// has, even those compiled out of it; GL ignores a set to location -1. A program of 0 means not
// built.
struct ModelProgram {
    GLuint program = 0;
    GLint model, normal_matrix, joints, uv_scroll, outline;
    GLint uv_rect, uv_wrap, texel_mode, diffuse, emissive, ambient, specular, base_light, two_sided, fog_target;
};

struct ModelGl {
    ModelProgram programs[PROGRAM_COUNT];   // by program_index
    GLuint samplers[SAMPLER_COUNT] = {};
    // Lets build_for choose the lean builds; models_lean_programs switches it.
    bool lean = true;
};
ModelGl g_gl3d;

// A sampler bound to a unit overrides the texture's own filter and wrap settings, so one texture
// can be read differently here and elsewhere. GL_REPEAT tiles an image that fills its whole
// texture without help from the shader.
GLuint make_sampler(GLint min_filter, GLint mag_filter) {
    GLuint s = 0;
    glGenSamplers(1, &s);
    glSamplerParameteri(s, GL_TEXTURE_MIN_FILTER, min_filter);
    glSamplerParameteri(s, GL_TEXTURE_MAG_FILTER, mag_filter);
    glSamplerParameteri(s, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glSamplerParameteri(s, GL_TEXTURE_WRAP_T, GL_REPEAT);
    return s;
}

// The rows of m's upper 3x3 cofactors: turns normals right even under a flattening scale.
glm::mat3 normal_matrix(const glm::mat4& m) {
    // A scale of (2, 1, 1) gives the diagonal (1, 2, 2), the same direction as the inverse
    // transpose (0.5, 1, 1). Nothing is divided by the determinant, so a scale of 0 on one axis is
    // fine, but lengths are not kept and the shaders normalise afterwards.
    glm::vec3 c0(m[0]), c1(m[1]), c2(m[2]);
    return glm::mat3(glm::cross(c1, c2), glm::cross(c2, c0), glm::cross(c0, c1));
}

// glm multiplies on the right, so a vertex meets these in reverse: scaled first, then turned about
// x, y and z, and moved last. Angles are in radians.
glm::mat4 world_matrix(const Model& m) {
    glm::mat4 w = glm::translate(glm::mat4(1.0f), m.position);
    w = glm::rotate(w, m.rotation.z, glm::vec3(0, 0, 1));
    w = glm::rotate(w, m.rotation.y, glm::vec3(0, 1, 0));
    w = glm::rotate(w, m.rotation.x, glm::vec3(1, 0, 0));
    return glm::scale(w, m.scale);
}

// What a part samples and how. The default rect is the whole image, the value build_for compares
// with to allow a lean build.
struct PartTexture {
    GLuint texture, sampler;
    glm::vec4 rect{0, 0, 1, 1};
    bool wrap = false;
    int texel_mode = TEXEL_STRAIGHT;
};

// The image the game put in the slot, else the file's own texture, else plain white.
PartTexture texture_of(const Model& m, int slot) {
    if (slot >= 0 && slot < MAX_TEXTURE_SLOTS && m.texture_override[slot] >= 0) {
        ImageView v;
        if (image_view(m.texture_override[slot], &v)) {
            PartTexture t{v.texture, g_gl3d.samplers[v.one_colour ? SAMPLER_NEAREST : SAMPLER_LINEAR]};
            float tw = static_cast<float>(v.texture_width), th = static_cast<float>(v.texture_height);
            t.rect = glm::vec4(v.x / tw, v.y / th, v.width / tw, v.height / th);
            if (v.bottom_up) t.rect = glm::vec4(t.rect.x, 1.0f - t.rect.y, t.rect.z, -t.rect.w);
            t.wrap = v.width != v.texture_width || v.height != v.texture_height;
            t.texel_mode = texel_mode_of(v, true);
            return t;
        }
    }
    const GpuModel& gpu = *m.data->gpu;
    if (slot >= 0 && slot < static_cast<int>(gpu.textures.size()) && gpu.textures[static_cast<size_t>(slot)]) {
        size_t i = static_cast<size_t>(slot);
        return PartTexture{gpu.textures[i], g_gl3d.samplers[gpu.nearest[i] ? SAMPLER_NEAREST : SAMPLER_MIPMAP]};
    }
    return PartTexture{gl_white_texture(), g_gl3d.samplers[SAMPLER_NEAREST]};
}

// The build for a part with this texture and opacity, from the draw and light state.
Build build_for(bool lit, const PartTexture& tex, float opacity) {
    bool extra_lights = lit && scene_has_extra_lights();
    Build build = !lit ? BUILD_FLAT : extra_lights ? BUILD_PIXEL : BUILD_VERTEX;
    // With the sun off and no other light, a lit part gets just its emissive and ambient light.
    // set_material has already summed these into base_light, so the unlit lean code gives the
    // right shade.
    bool even_light = !lit || (!extra_lights && !g_lighting.enabled);
    bool whole_image = tex.rect == glm::vec4(0, 0, 1, 1);   // then it never wraps by hand either
    if (g_gl3d.lean && even_light && whole_image && !g_draw.fog) {
        // Premultiplied texels match neither test and keep the general build, as do opaque ones
        // fainter than LEAN_OPAQUE_MIN, which still need the discard.
        if (tex.texel_mode == TEXEL_STRAIGHT) build = BUILD_LEAN_STRAIGHT;
        if (tex.texel_mode == TEXEL_OPAQUE && opacity >= LEAN_OPAQUE_MIN) build = BUILD_LEAN_OPAQUE;
    }
    return build;
}

const ModelProgram& program_for(bool skinned, Build build) { return g_gl3d.programs[program_index(skinned, build)]; }

glm::vec3 rgb(const Color4& c) { return glm::vec3(c.r, c.g, c.b); }

// The opacity handed in already contains the material's and the model's alpha, so it goes into
// u_diffuse.a as it is and diffuse.a is left unused. lit is the draw setting, not the build's
// flag: a lean build may be drawing a lit part.
void set_material(const ModelProgram& prog, const Model& m, const MaterialState& mat, float opacity, bool lit) {
    // Brightness comes as 0 to 255 and scales the light terms alike: 255 leaves them unchanged, 0
    // turns them black.
    glm::vec3 bright = glm::vec3(g_draw.bright_r, g_draw.bright_g, g_draw.bright_b) / 255.0f;
    Color4 diffuse = mat.diffuse * m.diffuse_scale;
    glUniform4f(prog.diffuse, diffuse.r * bright.r, diffuse.g * bright.g, diffuse.b * bright.b, opacity);
    // Ambient light shows the diffuse colour too, so recolouring a material recolours its shade.
    glm::vec3 e = rgb(mat.emissive) * bright, a = rgb(mat.ambient) * rgb(diffuse) * bright, s = rgb(mat.specular) * bright;
    glUniform3f(prog.emissive, e.r, e.g, e.b);
    glUniform3f(prog.ambient, a.r, a.g, a.b);
    glUniform4f(prog.specular, s.r, s.g, s.b, SPECULAR_POWER);
    // The share of light that is the same at each point. Lit parts keep diffuse out of it, since
    // shade applies that per light; unlit parts show diffuse in full.
    glm::vec3 base = lit ? e + a : rgb(diffuse) * bright + e;
    glUniform3f(prog.base_light, base.r, base.g, base.b);
}

// Where the part stands: its placement, the matrix that turns its normals, and its skin's joints.
void place_part(const ModelProgram& prog, const glm::mat4& place, const MeshPart& part, const Pose& pose) {
    glUniformMatrix4fv(prog.model, 1, GL_FALSE, glm::value_ptr(place));
    glUniformMatrix3fv(prog.normal_matrix, 1, GL_FALSE, glm::value_ptr(normal_matrix(place)));
    // A skinned part needs at least one joint in the pose, because the address of the first matrix
    // is taken. The count is capped at MAX_SKIN_JOINTS.
    if (part.skinned)
        glUniformMatrix4fv(prog.joints, static_cast<GLsizei>(std::min<size_t>(pose.skin.size(), MAX_SKIN_JOINTS)), GL_FALSE,
                           glm::value_ptr(pose.skin[0]));
}

// Front faces are clockwise here. A mirroring placement reverses the winding on screen, so the
// front is then declared counter-clockwise; otherwise the wrong side would be culled. front_faces
// selects which side is dropped: back for the normal pass, front for the outline.
void set_cull(bool cull, bool front_faces, bool mirrored) {
    if (!cull) {
        glDisable(GL_CULL_FACE);
        return;
    }
    glEnable(GL_CULL_FACE);
    glFrontFace(mirrored ? GL_CCW : GL_CW);
    glCullFace(front_faces ? GL_FRONT : GL_BACK);
}

// Whether `next` continues `run` in the index buffer and would be drawn exactly as it is: the
// same place and skin, and materials alike now (the game may recolour one of them at any time).
bool part_joins(const Model& m, const MeshPart& run, const MeshPart& next) {
    if (next.first != run.first + run.count || next.node != run.node || next.skinned != run.skinned) return false;
    if (next.material == run.material) return true;
    const MaterialSource& a = m.data->material_sources[static_cast<size_t>(run.material)];
    const MaterialSource& b = m.data->material_sources[static_cast<size_t>(next.material)];
    return a.texture == b.texture && a.double_sided == b.double_sided &&
           m.materials[static_cast<size_t>(run.material)] == m.materials[static_cast<size_t>(next.material)];
}

void draw_part(const Model& m, const MeshPart& part, const glm::mat4& world, const Pose& pose) {
    const MaterialState& mat = m.materials[static_cast<size_t>(part.material)];
    const MaterialSource& src = m.data->material_sources[static_cast<size_t>(part.material)];
    int mode = mat.blend_mode != BLEND_NONE ? mat.blend_mode : g_draw.blend_mode;
    int param = mat.blend_mode != BLEND_NONE ? mat.blend_param : g_draw.blend_param;
    float opacity = blend_opacity(mode, param) * m.opacity * mat.diffuse.a * m.diffuse_scale.a;
    if (opacity <= 0.0f) return;
    int slot = src.texture;
    PartTexture tex = texture_of(m, slot);
    if (draw_left_out(DrawKind::MODEL, tex.texture, m.data.get())) return;
    GlBlend blend = gl_blend_of(mode);
    Build build = build_for(g_draw.lighting, tex, opacity);
    const ModelProgram& prog = program_for(part.skinned, build);
    glUseProgram(prog.program);
    gl_apply_blend(blend);
    // Opaque texels drawn over at full opacity replace what lies behind: the rasteriser need not read it.
    bool replaces = build == BUILD_LEAN_OPAQUE && blend == GlBlend::OVER && opacity == 1.0f;
    if (replaces) glDisable(GL_BLEND);

    glm::mat4 place = part.skinned || part.node < 0 ? world : world * pose.node_global[static_cast<size_t>(part.node)];
    place_part(prog, place, part, pose);
    bool mirrored = glm::determinant(glm::mat3(place)) < 0;

    glBindTexture(GL_TEXTURE_2D, tex.texture);
    glBindSampler(0, tex.sampler);
    glUniform4fv(prog.uv_rect, 1, glm::value_ptr(tex.rect));
    glUniform1i(prog.uv_wrap, tex.wrap ? 1 : 0);
    glUniform1i(prog.texel_mode, tex.texel_mode);
    bool scrolls = slot >= 0 && slot < MAX_TEXTURE_SLOTS;
    glUniform2f(prog.uv_scroll, scrolls ? m.texture_scroll_u[slot] : 0.0f, scrolls ? m.texture_scroll_v[slot] : 0.0f);

    glm::vec3 fog = blend == GlBlend::OVER ? glm::vec3(g_draw.fog_r, g_draw.fog_g, g_draw.fog_b) / 255.0f : glm::vec3(0);
    glUniform3fv(prog.fog_target, 1, glm::value_ptr(fog));
    set_material(prog, m, mat, opacity, g_draw.lighting);
    glUniform1i(prog.two_sided, src.double_sided ? 1 : 0);
    glUniform1f(prog.outline, 0.0f);
    set_cull(!src.double_sided, false, mirrored);
    const void* first = reinterpret_cast<const void*>(static_cast<uintptr_t>(part.first) * sizeof(uint32_t));
    ProfiledDraw profiled(DrawKind::MODEL, tex.texture, m.data.get(), part.count / 3);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(part.count), GL_UNSIGNED_INT, first);
    if (replaces) glEnable(GL_BLEND);

    if (mat.outline > 0.0f) {
        PartTexture white{gl_white_texture(), g_gl3d.samplers[SAMPLER_NEAREST]};
        white.texel_mode = TEXEL_OPAQUE;
        const ModelProgram& flat = program_for(part.skinned, build_for(false, white, opacity));
        // The outline is plain black, so the unlit build draws it (its texture is white wherever it is read).
        if (&flat != &prog) {
            glUseProgram(flat.program);
            place_part(flat, place, part, pose);
            glUniform3fv(flat.fog_target, 1, glm::value_ptr(fog));
        }
        glUniform4f(flat.diffuse, 0, 0, 0, opacity);
        glUniform3f(flat.emissive, 0, 0, 0);
        glUniform3f(flat.base_light, 0, 0, 0);
        glBindTexture(GL_TEXTURE_2D, gl_white_texture());
        glUniform1i(flat.texel_mode, TEXEL_OPAQUE);
        glUniform1f(flat.outline, mat.outline);
        set_cull(true, true, mirrored);
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(part.count), GL_UNSIGNED_INT, first);
    }
}

// Compiles one variant and fills out with its locations; on failure out is left untouched, so its
// program stays 0.
bool build_program(bool skinned, Build b, ModelProgram* out) {
    auto flag = [](const char* name, bool on) { return std::string("#define ") + name + (on ? " 1\n" : " 0\n"); };
    // LEAN is tested with >=, so the lean builds must stay behind the general ones in the enum.
    // std::to_string writes the limit with six decimals, 0.002000, which GLSL reads as a float.
    std::string head = "#version 330 core\n" + flag("SKINNED", skinned) + flag("LIT", b == BUILD_VERTEX || b == BUILD_PIXEL) +
                       flag("EXTRA_LIGHTS", b == BUILD_PIXEL) + flag("LEAN", b >= BUILD_LEAN_STRAIGHT) +
                       flag("LEAN_OPAQUE", b == BUILD_LEAN_OPAQUE) + "#define CLEAR_ALPHA " + std::to_string(CLEAR_ALPHA) + "\n" +
                       GLSL_SCENE;
    std::string vs = head + VERTEX_SHADER, fs = head + FRAGMENT_SHADER;
    GLuint p = gl_build_program("model", vs.c_str(), fs.c_str());
    if (!p) return false;
    scene_use_block(p);
    *out = ModelProgram{p,
                        gl_uniform(p, "u_model"),
                        gl_uniform(p, "u_normal_matrix"),
                        gl_uniform(p, "u_joints"),
                        gl_uniform(p, "u_uv_scroll"),
                        gl_uniform(p, "u_outline"),
                        gl_uniform(p, "u_uv_rect"),
                        gl_uniform(p, "u_uv_wrap"),
                        gl_uniform(p, "u_texel_mode"),
                        gl_uniform(p, "u_diffuse"),
                        gl_uniform(p, "u_emissive"),
                        gl_uniform(p, "u_ambient"),
                        gl_uniform(p, "u_specular"),
                        gl_uniform(p, "u_base_light"),
                        gl_uniform(p, "u_two_sided"),
                        gl_uniform(p, "u_fog_target")};
    // glUniform writes to the program in use, hence the switch. Unit 0 is the one draw_part binds
    // textures and samplers to, and the setting lasts as long as the program.
    glUseProgram(p);
    glUniform1i(gl_uniform(p, "u_texture"), 0);
    return true;
}

// The sphere round the model's rest box: its centre in clip space and its radius in the world.
struct Reach {
    glm::vec4 clip_centre;
    float radius;
};
Reach rest_reach(const Model& m, const glm::mat4& world) {
    const ModelData& d = *m.data;
    glm::vec3 s = glm::abs(m.scale);
    return Reach{g_camera.view_projection * world * glm::vec4((d.bounds_min + d.bounds_max) * 0.5f, 1.0f),
                 glm::length(d.bounds_max - d.bounds_min) * 0.5f * std::max({s.x, s.y, s.z})};
}

// Whether the model's rest box, blown up to allow for its poses, lies wholly outside the view.
bool outside_view(const Model& m, const Reach& reach) {
    const ModelData& d = *m.data;
    float radius = reach.radius;
    // Posed limbs can reach further than the rest pose shows.
    if (!d.skin_joints.empty() || d.nodes.size() > 1) radius *= 2.0f;
    const glm::mat4& vp = g_camera.view_projection;
    const glm::vec4& c = reach.clip_centre;
    // The sphere against the clip planes (x, y, z against +-w), its radius taken generously into
    // clip units: each plane's normal is at most a row of the matrix plus the w row.
    auto row = [&](int i) { return glm::length(glm::vec3(vp[0][i], vp[1][i], vp[2][i])); };
    float r = radius * (std::max({row(0), row(1), row(2)}) + row(3));
    return c.x < -c.w - r || c.x > c.w + r || c.y < -c.w - r || c.y > c.w + r || c.z < -c.w - r || c.z > c.w + r;
}

// The coarsest cut the model is small enough on screen for, judged by the share of the picture's
// height its rest sphere spans under a perspective or a flat view.
const std::vector<MeshPart>& cut_for(const ModelData& d, const Reach& reach) {
    float w = reach.clip_centre.w;
    if (d.far_cuts.empty() || w <= 0.0f) return d.parts;
    float share = reach.radius * std::abs(g_camera.projection[1][1]) / w;
    const std::vector<MeshPart>* parts = &d.parts;
    for (const FarCut& c : d.far_cuts) {
        if (share >= c.below) break;
        parts = &c.parts;
    }
    return *parts;
}

}  // namespace

// Stops at the first build that fails. Programs made before it stay in g_gl3d, where
// models_gl_shutdown finds and deletes them.
bool models_gl_init() {
    for (int b = 0; b < BUILD_COUNT; ++b)
        for (bool skinned : {false, true})
            if (!build_program(skinned, static_cast<Build>(b), &g_gl3d.programs[program_index(skinned, static_cast<Build>(b))]))
                return false;
    g_gl3d.samplers[SAMPLER_NEAREST] = make_sampler(GL_NEAREST, GL_NEAREST);
    g_gl3d.samplers[SAMPLER_LINEAR] = make_sampler(GL_LINEAR, GL_LINEAR);
    g_gl3d.samplers[SAMPLER_MIPMAP] = make_sampler(GL_LINEAR_MIPMAP_LINEAR, GL_LINEAR);
    return true;
}

// Takes effect from the next part drawn. Off, build_for stays with the three general builds.
void models_lean_programs(bool on) { g_gl3d.lean = on; }

void models_gl_shutdown() {
    for (ModelProgram& p : g_gl3d.programs)
        if (p.program) glDeleteProgram(p.program);
    // Deleting the name 0 is allowed in GL, so this also works when init stopped before making the
    // samplers.
    glDeleteSamplers(SAMPLER_COUNT, g_gl3d.samplers);
    // Zeroed names make gl3d_draw_model return early until init runs again. The lean switch goes
    // back to on as well.
    g_gl3d = ModelGl{};
}

void gl3d_draw_model(const Model& m) {
    DrawSpan span;
    if (!g_gl3d.programs[0].program || !m.data || !m.data->gpu) return;
    glm::mat4 world = world_matrix(m);
    Reach reach = rest_reach(m, world);
    if (outside_view(m, reach)) return;
    batch2d_flush();
    static Pose pose;
    compute_pose(m, &pose);
    gl_bind_target(g_draw.target);
    scene_upload(g_camera);
    glBindVertexArray(m.data->gpu->vao);
    glActiveTexture(GL_TEXTURE0);
    if (g_draw.depth_test) glEnable(GL_DEPTH_TEST);
    else glDisable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(g_draw.depth_write ? GL_TRUE : GL_FALSE);
    // Neighbouring parts that look alike draw as one: a software rasteriser pays for every draw.
    const std::vector<MeshPart>& parts = cut_for(*m.data, reach);
    for (size_t i = 0; i < parts.size();) {
        MeshPart run = parts[i];
        size_t next = i + 1;
        for (; next < parts.size() && part_joins(m, run, parts[next]); ++next) run.count += parts[next].count;
        draw_part(m, run, world, pose);
        i = next;
    }
    glBindSampler(0, 0);
    glBindVertexArray(0);
    glDisable(GL_CULL_FACE);
}

}  // namespace kit
