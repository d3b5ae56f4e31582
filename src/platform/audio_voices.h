// OpenAL sources and buffers behind the kit's sounds: one source per playback voice.
// Every function accepts source or buffer 0 (none) and does nothing with it.
#pragma once

#include <cstdint>

#include "platform/kit.h"

namespace kit {

// A source for a positional (3D) or a plain (2D) voice; 0 when none is available.
unsigned voice_create(bool positional);
void voice_delete(unsigned source);
void voice_set_gain(unsigned source, float gain);
void voice_set_position(unsigned source, Vec3 pos);
void voice_set_radius(unsigned source, float radius);
// Plays a whole buffer from frame offset; a looping voice repeats the buffer's loop points.
void voice_play_buffer(unsigned source, unsigned buffer, bool looping, int64_t offset);
// Stops the voice and lets go of its buffers (the buffer may change its loop points afterwards).
void voice_stop(unsigned source);

// 16-bit interleaved samples (1 or 2 channels).
unsigned buffer_create(const int16_t* pcm, int64_t frames, int channels, int rate);
void buffer_fill(unsigned buffer, const int16_t* pcm, int64_t frames, int channels, int rate);
void buffer_set_loop(unsigned buffer, int64_t start, int64_t end);  // no voice may hold it
void buffer_delete(unsigned buffer);

void listener_place(Vec3 pos, Vec3 front);

}  // namespace kit
