// The frequency spectrum of a sound's data around a play position (the music room's display).
#pragma once

#include <cstdint>

#include "platform/audio_decode.h"

namespace kit {

// FFT magnitudes of SPECTRUM_SIZE frames of one channel read from frame on as the sound would
// play them (see get_sound_spectrum_at). The decoder is the sound's own, kept between calls so
// that a display following the play position decodes forward instead of seeking.
bool spectrum_at(Decoder* d, int64_t frame, LoopSpec loop, int channel, float* out, int count);

}  // namespace kit
