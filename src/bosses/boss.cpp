/*
 * Holds the boss tables and carries out what the stage bosses share: appearance, drawing, turning
 * and the time limit. The per-frame calls go to the steps in the current stage's description,
 * while the helpers work on the Boss record they are given. Animations must be attached before a
 * body is drawn, since drawing reads the handles and lengths stored then. Headings are in radians
 * and are stored unwrapped; angle differences are wrapped before a turning direction is chosen.
 */
#include "bosses/boss.h"

#include <algorithm>
#include <cmath>

#include "core/game_state.h"
#include "core/stage_desc.h"
#include "enemies/enemy_groups.h"
#include "enemies/hazard_groups.h"
#include "platform/kit.h"
#include "services/sound_manager.h"
#include "stage/camera.h"
#include "stage/player.h"

Boss g_bosses[MAX_BOSSES];
BossPart g_boss_parts[MAX_BOSS_PARTS];
bool g_boss_defeated = false;

namespace {

constexpr float BOSS_HP = 2000;
constexpr int PATTERN_BOSS_MARKER = 100;
constexpr int GLOW_MATERIAL = 3;
constexpr float GLOW_OUTLINE = 0.0001f;
constexpr float DRAW_SCALE = 50;
constexpr int TIME_UP_X = 512;
constexpr int TIME_UP_Y = 360;
constexpr int TIME_UP_FONT = 64;   // left edge at 512: the words sit in the middle
constexpr int PLAY_FONT = 16;

}  // namespace

Boss* current_boss() {
    int i = g_game.stage_index;
    return (i >= 0 && i < MAX_BOSSES) ? &g_bosses[i] : nullptr;
}

// A stage whose boss is not in the game yet has no steps.
void draw_boss() {
    // An empty step tests as false, so it is skipped instead of called.
    if (StageStep draw = current_stage().boss.draw) draw();
}

void update_boss() {
    if (StageStep update = current_stage().boss.update) update();
}

void attach_boss_animations() {
    Boss* b = current_boss();
    if (!b) return;
    for (int p = 0; p < BOSS_POSES; ++p) {
        int model = b->models[p];
        // The table's lower half holds the drawn models and its upper half their animation
        // sources: pose 3 uses models[3] and models[19].
        int source = b->models[BOSS_POSES + p];
        // A pose without a source of its own would otherwise play the model's own animation.
        if (model < 0 || source < 0) {
            b->anim_attach[p] = -1;
            b->anim_length[p] = 0;
            continue;
        }
        b->anim_attach[p] = attach_animation(model, 0, source);
        b->anim_length[p] = get_animation_total_time(model, b->anim_attach[p]);
    }
}

void begin_boss_appearance(Boss& b) {
    const StageBoss& v = current_stage().boss;
    b.active = 1;
    b.impact = 0;
    b.gauge_mode = GAUGE_INTRO;
    b.state = BOSS_INTRO_STATE;
    b.state_timer = 0;
    b.sub_timer = 0;
    b.anim_time = 0;
    b.pose = 0;
    b.hp = b.hp_max = BOSS_HP;
    b.hit_radius = v.hit_radius;
    b.scale = v.base_scale;
    std::copy(v.start_pos, v.start_pos + 3, b.pos);
    // This only files the request; the sound waits for play_requested_sound, which end_boss_draw
    // calls.
    request_sound(SOUND_BOSS_ENTRANCE);
}

void start_boss_fight(Boss& b) {
    b.state = BOSS_FIGHT_STATE;
    b.gauge_mode = GAUGE_FIGHT;
    b.state_timer = 0;
    b.sub_timer = 0;
    b.impact = 0;
    reset_camera_saved_yaw();
    place_enemy_group(PATTERN_BOSS_MARKER, 1, Vec3(b.pos[0], b.pos[1], b.pos[2]));
}

void draw_boss_body(Boss& b, double yaw_offset, float anim_step) {
    int pose = std::clamp(b.pose, 0, BOSS_POSES - 1);
    // The time restarts at 0 and drops any excess. A pose without an animation has length 0, so
    // its time is put back to 0 on each draw.
    if (b.anim_time >= b.anim_length[pose]) b.anim_time = 0;
    int m = b.models[pose];
    set_material_outline(m, GLOW_MATERIAL, GLOW_OUTLINE);
    set_animation_time(m, b.anim_attach[pose], b.anim_time);
    set_model_position(m, Vec3(b.pos[0], b.pos[1], b.pos[2]));
    float s = b.scale * DRAW_SCALE;
    set_model_scale(m, Vec3(s, s, s));
    set_model_rotation(m, Vec3(b.pitch, static_cast<float>(b.heading + yaw_offset), 0));
    set_material_blend(m, GLOW_MATERIAL, BLEND_ADD);
    draw_model(m);
    b.anim_time += anim_step;
}

void end_boss_draw(Boss& b, float base_scale) {
    b.scale = base_scale;
    check_boss_time_up(b);
    play_requested_sound();
}

// The frame is compared for equality, so the state is forced on that one frame and later state
// changes stand.
void check_boss_time_up(Boss& b) {
    const StageBoss& v = current_stage().boss;
    // A boss already beaten keeps its defeat: TIME UP would show over a won fight.
    if (b.active && g_game.scene_frame == BOSS_TIME_UP_FRAME && b.state != v.defeat_state) b.state = v.time_up_state;
}

bool boss_time_up_over() { return g_game.scene_frame > BOSS_TIME_UP_END; }

void draw_time_up_text(const Boss& b) {
    // The sine makes the text pulse over about 126 ticks: timer 0 gives 128, 31 gives 255 and 94
    // gives 0.
    int alpha = static_cast<int>(std::sin(b.state_timer * 0.05) * 128 + 128);
    set_draw_blend(BLEND_ALPHA, std::clamp(alpha, 0, 255));
    set_font_size(TIME_UP_FONT);
    draw_string(TIME_UP_X, TIME_UP_Y, "TIME UP", get_color(255, 255, 255));
    set_font_size(PLAY_FONT);
    set_draw_blend(BLEND_NONE, 0);
}

// Measures along the ground only; a difference in height doesn't count.
void update_player_distance(Boss& b) {
    float dx = b.pos[0] - g_player.position[0];
    float dz = b.pos[2] - g_player.position[2];
    b.player_distance = std::sqrt(dz * dz + dx * dx);
}

// The result lies between -2 pi and 0. From the origin, a point at x = -10, z = 0 gives -pi, and
// one at x = 0, z = 10 gives -pi / 2.
double heading_toward(const float from[3], float x, float z) { return -(std::atan2(from[2] - z, from[0] - x) + PI); }

double heading_to_player(const Boss& b) { return heading_toward(b.pos, g_player.position[0], g_player.position[2]); }

void face_player(Boss& b) { b.heading = heading_to_player(b); }

double angle_to(double heading, const float from[3], float x, float z) {
    // Without the wrap a turn could go the long way round: from heading -0.1 to -6.2 the raw
    // difference is -6.1, which wraps to about 0.18.
    return wrap_angle(heading_toward(from, x, z) - heading);
}

void turn_heading_toward(double& heading, const float from[3], float x, float z, double step, double dead_zone) {
    // The step isn't shortened to the angle left: with 0.04 to go, a step of 0.1 ends 0.06 past
    // the target. A dead zone of at least half a step keeps the heading from swinging back and
    // forth.
    double d = angle_to(heading, from, x, z);
    if (d > dead_zone) heading += step;
    else if (d < -dead_zone) heading -= step;
}

void turn_toward(Boss& b, double step, double dead_zone) {
    turn_heading_toward(b.heading, b.pos, g_player.position[0], g_player.position[2], step, dead_zone);
}

void clear_boss_stars() { remove_hazard_groups(HAZARD_BOSS_STARS); }
