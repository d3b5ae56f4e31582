// The audio output device (OpenAL Soft). Without one, sounds are still tracked by their play
// position, which is all the game's logic depends on.
#pragma once

namespace kit {

bool audio_device_open_default();   // false when no device could be opened (not an error)
bool audio_device_open_loopback(int sample_rate);  // mixing into memory, for tests and captures
bool audio_device_open();           // an output (device or loopback) is open
void audio_device_close();
bool audio_device_render(float* out, int frames);  // loopback only: stereo float frames
void audio_refill_streams();        // keep streaming music fed; called from the message pump

}  // namespace kit
