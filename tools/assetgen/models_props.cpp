// Stage furniture: the stage-2 train, crossing gate and graves, the stage-3 cactus.
#include <cmath>

#include "models_builders.h"
#include "models_texture.h"

namespace bake::mdl {

namespace {

constexpr float PI = 3.14159265359f;

}  // namespace

Model build_train(int) {
    Model m;
    m.name = "train03c";
    m.materials.push_back(palette_material("train"));
    Brush b;
    // One car 7.5 long on z (the game turns it onto the rails along x), 2 wide, its floor on the ground.
    const float L = 3.75f, W = 1.0f;
    box(m, b.col(rgb(0x2d2f3a)), {-0.85f, 0.0f, -L + 0.6f}, {0.85f, 0.45f, L - 0.6f});  // underframe
    for (float z : {-2.6f, 2.6f})
        for (float x : {-0.82f, 0.82f})
            for (float dz : {-0.45f, 0.45f})
                cylinder(m, b.col(rgb(0x4a4d5c)).at(T(x, 0.28f, z + dz) * R(0, 0, 90)), 0.28f, 0.28f, -0.06f, 0.06f, 10);
    box(m, b.col(rgb(0xf3ead2)), {-W, 0.45f, -L}, {W, 1.25f, L});           // lower body, cream
    box(m, b.col(rgb(0xd8413c)), {-W - 0.01f, 1.05f, -L - 0.01f}, {W + 0.01f, 1.2f, L + 0.01f});  // red stripe
    box(m, b.col(rgb(0xf3ead2)), {-W, 1.25f, -L}, {W, 2.2f, L});            // upper body
    // Roof: a low ridge with end caps.
    Brush roof = b.col(rgb(0x8f96a8));
    quad(m, roof, {-W, 2.2f, -L}, {-W, 2.2f, L}, {0, 2.55f, L}, {0, 2.55f, -L});
    quad(m, roof, {0, 2.55f, -L}, {0, 2.55f, L}, {W, 2.2f, L}, {W, 2.2f, -L});
    tri(m, roof, {-W, 2.2f, L}, {W, 2.2f, L}, {0, 2.55f, L});
    tri(m, roof, {W, 2.2f, -L}, {-W, 2.2f, -L}, {0, 2.55f, -L});
    // Windows and doors on both sides, windscreens and lamps on both ends.
    Brush glass = b.col(rgb(0x2b4f7a)), door = b.col(rgb(0xc9bfa5));
    for (float side : {-1.0f, 1.0f}) {
        float x = side * (W + 0.02f);
        for (int i = 0; i < 5; ++i) {
            float z0 = -2.7f + 1.15f * float(i), z1 = z0 + 0.8f;
            if (side > 0) quad(m, glass, {x, 1.4f, z0}, {x, 2.0f, z0}, {x, 2.0f, z1}, {x, 1.4f, z1});
            else quad(m, glass, {x, 1.4f, z1}, {x, 2.0f, z1}, {x, 2.0f, z0}, {x, 1.4f, z0});
        }
        for (float zc : {-L + 0.5f, L - 0.5f}) {
            float z0 = zc - 0.25f, z1 = zc + 0.25f;
            if (side > 0) quad(m, door, {x, 0.5f, z0}, {x, 2.05f, z0}, {x, 2.05f, z1}, {x, 0.5f, z1});
            else quad(m, door, {x, 0.5f, z1}, {x, 2.05f, z1}, {x, 2.05f, z0}, {x, 0.5f, z0});
        }
    }
    for (float end : {-1.0f, 1.0f}) {
        Brush e = b.at(S(1, 1, end));  // the near end is the far end mirrored
        quad(m, e.col(rgb(0x2b4f7a)), {-0.8f, 1.4f, L + 0.02f}, {0.8f, 1.4f, L + 0.02f}, {0.8f, 2.05f, L + 0.02f}, {-0.8f, 2.05f, L + 0.02f});
        for (float x : {-0.6f, 0.6f})
            cylinder(m, e.col(rgb(0xfff3a0)).at(T(x, 0.8f, L) * R(90, 0, 0)), 0.14f, 0.14f, 0.0f, 0.06f, 8);
        box(m, e.col(rgb(0x2d2f3a)), {-0.9f, 0.2f, L}, {0.9f, 0.45f, L + 0.25f});  // buffer beam
    }
    return m;
}

Model build_crossing(int) {
    Model m;
    m.name = "fumikiri01a";
    gltf::Material face = texture_material("lamps", 0);
    face.ambient = vec4(1, 1, 1, 1);
    m.materials.push_back(face);
    m.materials.push_back(palette_material("gate"));
    m.images.push_back(signal_texture(false, false));
    Brush b = Brush{}.mat(1);
    // Pole striped black and yellow, 4.4 tall, foot at the origin.
    cylinder(m, b.col(rgb(0x3a3a40)), 0.3f, 0.3f, 0.0f, 0.15f, 8);
    for (int i = 0; i < 8; ++i)
        cylinder(m, b.col(i % 2 ? rgb(0x1c1c20) : rgb(0xffd21f)), 0.09f, 0.09f, 0.15f + 0.4f * float(i), 0.55f + 0.4f * float(i), 8);
    cylinder(m, b.col(rgb(0x1c1c20)), 0.09f, 0.05f, 3.35f, 4.4f, 8);
    // Crossbuck at the top.
    for (float a : {35.0f, -35.0f}) {
        Brush arm = b.at(T(0, 4.0f, 0.12f) * R(0, 0, a));
        box(m, arm.col(rgb(0xffd21f)), {-0.75f, -0.09f, -0.03f}, {0.75f, 0.09f, 0.03f});
        box(m, arm.col(rgb(0x1c1c20)), {-0.5f, -0.095f, 0.03f}, {-0.3f, 0.095f, 0.035f});
        box(m, arm.col(rgb(0x1c1c20)), {0.3f, -0.095f, 0.03f}, {0.5f, 0.095f, 0.035f});
    }
    // Lamp board facing both ways along z (the roads), the lit faces come from texture 0.
    box(m, b.col(rgb(0x1c1c20)), {-0.85f, 2.85f, -0.06f}, {0.85f, 3.45f, 0.06f});
    Brush lamp = Brush{}.mat(0);
    quad_uv(m, lamp, {-0.8f, 2.88f, 0.065f}, {0.8f, 2.88f, 0.065f}, {0.8f, 3.42f, 0.065f}, {-0.8f, 3.42f, 0.065f}, {1, 1}, {0, 1}, {0, 0}, {1, 0});
    quad_uv(m, lamp, {0.8f, 2.88f, -0.065f}, {-0.8f, 2.88f, -0.065f}, {-0.8f, 3.42f, -0.065f}, {0.8f, 3.42f, -0.065f}, {1, 1}, {0, 1}, {0, 0}, {1, 0});
    for (float x : {-0.43f, 0.43f})
        for (float z : {0.06f, -0.06f}) {
            Brush hood = b.col(rgb(0x1c1c20)).at(T(x, 3.15f, z) * R(z > 0 ? 90.0f : -90.0f, 0, 0));
            lathe(m, hood, {{0.2f, 0.0f}, {0.21f, 0.16f}}, 8, 1.0f);
        }
    // The boom, raised, striped.
    Brush boom = b.at(T(0.15f, 1.2f, 0) * R(0, 0, 78));
    for (int i = 0; i < 6; ++i)
        box(m, boom.col(i % 2 ? rgb(0x1c1c20) : rgb(0xffd21f)), {0.5f * float(i), -0.05f, -0.05f}, {0.5f * float(i + 1), 0.05f, 0.05f});
    box(m, b.col(rgb(0x3a3a40)), {-0.12f, 1.05f, -0.18f}, {0.3f, 1.35f, 0.18f});
    return m;
}

Model build_grave_stone(int) {
    Model m;
    m.name = "grave02a";
    m.materials.push_back(palette_material("stone"));
    Brush b;
    // A family grave: two plinths, a tall pillar with a capped top, an incense stand and grave boards.
    box(m, b.col(rgb(0x9a9ca6)), {-0.9f, 0.0f, -0.9f}, {0.9f, 0.35f, 0.9f});
    box(m, b.col(rgb(0xaeb0ba)), {-0.68f, 0.35f, -0.68f}, {0.68f, 0.75f, 0.68f});
    box(m, b.col(rgb(0xc3c5ce)), {-0.45f, 0.75f, -0.45f}, {0.45f, 3.2f, 0.45f});
    Brush cap = b.col(rgb(0xb6b8c2));
    const vec3 apex(0, 3.55f, 0);
    tri(m, cap, {-0.45f, 3.2f, 0.45f}, {0.45f, 3.2f, 0.45f}, apex);
    tri(m, cap, {0.45f, 3.2f, 0.45f}, {0.45f, 3.2f, -0.45f}, apex);
    tri(m, cap, {0.45f, 3.2f, -0.45f}, {-0.45f, 3.2f, -0.45f}, apex);
    tri(m, cap, {-0.45f, 3.2f, -0.45f}, {-0.45f, 3.2f, 0.45f}, apex);
    // Carved name panel on the front (-z) and the stand before it.
    box(m, b.col(rgb(0x5c5f6b)), {-0.22f, 1.1f, -0.47f}, {0.22f, 2.9f, -0.45f});
    box(m, b.col(rgb(0x8a8c96)), {-0.35f, 0.35f, -1.3f}, {0.35f, 0.6f, -0.95f});
    for (float x : {-0.5f, 0.5f}) {
        cylinder(m, b.col(rgb(0x6a6d78)).at(T(x, 0.75f, -0.55f)), 0.1f, 0.12f, 0.0f, 0.35f, 6);
        for (int k = 0; k < 3; ++k)
            octahedron(m, b.col(k == 1 ? rgb(0xff8fb1) : rgb(0xfff1a8)).at(T(x + 0.08f * float(k - 1), 1.18f, -0.55f) * S(0.09f)));
    }
    // Wooden boards behind.
    for (int i = 0; i < 4; ++i) {
        float x = -0.5f + 0.33f * float(i);
        Brush board = b.col(rgb(0xc49a6c)).at(T(x, 0, 1.05f) * R(-6.0f + 4.0f * float(i), 0, 0));
        extrude(m, board, {{-0.1f, 0.0f}, {0.1f, 0.0f}, {0.1f, 3.0f}, {0.0f, 3.2f}, {-0.1f, 3.0f}}, -0.02f, 0.02f);
    }
    return m;
}

Model build_cactus(int) {
    Model m;
    m.name = "Cactus01a";
    m.materials.push_back(palette_material("cactus"));
    Brush b;
    // A ribbed saguaro 7.25 tall centred on its origin (the game stands it at half its height).
    const float base = -3.6f;
    std::vector<vec2> trunk = {{0, base}, {0.62f, base}, {0.66f, base + 2.0f}, {0.6f, base + 5.8f}, {0.45f, base + 6.8f}, {0.0f, base + 7.25f}};
    lathe(m, b.col(rgb(0x3f9a4a)), trunk, 10);
    for (int i = 0; i < 10; ++i) {
        Brush rib = b.col(rgb(0x5fc267)).at(R(0, 36.0f * float(i) + 18.0f, 0));
        box(m, rib, {-0.04f, base + 0.2f, 0.6f}, {0.04f, base + 6.4f, 0.68f});
    }
    auto arm = [&](float side, float y0, float out, float up) {
        std::vector<vec3> path = {{0, y0, 0}, {side * out * 0.7f, y0 + 0.1f, 0}, {side * out, y0 + 0.5f, 0}, {side * out, y0 + up, 0}};
        tube(m, b.col(rgb(0x3f9a4a)), path, {0.34f, 0.34f, 0.32f, 0.26f}, 8);
        lathe(m, b.col(rgb(0x4aaa55)).at(T(side * out, y0 + up, 0)), {{0.26f, 0.0f}, {0.2f, 0.2f}, {0.0f, 0.3f}}, 8);
    };
    arm(1.0f, base + 2.8f, 1.3f, 2.1f);
    arm(-1.0f, base + 3.8f, 1.15f, 1.6f);
    // Pink blossoms on the crown.
    for (int i = 0; i < 3; ++i) {
        float a = 2 * PI * float(i) / 3.0f;
        Brush flower = b.col(rgb(0xff7fb0)).at(T(0.28f * std::sin(a), base + 7.0f, 0.28f * std::cos(a)) * R(-90, 0, 0));
        star(m, flower, 5, 0.22f, 0.1f, 0.06f);
    }
    return m;
}

}  // namespace bake::mdl
