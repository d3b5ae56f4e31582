// Real keyboard and pads through SDL (only while a window exists).
#pragma once

union SDL_Event;

namespace kit {

struct PadSlot;

void input_devices_open();
void input_devices_close();
void input_devices_handle_event(const SDL_Event& e);
// DirectInput-style scan code of an SDL scancode, 0 when the key has none.
int scan_code_of_sdl(int sdl_scancode);
// Refresh a real pad's state from its device (no-op for scripted pads).
void refresh_real_pad(PadSlot& pad);

}  // namespace kit
