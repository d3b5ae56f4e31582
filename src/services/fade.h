// Frame plumbing shared by every scene: the fade to black and the frames-per-second read-out.
#pragma once

// 0 when the fade ran to its end, 1 when Escape interrupted it.
int fade_out_to_black();
void draw_fps();
// A 1280x720 copy of the current picture, blurred once; the caller deletes it.
int blurred_screen_copy();
