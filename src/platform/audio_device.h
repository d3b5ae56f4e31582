// The audio output device (OpenAL Soft). Without one, sounds are still tracked by their play position.
#pragma once

namespace kit {

bool audio_device_open_default();   // false when no device could be opened
bool audio_device_open();
void audio_device_close();
void audio_refill_streams();        // keep streaming music fed; called from the message pump

}  // namespace kit
