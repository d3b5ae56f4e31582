#include "platform/gl3d_shapes.h"

#include <glm/glm.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace kit {

namespace {

constexpr int MAX_DIVISIONS = 16;

// Any two unit vectors at right angles to axis.
void basis(glm::vec3 axis, glm::vec3* u, glm::vec3* v) {
    glm::vec3 other = std::fabs(axis.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
    *u = glm::normalize(glm::cross(axis, other));
    *v = glm::cross(axis, *u);
}

}  // namespace

void capsule_surface(glm::vec3 a, glm::vec3 b, float r, int divisions, bool wire, std::vector<ShapePoint>* out) {
    out->clear();
    if (!(r > 0)) return;
    int d = std::clamp(divisions, 0, MAX_DIVISIONS);
    int sides = 4 * (d + 1), bands = d + 1;
    glm::vec3 axis = b - a;
    float length = glm::length(axis);
    axis = length > 1e-6f ? axis / length : glm::vec3(0, 1, 0);
    glm::vec3 u, v;
    basis(axis, &u, &v);

    // Rows from the pole beyond b to the pole beyond a; rows bands and bands + 1 are the two rims.
    int rows = 2 * bands + 2;
    std::vector<ShapePoint> grid(static_cast<size_t>(rows * (sides + 1)));
    for (int row = 0; row < rows; ++row) {
        bool top = row <= bands;
        float polar = top ? static_cast<float>(row) / bands : static_cast<float>(rows - 1 - row) / bands;
        float phi = polar * std::numbers::pi_v<float> / 2;  // 0 at the pole, pi/2 at the rim
        glm::vec3 centre = top ? b : a;
        float along = top ? std::cos(phi) : -std::cos(phi);
        for (int s = 0; s <= sides; ++s) {
            float theta = 2 * std::numbers::pi_v<float> * static_cast<float>(s) / sides;
            glm::vec3 n = axis * along + (u * std::cos(theta) + v * std::sin(theta)) * std::sin(phi);
            grid[static_cast<size_t>(row * (sides + 1) + s)] = ShapePoint{centre + n * r, n};
        }
    }
    auto at = [&](int row, int s) { return grid[static_cast<size_t>(row * (sides + 1) + s)]; };
    glm::vec3 middle = (a + b) * 0.5f;
    for (int row = 0; row + 1 < rows; ++row)
        for (int s = 0; s < sides; ++s) {
            ShapePoint p00 = at(row, s), p01 = at(row, s + 1), p10 = at(row + 1, s), p11 = at(row + 1, s + 1);
            if (wire) {
                out->insert(out->end(), {p00, p10});
                if (row > 0) out->insert(out->end(), {p00, p01});
                continue;
            }
            for (const auto& tri : {std::array<ShapePoint, 3>{p00, p10, p11}, std::array<ShapePoint, 3>{p00, p11, p01}}) {
                glm::vec3 face = glm::cross(tri[1].p - tri[0].p, tri[2].p - tri[0].p);
                if (glm::dot(face, face) < 1e-12f * r * r) continue;  // the slivers at the poles
                // Outward by the mesh rule: cross(b - a, c - a) points out of the surface.
                glm::vec3 centroid = (tri[0].p + tri[1].p + tri[2].p) / 3.0f;
                if (glm::dot(face, centroid - middle) < 0) out->insert(out->end(), {tri[0], tri[2], tri[1]});
                else out->insert(out->end(), {tri[0], tri[1], tri[2]});
            }
        }
}

}  // namespace kit
