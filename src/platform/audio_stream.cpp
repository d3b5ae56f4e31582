// Each stream decodes ahead of what OpenAL plays: STREAM_BUFFERS chunks of a 32nd of a second.
// The loop back to the loop start happens inside the decoding of a chunk, so the seam
// is sample-exact: the queue itself is gapless.
#include "platform/audio_stream.h"

#include <AL/al.h>

#include <algorithm>

#include "platform/audio_decode.h"
#include "platform/audio_device.h"
#include "platform/audio_voices.h"

namespace kit {

namespace {

constexpr int MAX_STREAMS = 16;
// 1.25 s queued: a loading frame that holds the pump for up to a second does not starve the music.
constexpr int STREAM_BUFFERS = 40;
constexpr int CHUNKS_PER_SECOND = 32;
constexpr int64_t MAX_CHUNK_FRAMES = 6000;
// Small chunks, one per pump once the queue is full, spread the decoding evenly over the frames
// (a 60 Hz game uses about half a chunk a frame); a queue below half catches up faster.
constexpr int CHUNKS_PER_REFILL = 1;
constexpr int CATCH_UP_CHUNKS = 4;

struct Stream {
    bool in_use = false;
    Decoder decoder;
    bool mono = false;
    unsigned source = 0;
    unsigned buffers[STREAM_BUFFERS] = {};
    unsigned free_buffers[STREAM_BUFFERS] = {};
    int free_count = 0;
    bool feeding = false;   // the decoder still has frames to queue
    bool looping = false;
    int64_t loop_start = 0;
};

Stream g_streams[MAX_STREAMS];
int16_t g_chunk[MAX_CHUNK_FRAMES * 2];

Stream* stream_at(int stream) {
    if (stream < 0 || stream >= MAX_STREAMS || !g_streams[stream].in_use) return nullptr;
    return &g_streams[stream];
}

int out_channels(const Stream& s) { return s.mono ? 1 : s.decoder.info.channels; }

int64_t chunk_frames(const Stream& s) {
    return std::clamp<int64_t>(s.decoder.info.rate / CHUNKS_PER_SECOND, 1, MAX_CHUNK_FRAMES);
}

int64_t decode_chunk(Stream& s) {
    bool ended = false;
    int64_t n = decoder_read_looped_pcm16(&s.decoder, g_chunk, chunk_frames(s), s.mono, {s.looping, s.loop_start}, &ended);
    if (ended) s.feeding = false;
    return n;
}

void queue_chunks(Stream& s, int max_chunks) {
    for (int i = 0; i < max_chunks && s.feeding && s.free_count > 0; ++i) {
        int64_t frames = decode_chunk(s);
        if (frames <= 0) break;
        unsigned b = s.free_buffers[--s.free_count];
        buffer_fill(b, g_chunk, frames, out_channels(s), s.decoder.info.rate);
        ALuint id = b;
        alSourceQueueBuffers(s.source, 1, &id);
    }
}

void release_queue(Stream& s) {
    if (s.source) voice_stop(s.source);
    s.source = 0;
    s.feeding = false;
    std::copy(s.buffers, s.buffers + STREAM_BUFFERS, s.free_buffers);
    s.free_count = STREAM_BUFFERS;
}

void refill(Stream& s) {
    ALint processed = 0;
    alGetSourcei(s.source, AL_BUFFERS_PROCESSED, &processed);
    while (processed-- > 0) {
        ALuint id = 0;
        alSourceUnqueueBuffers(s.source, 1, &id);
        s.free_buffers[s.free_count++] = id;
    }
    queue_chunks(s, s.free_count > STREAM_BUFFERS / 2 ? CATCH_UP_CHUNKS : CHUNKS_PER_REFILL);
    // A starved source stops; once it has data again it resumes where the music left off.
    ALint state = AL_STOPPED, queued = 0;
    alGetSourcei(s.source, AL_SOURCE_STATE, &state);
    alGetSourcei(s.source, AL_BUFFERS_QUEUED, &queued);
    if (state != AL_PLAYING && queued > 0) alSourcePlay(s.source);
}

}  // namespace

int stream_open(const std::vector<uint8_t>* bytes, bool mono) {
    for (int i = 0; i < MAX_STREAMS; ++i) {
        Stream& s = g_streams[i];
        if (s.in_use) continue;
        if (!decoder_open(&s.decoder, bytes)) return -1;
        alGetError();
        alGenBuffers(STREAM_BUFFERS, s.buffers);
        if (alGetError() != AL_NO_ERROR) {
            decoder_close(&s.decoder);
            return -1;
        }
        s.in_use = true;
        s.mono = mono;
        release_queue(s);
        return i;
    }
    return -1;
}

void stream_close(int stream) {
    Stream* s = stream_at(stream);
    if (!s) return;
    release_queue(*s);
    alDeleteBuffers(STREAM_BUFFERS, s->buffers);
    decoder_close(&s->decoder);
    *s = Stream{};
}

void stream_start(int stream, unsigned source, bool looping, int64_t loop_start) {
    Stream* s = stream_at(stream);
    if (!s || !source) return;
    release_queue(*s);
    s->source = source;
    s->looping = looping;
    s->loop_start = loop_start;
    alSourcei(source, AL_LOOPING, AL_FALSE);
    s->feeding = decoder_seek(&s->decoder, 0);
    queue_chunks(*s, CATCH_UP_CHUNKS);
    alSourcePlay(source);
}

void stream_stop(int stream) {
    if (Stream* s = stream_at(stream)) release_queue(*s);
}

void stream_set_loop_start(int stream, int64_t loop_start) {
    if (Stream* s = stream_at(stream)) s->loop_start = loop_start;
}

void refill_streams() {
    if (!audio_device_open()) return;
    for (Stream& s : g_streams)
        if (s.in_use && s.source) refill(s);
}

}  // namespace kit
