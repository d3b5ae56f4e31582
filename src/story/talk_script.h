// The script format: each script is a table of entries keyed by line number, read by one routine.
// A line number with no entry shows nothing new and waits for the player.
#pragma once

#include <cstdint>

#include "story/talk_state.h"

enum class LineKind : uint8_t {
    CAPTION,   // the scene's location, poses unchanged
    TEXT,      // poses, faces and a line of dialogue
    PAUSE,     // empty box, the heroine withdraws; the talk goes on by itself
    END,       // the talk is over
};

enum Face : int8_t { FACE_NORMAL = 0, FACE_TROUBLED, FACE_SURPRISED, FACE_SMILE, FACE_GRIN, FACE_BEATEN };
constexpr int8_t KEEP = -1;  // pose or face left as it is

// One-time effects of a line, run when the line is first reached.
enum LineEffect : uint8_t {
    FX_FADE_MUSIC = 1,       // the playing theme fades out
    FX_BOSS_THEME = 2,       // the boss theme starts
    FX_PROPS_OFF = 4,        // every prop goes away
    FX_SNAPSHOT = 8,         // the closing picture is kept for the staff roll
    FX_HIDE_PARTNER = 16,    // the partner withdraws as well
};

struct TalkLine {
    int16_t line = 0;
    LineKind kind = LineKind::TEXT;
    int8_t player_pose = KEEP, player_face = KEEP;
    int8_t partner_pose = KEEP, partner_face = KEEP;
    const char* text = "";
    int16_t pause = 0;          // > 0: the line advances by itself once talk_frame exceeds this
    uint8_t effects = 0;
    uint16_t props_on = 0;      // bit i: prop i shown from this line (its timer restarts)
    uint16_t props_off = 0;
    int8_t tutorial_step = 0;   // an END of the tutorial hands this step to the tutorial

    constexpr TalkLine with_props(uint16_t on) const { TalkLine l = *this; l.props_on = on; return l; }
    constexpr TalkLine without_props(uint16_t off) const { TalkLine l = *this; l.props_off = off; return l; }
    // The theme fades while the line waits; it then moves on by itself after 180 frames.
    constexpr TalkLine fading() const { TalkLine l = *this; l.effects |= FX_FADE_MUSIC; l.pause = 180; return l; }
    constexpr TalkLine boss_theme() const { TalkLine l = *this; l.effects |= FX_BOSS_THEME; return l; }
    constexpr TalkLine with(uint8_t fx) const { TalkLine l = *this; l.effects |= fx; return l; }
};

constexpr uint16_t prop_bit(int prop) { return static_cast<uint16_t>(1u << prop); }

constexpr TalkLine caption(int n, const char* text) {
    TalkLine l;
    l.line = static_cast<int16_t>(n);
    l.kind = LineKind::CAPTION;
    l.text = text;
    return l;
}
constexpr TalkLine spoken(int n, int8_t player_pose, int8_t player_face, int8_t partner_pose, int8_t partner_face,
                          const char* text) {
    TalkLine l;
    l.line = static_cast<int16_t>(n);
    l.player_pose = player_pose;
    l.player_face = player_face;
    l.partner_pose = partner_pose;
    l.partner_face = partner_face;
    l.text = text;
    return l;
}
// The heroine speaks; a partner on screen listens.
constexpr TalkLine tesska(int n, Face face, const char* text) {
    return spoken(n, POSE_SPEAKING, face, POSE_LISTENING, KEEP, text);
}
// The heroine speaks with nobody else on screen.
constexpr TalkLine alone(int n, Face face, const char* text) {
    return spoken(n, POSE_SPEAKING, face, POSE_HIDDEN, KEEP, text);
}
// The partner speaks; the heroine listens.
constexpr TalkLine partner(int n, Face face, const char* text) {
    return spoken(n, POSE_LISTENING, KEEP, POSE_SPEAKING, face, text);
}
constexpr TalkLine pause_line(int n, int frames) {
    TalkLine l;
    l.line = static_cast<int16_t>(n);
    l.kind = LineKind::PAUSE;
    l.pause = static_cast<int16_t>(frames);
    return l;
}
constexpr TalkLine end_line(int n) {
    TalkLine l;
    l.line = static_cast<int16_t>(n);
    l.kind = LineKind::END;
    return l;
}
constexpr TalkLine end_with_step(int n, int step) {
    TalkLine l = end_line(n);
    l.tutorial_step = static_cast<int8_t>(step);
    return l;
}

struct TalkScript {
    const char* name;
    const TalkLine* lines;
    int count;
};

// The scripts' tables (src/story/scripts/).
extern const TalkScript SCRIPT_PROLOGUE;
extern const TalkScript SCRIPT_STAGE_1, SCRIPT_STAGE_2, SCRIPT_STAGE_3, SCRIPT_STAGE_4, SCRIPT_STAGE_5,
    SCRIPT_STAGE_6;
extern const TalkScript SCRIPT_EPILOGUE;
extern const TalkScript SCRIPT_TUTORIAL;

// The entry for a line, or nullptr when the script has none.
const TalkLine* find_talk_line(const TalkScript& script, int line);
