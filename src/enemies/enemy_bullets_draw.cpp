// Moving, drawing and expiring the flying bullets, and freeing spent volleys.
//
// A bullet is drawn as its swept capsule from last frame's point to this frame's: a red glow
// (alpha blended) with a white core (additive). Each glow is one camera-facing quad stretched
// along the segment on screen, so a frame of tens of thousands of bullets stays a couple of
// batched draws: every red glow first, then every white core.
#include <glm/geometric.hpp>

#include <cmath>

#include "enemies/enemy_effects.h"
#include "enemies/volley_kinds.h"
#include "platform/kit.h"
#include "services/stage_manifests.h"

namespace {

constexpr float GLOW_RADIUS = 30;
constexpr float CORE_RADIUS = 20;
// The soft disc image fades out well before its edge: the quad is wider than the capsule.
constexpr float IMAGE_SPREAD = 1.4f;
constexpr int MAX_BULLET_AGE = 900;
constexpr float MAX_PLAYER_DISTANCE = 20000;

// Where this frame's cores go; filled while the red glows are drawn. Scratch, rewritten each frame.
struct SweptSegment {
    Vec3 from, to;
};
SweptSegment g_cores[MAX_VOLLEYS * VOLLEY_CAPACITY];

void move_bullet(EnemyBullet& b) {
    b.position.x += std::cos(b.heading) * b.speed;
    b.position.y += std::sin(b.elevation) * b.speed;
    b.position.z += std::sin(b.heading) * b.speed;
}

bool spent(const EnemyBullet& b) {
    return b.age > MAX_BULLET_AGE || b.position.y < 0 || b.player_distance > MAX_PLAYER_DISTANCE;
}

// The capsule from a to b of the given radius as one quad facing the eye: its long side follows
// the segment as the screen shows it, its ends reach a radius past each end point. A segment seen
// end-on (or of no length) is a round glow.
void draw_swept_glow(Vec3 a, Vec3 b, float radius, int image, Vec3 eye) {
    float r = radius * IMAGE_SPREAD;
    Vec3 view = (a + b) * 0.5f - eye;
    Vec3 side = glm::cross(view, b - a);
    float side_length = glm::length(side);
    float view_length = glm::length(view);
    if (!(side_length > 1e-4f * view_length) || !(view_length > 0)) {
        draw_billboard_3d((a + b) * 0.5f, 0.5f, 0.5f, 2 * r, 0, image, true);
        return;
    }
    side *= r / side_length;
    Vec3 along = glm::cross(side, view) * (1 / view_length);   // on the screen plane, r long
    if (glm::dot(along, b - a) < 0) along = -along;
    draw_polygon_3d_image(a - along + side, b + along + side, b + along - side, a - along - side, image, true);
}

}  // namespace

void draw_volleys() {
    int glow = g_stage_common.effects[FX_SHADOW1];
    Vec3 eye = get_camera_position();
    set_depth_test(true);
    set_depth_write(false);
    set_draw_blend(BLEND_ALPHA, 255);
    set_draw_bright(255, 0, 0);
    int cores = 0;
    for (EnemyVolley& v : g_volleys) {
        if (!v.active) continue;
        bool left = false;
        for (int k = 0; k < v.count; ++k) {
            EnemyBullet& b = v.bullets[k];
            if (b.state == 2) {
                move_bullet(b);
                draw_swept_glow(b.position, b.previous_position, GLOW_RADIUS, glow, eye);
                g_cores[cores++] = SweptSegment{b.position, b.previous_position};
                if (spent(b)) {
                    b.state = 0;
                    b.age = 0;
                    spawn_bullet_fizzle(b);
                }
            }
            left = left || b.state > 0;
        }
        if (!left) v.active = 0;
    }
    set_draw_blend(BLEND_ADD, 255);
    set_draw_bright(255, 255, 255);
    for (int i = 0; i < cores; ++i) draw_swept_glow(g_cores[i].from, g_cores[i].to, CORE_RADIUS, glow, eye);
    set_draw_blend(BLEND_NONE, 0);
    set_depth_write(true);
}
