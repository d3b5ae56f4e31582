// The animated 3D background with the logo, behind the press-a-button screen and the title menu.
#pragma once

void setup_title_scene();
void draw_title_background();
// Called before a title frame's clear: only every period-th frame is drawn, the frames between
// show the last picture again.
void hold_title_frame(int period);
// The shapes turn a hundredth of a radian a frame, the wash drifts a row and the prompt fades in
// and out over three seconds: drawn every third frame they look the same, and the idle title
// costs a third as much.
constexpr int TITLE_REDRAW_PERIOD = 3;
// The menu's panels ease a tenth of the way to their places a frame, a step too big for three.
constexpr int MENU_REDRAW_PERIOD = 2;
