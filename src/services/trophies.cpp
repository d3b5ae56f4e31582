/*
 * Turns an unlock request into a saved flag, a fanfare and an on-screen notice. unlock_trophy
 * checks the number, the saved flag and that trophy's test, then award records it and starts the
 * notice slot with the same index. draw_trophy_notices moves each active slot on by one step per
 * call until its timer runs out.
 */
#include "services/trophies.h"

#include "core/game_state.h"
#include "platform/kit.h"
#include "services/manifests.h"
#include "services/sound_manager.h"
#include "stage/items.h"

TrophyNotice g_trophy_notices[TROPHY_COUNT];

namespace {

constexpr int NOTICE_START_X = 640;
constexpr int NOTICE_START_Y = -30;
constexpr int NOTICE_REST_Y = 80;
constexpr int NOTICE_STACK_GAP = 40;
constexpr int NOTICE_SLIDE_FRAMES = 60;
constexpr int NOTICE_FADE_FROM = 181;
constexpr int NOTICE_FADE_TO = 299;
constexpr int NOTICE_LIFE = 300;
constexpr float NOTICE_FADE_STEP = 0.05f;
constexpr int STAGES = 6;
constexpr int RANK_S = 0;
constexpr int TROPHY_ICON_LIT = 1;   // index into the trophy frame images

bool earned_by_event() { return true; }
bool no_continue() { return !g_game.continue_used; }
bool no_cheese() { return !g_items.cheese_ever_eaten; }

bool every_stage_ranked_s() {
    for (int i = 0; i < STAGES; ++i)
        if (g_save.stage_last_rank[i] != RANK_S) return false;
    return true;
}

bool every_stage_eliminated() {
    for (int i = 0; i < STAGES; ++i)
        if (!g_save.stage_eliminated_ever[i]) return false;
    return true;
}

// Relies on TROPHY_ALL_COMPLETE being the highest trophy value, so that the loop covers all the
// others.
bool all_others_unlocked() {
    for (int i = 0; i < TROPHY_ALL_COMPLETE; ++i)
        if (!g_save.trophy_flags[i]) return false;
    return true;
}

using TrophyTest = bool (*)();
// Indexed by trophy number. A row left out at the end would be a null pointer, which unlock_trophy
// would call.
constexpr TrophyTest TROPHY_TESTS[TROPHY_COUNT] = {
    earned_by_event,        // 0 all stages cleared
    no_continue,            // 1
    no_cheese,              // 2
    every_stage_ranked_s,   // 3
    every_stage_eliminated, // 4
    earned_by_event,        // 5 boss beaten at 10 HP or less
    earned_by_event,        // 6 fifty-hit combo
    earned_by_event,        // 7 talk fast-forwarded
    earned_by_event,        // 8 tutorial score
    all_others_unlocked,    // 9
};

void award(int n) {
    g_save.trophy_flags[n] = 1;
    write_save_data();
    TrophyNotice& t = g_trophy_notices[n];
    t.active = true;
    t.x = NOTICE_START_X;
    t.y = NOTICE_START_Y;
    t.timer = 0;
    t.alpha = 1.0f;
    t.name_image = g_common.trophies[n];
    play_effect_now(SOUND_FANFARE);
}

}  // namespace

bool unlock_trophy(int n) {
    if (n < 0 || n >= TROPHY_COUNT || g_save.trophy_flags[n] || !TROPHY_TESTS[n]()) return false;
    award(n);
    // award has already set n's flag, so the ninth of the others completes the set here. When n is
    // TROPHY_ALL_COMPLETE itself, the flag test stops a second award.
    if (!g_save.trophy_flags[TROPHY_ALL_COMPLETE] && all_others_unlocked()) award(TROPHY_ALL_COMPLETE);
    return true;
}

void draw_trophy_notices() {
    bool earlier_active = false;
    int earlier_y = 0;
    for (TrophyNotice& t : g_trophy_notices) {
        if (!t.active) continue;
        // Stacking follows array order, not unlock order, and replaces the y this notice had from
        // the last call.
        if (earlier_active) t.y = earlier_y + NOTICE_STACK_GAP;
        if (t.timer < NOTICE_SLIDE_FRAMES) {
            // Covers a fifth of the remaining distance per call: -30, -8, 9, 23. The cast drops
            // fractions, so a lone notice settles at 76, where the next step of 0.8 is lost.
            t.y = static_cast<int>(static_cast<float>(t.y) + static_cast<float>(NOTICE_REST_Y - t.y) / 5.0f);
        } else if (t.timer >= NOTICE_FADE_FROM && t.timer <= NOTICE_FADE_TO) {
            // Twenty steps of 0.05 bring alpha from 1 to about zero, long before the timer reaches
            // NOTICE_FADE_TO.
            t.alpha -= NOTICE_FADE_STEP;
            t.y -= 1;
        }
        // The fade runs past zero before the notice ends; keep the blend parameter in range.
        int alpha = t.alpha > 0 ? static_cast<int>(t.alpha * 255.0f) : 0;
        set_draw_blend(BLEND_ALPHA, alpha);
        set_draw_bright(255, 255, 255);
        draw_image_rotated(static_cast<float>(t.x - 100), static_cast<float>(t.y), 0.25, 0,
                           g_common.trophy_frames[TROPHY_ICON_LIT], true);
        set_draw_bright(255, 255, 0);
        draw_image_rotated(static_cast<float>(t.x), static_cast<float>(t.y), 1, 0, t.name_image, true);
        ++t.timer;
        // The timer is raised after drawing, so a notice is drawn with timer values 0 to 300.
        if (t.timer > NOTICE_LIFE) t.active = false;
        earlier_active = true;
        earlier_y = t.y;
    }
    set_draw_bright(255, 255, 255);
    set_draw_blend(BLEND_NONE, 0);
}

// Position and alpha can stay stale here because award sets them again before a notice becomes
// visible.
void prepare_trophy_notices() {
    for (int i = 0; i < TROPHY_COUNT; ++i) {
        TrophyNotice& t = g_trophy_notices[i];
        t.active = false;
        t.timer = 0;
        t.name_image = g_common.trophies[i];
    }
}
