// Moving, drawing and expiring the flying bullets, and freeing spent volleys.
//
// A bullet is drawn as its swept capsule from last frame's point to this frame's: a red glow
// (alpha blended) with a white core (additive). Each glow is one camera-facing quad stretched
// along the segment on screen, so a frame of tens of thousands of bullets stays a couple of
// batched draws: every red glow first, then every white core. Bullets out of the picture are not
// drawn at all.
#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

#include "enemies/enemy_effects.h"
#include "enemies/volley_kinds.h"
#include "platform/kit.h"
#include "services/stage_manifests.h"

namespace {

constexpr float GLOW_RADIUS = 30;
constexpr float CORE_RADIUS = 20;
// The soft disc image fades out before its edge: the quad is a little wider than the capsule.
constexpr float IMAGE_SPREAD = 1.25f;
constexpr int MAX_BULLET_AGE = 900;
constexpr float MAX_PLAYER_DISTANCE = 20000;
// How far off the picture a bullet's ends may be and still have its glow reach in.
constexpr float SCREEN_MARGIN = 256;
constexpr float PICTURE_W = 1280, PICTURE_H = 720;

// The shape of one swept capsule on screen, for a radius of 1: the two end points, the half width
// across the segment and the reach past its ends, both facing the eye. A segment seen end-on (or
// of no length) is a round glow about its middle. Scratch, rewritten each frame.
struct SweptGlow {
    Vec3 a, b;
    Vec3 side, along;
    bool round;
};
SweptGlow g_glows[MAX_VOLLEYS * VOLLEY_CAPACITY];

void move_bullet(EnemyBullet& b) {
    b.position.x += std::cos(b.heading) * b.speed;
    b.position.y += std::sin(b.elevation) * b.speed;
    b.position.z += std::sin(b.heading) * b.speed;
}

bool spent(const EnemyBullet& b) {
    return b.age > MAX_BULLET_AGE || b.position.y < 0 || b.player_distance > MAX_PLAYER_DISTANCE;
}

bool in_front(Vec3 s) { return s.z >= 0 && s.z <= 1; }

// Whether any of the segment's glow can reach the picture.
bool in_view(Vec3 a, Vec3 b) {
    Vec3 sa = world_to_screen(a), sb = world_to_screen(b);
    if (!in_front(sa) && !in_front(sb)) return false;
    if (!in_front(sa) || !in_front(sb)) return true;   // it crosses the eye's plane
    return std::max(sa.x, sb.x) > -SCREEN_MARGIN && std::min(sa.x, sb.x) < PICTURE_W + SCREEN_MARGIN &&
           std::max(sa.y, sb.y) > -SCREEN_MARGIN && std::min(sa.y, sb.y) < PICTURE_H + SCREEN_MARGIN;
}

SweptGlow shape_of(Vec3 a, Vec3 b, Vec3 eye) {
    Vec3 view = (a + b) * 0.5f - eye;
    Vec3 side = glm::cross(view, b - a);
    float side_length = glm::length(side);
    float view_length = glm::length(view);
    if (!(side_length > 1e-4f * view_length) || !(view_length > 0)) return SweptGlow{a, b, {}, {}, true};
    side *= 1 / side_length;
    Vec3 along = glm::cross(side, view) * (1 / view_length);   // on the screen plane
    if (glm::dot(along, b - a) < 0) along = -along;
    return SweptGlow{a, b, side, along, false};
}

void draw_glow(const SweptGlow& g, float radius, int image) {
    float r = radius * IMAGE_SPREAD;
    if (g.round) {
        draw_billboard_3d((g.a + g.b) * 0.5f, 0.5f, 0.5f, 2 * r, 0, image, true);
        return;
    }
    Vec3 side = g.side * r, along = g.along * r;
    draw_polygon_3d_image(g.a - along + side, g.b + along + side, g.b + along - side, g.a - along - side, image, true);
}

}  // namespace

void draw_volleys() {
    int image = g_stage_common.effects[FX_SOFT_GLOW];
    Vec3 eye = get_camera_position();
    set_depth_test(true);
    set_depth_write(false);
    set_draw_blend(BLEND_ALPHA, 255);
    set_draw_bright(255, 0, 0);
    int shown = 0;
    for (EnemyVolley& v : g_volleys) {
        if (!v.active) continue;
        bool left = false;
        for (int k = 0; k < v.count; ++k) {
            EnemyBullet& b = v.bullets[k];
            if (b.state == 2) {
                move_bullet(b);
                if (in_view(b.position, b.previous_position)) {
                    SweptGlow& g = g_glows[shown++];
                    g = shape_of(b.position, b.previous_position, eye);
                    draw_glow(g, GLOW_RADIUS, image);
                }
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
    for (int i = 0; i < shown; ++i) draw_glow(g_glows[i], CORE_RADIUS, image);
    set_draw_blend(BLEND_NONE, 0);
    set_depth_write(true);
}
