// The tutorial's steps: what each asks of the player, how it is recognised, and the stamp that
// hands the player back to the talk.
#include <algorithm>

#include "core/game_state.h"
#include "core/stage_stats.h"
#include "enemies/death_debris.h"
#include "enemies/enemy_groups.h"
#include "platform/kit.h"
#include "services/key_config.h"
#include "services/sound_manager.h"
#include "services/stage_manifests.h"
#include "services/text_colors.h"
#include "stage/player.h"
#include "stage/shots.h"
#include "stage/tutorial.h"
#include "stage/tutorial_state.h"
#include "story/talk_state.h"

namespace {

constexpr int INSTRUCTION_X = 320;
constexpr int INSTRUCTION_Y = 40;
constexpr int INSTRUCTION_FONT = 24;
constexpr int STAMP_X = 640;
constexpr int STAMP_Y = 360;
constexpr int STAMP_IMAGE = 0;          // the first tutorial panel
constexpr float ROLL_STAMINA = 90;      // a roll leaves her below this
constexpr float DASH_STAMINA = 75;      // a dash run long enough leaves her below this
constexpr int DOUBLE_JUMP = 3;
constexpr int FOURTH_SWING = 7;
constexpr float FULL_HP = 100;

bool held(int input) { return (g_game.input_held & (1u << input)) != 0; }

bool forward_held() { return held(IN_FORWARD); }
bool back_held() { return held(IN_BACK); }
bool right_held() { return held(IN_RIGHT); }
bool left_held() { return held(IN_LEFT); }
bool camera_right_held() { return held(IN_CAM_RIGHT); }
bool camera_left_held() { return held(IN_CAM_LEFT); }
bool camera_down_held() { return held(IN_CAM_DOWN); }
bool camera_up_held() { return held(IN_CAM_UP); }

bool double_jumped() { return g_player.jump_state == DOUBLE_JUMP; }
bool rolled() { return g_player.stamina < ROLL_STAMINA; }
bool dash_stopped() { return g_player.evade_state == EVADE_DASH_STOP; }
bool dashed_long() { return g_player.stamina < DASH_STAMINA; }

bool shot_struck() {
    for (const auto& pool : g_shots)
        for (const Shot& s : pool)
            if (s.spent != SHOT_UNSPENT) return true;
    return false;
}
bool fourth_swing() { return g_player.combo_step == FOURTH_SWING; }
bool rod_hit_enemy() {
    for (const EnemyGroup& g : g_enemy_groups) {
        if (!g.in_use) continue;
        for (const Enemy& e : g.members)
            if (e.alive > ENEMY_EMPTY && !e.dying && e.hit_kind >= HIT_LIGHT) return true;
    }
    return false;
}
bool first_kill() { return g_stage_stats.kills == 1; }

bool manual_aim_at_rest() { return !g_player.aim_auto && g_player.combo_step == 0; }
// A burst's timer reaches 1 in the frame the kill breaks up.
bool death_burst_now() {
    for (const DebrisBurst& d : g_debris)
        if (d.active && d.timer == 1) return true;
    return false;
}

using Test = bool (*)();

struct StepRule {
    TutorialStep step;
    const char* instruction;
    int32_t resume_line;    // -1: the step is never done (the pause menu ends the tutorial)
    bool sticky;            // each test counts once seen; otherwise all must hold on one frame
    bool clears_enemies;
    Test tests[TUTORIAL_STEP_FLAGS];
};

constexpr StepRule STEP_RULES[] = {
    {STEP_MOVE, "前後左右に移動しよう", 10, true, false, {forward_held, back_held, right_held, left_held}},
    {STEP_CAMERA, "上下左右にカメラを動かそう", 20, true, false,
     {camera_left_held, camera_right_held, camera_down_held, camera_up_held}},
    {STEP_JUMP_AND_ROLL, "２段ジャンプをしよう\n回避ローリングをしよう", 30, true, false, {double_jumped, rolled}},
    {STEP_DASH, "回避ボタンを長押ししてダッシュしよう", 40, true, false, {dash_stopped, dashed_long}},
    {STEP_DEFEAT_ENEMY, "ショットを敵に当てたり近接攻撃を駆使して\n敵を倒してみよう", 50, true, true,
     {shot_struck, fourth_swing, rod_hit_enemy, first_kill}},
    {STEP_MANUAL_AIM, "手動照準モードで敵を狙い撃ちして倒そう", 60, false, true, {manual_aim_at_rest, death_burst_now}},
    {STEP_FREE_PLAY, "ポーズメニューからチュートリアルを終了しよう", -1, true, false, {}},
};

const StepRule* find_rule(int step) {
    for (const StepRule& r : STEP_RULES)
        if (r.step == step) return &r;
    return nullptr;
}

void clear_flags() { std::fill(std::begin(g_tutorial.step_flags), std::end(g_tutorial.step_flags), 0); }

bool step_done(const StepRule& r) {
    if (r.resume_line < 0) return false;
    bool all = true;
    for (int i = 0; i < TUTORIAL_STEP_FLAGS; ++i) {
        if (!r.tests[i]) continue;
        uint8_t& seen = g_tutorial.step_flags[i];
        bool now = r.tests[i]();
        seen = r.sticky ? static_cast<uint8_t>(seen || now) : static_cast<uint8_t>(now);
        all = all && seen;
    }
    return all;
}

// The talk picks up at the step's next group of lines once the stamp has run.
void finish_step(const StepRule& r) {
    TutorialState& t = g_tutorial;
    t.step_cleared = true;
    t.stamp_frames = 0;
    g_game.talk_frame = 0;
    g_talk.line = r.resume_line;
    request_sound(SOUND_CONFIRM);
    clear_flags();
    if (r.clears_enemies) {
        clear_all_enemy_groups();
        g_stage_stats.kills = 0;
    }
}

void draw_instruction(const char* text) {
    set_draw_bright(255, 255, 255);
    set_draw_blend(BLEND_NONE, 0);
    set_font_size(INSTRUCTION_FONT);
    draw_string(INSTRUCTION_X, INSTRUCTION_Y, text, g_text_colors.white);
}

// The stamp lands large and fading: scale 2.0 upwards, alpha falling by 2 a frame.
void draw_stamp(int f) {
    set_draw_bright(255, 255, 255);
    set_draw_blend(BLEND_ADD, 255 - 2 * f);
    draw_image_rotated(STAMP_X, STAMP_Y, (f + 200) / 100.0, 0, g_scene_assets.tutorial_panels[STAMP_IMAGE], true);
    set_draw_blend(BLEND_NONE, 0);
}

}  // namespace

const char* tutorial_instruction(int step) {
    const StepRule* r = find_rule(step);
    return r ? r->instruction : nullptr;
}

int tutorial_resume_line(int step) {
    const StepRule* r = find_rule(step);
    return r ? r->resume_line : -1;
}

void update_tutorial_step() {
    TutorialState& t = g_tutorial;
    const StepRule* rule = find_rule(t.tutorial_step);
    if (!t.step_cleared) {
        if (!rule) clear_flags();
        else if (step_done(*rule)) finish_step(*rule);
    }
    if (!t.step_cleared && rule) draw_instruction(rule->instruction);
    if (t.step_cleared && t.stamp_frames >= 1 && t.stamp_frames < STAMP_FRAMES) draw_stamp(t.stamp_frames);
    if (t.step_cleared && t.stamp_frames == STAMP_FRAMES) {
        g_talk.talk_active = true;
        t.step_cleared = false;
    }
    play_requested_sound();
    // The tutorial heals a point a frame; a heroine already down stays down.
    if (g_player.hp < FULL_HP) g_player.hp += 1;
}
