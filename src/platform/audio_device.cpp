// No audio output is opened yet: every sound is tracked by its clock position only,
// which is all the game's logic depends on.
#include "platform/audio_device.h"

namespace kit {

bool audio_device_open_default() { return false; }
bool audio_device_open() { return false; }
void audio_device_close() {}
void audio_refill_streams() {}

}  // namespace kit
