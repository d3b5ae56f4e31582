// Stems on screen: each segment a low-detail capsule glowing in its link's colour; a harmful one is
// added onto the picture and gets a white-hot core that shows through everything.
//
// A capsule lit by its glow alone is one flat colour, so each is drawn as its outline facing the
// eye, a sixth of a 3D capsule's vertices. They go out in three passes (plain ones alpha-blended,
// harmful ones added, then every core with the depth test off) instead of stem by stem, so a full
// pool of 4032 segments reaches the GL in a few batched runs: interleaving them would split the
// batch at every change of blend or depth switch.
#include <cmath>

#include "platform/kit.h"
#include "stage/stems.h"

namespace {

constexpr float CORE_WIDTH = 0.6f;

enum class Pass { PLAIN, HARMFUL, CORE };

int channel(float f) { return static_cast<int>(std::lround(f * 255)); }

uint32_t glow_color(const StemLink& l) { return get_color(channel(l.glow.r), channel(l.glow.g), channel(l.glow.b)); }

void draw_pass(Pass pass) {
    uint32_t white = get_color(255, 255, 255);
    for (const Stem& s : g_stems) {
        if (!s.active) continue;
        for (int k = 1; k < STEM_LINKS; ++k) {
            const StemLink& l = s.links[k];
            if (!l.active || (l.harmful != 0) != (pass != Pass::PLAIN)) continue;
            set_draw_blend(pass == Pass::PLAIN ? BLEND_ALPHA : BLEND_ADD, static_cast<int>(l.opacity * 255));
            Vec3 from = s.links[k - 1].position;
            if (pass == Pass::CORE) draw_capsule_outline_3d(from, l.position, l.radius * CORE_WIDTH, white);
            else draw_capsule_outline_3d(from, l.position, l.radius, glow_color(l));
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
