// Sparkle clouds: twinkles that start one after another, fixed in the world or riding with the heroine.
#include <algorithm>
#include <cmath>

#include "core/game_state.h"
#include "enemies/effect_pools.h"
#include "services/manifests.h"
#include "services/sound_manager.h"
#include "stage/player.h"

namespace {

constexpr int SPARKLE_LIFE = 60;
// With all 32 sparkles the last runs 155 frames behind the first, so a full cloud frees itself on
// its 217th draw.
constexpr int SPARKLE_STAGGER = 5;     // sparkle i starts 5i frames after the cloud
constexpr float FOLLOW_LIFT = 2;
constexpr float FIXED_SPIN = 0.1f;

struct Bright {
    int kind, r, g, b;
};
// Colour kinds not listed here, such as 1, come out white.
constexpr Bright CLOUD_BRIGHTS[] = {{2, 20, 20, 255}, {3, 255, 20, 20}, {4, 20, 255, 20}, {7, 255, 96, 96}};

void set_cloud_bright(int colour_kind) {
    for (const Bright& b : CLOUD_BRIGHTS) {
        if (b.kind == colour_kind) {
            set_draw_bright(b.r, b.g, b.b);
            return;
        }
    }
    set_draw_bright(255, 255, 255);
}

float random_degrees() { return static_cast<float>(random_int(360) * PI / 180); }

// A sparkle before its start frame has no size yet and is not drawn.
void draw_sparkle(const SparkleCloud& c, CloudSparkle& s, int len) {
    // Half a sine wave over the life: len 30 gives the full s.size, and at len 61 the value is
    // negative, so nothing is drawn.
    float size = static_cast<float>(std::sin(len * PI / SPARKLE_LIFE)) * s.size;
    Vec3 at(s.offset[0], s.offset[1], s.offset[2]);
    // Her position is read again on each draw, so the cloud rides along. It fades by blend
    // strength: 240 at len 0, 120 at len 30, 0 at len 60. A fixed sparkle keeps full strength and
    // goes out by size alone.
    if (c.kind == CLOUD_FOLLOWS_PLAYER) {
        at += Vec3(g_player.position[0], g_player.position[1] + FOLLOW_LIFT, g_player.position[2]);
        set_draw_blend(BLEND_ADD, std::clamp((SPARKLE_LIFE - len) * 4, 0, 255));
    } else {
        set_draw_blend(BLEND_ADD, 255);
        s.angle += FIXED_SPIN;
    }
    if (size > 0) draw_billboard_3d(at, 0.5f, 0.5f, size, s.angle, g_common.kirakira, true);
}

}  // namespace

void draw_sparkle_clouds() {
    for (SparkleCloud& c : g_effects.clouds) {
        if (c.kind == CLOUD_FREE) continue;
        set_cloud_bright(c.colour_kind);
        bool any = false;
        for (int i = 0; i < CLOUD_SPARKLES; ++i) {
            CloudSparkle& s = c.sparkles[i];
            if (!s.active) continue;
            int len = s.age - SPARKLE_STAGGER * i;
            draw_sparkle(c, s, len);
            ++s.age;
            if (len > SPARKLE_LIFE) s.active = 0;
            // Tested after the retirement above, so the cloud is freed in the same pass as its
            // last sparkle.
            any = any || s.active;
        }
        ++c.age;
        if (!any) c.kind = CLOUD_FREE;
    }
}

void spawn_sparkle_cloud(int kind, Vec3 point, int colour_kind, int count, float radius, float size) {
    if (kind == CLOUD_FOLLOWS_PLAYER) {
        request_sound(SOUND_HEALING);
        play_requested_sound();
    }
    for (SparkleCloud& c : g_effects.clouds) {
        if (c.kind != CLOUD_FREE) continue;
        // Wipes the previous cloud's sparkles; with a smaller count the rest must stay inactive. A
        // count of 0 still takes the record, and the next draw frees it.
        c = SparkleCloud{};
        c.kind = kind;
        c.age = 1;
        c.colour_kind = colour_kind;
        c.size = size;
        c.position[0] = point.x;
        c.position[1] = point.y;
        c.position[2] = point.z;
        // Fixed sparkles sit around the point; following ones keep an offset from her.
        Vec3 base = kind == CLOUD_FIXED ? point : Vec3(0, 0, 0);
        for (int i = 0; i < std::min(count, CLOUD_SPARKLES); ++i) {
            CloudSparkle& s = c.sparkles[i];
            s.active = 1;
            s.size = size + 0.1f * static_cast<float>(i + 1);
            // Three independent angles bound each axis by radius separately, so the sparkles fill
            // a box, not a sphere: with radius 100 one can lie up to about 173 from the base.
            float a1 = random_degrees(), a2 = random_degrees(), a3 = random_degrees();
            s.offset[0] = base.x + std::cos(a1) * radius;
            s.offset[1] = base.y + std::sin(a2) * radius;
            s.offset[2] = base.z + std::sin(a3) * radius;
        }
        return;
    }
}
