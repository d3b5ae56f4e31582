// The real window and its GL context (SDL2 + OpenGL 3.3 core). Absent in headless runs.
#pragma once

#include <cstdint>
#include <vector>

namespace kit {

bool window_create();            // false when SDL or GL cannot start
void window_destroy();
bool window_open();
void window_pump_events();       // SDL events into the kit's input state
void window_clear_target();      // clear the current draw target with the background colour
void window_present();           // scale the 1280x720 picture into the window and swap
void window_set_fullscreen(bool on);
void window_apply_scale(double scale);
double window_current_scale();
// The window's pixels as the last present laid them out (letterboxed), top row first.
bool window_read_pixels(std::vector<uint8_t>* rgba, int* width, int* height);

}  // namespace kit
