// Geometric enemies, the grave, the bomb and the explosion shell.
// Every enemy has five materials (the game turns 0..4 red while harmful): 0 body, 1 trim, 2 dark,
// 3 accent, 4 glow. Kinds 0-4 carry the marble as texture 0 on material 0; the palette follows it.
#include <cmath>

#include "models_builders.h"
#include "models_enemy_kit.h"
#include "models_texture.h"

namespace bake::mdl {

namespace {

// Builds low-poly enemy models, a bomb and an explosion from primitives such as boxes, lathes,
// spheres and cones. An enemy builder first calls enemy_model, which lays down the five materials
// in a fixed order, and then appends triangles to that model through brushes carrying a material
// index, a colour and a transform. Brush calls leave the brush they are called on unchanged, so
// one base brush can start many parts. The explosion sets up its own two materials instead.
// Builders ignore their int argument and return the finished model by value.
constexpr float PI = 3.14159265359f;

// The one eye every geometric enemy turns on the player: dark socket, glowing iris, pupil.
void eye(Model& m, Detail d, const Brush& at, float size) {
    sphere(m, at.mat(ENEMY_DARK).col(rgb(0x1a1430)).at(S(size, size, size * 0.45f)).soft(), 1.0f, d(6), d(10));
    sphere(m, at.mat(ENEMY_GLOW).col(rgb(0xff5fa0)).at(T(0, 0, size * 0.3f) * S(size * 0.62f, size * 0.62f, size * 0.3f)).soft(), 1.0f, d(6), d(10));
    sphere(m, at.mat(ENEMY_DARK).col(rgb(0x05030a)).at(T(0, 0, size * 0.52f) * S(size * 0.25f, size * 0.25f, size * 0.12f)), 1.0f, d(4), d(8));
}

// A wheel standing in the yz plane (axle along x), radius 1.
void wheel_shape(Model& m, Detail d, const Brush& b, bool marble, uint32_t body, int spikes) {
    Brush w = b.at(R(0, 0, 90));  // built about y, turned so the axle lies along x
    Brush side = marble ? w.mat(ENEMY_BODY) : w.mat(ENEMY_BODY).col(body);
    lathe(m, w.mat(ENEMY_DARK).col(rgb(0x2a2438)), {{0.78f, -0.24f}, {0.98f, -0.2f}, {1.0f, 0.0f}, {0.98f, 0.2f}, {0.78f, 0.24f}}, d(20));
    lathe(m, side, {{0.0f, -0.2f}, {0.8f, -0.2f}}, d(20));
    lathe(m, side, {{0.8f, 0.2f}, {0.0f, 0.2f}}, d(20));
    cylinder(m, w.mat(ENEMY_TRIM).col(rgb(0xf2c14e)), 0.26f, 0.26f, -0.32f, 0.32f, d(10));
    for (float y : {-0.33f, 0.33f}) sphere(m, w.mat(ENEMY_GLOW).col(rgb(0x6ff3ff)).at(T(0, y, 0) * S(0.17f, 0.06f, 0.17f)), 1.0f, d(4), d(8));
    for (int i = 0; i < 6; ++i) {
        Brush spoke = w.mat(ENEMY_TRIM).col(rgb(0xf2c14e)).at(R(0, 60.0f * float(i), 0));
        for (float y : {-0.21f, 0.21f}) box(m, spoke, {-0.05f, y - 0.02f, 0.26f}, {0.05f, y + 0.02f, 0.8f});
    }
    for (int i = 0; i < spikes; ++i) {
        Brush stud = w.mat(ENEMY_ACCENT).col(spikes > 12 ? rgb(0xff5a5a) : rgb(0xb9b2c9)).at(R(0, 360.0f * float(i) / float(spikes), 0) * T(0, 0, 0.98f) * R(90, 0, 0));
        cylinder(m, stud, 0.1f, 0.0f, 0.0f, spikes > 12 ? 0.28f : 0.1f, d(5));
    }
}

}  // namespace

Model enemy_model(const char* name, bool marble) {
    Model m;
    m.name = name;
    m.materials.push_back(marble ? texture_material("body", 0) : palette_material("body"));
    m.materials.push_back(palette_material("trim"));
    m.materials.push_back(palette_material("dark"));
    m.materials.push_back(palette_material("accent"));
    m.materials.push_back(glow_material("glow", vec3(0.5f, 0.3f, 0.4f)));
    if (marble) m.images.push_back(marble_texture(0xe8e4f4, 0x7a6fb0, 3));
    return m;
}

Model build_enemy_cube(int) {
    return with_far_cut(enemy_model("Enemy_Cube_01", true), [](Model& m, Detail d) {
        const float h = 0.66f;
        box(m, Brush{}.mat(ENEMY_BODY), {-h, -h, -h}, {h, h, h});
        for (int i = 0; i < 8; ++i) {
            vec3 c((i & 1 ? h : -h), (i & 2 ? h : -h), (i & 4 ? h : -h));
            box(m, Brush{}.mat(ENEMY_TRIM).col(rgb(0xf2c14e)), c - vec3(0.13f), c + vec3(0.13f));
        }
        eye(m, d, Brush{}.at(T(0, 0, h)), 0.34f);
        for (int f = 0; f < 4; ++f) {
            Brush gem = Brush{}.mat(ENEMY_ACCENT).col(rgb(0x7ce0ff)).at(R(0, 90.0f * float(f + 1), 0) * T(0, 0, h) * S(0.14f, 0.14f, 0.08f));
            if (f != 3) octahedron(m, gem);
        }
        octahedron(m, Brush{}.mat(ENEMY_ACCENT).col(rgb(0x7ce0ff)).at(T(0, h, 0) * S(0.14f, 0.08f, 0.14f)));
    });
}

Model build_enemy_octahedron(int) {
    return with_far_cut(enemy_model("Enemy_Octahedron01", true), [](Model& m, Detail d) {
        octahedron(m, Brush{}.mat(ENEMY_BODY));
        Brush halo = Brush{}.mat(ENEMY_TRIM).col(rgb(0xf2c14e)).at(R(12, 0, 0));
        lathe(m, halo, {{1.02f, -0.03f}, {1.12f, 0.0f}, {1.02f, 0.03f}, {0.98f, 0.0f}, {1.02f, -0.03f}}, d(24));
        eye(m, d, Brush{}.at(T(0, 0, 0.62f)), 0.26f);
        for (float x : {-0.92f, 0.92f}) octahedron(m, Brush{}.mat(ENEMY_ACCENT).col(rgb(0xff8fd0)).at(T(x, 0, 0) * S(0.16f)));
    });
}

Model build_enemy_sphere(int) {
    return with_far_cut(enemy_model("Enemy_sphere01", true), [](Model& m, Detail d) {
        sphere(m, Brush{}.mat(ENEMY_BODY).soft(), 0.85f, d(12), d(16));
        cylinder(m, Brush{}.mat(ENEMY_TRIM).col(rgb(0xf2c14e)), 0.88f, 0.88f, -0.07f, 0.07f, d(20));
        eye(m, d, Brush{}.at(T(0, 0.12f, 0.8f)), 0.3f);
        for (int i = 0; i < 3; ++i) {
            Brush fin = Brush{}.mat(ENEMY_ACCENT).col(rgb(0x8fe3ff)).at(R(0, 120.0f * float(i) + 60.0f, 0) * R(-35, 0, 0) * T(0, 0.78f, 0));
            cylinder(m, fin, 0.14f, 0.0f, 0.0f, 0.3f, 4);
        }
    });
}

Model build_enemy_wheel(int) {
    return with_far_cut(enemy_model("Enemy_wheel01", true), [](Model& m, Detail d) { wheel_shape(m, d, Brush{}, true, 0, 12); });
}

Model build_enemy_wheel_b(int) {
    return with_far_cut(enemy_model("Enemy_wheel02", false), [](Model& m, Detail d) {
        wheel_shape(m, d, Brush{}, false, rgb(0x7b4fd6), 16);
        eye(m, d, Brush{}.at(T(0.36f, 0, 0) * R(0, 90, 0)), 0.24f);
        eye(m, d, Brush{}.at(T(-0.36f, 0, 0) * R(0, -90, 0)), 0.24f);
    });
}

Model build_enemy_grave(int) {
    return with_far_cut(enemy_model("grave02b", false), [](Model& m, Detail d) {
        Brush b;
        // A haunted headstone, bottom at -1, that hops at the player: its face is on +z.
        box(m, b.mat(ENEMY_BODY).col(rgb(0x8f93a6)), {-0.7f, -1.0f, -0.45f}, {0.7f, -0.72f, 0.45f});
        std::vector<vec2> slab = {{-0.5f, -0.72f}, {0.5f, -0.72f}, {0.5f, 0.5f}};
        for (int i = 1; i < 8; ++i) {
            float a = PI * float(i) / 8.0f;
            slab.push_back({0.5f * std::cos(a), 0.5f + 0.45f * std::sin(a)});
        }
        slab.push_back({-0.5f, 0.5f});
        extrude(m, b.mat(ENEMY_BODY).col(rgb(0xb4b8c8)), slab, -0.25f, 0.25f);
        box(m, b.mat(ENEMY_DARK).col(rgb(0x3d3550)), {-0.12f, -0.6f, 0.25f}, {0.12f, 0.75f, 0.27f});
        for (float x : {-0.25f, 0.25f}) sphere(m, b.mat(ENEMY_GLOW).col(rgb(0x8affc8)).at(T(x, 0.35f, 0.27f) * S(0.12f, 0.15f, 0.05f)), 1.0f, d(4), d(8));
        sphere(m, b.mat(ENEMY_DARK).col(rgb(0x1a1430)).at(T(0, 0.0f, 0.27f) * S(0.18f, 0.1f, 0.04f)), 1.0f, d(4), d(8));
        for (int i = 0; i < 3; ++i) {
            float a = 2 * PI * float(i) / 3.0f;
            Brush wisp = b.mat(ENEMY_ACCENT).col(rgb(0xcfe8ff)).at(T(0.6f * std::sin(a), 0.85f + 0.08f * float(i), 0.6f * std::cos(a)));
            sphere(m, wisp.soft(), 0.13f, d(4), d(6));
        }
    });
}

Model build_enemy_bomb(int) {
    return with_far_cut(enemy_model("spred_bomb", false), [](Model& m, Detail d) {
        Brush b;
        sphere(m, b.mat(ENEMY_BODY).col(rgb(0x2c2f4a)).soft(), 0.72f, d(10), d(14));
        cylinder(m, b.mat(ENEMY_TRIM).col(rgb(0xf2c14e)), 0.26f, 0.22f, 0.62f, 0.82f, d(8));
        tube(m, b.mat(ENEMY_ACCENT).col(rgb(0x9c6b3c)), {{0, 0.8f, 0}, {0.05f, 0.95f, 0}, {0.18f, 1.02f, 0}}, {0.05f, 0.05f, 0.04f}, d(5));
        octahedron(m, b.mat(ENEMY_GLOW).col(rgb(0xffd84a)).at(T(0.2f, 1.04f, 0) * S(0.12f)));
        for (int i = 0; i < 8; ++i) {
            float el = i < 4 ? 25.0f : -25.0f;
            Brush spike = b.mat(ENEMY_DARK).col(rgb(0xd04a5a)).at(R(0, 90.0f * float(i) + (i < 4 ? 0.0f : 45.0f), 0) * R(90.0f - el, 0, 0) * T(0, 0.66f, 0));
            cylinder(m, spike, 0.12f, 0.0f, 0.0f, 0.3f, d(5));
        }
    });
}

Model build_explosion(int) {
    Model m;
    m.name = "explosion_wb";
    gltf::Material core = texture_material("core", 0), shell = texture_material("shell", 1);
    // The ring is a single flat sheet, so it needs both sides drawn to show from above and below.
    core.double_sided = shell.double_sided = true;
    m.materials.push_back(core);
    m.materials.push_back(shell);
    m.images.push_back(glow_texture(0xffffff, 0xffe0a0));
    m.images.push_back(glow_texture(0xe0f4ff, 0x3a7bff));
    // A glowing core inside a burst of spikes and a flat shock ring, radius 1.
    sphere(m, Brush{}.mat(0).soft(), 0.55f, 8, 12);
    const float golden = 2.39996f;
    for (int i = 0; i < 24; ++i) {
        // Spreads the directions evenly over a sphere: equal steps in height, each turned by the
        // golden angle (in radians). Heights run from 0.958 to -0.958, so no spike points exactly
        // up or down.
        float y = 1.0f - 2.0f * (float(i) + 0.5f) / 24.0f, r = std::sqrt(1 - y * y), a = golden * float(i);
        vec3 d(r * std::cos(a), y, r * std::sin(a));
        vec3 axis = glm::cross(vec3(0, 1, 0), d);
        float ang = std::acos(glm::clamp(d.y, -1.0f, 1.0f));
        // Turns the cone's +y axis onto d. A direction along y has a zero cross product, which
        // cannot be normalized; with 24 spikes the shortest axis is about 0.29 long.
        glm::mat4 rot = glm::length(axis) > 1e-4f ? glm::mat4(glm::rotate(glm::mat4(1), ang, glm::normalize(axis))) : glm::mat4(1);
        // Starting at 0.4, inside the 0.55 core, hides the bases. Odd spikes reach 1.0 and even
        // ones 0.8.
        cylinder(m, Brush{}.mat(1).at(rot), 0.16f, 0.0f, 0.4f, i % 2 ? 1.0f : 0.8f, 5);
    }
    lathe(m, Brush{}.mat(1), {{0.5f, 0.0f}, {0.95f, 0.0f}}, 24, 2.0f);
    return m;
}

}  // namespace bake::mdl
