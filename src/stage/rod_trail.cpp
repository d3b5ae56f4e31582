/*
 * Turns the combo state in g_player into glowing arcs kept in a fixed pool of trails. Each update
 * first adds a point worked out from the current step, frame and facing, then draws the active
 * trails as chains of capsules and ages their points. A trail is claimed on frame 0 of a swing and
 * released once none of its points is alive, so it can outlast the frames that feed it.
 */
#include "stage/rod_trail.h"

#include <cmath>

#include "core/game_state.h"
#include "platform/kit.h"
#include "stage/player.h"

RodTrail g_rod_trails[MAX_ROD_TRAILS];

namespace {

constexpr int TRAIL_FRAMES = 15;          // points are added over the first 15 frames of a swing
constexpr int POINT_LIFE = 15;
constexpr float SWING_RADIUS = 300;
constexpr float CAPSULE_RADIUS = 30;
// The radius falls from 30 at age 0 to 2 at age 14, the last age drawn; a longer POINT_LIFE would
// bring it to zero or below.
constexpr float SHRINK_PER_AGE = 2;
constexpr float OVERHEAD_LIFT = 200;
constexpr double SWEEP_STEP = PI / 12;
constexpr double LOW_SWEEP_ELEVATION = -0.15 * PI;
constexpr double LEVEL_SWEEP_ELEVATION = 0.15;
constexpr int CAPSULE_DIVISIONS = 6;

// Where the rod's tip is on this frame of the swing, as (yaw, elevation).
void swing_angles(int step, int frames, double facing, double* yaw, double* elevation) {
    // Over frames 0 to 14, e runs from 0 to 210 degrees: the rising sweep ends 30 degrees past her
    // facing, the low one turns through 420, and the leap's elevation goes from -90 to 172.5.
    double e = frames * SWEEP_STEP;
    if (step <= 2) {          // rising sweep from behind
        *elevation = e;
        *yaw = facing - PI + e;
    } else if (step <= 4) {   // the reverse sweep
        *elevation = LEVEL_SWEEP_ELEVATION;
        *yaw = facing + PI - e;
    } else if (step <= 6) {   // fast and low
        *elevation = LOW_SWEEP_ELEVATION;
        *yaw = facing + 2 * e;
    } else {                  // overhead arc of the leap
        *yaw = facing;
        *elevation = 1.25 * e - PI / 2;
    }
}

TrailPoint make_point(const Player& p) {
    double yaw = 0, elevation = 0;
    swing_angles(p.combo_step, p.combo_frames, p.facing, &yaw, &elevation);
    TrailPoint t;
    t.alive = 1;
    t.trail_yaw = static_cast<float>(yaw);
    t.trail_elevation = static_cast<float>(elevation);
    t.swing_radius = SWING_RADIUS;
    t.capsule_radius = CAPSULE_RADIUS;
    double r = SWING_RADIUS;
    // The leap scales its horizontal reach by cos(elevation), which gives a true vertical circle;
    // the other sweeps stay 300 out on the ground plane and use elevation for height alone.
    if (p.combo_step == 7) {
        t.x = static_cast<float>(p.position[0] + std::cos(elevation) * std::cos(yaw) * r);
        t.y = static_cast<float>(p.position[1] + std::sin(elevation) * r + OVERHEAD_LIFT);
        t.z = static_cast<float>(p.position[2] + std::cos(elevation) * std::sin(yaw) * r);
    } else {
        t.x = static_cast<float>(p.position[0] + std::cos(yaw) * r);
        t.y = static_cast<float>(p.position[1] + std::sin(elevation) * r);
        t.z = static_cast<float>(p.position[2] + std::sin(yaw) * r);
    }
    return t;
}

void add_points() {
    const Player& p = g_player;
    if (p.combo_step <= 0 || p.combo_frames >= TRAIL_FRAMES) return;
    if (p.combo_frames == 0) {
        // The claimed trail gets its first point in this same call; without one, draw_and_age
        // would release it at once.
        for (RodTrail& t : g_rod_trails) {
            if (!t.active) {
                t.active = 1;
                break;
            }
        }
    }
    TrailPoint point = make_point(p);
    for (RodTrail& t : g_rod_trails) {
        if (!t.active) continue;
        // A point lives through 15 updates and an update adds at most one, so no more than 15 of
        // the 32 slots are alive and a free one is found.
        for (TrailPoint& slot : t.points) {
            if (!slot.alive) {
                slot = point;
                break;
            }
        }
    }
}

Vec3 point_at(const TrailPoint& t) { return Vec3(t.x, t.y, t.z); }

// Each point joins the one before it with a capsule that thins as the point ages.
void draw_and_age(RodTrail& t) {
    bool any_alive = false;
    for (int i = 0; i < TRAIL_POINTS; ++i) {
        TrailPoint& pt = t.points[i];
        if (!pt.alive) continue;
        // Slot 0 has no predecessor and serves only as the start of the next capsule. The earlier
        // slot may already be dead, but its coordinates stay until it is refilled, so the segment
        // can still be drawn.
        if (i > 0) {
            float r = pt.capsule_radius - SHRINK_PER_AGE * static_cast<float>(pt.age);
            draw_capsule_3d(point_at(t.points[i - 1]), point_at(pt), r, CAPSULE_DIVISIONS, get_color(0, 0, 0), 0,
                            true);
        }
        ++pt.age;
        if (pt.age >= POINT_LIFE) pt.alive = 0;
        else any_alive = true;
    }
    if (!any_alive) t.active = 0;
}

}  // namespace

void clear_rod_trails() {
    for (RodTrail& t : g_rod_trails) t = RodTrail{};
}

void update_rod_trail() {
    add_points();
    set_depth_test(true);
    set_depth_write(true);
    // Black bodies: only the blue glow shows, added onto the scene.
    set_draw_material(Color4(0), Color4(0), Color4(0), Color4(0, 0.25f, 1, 1), 0);
    set_draw_blend(BLEND_ADD, 255);
    set_draw_bright(255, 255, 255);
    for (RodTrail& t : g_rod_trails)
        if (t.active) draw_and_age(t);
    set_draw_blend(BLEND_NONE, 0);
}
