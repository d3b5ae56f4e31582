// The stage-5 fish on screen as a player has to read it: the laser's aim line and its beam, and
// the wreck after the clear. Driven through the real stage-5 frame from a boss state set by hand.
// With VEL_RENDER_SHOTS set, the pictures are saved there as fish_*.png.
#include <algorithm>
#include <cmath>
#include <vector>

#include "bosses/boss.h"
#include "bosses/stage5_boss.h"
#include "core/game_state.h"
#include "core/stage_stats.h"
#include "render_support.h"
#include "screen_points.h"
#include "services/later_stage_manifests.h"
#include "services/manifests.h"
#include "services/sound_manager.h"
#include "services/text_colors.h"
#include "shell/stage_runner.h"
#include "stage/camera.h"
#include "stage/items.h"
#include "stage/keyboard_hint.h"
#include "stage/player.h"
#include "stage/stage_counters.h"
#include "stage/stems.h"

using namespace render_test;

namespace {

bool inside(Point p) { return p.x >= 4 && p.x < 1276 && p.y >= 4 && p.y < 716; }

int greenness(Rgba c) { return c.g - std::max(c.r, c.b); }

Vec3 at(const float* p) { return Vec3(p[0], p[1], p[2]); }

// Points of the world segment a-b every `step` pixels of where it lands on screen, on screen and
// ahead of the eye only.
std::vector<Point> screen_samples(Vec3 a, Vec3 b, float step) {
    std::vector<Point> out;
    Vec3 sa = world_to_screen(a), sb = world_to_screen(b);
    int n = std::max(2, static_cast<int>(std::hypot(sb.x - sa.x, sb.y - sa.y) / step));
    for (int i = 0; i <= n; ++i) {
        Vec3 w = a + (b - a) * (static_cast<float>(i) / static_cast<float>(n));
        Vec3 s = world_to_screen(w);
        Point p = on_screen(w);
        if (s.z > 0 && s.z < 1 && inside(p)) out.push_back(p);
    }
    return out;
}

// The share of the points with a pixel scoring above `least` within r of them.
template <typename Score>
double share_showing(const Picture& pic, const std::vector<Point>& points, int r, Score score, int least) {
    int n = 0;
    for (Point p : points) n += best_near(pic, p, r, score) > least;
    return points.empty() ? 0 : static_cast<double>(n) / static_cast<double>(points.size());
}

const Stem* stem_of_kind(int kind) {
    for (const Stem& s : g_stems)
        if (s.active && s.kind == kind && s.links[1].active) return &s;
    return nullptr;
}

class FishRender : public testing::Test {
protected:
    Boss& b = g_bosses[FISH_STAGE_INDEX];

    static const StageDesc& stage() { return STAGES[FISH_STAGE_INDEX]; }

    static void SetUpTestSuite() {
        unpack_baked_store(VEL_STORE);
        create_text_colors();
        load_common_images();
        load_common_sounds();
        load_stage_assets_5();
    }

    // Stage 5 at the fish's appearance, the heroine 8800 in front of the field's centre looking
    // along +z; no banners or hints over the picture.
    void SetUp() override {
        setup_stage(stage());
        g_keyboard_hint = KeyboardHint{.shown = true};
        g_stage_stats.enemies_placed = -1;
        g_game.scene_frame = FISH_APPEAR_FRAME;
        g_items.cheese_cooldown = 1000;
        g_player.position[0] = g_player.previous_position[0] = 12800;
        g_player.position[2] = g_player.previous_position[2] = 4000;
        g_player.life_frames = 1000;
        g_player.frames_since_hurt = 1000;
        reset_camera_behind();
        play(1);
        ASSERT_EQ(b.active, 1);
    }

    // The fight in the given state from the given timer, with hp for its phase: the fish over the
    // field's centre, 1000 above the heroine, facing her.
    void fighting(int state, int timer, float hp) {
        b.pos[0] = b.pos[2] = 12800;
        b.pos[1] = g_player.position[1] + 1000;
        face_player(b);
        b.state = state;
        b.state_timer = b.sub_timer = timer;
        b.gauge_mode = GAUGE_FIGHT;
        b.hp = hp;
    }

    // Frames of play, the heroine kept alive; the last one's picture is read before its flip.
    Picture play(int frames, const char* shot = nullptr) {
        Picture p;
        for (int i = 0; i < frames; ++i) {
            bool last = i == frames - 1;
            g_player.hp = Player{}.hp;
            clear_screen();
            play_frame(stage());
            if (last) p = picture();
            if (last && shot) keep_for_eyes(shot);
            flip_screen();
            tick_stage_counters();
        }
        return p;
    }
};

// The aim line is two pixels thin at most, and far off far less than a pixel: it must still read as
// one unbroken red line from the fish past the heroine, not as scattered specks.
TEST_F(FishRender, AimLineShowsAsAnUnbrokenRedLineFromTheFish) {
    fighting(FISH_LASER, 0, 2000);
    // Off to her side, so that the line crosses the picture rather than coming straight at the eye.
    b.pos[0] += 4000;
    face_player(b);
    Picture before = play(1);
    const Stem* line = nullptr;
    for (int i = 0; i < 40 && !(line && line->links[1].opacity > 0.9f); ++i) {
        play(1);
        line = stem_of_kind(STEM_AIM_LINE);
    }
    ASSERT_NE(line, nullptr);
    // Its brightest moment, read after one more frame has moved it.
    Picture shot = play(1, "fish_aim_line");
    Vec3 from = line->links[0].position, to = line->links[1].position;
    // From the fish toward the heroine, whom it passes a little over a third of the way out.
    std::vector<Point> points = screen_samples(from + (to - from) * 0.08f, from + (to - from) * 0.3f, 3);
    ASSERT_GT(points.size(), 20u);
    EXPECT_GT(share_showing(shot, points, 1, redness, 40), 0.9);
    EXPECT_LT(share_showing(before, points, 1, redness, 40), 0.3);
}

// The beam is green along its length, its core showing through, seen from beside it.
TEST_F(FishRender, BeamGlowsGreenAlongItsLength) {
    fighting(FISH_LASER, 190, 2000);
    play(9);
    // Out of the beam's way: it goes on toward where she stood and passes across the picture.
    g_player.position[0] = g_player.previous_position[0] = g_player.position[0] + 5000;
    Picture before = play(1);
    Picture shot = play(60, "fish_beam");
    const BossPart& l = g_boss_parts[FISH_LASER_PART];
    ASSERT_EQ(l.alive, 1);
    float h = static_cast<float>(-l.heading);
    Vec3 o = at(l.pos);
    std::vector<Point> points = screen_samples(o + Vec3(std::cos(h), 0, std::sin(h)) * 2000.0f,
                                               o + Vec3(std::cos(h), 0, std::sin(h)) * 12000.0f, 6);
    ASSERT_GT(points.size(), 20u);
    EXPECT_GT(share_showing(shot, points, 2, greenness, 30), 0.8);
    EXPECT_LT(share_showing(before, points, 2, greenness, 30), 0.2);
}

// After the clear the fish stays on screen, falling apart in slices: the head at the wreck and the
// body pieces drifting away from it.
TEST_F(FishRender, WreckFallsApartInSlicesAfterTheClear) {
    fighting(FISH_CLOSING, 400, -1);
    play(1);
    ASSERT_EQ(b.state, FISH_DEFEATED);
    b.state_timer = b.sub_timer = 296;
    play(8);
    ASSERT_TRUE(g_boss_defeated);
    Picture shot = play(16, "fish_wreck");
    int shown = 0, on_screen_pieces = 0;
    for (int k = FISH_CHEST; k <= FISH_TAIL_FIN; ++k) {
        Point p = on_screen(at(g_boss_parts[k].pos));
        if (!inside(p)) continue;
        ++on_screen_pieces;
        shown += redness_near(shot, p, 12) > 40;
    }
    ASSERT_GE(on_screen_pieces, 4);
    EXPECT_GE(shown, on_screen_pieces - 1);
}

}  // namespace
