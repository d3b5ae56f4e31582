// The story props shown during talks: each scene moves its props its own way, and all of them
// fade in and out the same way. Every call advances the active props' timers by one frame.
#pragma once

// Prologue and epilogue (balloon, pagoda pictures, name plates, oden).
void draw_talk_props();
// Stage 4: the flower maiden's name plate.
void draw_stage4_props();
// Stage 6: the heroine's thought of oden, the guardian's name plate and the pagoda in its frame.
void draw_stage6_props();
// Tutorial: the four explanation panels.
void draw_tutorial_props();
