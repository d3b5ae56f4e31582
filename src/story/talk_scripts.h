// The scripts, called once per frame by their scenes: true while the talk goes on, false when it
// has ended (the caller then leaves its talk phase).
#pragma once

bool talk_prologue();
bool talk_stage_1();
bool talk_stage_2();
bool talk_stage_3();
bool talk_stage_4();
bool talk_stage_5();
bool talk_stage_6();
bool talk_epilogue();
// Each group of lines ends by handing the next step to the tutorial (`g_tutorial.tutorial_step`).
bool talk_tutorial();
