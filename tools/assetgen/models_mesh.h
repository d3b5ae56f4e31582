// Mesh building for the model baker: shapes appended to a model through a brush that carries
// the placement, palette colour, material and skinning joint of what it draws.
#pragma once

#include <glm/glm.hpp>

#include <vector>

#include "gltf_model.h"

namespace bake::mdl {

using gltf::Model;
using glm::vec2;
using glm::vec3;
using glm::vec4;

// 0xRRGGBB -> palette colour, opaque.
constexpr uint32_t rgb(uint32_t hex) { return (hex << 8) | 0xffu; }

struct Brush {
    glm::mat4 xf{1.0f};
    uint32_t color = 0xffffffffu;
    int material = 0;
    int joint = 0;
    bool smooth = false;  // keep the shape's own vertex normals (round things); else faceted

    Brush at(const glm::mat4& m) const { Brush b = *this; b.xf = xf * m; return b; }
    Brush col(uint32_t c) const { Brush b = *this; b.color = c; return b; }
    Brush mat(int m) const { Brush b = *this; b.material = m; return b; }
    Brush bone(int j) const { Brush b = *this; b.joint = j; return b; }
    Brush soft(bool s = true) const { Brush b = *this; b.smooth = s; return b; }
};

glm::mat4 T(float x, float y, float z);
glm::mat4 T(vec3 p);
glm::mat4 S(float x, float y, float z);
glm::mat4 S(float s);
// Rotation in degrees about x, then y, then z (the kit's order).
glm::mat4 R(float x, float y, float z);

// A triangle a, b, c counter-clockwise seen from its front (glTF winding).
void tri(Model& m, const Brush& b, vec3 a, vec3 c1, vec3 c2, vec2 ua = {}, vec2 ub = {}, vec2 uc = {});
// A quad a, b, c, d counter-clockwise seen from its front; uv runs (0,1) (1,1) (1,0) (0,0) unless given.
void quad(Model& m, const Brush& b, vec3 a, vec3 c1, vec3 c2, vec3 d);
void quad_uv(Model& m, const Brush& b, vec3 a, vec3 c1, vec3 c2, vec3 d, vec2 ua, vec2 ub, vec2 uc, vec2 ud);
// Axis-aligned box between lo and hi (in brush space), faces outward, each face mapped 0..1.
void box(Model& m, const Brush& b, vec3 lo, vec3 hi);
// Surface of revolution about +y: profile points (radius, height) from bottom to top, faces outward.
// u runs once round (times u_turns), v from the top (0) to the bottom (1).
void lathe(Model& m, const Brush& b, const std::vector<vec2>& profile, int segments, float u_turns = 1.0f);
void sphere(Model& m, const Brush& b, float radius, int rings, int segments);
// Frustum along +y from y0 (radius r0) to y1 (radius r1), closed at both ends.
void cylinder(Model& m, const Brush& b, float r0, float r1, float y0, float y1, int segments);
// Regular octahedron with vertices at distance 1 on the axes.
void octahedron(Model& m, const Brush& b);
// A polygon in the xy plane (counter-clockwise seen from +z, star-shaped about its centroid)
// extruded from z0 to z1 with both caps.
void extrude(Model& m, const Brush& b, const std::vector<vec2>& polygon, float z0, float z1);
// A closed tube through path points with a radius per point; joints (optional) per point.
void tube(Model& m, const Brush& b, const std::vector<vec3>& path, const std::vector<float>& radius, int segments,
          const std::vector<int>& joints = {});
// A five-pointed (or n-pointed) star plate in the xy plane, thickness along z.
void star(Model& m, const Brush& b, int points, float outer, float inner, float thickness);

// Turns every triangle from first on inside out (domes seen from within).
void flip(Model& m, size_t first);
// Bounding box of the model's triangles.
void bounds(const Model& m, vec3* lo, vec3* hi);

}  // namespace bake::mdl
