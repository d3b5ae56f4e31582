// The talk-scene state: the script's line cursor, the two portraits, the text box and the story props.
// The music manager and the tutorial read it as well.
#pragma once

#include <cstdint>

constexpr int TALK_PROP_COUNT = 9;
// Long enough for two full lines of Japanese in UTF-8 (three bytes a character).
constexpr int TALK_TEXT_BYTES = 256;

enum TalkPose : int32_t { POSE_LISTENING = 0, POSE_SPEAKING = 1, POSE_HIDDEN = 2 };

// The props, in the order of the talk-frame images they show.
enum TalkPropId {
    PROP_BALLOON, PROP_FRAME, PROP_PAGODA, PROP_DOTTED_PAGODA, PROP_PLAYER_NAME, PROP_PARTNER_NAME,
    PROP_BOSS4_NAME, PROP_BOSS6_NAME, PROP_ODEN
};

struct TalkProp {
    int32_t timer = 0;      // frames since shown
    bool active = false;
    float x = 0, y = 0;     // centre
    int image = -1;
};

struct TalkState {
    int32_t line = 0;
    int32_t player_pose = POSE_HIDDEN;
    int32_t player_face = 0;
    int32_t player_x = -600, player_y = 160;
    int32_t partner_pose = POSE_HIDDEN;
    int32_t partner_face = 0;
    int32_t partner_x = 1280, partner_y = 160;
    char text[TALK_TEXT_BYTES] = {};
    int32_t box_width = 0;
    bool talk_active = false;
    TalkProp props[TALK_PROP_COUNT];
    int32_t entered_line = -1;  // the line whose one-time effects (props, music) have run
};

extern TalkState g_talk;

// Partner portrait heights: the prologue and epilogue, the stages and the tutorial, and the two
// stages whose bosses talk.
constexpr int TALK_PARTNER_Y_HOME = 80;
constexpr int TALK_PARTNER_Y_STAGE = 160;
constexpr int TALK_PARTNER_Y_STAGE_4 = 50;
constexpr int TALK_PARTNER_Y_STAGE_6 = 80;

// Every scene that can show a talk starts from here: line 0, no talk running, both portraits hidden
// outside the screen (they slide in when a line first shows them), every prop off.
void reset_talk(int partner_y);
// Sets the shown text, cut at a character boundary when it would not fit.
void set_talk_text(const char* text);
