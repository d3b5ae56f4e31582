/*
 * Runs the crystals a kill leaves behind, in a fixed pool of sets. drop_crystals fills a free set,
 * and move_and_draw_crystals then moves, ages and draws it until its timer runs out, which frees
 * it for another drop. The sparkles are stepped apart from that by update_crystal_sparkles,
 * because they may outlive their crystal. Each set's sparkling count has to match its live
 * sparkles, or a spent set would be passed over too early or walked for nothing.
 */
#include "enemies/crystals.h"

#include <algorithm>
#include <cmath>

#include "core/game_state.h"
#include "enemies/enemy_motion.h"
#include "services/stage_manifests.h"
#include "stage/player.h"

CrystalSet g_crystal_sets[MAX_CRYSTAL_SETS];

namespace {

constexpr int SET_FRAMES = 600;          // ten seconds, collected or not
constexpr int HOMING_AFTER = 10;         // a fresh drop scatters before it flies to her
constexpr float HOMING_RANGE = 1000;
constexpr float HOMING_STEP = 81;        // just inside the pick-up range, so a homing crystal never skips it
constexpr float FLOOR_Y = 20;
// Applied to speed, which drives both the horizontal step and the hop, so both shrink: 8, then
// 6.8, then 5.78.
constexpr float BOUNCE_KEEP = 0.85f;
constexpr float START_SPEED = 8;
constexpr float LIFT = 10;
constexpr float GRAVITY = 2;
constexpr int SPARKLE_PERIOD = 10;
constexpr int SPARKLE_FRAMES = 100;
constexpr float SPARKLE_SIZE = 100;
constexpr float SPARKLE_SPEED = 2;
constexpr float SPARKLE_RISE = 0.1f;     // times its age, per frame
constexpr int SPARKLE_FADE_START = 128;

float horizontal_distance_to_player(Vec3 p) {
    float dx = p.x - g_player.position[0], dz = p.z - g_player.position[2];
    return std::sqrt(dx * dx + dz * dz);
}

// A hop whose vertical term changes sign at every floor contact, so the hops shrink and flatten.
void move_crystal(Crystal& c, int set_timer) {
    const float* pp = g_player.position;
    Vec3& p = c.position;
    // Measured before the step, so the stored distance belongs to the position the crystal is
    // about to leave. Height plays no part in it.
    c.player_distance = horizontal_distance_to_player(p);
    if (c.player_distance < HOMING_RANGE && set_timer > HOMING_AFTER) {
        // Both angles point from her to the crystal, hence the subtractions below. They overwrite
        // the scatter angles, so a crystal she outruns carries on with the last homing ones.
        c.heading = std::atan2(p.z - pp[2], p.x - pp[0]);
        c.pitch = std::atan2(p.y - pp[1], p.x - pp[0]);
        p.x -= std::cos(c.heading) * HOMING_STEP;
        p.y -= std::sin(c.pitch) * HOMING_STEP;
        p.z -= std::sin(c.heading) * HOMING_STEP;
    } else if (p.y < FLOOR_Y) {
        // A contact frame just puts the crystal back on the floor; it hops again on the next call,
        // when its height is no longer below FLOOR_Y.
        p.y = FLOOR_Y;
        ++c.bounces;
        c.speed *= BOUNCE_KEEP;
        c.fall_frames = 0;
    } else {
        p.x += std::cos(c.heading) * c.speed;
        p.z += std::sin(c.heading) * c.speed;
        float v = LIFT * c.speed * std::sin(c.pitch);
        float g = GRAVITY * static_cast<float>(c.fall_frames);
        // With speed 8 and a pitch of 30 degrees, v is 40: the crystal climbs 40, then 38, and
        // stops rising after 20 frames. After one bounce v is 34 and the sign is turned, so it
        // drops 36 at once, bounces again and climbs with v at 28.9.
        if (c.bounces % 2 == 0) p.y += v - g;
        else p.y -= v + g;
    }
    ++c.fall_frames;
}

// The one model is shared by all crystals, so position, scale, rotation and opacity are set anew
// before each draw. Opacity falls in a straight line with the set's timer: 0.5 at 300 and 0 at
// 600, the last frame drawn.
void draw_crystal(const Crystal& c, int set_timer) {
    int m = g_stage_common.crystal;
    float t = static_cast<float>(set_timer);
    set_model_position(m, c.position);
    set_model_scale(m, Vec3(c.scale));
    set_model_rotation(m, Vec3(t * DEG, c.heading + t * DEG, c.pitch + t * DEG));
    set_model_opacity(m, 1 - t / SET_FRAMES);
    draw_model(m);
}

// Takes the crystal's first idle slot and does nothing if all are busy. A sparkle lasts 100 frames
// and one starts every tenth scene frame, so at one call per scene frame about ten of the 16 slots
// are in use.
void start_sparkle(CrystalSet& set, Crystal& c) {
    for (Sparkle& s : c.sparkles) {
        if (s.active) continue;
        ++set.sparkling;
        float angle = static_cast<float>(random_int(360));   // taken as radians
        s = Sparkle{.active = 1, .age = 0, .speed = SPARKLE_SPEED, .angle = angle, .size = SPARKLE_SIZE,
                    .position = c.position, .drift = Vec3(std::cos(angle), 0, std::sin(angle)) * SPARKLE_SPEED};
        return;
    }
}

}  // namespace

bool drop_crystals(Vec3 at) {
    for (CrystalSet& set : g_crystal_sets) {
        if (set.active) continue;
        // A spent set may still have sparkles in the air. The wipe drops them together with their
        // count, so the two stay in step.
        set = CrystalSet{};
        set.active = 1;
        set.position = at;
        for (Crystal& c : set.crystals) {
            c.active = 1;
            c.position = at;
            c.heading = static_cast<float>(random_int(360)) * DEG;
            // Centred on level: crystals with a positive pitch start upward, those with a negative
            // one head for the floor and rise after the first bounce.
            c.pitch = static_cast<float>(random_int(180) - 90) * DEG;
            c.speed = START_SPEED;
            c.scale = 1;
        }
        return true;
    }
    return false;
}

void move_and_draw_crystals() {
    set_draw_bright(255, 255, 0);
    for (CrystalSet& set : g_crystal_sets) {
        if (!set.active) continue;
        for (Crystal& c : set.crystals)
            if (c.active) move_crystal(c, set.timer);
        // Tested after the move and before the draw, so a set is drawn with timer values 1 to 600.
        // Sparkles and their count are left alone here for update_crystal_sparkles to finish.
        if (++set.timer > SET_FRAMES) {
            set.active = 0;
            for (Crystal& c : set.crystals) c.active = 0;
            continue;
        }
        for (const Crystal& c : set.crystals)
            if (c.active) draw_crystal(c, set.timer);
    }
    set_draw_bright(255, 255, 255);
}

// Sparkles outlive their crystal: a collected crystal's trail still rises and fades.
void update_crystal_sparkles() {
    // Taken once, so all the crystals start their sparkles on the same frame.
    bool start = g_game.scene_frame % SPARKLE_PERIOD == 0;
    int image = g_stage_common.effects[FX_BRIGHT_DOT];
    // Without this the glowing squares would write depth and cut pieces out of one another. It is
    // turned back on at the end, along with the blend and brightness.
    set_depth_write(false);
    set_draw_bright(128, 128, 128);
    for (CrystalSet& set : g_crystal_sets) {
        if (!set.active && set.sparkling == 0) continue;
        for (Crystal& c : set.crystals) {
            if (start && set.active && c.active) start_sparkle(set, c);
            for (Sparkle& s : c.sparkles) {
                if (!s.active) continue;
                s.position += s.drift;
                // The rise speeds up with age: nothing on the first frame, 9.9 on the last, 495
                // over the whole life. Size runs down from 100 to 0 in the same 100 frames.
                s.position.y += SPARKLE_RISE * static_cast<float>(s.age);
                s.size -= 1;
                set_draw_blend(BLEND_ADD, std::max(0, SPARKLE_FADE_START - s.age));
                draw_billboard_3d(s.position, 0.5f, 0.5f, s.size, 0, image, true);
                if (++s.age >= SPARKLE_FRAMES) {
                    s.active = 0;
                    // Goes with the increment in start_sparkle; when it reaches zero a spent set
                    // is no longer walked.
                    --set.sparkling;
                }
            }
        }
    }
    set_draw_blend(BLEND_NONE, 0);
    set_draw_bright(255, 255, 255);
    set_depth_write(true);
}

void clear_crystals() {
    for (CrystalSet& set : g_crystal_sets) set = CrystalSet{};
}
