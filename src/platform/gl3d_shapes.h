// Sphere and capsule surfaces for the 3D batch: points with outward normals, as triangles whose
// outside runs clockwise on screen, or as line pairs for a wire frame.
#pragma once

#include <vector>

#include <glm/vec3.hpp>

namespace kit {

struct ShapePoint {
    glm::vec3 p, n;
};

// The capsule of radius r round the segment a-b (a sphere when a == b). Divisions 0 and up give
// 4 x (divisions + 1) sides and divisions + 1 bands per half sphere.
void capsule_surface(glm::vec3 a, glm::vec3 b, float r, int divisions, bool wire, std::vector<ShapePoint>* out);

}  // namespace kit
