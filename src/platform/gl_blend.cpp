#include "platform/gl_blend.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <iterator>

namespace kit {

namespace {
// An unknown mode falls back to entry 0, so the table is never read out of bounds.
const BlendRule& rule_of(int mode) {
    bool known = mode >= 0 && mode < static_cast<int>(std::size(BLEND_RULES));
    return BLEND_RULES[known ? mode : 0];
}
}  // namespace

GlBlend gl_blend_of(int mode) { return rule_of(mode).gl; }

// For a mode that uses its parameter, 128 gives about 0.502.
float blend_opacity(int mode, int param) {
    if (!rule_of(mode).param_is_opacity) return 1.0f;
    return static_cast<float>(std::clamp(param, 0, 255)) / 255.0f;
}

void gl_apply_blend(GlBlend blend) {
    if (blend != GlBlend::REPLACE) glEnable(GL_BLEND);
    switch (blend) {
        case GlBlend::REPLACE:
            glDisable(GL_BLEND);
            break;
        case GlBlend::OVER:
            glBlendEquation(GL_FUNC_ADD);
            glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            break;
        case GlBlend::ADD:
            // Light adds to the colour; the target's coverage stays as it was.
            glBlendEquationSeparate(GL_FUNC_ADD, GL_FUNC_ADD);
            glBlendFuncSeparate(GL_ONE, GL_ONE, GL_ZERO, GL_ONE);
            break;
        case GlBlend::SUB:
            glBlendEquationSeparate(GL_FUNC_REVERSE_SUBTRACT, GL_FUNC_ADD);
            glBlendFuncSeparate(GL_ONE, GL_ONE, GL_ZERO, GL_ONE);
            break;
    }
}

}  // namespace kit
