// Procedural textures embedded in models (the game replaces some of them by slot at run time;
// these are what the model shows on its own).
#pragma once

#include <cstdint>
#include <vector>

#include "models_mesh.h"

namespace bake::mdl {

using Png = std::vector<uint8_t>;

// Soft veined stone in two colours (0xRRGGBB), seeded.
Png marble_texture(uint32_t base, uint32_t vein, uint32_t seed);
// Vertical sky gradient for dome panoramas: zenith, horizon, ground, with soft clouds.
Png sky_texture(uint32_t zenith, uint32_t horizon, uint32_t ground, uint32_t seed);
// Vertical streaks that fade toward the top (scrolled by the game for rising light).
Png streak_texture(uint32_t color, uint32_t seed);
// A square panel with a bright rim, for plates the game retextures.
Png panel_texture(uint32_t fill, uint32_t rim);
// Round glow (white centre fading to the rim colour), for blasts and beams.
Png glow_texture(uint32_t core, uint32_t rim);
// Horizontal bands across v, for beams seen along their length.
Png beam_texture(uint32_t core, uint32_t edge);
// Fish scales over a dark back and pale belly (u round the body, v along it).
Png scale_texture(uint32_t back, uint32_t belly, uint32_t seed);
// Raw flesh cut surface: rose with pale rings.
Png flesh_texture(uint32_t seed);
// Two round signal lamps on a black board (the crossing-gate face).
Png signal_texture(bool left_lit, bool right_lit);

}  // namespace bake::mdl
