// Shared pieces: floor tile, menu plate, sky dome, stage-6 hall, title shapes, aura, stars, debris shapes.
#include <cmath>

#include "models_builders.h"
#include "models_texture.h"

namespace bake::mdl {

namespace {

constexpr float PI = 3.14159265359f;

Model single(const char* name, gltf::Material mat) {
    Model m;
    m.name = name;
    m.materials.push_back(std::move(mat));
    return m;
}

// A flat ring in the xz plane facing +y, from radius r0 to r1.
void ring(Model& m, const Brush& b, float r0, float r1, int segments) {
    for (int s = 0; s < segments; ++s) {
        float a0 = 2 * PI * float(s) / float(segments), a1 = 2 * PI * float(s + 1) / float(segments);
        vec3 i0(r0 * std::sin(a0), 0, r0 * std::cos(a0)), i1(r0 * std::sin(a1), 0, r0 * std::cos(a1));
        vec3 o0(r1 * std::sin(a0), 0, r1 * std::cos(a0)), o1(r1 * std::sin(a1), 0, r1 * std::cos(a1));
        quad(m, b, i0, o0, o1, i1);
    }
}

}  // namespace

Model build_floor_tile(int) {
    Model m = single("floor_003", texture_material("tile", 0));
    m.images.push_back(panel_texture(0xe8f0ff, 0xffffff));
    // 4/3 units square facing +y; u grows toward -x and v toward +z so that the picture reads upright
    // when the tile is stood up facing the camera (turned pi/2 about x).
    const float h = 2.0f / 3.0f;
    quad_uv(m, Brush{}, {-h, 0, -h}, {-h, 0, h}, {h, 0, h}, {h, 0, -h}, {1, 0}, {1, 1}, {0, 1}, {0, 0});
    return m;
}

Model build_rectangle(int) {
    gltf::Material mat = texture_material("plate", 0);
    mat.double_sided = true;
    Model m = single("chouhoukei", mat);
    m.images.push_back(panel_texture(0x303a80, 0xc8f2ff));
    // 4 x 1 plate facing +y; the picture's top edge lies at +z (it tips toward the viewer when pitched back).
    quad_uv(m, Brush{}, {-2, 0, -0.5f}, {-2, 0, 0.5f}, {2, 0, 0.5f}, {2, 0, -0.5f}, {0, 1}, {0, 0}, {1, 0}, {1, 1});
    return m;
}

Model build_sky_dome(int) {
    gltf::Material mat = texture_material("sky", 0);
    mat.ambient = vec4(1, 1, 1, 1);
    Model m = single("backscreen_001", mat);
    m.images.push_back(sky_texture(0x3a6fd8, 0xbfe6ff, 0x5a7a60, 11));
    // Radius 15, seen from inside: u runs once round, v from the zenith (0) to the nadir (1).
    sphere(m, Brush{}.soft(), 15.0f, 24, 32);
    flip(m, 0);
    return m;
}

Model build_valhalla(int) {
    Model m;
    m.name = "valhalla01";
    gltf::Material mat = palette_material("hall");
    mat.ambient = vec4(1, 1, 1, 1);
    m.materials.push_back(mat);
    Brush b;
    // Floor: rings of alternating stone just below the field.
    for (int r = 0; r < 8; ++r) {
        float r0 = 0.2f * float(r), r1 = 0.2f * float(r + 1);
        for (int s = 0; s < 32; ++s) {
            uint32_t c = (r + s) % 2 ? rgb(0xe9e0cc) : rgb(0xc9b99a);
            if (r == 7) c = rgb(0xd9a441);
            float a0 = 2 * PI * float(s) / 32.0f, a1 = 2 * PI * float(s + 1) / 32.0f;
            auto at = [](float rr, float a) { return vec3(rr * std::sin(a), -0.005f, rr * std::cos(a)); };
            quad(m, b.col(c), at(r0, a0), at(r1, a0), at(r1, a1), at(r0, a1));
        }
    }
    // Sixteen marble columns with golden capitals and bases.
    for (int i = 0; i < 16; ++i) {
        float a = 2 * PI * (float(i) + 0.5f) / 16.0f;
        Brush c = b.at(T(1.36f * std::sin(a), 0, 1.36f * std::cos(a)));
        cylinder(m, c.col(rgb(0xd9a441)), 0.085f, 0.07f, 0.0f, 0.05f, 8);
        cylinder(m, c.col(rgb(0xf4f1ea)), 0.055f, 0.05f, 0.05f, 0.86f, 10);
        cylinder(m, c.col(rgb(0xd9a441)), 0.05f, 0.09f, 0.86f, 0.92f, 8);
    }
    // Architrave band and a starry dome, both seen from within.
    size_t inner = m.tris.size();
    lathe(m, b.col(rgb(0xd9a441)), {{1.48f, 0.90f}, {1.48f, 0.98f}}, 32);
    lathe(m, b.col(rgb(0xf4f1ea)), {{1.48f, 0.98f}, {1.48f, 1.04f}}, 32);
    std::vector<vec2> dome;
    for (int k = 0; k <= 8; ++k) {
        float t = 0.5f * PI * float(k) / 8.0f;
        dome.push_back({1.48f * std::cos(t), 1.04f + 0.45f * std::sin(t)});
    }
    dome.back().x = 0.25f;  // an open oculus at the crown
    for (size_t k = 0; k + 1 < dome.size(); ++k) {
        uint32_t c = k % 2 ? rgb(0x2a4fa8) : rgb(0x345fc0);
        lathe(m, b.col(c), {dome[k], dome[k + 1]}, 32);
    }
    lathe(m, b.col(rgb(0xd9a441)), {{0.25f, 1.49f}, {0.2f, 1.5f}}, 32);
    flip(m, inner);
    // Gold stars on the dome, facing down into the hall.
    for (int i = 0; i < 24; ++i) {
        float a = 2 * PI * float(i) / 24.0f, e = 0.35f + 0.35f * float(i % 3) / 2.0f;
        vec3 p(1.40f * std::cos(e) * std::sin(a), 1.04f + 0.42f * std::sin(e), 1.40f * std::cos(e) * std::cos(a));
        Brush s = b.col(rgb(0xffe27a)).at(T(p) * R(0, glm::degrees(a) + 180.0f, 0) * R(-glm::degrees(e), 0, 0));
        star(m, s, 5, 0.04f, 0.016f, 0.005f);
    }
    return m;
}

Model build_title_octahedron(int) {
    gltf::Material mat = palette_material("crystal");
    mat.specular = vec4(1, 1, 1, 1);
    Model m = single("Title_Octahedron01", mat);
    // Each face split in four so the crystal catches the light in facets of two tones.
    const vec3 axis[6] = {{0, 1, 0}, {0, -1, 0}, {1, 0, 0}, {-1, 0, 0}, {0, 0, 1}, {0, 0, -1}};
    const int faces[8][3] = {{0, 4, 2}, {0, 2, 5}, {0, 5, 3}, {0, 3, 4}, {1, 2, 4}, {1, 5, 2}, {1, 3, 5}, {1, 4, 3}};
    for (int f = 0; f < 8; ++f) {
        vec3 a = axis[faces[f][0]], c = axis[faces[f][1]], d = axis[faces[f][2]];
        vec3 ac = glm::normalize(a + c) * 0.74f, cd = glm::normalize(c + d) * 0.74f, da = glm::normalize(d + a) * 0.74f;
        Brush light = Brush{}.col(f % 2 ? rgb(0xdff6ff) : rgb(0xe9dcff)), dark = light.col(f % 2 ? rgb(0x9fdcff) : rgb(0xb7a5f5));
        tri(m, light, a, ac, da);
        tri(m, dark, ac, c, cd);
        tri(m, dark, da, cd, d);
        tri(m, light, ac, cd, da);
    }
    return m;
}

Model build_sphere_pend(int) {
    Model m = single("sphere_pend", texture_material("orb", 0));
    m.images.push_back(marble_texture(0xfff3c4, 0xffb347, 21));
    sphere(m, Brush{}.soft(), 1.0f, 16, 24);
    return m;
}

Model build_stars(int) {
    gltf::Material mat = glow_material("stars", vec3(0.4f, 0.35f, 0.0f));
    Model m = single("stars", mat);
    // Five stars on a ring of radius 3, standing up and facing outward, with sparkles between.
    for (int i = 0; i < 5; ++i) {
        float a = 360.0f * float(i) / 5.0f;
        Brush s = Brush{}.col(rgb(0xffe14d)).at(R(0, a, 0) * T(0, 0, 3.0f));
        star(m, s, 5, 0.8f, 0.34f, 0.3f);
        Brush sp = Brush{}.col(rgb(0xfff8d0)).at(R(0, a + 36.0f, 0) * T(0, 0.3f, 3.0f) * S(0.22f));
        octahedron(m, sp);
    }
    return m;
}

Model build_recover(int) {
    gltf::Material mat = texture_material("aura", 0);
    mat.double_sided = true;
    mat.blend = true;
    Model m = single("recover", mat);
    m.images.push_back(streak_texture(0xd8ffe0, 5));
    // Two open walls of light round the heroine (drawn at scale 100, raised 50 above her centre).
    lathe(m, Brush{}.soft(), {{2.5f, -2.5f}, {2.5f, 2.0f}}, 24, 2.0f);
    lathe(m, Brush{}.soft(), {{2.0f, -2.5f}, {1.8f, 3.0f}}, 24, 3.0f);
    return m;
}

Model build_kaname_stone(int) {
    Model m = single("kaname_stone", palette_material("stone"));
    Brush b;
    // A floating keystone: an octagonal slab (top at 0.5, bottom at the origin) over a rocky point.
    lathe(m, b.col(rgb(0x8d93a8)), {{0, 0}, {0.8f, 0}, {0.8f, 0.42f}, {0.74f, 0.5f}, {0, 0.5f}}, 8);
    lathe(m, b.col(rgb(0xe7c25a)).at(T(0, 0.44f, 0)), {{0.81f, 0}, {0.81f, 0.04f}}, 8);
    lathe(m, b.col(rgb(0x6a6f84)), {{0, -1.1f}, {0.35f, -0.7f}, {0.62f, -0.25f}, {0.8f, 0}}, 7);
    lathe(m, b.col(rgb(0x7ff0ff)), {{0, -1.45f}, {0.16f, -1.15f}, {0.12f, -1.0f}, {0, -0.95f}}, 6);
    for (int i = 0; i < 4; ++i) {
        Brush rune = b.col(rgb(0x7ff0ff)).at(R(0, 45.0f + 90.0f * float(i), 0) * T(0, 0.503f, 0.45f));
        quad(m, rune, {-0.08f, 0, -0.12f}, {-0.08f, 0, 0.12f}, {0.08f, 0, 0.12f}, {0.08f, 0, -0.12f});
    }
    return m;
}

Model build_mahoujin(int) {
    gltf::Material mat = glow_material("circle", vec3(0.3f, 0.5f, 0.6f));
    mat.double_sided = true;
    Model m = single("mahoujin", mat);
    Brush cyan = Brush{}.col(rgb(0x7fe8ff)), gold = Brush{}.col(rgb(0xffd36a));
    // A magic circle of radius 1 on the xz plane: two rings, a hexagram and a ring of runes.
    ring(m, cyan, 0.94f, 1.0f, 48);
    ring(m, gold, 0.76f, 0.8f, 48);
    ring(m, cyan, 0.2f, 0.23f, 24);
    for (int t = 0; t < 2; ++t)
        for (int k = 0; k < 3; ++k) {
            float a0 = 2 * PI * (float(k) / 3.0f + float(t) / 6.0f), a1 = a0 + 2 * PI / 3.0f;
            vec3 p0(0.76f * std::sin(a0), 0.001f, 0.76f * std::cos(a0)), p1(0.76f * std::sin(a1), 0.001f, 0.76f * std::cos(a1));
            vec3 side = glm::normalize(glm::cross(p1 - p0, vec3(0, 1, 0))) * 0.02f;
            quad(m, gold, p0 - side, p0 + side, p1 + side, p1 - side);
        }
    for (int i = 0; i < 16; ++i) {
        Brush rune = cyan.at(R(0, 22.5f * float(i), 0) * T(0, 0.002f, 0.87f));
        float w = i % 2 ? 0.03f : 0.05f;
        quad(m, rune, {-w, 0, -0.04f}, {-w, 0, 0.04f}, {w, 0, 0.04f}, {w, 0, -0.04f});
    }
    return m;
}

Model build_hahen(int) {
    Model m = single("hahen", palette_material("shard"));
    // A thin triangular shard about 12 units long, lighter on its broad faces.
    const vec3 tip(0, 7.0f, 0), l(-3.0f, -5.0f, 0.4f), r(3.2f, -4.0f, -0.3f), back(0.2f, -3.0f, -1.2f), front(-0.1f, -3.5f, 1.2f);
    Brush lt = Brush{}.col(rgb(0xfdfbff)), md = Brush{}.col(rgb(0xd6dcf0)), dk = Brush{}.col(rgb(0xaab3d6));
    tri(m, lt, tip, l, front);
    tri(m, md, tip, front, r);
    tri(m, dk, tip, r, back);
    tri(m, md, tip, back, l);
    tri(m, dk, l, back, r);
    tri(m, dk, l, r, front);
    return m;
}

Model build_sankakusui(int) {
    gltf::Material mat = palette_material("crystal");
    mat.specular = vec4(1, 1, 1, 1);
    Model m = single("sankakusui2", mat);
    // A three-sided double pyramid, 60 units tall, its facets in two tones so it glints as it turns.
    const vec3 top(0, 30, 0), bottom(0, -30, 0);
    vec3 rim[3];
    for (int i = 0; i < 3; ++i) rim[i] = vec3(18.0f * std::sin(2 * PI * float(i) / 3.0f), 0, 18.0f * std::cos(2 * PI * float(i) / 3.0f));
    for (int i = 0; i < 3; ++i) {
        vec3 a = rim[i], c = rim[(i + 1) % 3];
        tri(m, Brush{}.col(i % 2 ? rgb(0xffffff) : rgb(0xfff6c8)), top, a, c);
        tri(m, Brush{}.col(i % 2 ? rgb(0xe8dca0) : rgb(0xd4c680)), bottom, c, a);
    }
    return m;
}

}  // namespace bake::mdl
