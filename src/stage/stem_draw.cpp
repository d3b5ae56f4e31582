// Stems on screen: each segment a low-detail capsule glowing in its link's colour; a harmful one is
// added onto the picture and gets a white-hot core that shows through everything.
//
// The capsules go out in three passes (plain ones alpha-blended, harmful ones added, then every
// core with the depth test off) instead of stem by stem, so a full pool of 4032 segments reaches the
// GL in three batched runs: interleaving them would split the batch at every change of blend or
// depth switch.
#include "platform/kit.h"
#include "stage/stems.h"

namespace {

constexpr int CAPSULE_DIVISIONS = 1;
constexpr float CORE_WIDTH = 0.6f;
constexpr Color4 NONE(0, 0, 0, 0);
constexpr Color4 WHITE(1, 1, 1, 1);

enum class Pass { PLAIN, HARMFUL, CORE };

int blend_param(const StemLink& l) { return static_cast<int>(l.opacity * 255); }

void draw_pass(Pass pass) {
    uint32_t white = get_color(255, 255, 255);
    for (const Stem& s : g_stems) {
        if (!s.active) continue;
        for (int k = 1; k < STEM_LINKS; ++k) {
            const StemLink& l = s.links[k];
            if (!l.active || (l.harmful != 0) != (pass != Pass::PLAIN)) continue;
            float radius = l.radius;
            if (pass == Pass::CORE) {
                set_draw_material(NONE, NONE, NONE, WHITE, 0);
                radius *= CORE_WIDTH;
            } else {
                set_draw_material(NONE, NONE, NONE, l.glow, 0);
            }
            set_draw_blend(pass == Pass::PLAIN ? BLEND_ALPHA : BLEND_ADD, blend_param(l));
            draw_capsule_3d(s.links[k - 1].position, l.position, radius, CAPSULE_DIVISIONS, white, white, true);
        }
    }
}

}  // namespace

void draw_stems() {
    set_draw_bright(255, 255, 255);
    set_depth_test(true);
    set_depth_write(true);
    draw_pass(Pass::PLAIN);
    draw_pass(Pass::HARMFUL);
    set_depth_test(false);
    set_depth_write(false);
    draw_pass(Pass::CORE);
    set_depth_test(true);
    set_depth_write(true);
    set_draw_blend(BLEND_NONE, 0);
}
