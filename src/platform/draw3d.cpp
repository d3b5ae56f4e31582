// 3D primitives, lights, fog and depth switches.
#include "platform/kit.h"
#include "platform/kit_state.h"

using namespace kit;

namespace {

struct Light {
    bool in_use = false;
    bool spot = false;
    Vec3 pos{}, dir{};
    float outer = 0, inner = 0, range = 0, a0 = 0, a1 = 0, a2 = 0;
};

constexpr int MAX_LIGHTS = 8;
Light g_lights[MAX_LIGHTS];
Vec3 g_light_direction{0, 0, 1};

struct DrawMaterial {
    Color4 diffuse{1, 1, 1, 1}, specular{0, 0, 0, 0}, ambient{0, 0, 0, 0}, emissive{0, 0, 0, 0};
    float power = 0;
} g_material;

int add_light(const Light& l) {
    for (int i = 0; i < MAX_LIGHTS; ++i) {
        if (!g_lights[i].in_use) {
            g_lights[i] = l;
            g_lights[i].in_use = true;
            return i;
        }
    }
    return -1;
}

void count_3d() { ++g_counters.draw_3d; }

}  // namespace

void set_draw_material(Color4 diffuse, Color4 specular, Color4 ambient, Color4 emissive, float power) {
    g_material = DrawMaterial{diffuse, specular, ambient, emissive, power};
}

void draw_sphere_3d(Vec3, float r, int, uint32_t, uint32_t, bool) { if (r > 0) count_3d(); }
void draw_capsule_3d(Vec3, Vec3, float r, int, uint32_t, uint32_t, bool) { if (r > 0) count_3d(); }
void draw_triangle_3d(Vec3, Vec3, Vec3, uint32_t, bool) { count_3d(); }
void draw_line_3d(Vec3, Vec3, uint32_t) { count_3d(); }
void draw_billboard_3d(Vec3, float, float, float, float, int image, bool) { if (image >= 0) count_3d(); }
void draw_billboard_3d_xy(Vec3, float, float, float, float, float, int image, bool) { if (image >= 0) count_3d(); }
void draw_polygon_3d_image(Vec3, Vec3, Vec3, Vec3, int image, bool) { if (image >= 0) count_3d(); }

void set_use_lighting(bool on) { g_draw.lighting = on; }
void set_light_direction(Vec3 dir) { g_light_direction = dir; }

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
    if (light >= 0 && light < MAX_LIGHTS) g_lights[light] = Light{};
}

void delete_all_extra_lights() {
    for (Light& l : g_lights) l = Light{};
}

void set_fog(bool on) { g_draw.fog = on; }
void set_fog_color(int r, int g, int b) {
    g_draw.fog_r = r;
    g_draw.fog_g = g;
    g_draw.fog_b = b;
}
void set_fog_start_end(float start, float end) {
    g_draw.fog_start = start;
    g_draw.fog_end = end;
}
void set_depth_test(bool on) { g_draw.depth_test = on; }
void set_depth_write(bool on) { g_draw.depth_write = on; }
