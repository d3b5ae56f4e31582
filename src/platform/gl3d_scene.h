// What every 3D draw shares: the camera, the lights and the fog, kept in one uniform block that
// both 3D programs read, plus the GLSL that lights and fogs a point.
#pragma once

#include <cstdint>

#include "platform/kit.h"
#include "platform/kit_state.h"

namespace kit {

constexpr int MAX_EXTRA_LIGHTS = 8;

struct Light {
    bool in_use = false;
    bool spot = false;
    Vec3 pos{}, dir{};
    float outer = 0, inner = 0;   // full cone angles (radians)
    float range = 0, a0 = 0, a1 = 0, a2 = 0;
};

struct Lighting {
    Light lights[MAX_EXTRA_LIGHTS];
    Vec3 direction{0, 0, 1};      // the way the default directional light travels
    bool enabled = true;
};
extern Lighting g_lighting;

// Shading rules (GLSL 3.30, after the #version line). Light travels along u_sun_dir; a point's
// colour is texture x (emissive + diffuse x (ambient + N.L x attenuation, summed over the
// lights)) plus specular x a Blinn-Phong highlight (callers pass the ambient already times the
// diffuse). Point and spot lights fall off as 1 / (a0 + a1 d + a2 d^2) inside their range,
// spots between their outer and inner cones. Fog is linear in view depth between start and end.
// The extra lights are summed only where EXTRA_LIGHTS is defined non-zero before it.
extern const char* const GLSL_SCENE;
bool scene_has_extra_lights();

bool scene_init();
void scene_shutdown();
void scene_use_block(uint32_t program);   // ties the program's Scene block to the shared buffer
// Refresh the block if the camera, lights or fog changed since the last upload.
void scene_upload(const Camera& camera);

}  // namespace kit
