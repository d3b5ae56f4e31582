/*
 * Paints two full-screen layers, then additive sparkles from three fixed pools, then the drifting
 * lights. Sparkles and lights live in file-level arrays that keep their values between screens, so
 * reset_results_backdrop has to run before the first draw. Drawing also advances the animation, so
 * draw_results_backdrop belongs in a frame exactly once.
 */
#include "story/results_backdrop.h"

#include <cmath>

#include "core/game_state.h"
#include "platform/kit.h"
#include "services/manifests.h"

namespace {

constexpr int SPARKLES_PER_LAYER = 96;
constexpr int SPARKLE_LIFE = 90;
constexpr int LIGHT_GROUPS = 4;
constexpr int LIGHTS_PER_GROUP = 6;

struct Sparkle {
    bool in_use = false;
    int x = 0, y = 0, age = 0;
};

struct SparkleLayer {
    int every;            // spawn on scene frames divisible by this
    double scale_x, scale_y;
    Sparkle pool[SPARKLES_PER_LAYER];
};

// Smaller sparkles spawn more often. With a life of 90 draws and scene_frame rising by one per
// draw, at most 23, 30 and 45 are alive, so the pools of 96 don't fill.
SparkleLayer g_layers[3] = {{4, 0.5, 1.0, {}}, {3, 0.25, 0.5, {}}, {2, 0.125, 0.25, {}}};

struct Light {
    int x, y, n;
};
Light g_lights[LIGHT_GROUPS * LIGHTS_PER_GROUP];

// Takes the first free slot; with a full pool nothing is spawned.
void spawn_sparkle(SparkleLayer& layer) {
    for (Sparkle& s : layer.pool) {
        if (s.in_use) continue;
        s = Sparkle{true, random_int(1279), random_int(719), 0};
        return;
    }
}

// A sparkle swells in and fades out over its life.
void draw_layer(SparkleLayer& layer) {
    for (Sparkle& s : layer.pool) {
        if (!s.in_use) continue;
        double life = static_cast<double>(s.age) / SPARKLE_LIFE;
        // Half a sine wave over the life: 0 at age 0, about 0.87 at age 30 (alpha 220), full at
        // 45. The same factor scales the image.
        double fade = std::sin(life * PI);
        set_draw_blend(BLEND_ADD, static_cast<int>(255 * fade));
        draw_image_rotated_xy(static_cast<float>(s.x), static_cast<float>(s.y), layer.scale_x * fade,
                              layer.scale_y * fade, 0, g_common.kirakira, true);
        if (++s.age >= SPARKLE_LIFE) s.in_use = false;
    }
}

}  // namespace

void reset_results_backdrop() {
    for (SparkleLayer& layer : g_layers)
        for (Sparkle& s : layer.pool) s = Sparkle{};
    for (int g = 0; g < LIGHT_GROUPS; ++g) {
        for (int i = 0; i < LIGHTS_PER_GROUP; ++i) {
            Light& l = g_lights[g * LIGHTS_PER_GROUP + i];
            l.x = 200 * g + 130 * i % 784;
            l.y = 90 + 160 * g + 37 * i % 120;
            // n can start above the period of 120, up to 190. The wrap after the first draw causes
            // no jump, since 190 and 70 are the same phase.
            l.n = 20 * i + 30 * g;
        }
    }
}

void draw_results_backdrop() {
    set_draw_blend(BLEND_NONE, 0);
    set_draw_bright(32, 0, 128);
    draw_image_stretched(0, 0, 1280, 720, g_common.dot_white, false);
    set_draw_blend(BLEND_ALPHA, 128);
    set_draw_bright(64, 0, 64);
    draw_image_stretched(0, 0, 1280, 720, g_common.ranks[5], true);
    set_draw_bright(255, 255, 255);

    int frame = g_game.scene_frame;
    for (SparkleLayer& layer : g_layers) {
        if (frame % layer.every == 0) spawn_sparkle(layer);
        draw_layer(layer);
    }

    for (Light& l : g_lights) {
        // Maps the sine to 0 to 192: 96 at n = 0, 192 at n = 30 and 0 at n = 90.
        int alpha = static_cast<int>((std::sin(l.n / 60.0 * PI) + 1) * 192 * 0.5);
        set_draw_blend(BLEND_ADD, alpha);
        draw_image_rotated(static_cast<float>(l.x), static_cast<float>(l.y), 1.0, 0, g_common.kirakira, true);
        l.x -= 1;
        if (l.x < -32) l.x = 752;
        l.n = (l.n + 1) % 120;
    }
    set_draw_blend(BLEND_NONE, 0);
}
