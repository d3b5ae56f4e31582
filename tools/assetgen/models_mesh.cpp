/*
 * Turns simple shapes into loose triangles appended to a model. Shape functions work out corners
 * in brush space, place() carries them through the brush matrix, and emit() discards slivers,
 * settles the winding and stores the result. Round shapes reduce to a profile handed to lathe(),
 * and star() to an outline handed to extrude(). Triangles share no vertices, so their position in
 * m.tris is what ties them to a shape: a caller notes m.tris.size() before drawing and passes it
 * to flip() to turn what followed.
 */
#include "models_mesh.h"

#include <glm/gtc/matrix_transform.hpp>

#include <cmath>

namespace bake::mdl {

namespace {

constexpr float TAU = 6.28318530718f;

using gltf::Tri;
using gltf::Vertex;

// The inverse transpose keeps normals perpendicular under uneven scale: S(2, 1, 1) takes the
// direction (1, 1, 0) to (0.5, 1, 0) before normalizing. A smooth brush therefore needs an
// invertible matrix. With a faceted brush or a zero n, v.n stays as Vertex initialises it, so
// tri(), quad() and tube(), which pass {}, stay faceted even with a soft brush.
Vertex place(const Brush& b, vec3 p, vec3 n, vec2 uv) {
    Vertex v;
    v.p = vec3(b.xf * vec4(p, 1.0f));
    if (b.smooth && glm::length(n) > 0) v.n = glm::normalize(glm::transpose(glm::inverse(glm::mat3(b.xf))) * n);
    v.uv = uv;
    v.joint = b.joint;
    return v;
}

// A negative determinant means an odd number of mirrored axes: S(1, 1, -1) gives -1, while S(-1,
// -1, 1) gives +1 because it is just a half turn.
bool mirrored(const Brush& b) { return glm::determinant(glm::mat3(b.xf)) < 0; }

void emit(Model& m, const Brush& b, Vertex a, Vertex c1, Vertex c2) {
    // The cross product's length is twice the area, measured after the brush matrix, so a shape
    // scaled down far enough loses its triangles here too.
    if (glm::length(glm::cross(c1.p - a.p, c2.p - a.p)) < 1e-10f) return;  // degenerate (a pole)
    Tri t;
    t.rgba = b.color;
    t.material = b.material;
    // Mirroring reverses the winding, so swapping two corners keeps the front face outward.
    if (mirrored(b)) t.v[0] = a, t.v[1] = c2, t.v[2] = c1;
    else t.v[0] = a, t.v[1] = c1, t.v[2] = c2;
    m.tris.push_back(t);
}

// Smooth normal of a lathe profile point: perpendicular to the profile's local direction.
vec2 profile_normal(const std::vector<vec2>& p, size_t i) {
    // Uses the neighbours on both sides, or the point itself in place of the missing one at either
    // end.
    vec2 prev = p[i > 0 ? i - 1 : i], next = p[i + 1 < p.size() ? i + 1 : i];
    vec2 d = next - prev;
    // A clockwise quarter turn: a profile going up, d = (0, 1), gives (1, 0), away from the axis.
    // A profile listed from top to bottom would get inward normals.
    vec2 n(d.y, -d.x);
    float len = glm::length(n);
    return len > 0 ? n / len : vec2(1, 0);
}

}  // namespace

glm::mat4 T(float x, float y, float z) { return glm::translate(glm::mat4(1), vec3(x, y, z)); }
glm::mat4 T(vec3 p) { return glm::translate(glm::mat4(1), p); }
glm::mat4 S(float x, float y, float z) { return glm::scale(glm::mat4(1), vec3(x, y, z)); }
glm::mat4 S(float s) { return S(s, s, s); }

glm::mat4 R(float x, float y, float z) {
    // Applied to a point: x first, then y, then z.
    glm::mat4 r(1);
    // glm::rotate multiplies on the right, so the rotation written last reaches the point first.
    // R(90, 90, 0) takes +y to +z, then to +x.
    r = glm::rotate(r, glm::radians(z), vec3(0, 0, 1));
    r = glm::rotate(r, glm::radians(y), vec3(0, 1, 0));
    r = glm::rotate(r, glm::radians(x), vec3(1, 0, 0));
    return r;
}

void tri(Model& m, const Brush& b, vec3 a, vec3 c1, vec3 c2, vec2 ua, vec2 ub, vec2 uc) {
    emit(m, b, place(b, a, {}, ua), place(b, c1, {}, ub), place(b, c2, {}, uc));
}

void quad_uv(Model& m, const Brush& b, vec3 a, vec3 c1, vec3 c2, vec3 d, vec2 ua, vec2 ub, vec2 uc, vec2 ud) {
    // The quad is split along the diagonal a-c2, so corners that are not coplanar fold there.
    Vertex va = place(b, a, {}, ua), vb = place(b, c1, {}, ub), vc = place(b, c2, {}, uc), vd = place(b, d, {}, ud);
    emit(m, b, va, vb, vc);
    emit(m, b, va, vc, vd);
}

void quad(Model& m, const Brush& b, vec3 a, vec3 c1, vec3 c2, vec3 d) {
    quad_uv(m, b, a, c1, c2, d, {0, 1}, {1, 1}, {1, 0}, {0, 0});
}

void box(Model& m, const Brush& b, vec3 lo, vec3 hi) {
    vec3 p[8];
    // Bits 0, 1 and 2 of i pick hi over lo for x, y and z: p[5] is (hi.x, lo.y, hi.z). lo must
    // stay below hi, since swapping one axis turns the faces inward.
    for (int i = 0; i < 8; ++i) p[i] = vec3(i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z);
    quad(m, b, p[0], p[2], p[3], p[1]);  // -z
    quad(m, b, p[4], p[5], p[7], p[6]);  // +z
    quad(m, b, p[0], p[4], p[6], p[2]);  // -x
    quad(m, b, p[1], p[3], p[7], p[5]);  // +x
    quad(m, b, p[2], p[6], p[7], p[3]);  // +y
    quad(m, b, p[0], p[1], p[5], p[4]);  // -y
}

void lathe(Model& m, const Brush& b, const std::vector<vec2>& profile, int segments, float u_turns) {
    size_t n = profile.size();
    // Written as i + 1 < n because n - 1 would wrap round for an empty profile; with fewer than
    // two points nothing is drawn.
    for (size_t i = 0; i + 1 < n; ++i) {
        vec2 p0 = profile[i], p1 = profile[i + 1];
        vec2 n0 = profile_normal(profile, i), n1 = profile_normal(profile, i + 1);
        // v follows the point's index, not the distance along the profile: five points give 1,
        // 0.75, 0.5, 0.25, 0 however they are spaced.
        float v0 = 1.0f - float(i) / float(n - 1), v1 = 1.0f - float(i + 1) / float(n - 1);
        for (int s = 0; s < segments; ++s) {
            float a0 = TAU * float(s) / float(segments), a1 = TAU * float(s + 1) / float(segments);
            // s + 1 is not wrapped, so u reaches u_turns at the seam instead of running back to 0
            // across the last strip.
            float u0 = u_turns * float(s) / float(segments), u1 = u_turns * float(s + 1) / float(segments);
            // Angle runs from +z toward +x seen from above, so the quads face outward.
            auto at = [](vec2 p, float a) { return vec3(p.x * std::sin(a), p.y, p.x * std::cos(a)); };
            auto nat = [](vec2 q, float a) { return vec3(q.x * std::sin(a), q.y, q.x * std::cos(a)); };
            Vertex A = place(b, at(p0, a0), nat(n0, a0), {u0, v0});
            Vertex B = place(b, at(p0, a1), nat(n0, a1), {u1, v0});
            Vertex C = place(b, at(p1, a1), nat(n1, a1), {u1, v1});
            Vertex D = place(b, at(p1, a0), nat(n1, a0), {u0, v1});
            // At a pole two corners coincide: with p0 on the axis A equals B and emit() drops this
            // triangle, with p1 on the axis C equals D and it drops the next.
            emit(m, b, A, B, C);
            emit(m, b, A, C, D);
        }
    }
}

void sphere(Model& m, const Brush& b, float radius, int rings, int segments) {
    std::vector<vec2> prof;
    for (int i = 0; i <= rings; ++i) {
        // Sweeps from -90 to +90 degrees, bottom to top as lathe() expects; four rings give -90,
        // -45, 0, 45, 90. rings must be at least 1.
        float a = TAU * 0.5f * float(i) / float(rings) - TAU * 0.25f;
        prof.push_back({radius * std::cos(a), radius * std::sin(a)});
    }
    // The cosine of a rounded quarter turn is not exactly 0; pinning both ends to the axis makes
    // the pole corners coincide so emit() can drop them.
    prof.front().x = 0;
    prof.back().x = 0;
    lathe(m, b, prof, segments);
}

void cylinder(Model& m, const Brush& b, float r0, float r1, float y0, float y1, int segments) {
    Brush flat = b;
    // A smooth normal at the rim would blend cap and wall and blur the edge. The caps come from
    // the profile starting and ending at radius 0.
    flat.smooth = false;
    lathe(m, flat, {{0, y0}, {r0, y0}, {r1, y1}, {0, y1}}, segments);
}

void octahedron(Model& m, const Brush& b) {
    const vec3 px(1, 0, 0), nx(-1, 0, 0), py(0, 1, 0), ny(0, -1, 0), pz(0, 0, 1), nz(0, 0, -1);
    const vec3 ring[4] = {pz, px, nz, nx};
    for (int i = 0; i < 4; ++i) {
        vec3 a = ring[i], c = ring[(i + 1) % 4];
        tri(m, b, py, a, c, {0.5f, 0}, {float(i) / 4, 0.5f}, {float(i + 1) / 4, 0.5f});
        // Swapping a and c makes the lower face point down and outward, as the ring runs
        // counter-clockwise seen from above.
        tri(m, b, ny, c, a, {0.5f, 1}, {float(i + 1) / 4, 0.5f}, {float(i) / 4, 0.5f});
    }
}

void extrude(Model& m, const Brush& b, const std::vector<vec2>& poly, float z0, float z1) {
    vec2 c(0);
    for (vec2 p : poly) c += p;
    // This is the mean of the corners, not the centre of area, so extra points along one edge pull
    // it that way. Both caps fan out from it.
    c /= float(poly.size());
    size_t n = poly.size();
    for (size_t i = 0; i < n; ++i) {
        vec2 a = poly[i], d = poly[(i + 1) % n];
        tri(m, b, vec3(c, z1), vec3(a, z1), vec3(d, z1));
        tri(m, b, vec3(c, z0), vec3(d, z0), vec3(a, z0));
        quad(m, b, vec3(a, z0), vec3(d, z0), vec3(d, z1), vec3(a, z1));
    }
}

void tube(Model& m, const Brush& b, const std::vector<vec3>& path, const std::vector<float>& radius, int segments,
          const std::vector<int>& joints) {
    size_t n = path.size();
    std::vector<std::vector<vec3>> rings(n);
    vec3 up_hint(0, 1, 0);
    for (size_t i = 0; i < n; ++i) {
        // Spans the neighbouring points, so a ring at a bend tilts between the two directions.
        // Those points must differ, as a zero vector cannot be normalized.
        vec3 d = glm::normalize(path[i + 1 < n ? i + 1 : i] - path[i > 0 ? i - 1 : i]);
        vec3 side = glm::cross(d, up_hint);
        if (glm::length(side) < 1e-3f) side = glm::cross(d, vec3(1, 0, 0));
        side = glm::normalize(side);
        vec3 up = glm::normalize(glm::cross(side, d));
        for (int s = 0; s < segments; ++s) {
            float a = TAU * float(s) / float(segments);
            rings[i].push_back(path[i] + radius[i] * (std::cos(a) * side + std::sin(a) * up));
        }
    }
    // Changes the joint alone, so a strip between two rings mixes their joints and stretches as
    // they move apart. When given, joints needs an entry for each path point, as radius does.
    auto jb = [&](size_t i) { return joints.empty() ? b : b.bone(joints[i]); };
    for (size_t i = 0; i + 1 < n; ++i)
        for (int s = 0; s < segments; ++s) {
            // Wrapping to 0 reuses the ring's first corner exactly, so the tube closes without a
            // gap.
            int t = (s + 1) % segments;
            Vertex A = place(jb(i), rings[i][static_cast<size_t>(s)], {}, {});
            Vertex B = place(jb(i + 1), rings[i + 1][static_cast<size_t>(s)], {}, {});
            Vertex C = place(jb(i + 1), rings[i + 1][static_cast<size_t>(t)], {}, {});
            Vertex D = place(jb(i), rings[i][static_cast<size_t>(t)], {}, {});
            emit(m, b, A, B, C);
            emit(m, b, A, C, D);
        }
    for (int s = 0; s < segments; ++s) {
        int t = (s + 1) % segments;
        emit(m, b, place(jb(0), path[0], {}, {}), place(jb(0), rings[0][static_cast<size_t>(s)], {}, {}),
             place(jb(0), rings[0][static_cast<size_t>(t)], {}, {}));
        // The corners run the other way from the starting cap, so this one faces out of the far
        // end.
        emit(m, b, place(jb(n - 1), path[n - 1], {}, {}), place(jb(n - 1), rings[n - 1][static_cast<size_t>(t)], {}, {}),
             place(jb(n - 1), rings[n - 1][static_cast<size_t>(s)], {}, {}));
    }
}

void star(Model& m, const Brush& b, int points, float outer, float inner, float thickness) {
    std::vector<vec2> poly;
    for (int i = 0; i < points * 2; ++i) {
        // The extra quarter turn puts the first outer point at (0, outer), straight up. Growing
        // angles keep the outline counter-clockwise for extrude(); five points make ten corners 36
        // degrees apart.
        float a = TAU * float(i) / float(points * 2) + TAU * 0.25f;
        float r = i % 2 ? inner : outer;
        poly.push_back({r * std::cos(a), r * std::sin(a)});
    }
    extrude(m, b, poly, -thickness * 0.5f, thickness * 0.5f);
}

void flip(Model& m, size_t first) {
    for (size_t i = first; i < m.tris.size(); ++i) {
        // Reversing the winding and negating the normals must go together, or lighting would
        // disagree with the visible side. Flipping the same range twice restores it, and triangles
        // added later are unaffected.
        std::swap(m.tris[i].v[1], m.tris[i].v[2]);
        for (auto& v : m.tris[i].v) v.n = -v.n;
    }
}

// An empty model leaves lo at 1e30 and hi at -1e30, so lo above hi marks that case. Both pointers
// are written unconditionally and must not be null.
void bounds(const Model& m, vec3* lo, vec3* hi) {
    *lo = vec3(1e30f);
    *hi = vec3(-1e30f);
    for (const auto& t : m.tris)
        for (const auto& v : t.v) {
            *lo = glm::min(*lo, v.p);
            *hi = glm::max(*hi, v.p);
        }
}

}  // namespace bake::mdl
