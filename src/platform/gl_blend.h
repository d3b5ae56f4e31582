// The kit's blend modes on the GL. Every kit shader writes premultiplied colour (rgb x a, a), so a
// mode is just a fixed-function blend plus an opacity the shader multiplies in. The 2D batcher and
// the 3D renderer both go through this table.
#pragma once

#include <cstdint>

namespace kit {

// REPLACE is OVER for opaque texels at full opacity, which give the same pixels with blending
// off: a software rasteriser then need not read the target.
enum class GlBlend : uint8_t { OVER, ADD, SUB, REPLACE };

struct BlendRule {
    GlBlend gl;
    bool param_is_opacity;  // false: the mode ignores its parameter
};

// Indexed by BlendMode. BLEND_NONE still honours a transparent image's own alpha, so it shares
// OVER with BLEND_ALPHA at full opacity: an opaque source then simply replaces the target.
constexpr BlendRule BLEND_RULES[] = {
    {GlBlend::OVER, false},  // BLEND_NONE
    {GlBlend::OVER, true},   // BLEND_ALPHA
    {GlBlend::ADD, true},    // BLEND_ADD
    {GlBlend::SUB, true},    // BLEND_SUB
};

GlBlend gl_blend_of(int mode);
float blend_opacity(int mode, int param);  // 0..1; the parameter is clamped to 0..255
void gl_apply_blend(GlBlend blend);        // sets glBlendFunc/Equation (blending enabled, but off for REPLACE)

}  // namespace kit
