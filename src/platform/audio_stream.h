// Streamed sounds (music): decoded a chunk at a time into a queue of OpenAL buffers that the
// message pump tops up, so the game's code stays on one thread and long tracks stay compressed.
#pragma once

#include <cstdint>
#include <vector>

namespace kit {

// Sounds longer than this are streamed; shorter ones are decoded whole into one buffer.
constexpr int STREAM_MIN_SECONDS = 10;

// A stream over bytes it does not own (mixed down to mono for positional sounds); -1 when
// no stream is free or the bytes cannot be decoded.
int stream_open(const std::vector<uint8_t>* bytes, bool mono);
void stream_close(int stream);
// Feeds the source from the first frame; a looping stream returns to loop_start at its end.
void stream_start(int stream, unsigned source, bool looping, int64_t loop_start);
void stream_stop(int stream);
void stream_set_loop_start(int stream, int64_t loop_start);
void refill_streams();   // tops every playing stream up; part of the message pump

}  // namespace kit
