// The 3D camera: left-handed view and projection, and projecting points onto the screen.
#include <glm/gtc/matrix_transform.hpp>
#include <glm/glm.hpp>

#include "platform/kit.h"
#include "platform/kit_state.h"

namespace kit {

void update_camera_matrices() {
    Camera& c = g_camera;
    c.view = glm::lookAtLH(c.position, c.target, c.up);
    float aspect = static_cast<float>(g_config.width) / static_cast<float>(g_config.height);
    c.projection = glm::perspectiveLH_NO(c.fov_y, aspect, c.near_z, c.far_z);
    c.view_projection = c.projection * c.view;
}

}  // namespace kit

using namespace kit;

namespace {
constexpr float DEFAULT_FOV = 1.04719755f;  // 60 degrees
}

void set_camera_position_target(Vec3 position, Vec3 target, Vec3 up) {
    g_camera.position = position;
    g_camera.target = target;
    g_camera.up = up;
    update_camera_matrices();
}

void set_camera_near_far(float near_z, float far_z) {
    // Perspective needs a near plane in front of the eye; a bad pair leaves the old planes in
    // force.
    if (near_z <= 0 || far_z <= near_z) return;
    g_camera.near_z = near_z;
    g_camera.far_z = far_z;
    update_camera_matrices();
}

void set_camera_perspective(float fov_y) {
    // Radians, kept short of pi, where the tangent of the half angle has no finite value.
    if (fov_y <= 0 || fov_y >= 3.14f) return;
    g_camera.fov_y = fov_y;
    update_camera_matrices();
}

// The plane z = 0 seen one-to-one: world x = screen x, world y = height - screen y.
void set_camera_default() {
    float w = static_cast<float>(g_config.width), h = static_cast<float>(g_config.height);
    // At this distance the view is exactly h tall at z = 0: for h = 480, 240 / tan(30°) is about
    // 415.7.
    float distance = (h / 2) / std::tan(DEFAULT_FOV / 2);
    g_camera.fov_y = DEFAULT_FOV;
    g_camera.position = Vec3(w / 2, h / 2, -distance);
    g_camera.target = Vec3(w / 2, h / 2, 0);
    g_camera.up = Vec3(0, 1, 0);
    g_camera.near_z = 10.0f;
    g_camera.far_z = 10000.0f;
    update_camera_matrices();
}

Vec3 world_to_screen(Vec3 p) {
    glm::vec4 clip = g_camera.view_projection * glm::vec4(p, 1.0f);
    if (clip.w <= 0.0f) return Vec3(0, 0, -1);  // behind the camera
    glm::vec3 ndc = glm::vec3(clip) / clip.w;
    float x = (ndc.x + 1.0f) * 0.5f * static_cast<float>(g_config.width);
    float y = (1.0f - ndc.y) * 0.5f * static_cast<float>(g_config.height);
    return Vec3(x, y, (ndc.z + 1.0f) * 0.5f);
}

Vec3 get_camera_position() { return g_camera.position; }

float segment_point_distance(Vec3 a, Vec3 b, Vec3 p) {
    Vec3 ab = b - a;
    float len2 = glm::dot(ab, ab);
    // Clamping t holds the nearest point on the segment: from (0,0,0) to (10,0,0), the point
    // (13,4,0) has t = 1.3, cut to 1, and distance 5. A segment of no length measures from a.
    float t = len2 > 0 ? glm::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
    return glm::length(p - (a + ab * t));
}
