// The talk-scene engine every script shares: when a talk starts, how the player moves it on, how a
// script's line is played, and the drawing of portraits, box and text.
#pragma once

#include "story/talk_script.h"

constexpr int TALK_START_FRAME = 60;         // scene frame at which a talk (intro, pre-boss) starts
constexpr int OUTRO_SCENE_FRAME = 100000;    // the runner's scene frame once the boss is down
constexpr int OUTRO_FIRST_LINE = 100;
constexpr int PRE_BOSS_FIRST_LINE = 50;
constexpr int TALK_BOX_MAX = 1200;

// The talk begins: box closed, portraits still where they were, the line cursor as it is.
void start_talk(int talk_frame);
// Z or pad button 1 (after 15 quiet frames) or Q or pad button 5 (every frame) move to the next line.
void advance_talk();
// The tutorial's version: Z or pad button 1 only.
void advance_talk_tutorial();
// The fast-forward key (Q or pad button 5) is held.
bool talk_fast_forward_held();
// Plays the script's current line: poses, text, its one-time effects and the pause's own advance.
// False once the END line is reached (the talk is then over).
bool play_talk_line(const TalkScript& script);
// Portraits sliding toward their pose's place, the growing box and the text.
void draw_talk();

// Props: fade-in over the first frames, fade-out after 180; drawn centred, scale 1, transparent.
int talk_prop_alpha(int timer);
void draw_talk_prop(const TalkProp& prop, bool mirrored = false);
// y eases a twentieth of the way toward target each frame.
void ease_prop_y(TalkProp* prop, float target);
// The name plates slide while they fade in and out.
void slide_name_plate(TalkProp* prop, int step);
