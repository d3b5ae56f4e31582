// Drawing a model: its parts through the lit, skinned mesh program with the model's transform,
// pose, materials, textures and the kit's draw state.
//
// Drawing rules:
// - World matrix = translate(position) x Rz x Ry x Rx x scale (x turns first, then y, then z).
// - A material blends by its own mode when it has one (not BLEND_NONE), otherwise by the draw
//   blend mode; the model's opacity and the diffuse alpha multiply the mode's opacity. The
//   texture's alpha always counts, as for 2D images. The draw bright tints the whole model.
// - Diffuse = material diffuse x the model's diffuse scale; it colours the ambient light too.
//   Lighting off: texture x (diffuse + emissive). Single-sided materials are culled (a front face
//   runs clockwise on screen); a model outside the view is not drawn at all.
// - Fog pulls opaque and alpha-blended colour towards the fog colour, additive and subtractive
//   colour towards nothing.
#pragma once

#include "platform/models.h"

namespace kit {

bool models_gl_init();
void models_gl_shutdown();
void gl3d_draw_model(const Model& model);   // window open
// On by default; off sends every part through the general build, to check that the two agree.
void models_lean_programs(bool on);

}  // namespace kit
