/*
 * Runs a talk from a line cursor and a few timers held in g_talk and g_game, which outlive each
 * call. A scene calls it once a frame: the advance routine may move the cursor, start_talk opens
 * the talk when it is due, play_talk_line applies the entry under the cursor to the poses and
 * text, and draw_talk shows them. Playing before drawing makes a new line visible on the frame it
 * is reached. The props' fades and slides depend on timers that are counted outside this code.
 */
#include "story/talk_engine.h"

#include "core/game_state.h"
#include "platform/kit.h"
#include "services/frame.h"
#include "services/key_names.h"
#include "services/manifests.h"
#include "services/sound_manager.h"
#include "services/stage_manifests.h"
#include "services/text_colors.h"

namespace {

constexpr int QUIET_FRAMES = 15;
constexpr int ADVANCE_FROM_FRAME = 90;     // no advance before this scene frame
constexpr int OUTRO_ADVANCE_DELAY = 90;    // nor in the first frames after the boss is down
constexpr int LINES_FROM_FRAME = 30;
constexpr int BOX_GROWTH = 60;
constexpr int LISTENING_BRIGHT = 192;
constexpr int PLAYER_TARGET_X[3] = {-170, -90, -750};
constexpr int PARTNER_TARGET_X[3] = {910, 830, 1430};

void next_line() {
    ++g_talk.line;
    g_game.talk_frame = 0;
    request_sound(SOUND_PICKUP);
}

bool confirm_held() { return key_down(KEY_Z) || (read_pad() & PAD_1) != 0; }

// Without an active talk the cursor must stand still, or a button pressed during play would skip
// lines of the next talk. In the outro, scene frames 100000 to 100089 are blocked and 100090 is
// the first that allows an advance.
bool advance_allowed() {
    int f = g_game.scene_frame;
    if (f <= ADVANCE_FROM_FRAME || !g_talk.talk_active) return false;
    return f < OUTRO_SCENE_FRAME || f >= OUTRO_SCENE_FRAME + OUTRO_ADVANCE_DELAY;
}

// What a line does once, when it is first reached.
void enter_line(const TalkLine& l) {
    // Switching on restarts the timer even for a prop already showing, so its fade-in plays again.
    // Off is tested second and wins when a line asks for both.
    for (int i = 0; i < TALK_PROP_COUNT; ++i) {
        TalkProp& p = g_talk.props[i];
        if (l.props_on & prop_bit(i)) {
            p.active = true;
            p.timer = 0;
        }
        if ((l.props_off & prop_bit(i)) || (l.effects & FX_PROPS_OFF)) {
            p.active = false;
            p.timer = 0;
        }
    }
    if (l.effects & FX_FADE_MUSIC) g_game.music_fading = true;
    if (l.effects & FX_BOSS_THEME) g_game.music_slot = SLOT_BOSS;
}

// Integer division ends the slide up to 9 pixels short: moving from 0 toward 100, x settles at 91,
// where (100 - 91) / 10 is 0.
int slide(int x, int target) { return x + (target - x) / 10; }

// Top-left corner at (x, y), optionally mirrored, keeping its alpha.
void draw_portrait(int x, int y, int image, bool mirrored) {
    // The drawing call wants the picture's centre, so half the size is added to the corner; if the
    // size can't be had, nothing is drawn.
    int w = 0, h = 0;
    if (!get_image_size(image, &w, &h)) return;
    draw_image_rotated(static_cast<float>(x + w / 2.0), static_cast<float>(y + h / 2.0), 1.0, 0.0, image, true,
                       mirrored);
}

// A pose out of range counts as hidden, which keeps the index into the target tables valid.
int pose_index(int pose) { return pose >= POSE_LISTENING && pose <= POSE_HIDDEN ? pose : POSE_HIDDEN; }

int face_image(const int* set, int face) { return face >= 0 && face < 6 ? set[face] : -1; }

}  // namespace

// A negative talk_frame lengthens the first wait: from -60 it must climb to 16 before the confirm
// button counts.
void start_talk(int talk_frame) {
    g_talk.talk_active = true;
    g_talk.box_width = 0;
    g_game.talk_frame = talk_frame;
}

void advance_talk() {
    if (!advance_allowed()) return;
    if (g_game.talk_frame > QUIET_FRAMES && confirm_held()) next_line();
    if (talk_fast_forward_held()) next_line();
}

void advance_talk_tutorial() {
    if (advance_allowed() && g_game.talk_frame > QUIET_FRAMES && confirm_held()) next_line();
}

bool talk_fast_forward_held() { return key_down(KEY_Q) || (read_pad() & PAD_5) != 0; }

bool play_talk_line(const TalkScript& script) {
    if (g_game.scene_frame <= LINES_FROM_FRAME) return true;
    const TalkLine* l = find_talk_line(script, g_talk.line);
    // With no entry for this number the previous text and poses stay up, and true keeps the scene
    // going.
    if (!l) return true;
    // The line is played again every frame, so entered_line is what limits its effects to the
    // first one. Poses and text can be set repeatedly without harm.
    if (g_talk.entered_line != g_talk.line) {
        g_talk.entered_line = g_talk.line;
        enter_line(*l);
    }
    TalkState& t = g_talk;
    switch (l->kind) {
        case LineKind::CAPTION: set_talk_text(l->text); break;
        case LineKind::TEXT:
            if (l->player_pose != KEEP) t.player_pose = l->player_pose;
            if (l->player_face != KEEP) t.player_face = l->player_face;
            if (l->partner_pose != KEEP) t.partner_pose = l->partner_pose;
            if (l->partner_face != KEEP) t.partner_face = l->partner_face;
            set_talk_text(l->text);
            break;
        case LineKind::PAUSE:
            set_talk_text("");
            t.player_pose = POSE_HIDDEN;
            if (l->effects & FX_HIDE_PARTNER) t.partner_pose = POSE_HIDDEN;
            break;
        // The cursor stays on this entry, so later calls return false too and the tutorial can
        // still look up its step.
        case LineKind::END: t.talk_active = false; return false;
    }
    // Holds for any kind of line with a pause, and moves on without the pickup sound. With a pause
    // of 180 the cursor moves at talk_frame 181, and the next line is played on the following
    // call.
    if (l->pause > 0 && g_game.talk_frame > l->pause) {
        ++t.line;
        g_game.talk_frame = 0;
    }
    return true;
}

// Also advances the animation: the box growth and both slides take one step per call, so a second
// call in a frame would double their speed. The box opens from 0 to 1200 in 20 calls.
void draw_talk() {
    TalkState& t = g_talk;
    set_depth_test(false);
    if (t.box_width < TALK_BOX_MAX) t.box_width = t.box_width >= TALK_BOX_MAX - BOX_GROWTH ? TALK_BOX_MAX : t.box_width + BOX_GROWTH;

    set_draw_blend(BLEND_NONE, 0);
    int b = t.player_pose == POSE_SPEAKING ? 255 : LISTENING_BRIGHT;
    set_draw_bright(b, b, b);
    t.player_x = slide(t.player_x, PLAYER_TARGET_X[pose_index(t.player_pose)]);
    draw_portrait(t.player_x, t.player_y, face_image(g_scene_assets.portraits, t.player_face), true);

    b = t.partner_pose == POSE_SPEAKING ? 255 : LISTENING_BRIGHT;
    set_draw_bright(b, b, b);
    t.partner_x = slide(t.partner_x, PARTNER_TARGET_X[pose_index(t.partner_pose)]);
    draw_portrait(t.partner_x, t.partner_y, face_image(g_scene_assets.partner_portraits, t.partner_face), false);

    set_draw_bright(192, 192, 192);
    draw_image_stretched(40, 520, 40 + t.box_width, 700, g_common.digits[10], false);
    set_draw_bright(255, 255, 255);
    set_font_size(36, 1);
    draw_string(80, 560, t.text, g_text_colors.white);
    set_depth_test(true);
}

// Timer 10 gives 90, and 29 to 180 are capped at 255. At 181 the fade-out starts with 1695 - 1448
// = 247; 211 gives 7 and 212 gives 0.
int talk_prop_alpha(int timer) {
    int a = timer > 180 ? 1695 - 8 * timer : 9 * timer;
    return a < 0 ? 0 : (a > 255 ? 255 : a);
}

void draw_talk_prop(const TalkProp& prop, bool mirrored) {
    int a = talk_prop_alpha(prop.timer);
    // A faded-out prop can still be active; it stays undrawn until a line restarts its timer.
    if (!prop.active || a <= 0) return;
    set_draw_blend(BLEND_ALPHA, a);
    draw_image_rotated(prop.x, prop.y, 1.0, 0.0, prop.image, true, mirrored);
    set_draw_blend(BLEND_NONE, 0);
}

void ease_prop_y(TalkProp* prop, float target) { prop->y += (target - prop->y) / 20.0f; }

// Moves while the timer is below 60 or above 180 and rests between. Starting at x 340 with step
// -1, the plate stops at 280 after 60 calls.
void slide_name_plate(TalkProp* prop, int step) {
    if (prop->timer < 60 || prop->timer > 180) prop->x += static_cast<float>(step);
}
