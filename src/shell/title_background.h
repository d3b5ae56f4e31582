// The animated 3D background with the logo, behind the press-a-button screen and the title menu.
#pragma once

void setup_title_scene();
void draw_title_background();
// Called before a title frame's clear: a frame between redraws shows the last picture again.
void hold_title_frame();
