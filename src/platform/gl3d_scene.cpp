#include "platform/gl3d_scene.h"

#include <epoxy/gl.h>

#include <glm/glm.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <cmath>
#include <cstring>

#include "platform/kit_state.h"

namespace kit {

Lighting g_lighting;

// The uniform block must keep the order and sizes of SceneBlock, and its arrays of 8 must equal
// MAX_EXTRA_LIGHTS. In fog_factor, view depth grows away from the eye: with fog from 100 to 200, a
// point at depth 150 keeps half its colour.
const char* const GLSL_SCENE = R"(
layout(std140) uniform Scene {
    mat4 u_view_proj;
    mat4 u_view;
    vec4 u_camera;          // xyz: the eye
    vec4 u_sun_dir;         // xyz: the way the default light travels; w: 1 when it is on
    vec4 u_fog_color;       // rgb; a: 1 when fog is on
    vec4 u_fog_range;       // start, end, number of extra lights
    vec4 u_light_pos[8];    // xyz, w: range
    vec4 u_light_dir[8];    // xyz: spot direction, w: 1 for a spot
    vec4 u_light_att[8];    // a0, a1, a2
    vec4 u_light_cone[8];   // cosines of the outer and inner half angles
};

// Written without branches, as the rest: a software rasteriser runs branching shaders far slower.
float highlight(vec3 n, vec3 l, vec3 eye, float power) {
    float h = pow(max(dot(n, normalize(l + eye)), 0.0), max(power, 1e-3));
    return h * step(1e-6, power) * step(1e-6, dot(n, l));
}

// Ambient plus diffuse light at p; the summed highlight goes to shine.
vec3 shade(vec3 p, vec3 n, vec3 diffuse, vec3 ambient, float power, out float shine) {
    vec3 eye = normalize(u_camera.xyz - p);
    vec3 l = -normalize(u_sun_dir.xyz);
    vec3 lit = ambient + diffuse * max(dot(n, l), 0.0) * u_sun_dir.w;
    shine = highlight(n, l, eye, power) * u_sun_dir.w;
#if EXTRA_LIGHTS
    int count = int(u_fog_range.z);
    for (int i = 0; i < count; ++i) {
        vec3 to = u_light_pos[i].xyz - p;
        float d = length(to);
        vec3 li = to / max(d, 1e-4);
        vec3 a = u_light_att[i].xyz;
        float att = step(d, u_light_pos[i].w) / max(a.x + a.y * d + a.z * d * d, 1e-4);
        att *= mix(1.0, smoothstep(u_light_cone[i].x, u_light_cone[i].y, dot(-li, u_light_dir[i].xyz)),
                   step(0.5, u_light_dir[i].w));
        lit += diffuse * max(dot(n, li), 0.0) * att;
        shine += highlight(n, li, eye, power) * att;
    }
#endif
    return lit;
}

// 1 near the eye, 0 where the fog is thick.
float fog_factor(vec3 world) {
    if (u_fog_color.a < 0.5) return 1.0;
    float z = (u_view * vec4(world, 1.0)).z;
    return clamp((u_fog_range.y - z) / max(u_fog_range.y - u_fog_range.x, 1e-4), 0.0, 1.0);
}
)";

namespace {

// Byte image of the GLSL block. Only 4-float vectors and 4x4 matrices are used, so std140 adds no
// padding and the struct can be copied as it is: 704 bytes with 8 lights.
struct SceneBlock {
    float view_proj[16];
    float view[16];
    float camera[4];
    float sun_dir[4];
    float fog_color[4];
    float fog_range[4];
    float light_pos[MAX_EXTRA_LIGHTS][4];
    float light_dir[MAX_EXTRA_LIGHTS][4];
    float light_att[MAX_EXTRA_LIGHTS][4];
    float light_cone[MAX_EXTRA_LIGHTS][4];
};

constexpr GLuint SCENE_BINDING = 0;

// uploaded mirrors what the buffer holds, and means something only while valid is true.
struct SceneGl {
    GLuint buffer = 0;
    SceneBlock uploaded{};
    bool valid = false;
};
SceneGl g_scene;

void put(float* out, glm::vec3 v, float w) { out[0] = v.x, out[1] = v.y, out[2] = v.z, out[3] = w; }

SceneBlock current_block(const Camera& camera) {
    SceneBlock b{};
    std::memcpy(b.view_proj, glm::value_ptr(camera.view_projection), sizeof b.view_proj);
    std::memcpy(b.view, glm::value_ptr(camera.view), sizeof b.view);
    put(b.camera, camera.position, 1);
    glm::vec3 sun = glm::length(g_lighting.direction) > 0 ? glm::normalize(g_lighting.direction) : glm::vec3(0, 0, 1);
    put(b.sun_dir, sun, g_lighting.enabled ? 1.0f : 0.0f);
    put(b.fog_color, glm::vec3(g_draw.fog_r, g_draw.fog_g, g_draw.fog_b) / 255.0f, g_draw.fog ? 1.0f : 0.0f);
    int count = 0;
    for (const Light& l : g_lighting.lights) {
        if (!l.in_use) continue;
        put(b.light_pos[count], l.pos, l.range);
        glm::vec3 dir = glm::length(l.dir) > 0 ? glm::normalize(l.dir) : glm::vec3(0, -1, 0);
        put(b.light_dir[count], dir, l.spot ? 1.0f : 0.0f);
        put(b.light_att[count], glm::vec3(l.a0, l.a1, l.a2), 0);
        float outer = std::cos(l.outer / 2), inner = std::cos(std::min(l.inner, l.outer) / 2);
        // A cone with no soft edge still needs the smoothstep's edges apart.
        if (inner - outer < 1e-4f) outer = inner - 1e-4f;
        put(b.light_cone[count], glm::vec3(outer, inner, 0), 0);
        ++count;
    }
    b.fog_range[0] = g_draw.fog_start;
    b.fog_range[1] = g_draw.fog_end;
    b.fog_range[2] = static_cast<float>(count);
    return b;
}

}  // namespace

// Uses the same in_use test as current_block, so false means a light count of 0.
bool scene_has_extra_lights() {
    for (const Light& l : g_lighting.lights)
        if (l.in_use) return true;
    return false;
}

bool scene_init() {
    glGenBuffers(1, &g_scene.buffer);
    glBindBuffer(GL_UNIFORM_BUFFER, g_scene.buffer);
    glBufferData(GL_UNIFORM_BUFFER, sizeof(SceneBlock), nullptr, GL_DYNAMIC_DRAW);
    glBindBuffer(GL_UNIFORM_BUFFER, 0);
    // The new storage has no contents yet; this forces the first scene_upload to fill it.
    g_scene.valid = false;
    return g_scene.buffer != 0;
}

void scene_shutdown() {
    if (g_scene.buffer) glDeleteBuffers(1, &g_scene.buffer);
    g_scene = SceneGl{};
}

void scene_use_block(uint32_t program) {
    GLuint index = glGetUniformBlockIndex(program, "Scene");
    // A program in which the linker found no active Scene block has no index to bind, and is left
    // alone.
    if (index != GL_INVALID_INDEX) glUniformBlockBinding(program, index, SCENE_BINDING);
}

void scene_upload(const Camera& camera) {
    SceneBlock b = current_block(camera);
    // Bound before the early return, so the binding point is right even when the data has not
    // changed.
    glBindBufferBase(GL_UNIFORM_BUFFER, SCENE_BINDING, g_scene.buffer);
    if (g_scene.valid && std::memcmp(&b, &g_scene.uploaded, sizeof b) == 0) return;
    glBindBuffer(GL_UNIFORM_BUFFER, g_scene.buffer);
    glBufferSubData(GL_UNIFORM_BUFFER, 0, sizeof b, &b);
    g_scene.uploaded = b;
    g_scene.valid = true;
}

}  // namespace kit
