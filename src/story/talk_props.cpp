/*
 * Moves and draws the props that script lines have switched on, with one routine for each kind of
 * scene. Each routine puts props at their starting places on one fixed scene frame, then moves the
 * active ones according to their timers, draws them and finally ticks the timers. The starting
 * frame is tested by equality, so the routine has to be called on that very frame; otherwise props
 * keep the positions left by an earlier scene.
 */
#include "story/talk_props.h"

#include <cmath>

#include "core/game_state.h"
#include "core/stage_desc.h"
#include "services/manifests.h"
#include "services/stage_manifests.h"
#include "story/talk_engine.h"

namespace {

constexpr int TUTORIAL_PANEL_RESET_FRAME = 420;
constexpr int TUTORIAL_PANELS = 4;
constexpr float PROP_START_Y = 480;

TalkProp* prop(int i) { return &g_talk.props[i]; }

// The balloon's bob above a speaker: half a sine over 180 frames.
float bob_y(int timer) { return static_cast<float>(std::trunc(std::sin(timer / 180.0 * PI) * 20 + 120)); }

// Ticks all active props, including those the calling scene doesn't draw, so two of these routines
// in one frame would make the fades run twice as fast.
void tick_props() {
    for (TalkProp& p : g_talk.props)
        if (p.active) ++p.timer;
}

void place(int i, float x, float y) {
    prop(i)->x = x;
    prop(i)->y = y;
}

}  // namespace

void draw_talk_props() {
    bool epilogue = in_epilogue();
    if (g_game.scene_frame == 0) {
        prop(PROP_FRAME)->y = PROP_START_Y;
        place(PROP_PLAYER_NAME, 340, PROP_START_Y);
        place(PROP_PARTNER_NAME, 1040, PROP_START_Y);
        prop(PROP_ODEN)->y = PROP_START_Y;
        if (epilogue) prop(PROP_PAGODA)->y = PROP_START_Y;
    }
    // draw_talk has already slid the portrait when the scene gets here, so the balloon follows
    // this frame's position.
    float partner_x = static_cast<float>(g_talk.partner_x);
    for (int i = 0; i < TALK_PROP_COUNT; ++i) {
        TalkProp* p = prop(i);
        if (!p->active) continue;
        switch (i) {
            // The height is 120 at timer 0, 140 at 90 and 120 again at 180.
            case PROP_BALLOON: place(i, partner_x, bob_y(p->timer)); break;
            case PROP_DOTTED_PAGODA:
                place(i, partner_x, bob_y(p->timer));
                // The remembered pagoda flickers between its outline and its picture.
                p->image = g_common.talk_frame[(p->timer / 60) % 2 == 0 ? PROP_DOTTED_PAGODA : PROP_PAGODA];
                break;
            case PROP_FRAME:
            case PROP_PAGODA:
                p->x = epilogue ? 512 : 640;
                ease_prop_y(p, 360);
                break;
            case PROP_ODEN:
                p->x = 640;
                ease_prop_y(p, 360);
                break;
            // The two plates drift apart, the player's to the left and the partner's to the right.
            case PROP_PLAYER_NAME: slide_name_plate(p, -1); break;
            case PROP_PARTNER_NAME: slide_name_plate(p, 1); break;
            default: break;
        }
        draw_talk_prop(*p);
    }
    tick_props();
}

void draw_stage4_props() {
    if (g_game.scene_frame == 0) place(PROP_BOSS4_NAME, 1040, PROP_START_Y);
    TalkProp* p = prop(PROP_BOSS4_NAME);
    if (p->active) {
        slide_name_plate(p, 1);
        draw_talk_prop(*p);
    }
    tick_props();
}

void draw_stage6_props() {
    if (g_game.scene_frame == 0) {
        prop(PROP_FRAME)->y = PROP_START_Y;
        prop(PROP_PAGODA)->y = PROP_START_Y;
        place(PROP_BOSS6_NAME, 1040, PROP_START_Y);
    }
    // Here the thought belongs to the player, so it hangs 500 pixels right of that portrait's left
    // edge, and the balloon is mirrored below.
    float beside_player = static_cast<float>(g_talk.player_x + 500);
    for (int i = 0; i < TALK_PROP_COUNT; ++i) {
        TalkProp* p = prop(i);
        if (!p->active) continue;
        switch (i) {
            case PROP_BALLOON:
            case PROP_ODEN: place(i, beside_player, bob_y(p->timer)); break;
            case PROP_FRAME:
            case PROP_PAGODA:
                p->x = 768;
                ease_prop_y(p, 360);
                break;
            case PROP_BOSS6_NAME: slide_name_plate(p, 1); break;
            default: break;
        }
        draw_talk_prop(*p, i == PROP_BALLOON);
    }
    tick_props();
}

void draw_tutorial_props() {
    // Clears whatever was switched on before, so the panels start hidden and rise from the
    // starting height when a line calls for them.
    if (g_game.scene_frame == TUTORIAL_PANEL_RESET_FRAME) {
        for (int i = 0; i < TALK_PROP_COUNT; ++i) {
            prop(i)->timer = 0;
            prop(i)->active = false;
            if (i <= PROP_PLAYER_NAME) prop(i)->y = PROP_START_Y;
        }
    }
    for (int i = 0; i < TUTORIAL_PANELS; ++i) {
        TalkProp* p = prop(i);
        // The panels borrow the first four prop slots, so the picture is set on each call, active
        // or not. Entry 0 of the panel images isn't used here: slot 0 shows entry 1 and slot 3
        // shows entry 4.
        p->image = g_scene_assets.tutorial_panels[i + 1];
        if (!p->active) continue;
        p->x = 640;
        // From 480 the first step is (240 - 480) / 20 = -12, and the steps shrink as the panel
        // nears 240.
        ease_prop_y(p, 240);
        draw_talk_prop(*p);
    }
    tick_props();
}
