// libsndfile over an in-memory file. Samples are read as float and converted here, with
// clipping: a Vorbis decoder may overshoot full scale, and a wrapped 16-bit sample is a loud click.
#include "platform/audio_decode.h"

#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace kit {

namespace {

// Lets libsndfile read a byte vector as if it were a file, and hands out its frames as float or
// 16-bit samples. The callbacks receive the Decoder as their user pointer and move its read_pos in
// bytes, while the read and seek functions keep frame as the play position. decoder_open must
// succeed before frames can be read. The looped readers share read_looped, which splits a request
// at the end of the data and seeks back to the loop start.
Decoder* reader_of(void* user) { return static_cast<Decoder*>(user); }

sf_count_t mem_len(void* u) { return static_cast<sf_count_t>(reader_of(u)->bytes->size()); }

sf_count_t mem_seek(sf_count_t off, int whence, void* u) {
    Decoder* d = reader_of(u);
    sf_count_t size = static_cast<sf_count_t>(d->bytes->size());
    sf_count_t p = whence == SEEK_SET ? off : whence == SEEK_CUR ? d->read_pos + off : size + off;
    // Clamping keeps read_pos within the vector, so the subtraction in mem_read cannot go
    // negative.
    d->read_pos = std::clamp<sf_count_t>(p, 0, size);
    return d->read_pos;
}

sf_count_t mem_read(void* dst, sf_count_t n, void* u) {
    Decoder* d = reader_of(u);
    sf_count_t left = static_cast<sf_count_t>(d->bytes->size()) - d->read_pos;
    n = std::min(n, left);
    if (n > 0) std::memcpy(dst, d->bytes->data() + d->read_pos, static_cast<size_t>(n));
    d->read_pos += std::max<sf_count_t>(n, 0);
    return std::max<sf_count_t>(n, 0);
}

sf_count_t mem_write(const void*, sf_count_t, void*) { return 0; }
sf_count_t mem_tell(void* u) { return reader_of(u)->read_pos; }

SF_VIRTUAL_IO g_memory_io{mem_len, mem_seek, mem_read, mem_write, mem_tell};

constexpr int64_t CONVERT_FRAMES = 1024;

// Full scale is lopsided: -1.0 gives -32768, but 1.0 would give 32768 and is held at 32767.
int16_t to_pcm16(float v) {
    return static_cast<int16_t>(std::clamp(std::lrint(v * 32768.0f), -32768L, 32767L));
}

}  // namespace

bool decoder_open(Decoder* d, const std::vector<uint8_t>* bytes) {
    // A decoder may be opened again: its old handle is released first, so d must start out
    // initialised.
    decoder_close(d);
    d->bytes = bytes;
    // Must be set before the open call, which already reads the header through the callbacks.
    d->read_pos = 0;
    SF_INFO info{};
    SNDFILE* f = sf_open_virtual(&g_memory_io, SFM_READ, &info, d);
    if (!f) return false;
    // More than two channels would overrun the scratch buffer in decoder_read_pcm16, which has
    // room for two per frame.
    if (info.samplerate <= 0 || info.channels < 1 || info.channels > 2 || info.frames < 0) {
        sf_close(f);
        return false;
    }
    d->file = f;
    d->frame = 0;
    d->info = SoundInfo{info.channels, info.samplerate, info.frames};
    return true;
}

void decoder_close(Decoder* d) {
    if (d->file) sf_close(d->file);
    d->file = nullptr;
    d->frame = 0;
}

bool probe_sound(const std::vector<uint8_t>& bytes, SoundInfo* out) {
    Decoder d;
    if (!decoder_open(&d, &bytes)) return false;
    *out = d.info;
    // Decoder has no destructor that closes the file, so this must be done by hand.
    decoder_close(&d);
    return true;
}

bool decoder_seek(Decoder* d, int64_t frame) {
    if (!d->file) return false;
    if (frame == d->frame) return true;
    // On failure frame keeps its old value.
    if (sf_seek(d->file, frame, SEEK_SET) < 0) return false;
    d->frame = frame;
    return true;
}

int64_t decoder_read_float(Decoder* d, float* out, int64_t frames) {
    if (!d->file || frames <= 0) return 0;
    // An error count below zero becomes 0, so frame never runs backwards.
    int64_t n = std::max<int64_t>(sf_readf_float(d->file, out, frames), 0);
    d->frame += n;
    return n;
}

int64_t decoder_read_pcm16(Decoder* d, int16_t* out, int64_t frames, bool mono) {
    float scratch[CONVERT_FRAMES * 2];
    const int ch = d->info.channels;
    int64_t done = 0;
    while (done < frames) {
        int64_t n = decoder_read_float(d, scratch, std::min(CONVERT_FRAMES, frames - done));
        if (n <= 0) break;
        if (mono && ch == 2) {
            // Halving the sum keeps the average in range: 0.5 and -0.25 give 0.125, stored as
            // 4096.
            for (int64_t i = 0; i < n; ++i) out[done + i] = to_pcm16(0.5f * (scratch[2 * i] + scratch[2 * i + 1]));
        } else {
            int16_t* dst = out + done * ch;
            for (int64_t i = 0; i < n * ch; ++i) dst[i] = to_pcm16(scratch[i]);
        }
        done += n;
    }
    return done;
}

namespace {

// read(out_offset_frames, n) decodes n frames into the output at that offset.
template <typename Read>
int64_t read_looped(Decoder* d, int64_t frames, LoopSpec loop, bool* ended, Read read) {
    // With 1000 frames, a loop start of 400 and the position at 900, a request for 300 reads 100,
    // seeks to 400 and reads 200 more, leaving the position at 600.
    const int64_t total = d->info.frames;
    int64_t done = 0;
    *ended = false;
    while (done < frames) {
        int64_t left = total - d->frame;
        int64_t n = left > 0 ? read(done, std::min(frames - done, left)) : 0;
        done += n;
        if (n > 0 && d->frame < total) continue;
        // At the end, or the data ran out early: a loop body that yields nothing would spin.
        bool body = loop.start < total && (n > 0 || d->frame != loop.start);
        // A once-sound that reaches its last frame sets *ended in the same call that returns those
        // frames, so callers must still use the count. The seek is tried only when looping is
        // allowed.
        if (!loop.looping || !body || !decoder_seek(d, loop.start)) {
            *ended = true;
            break;
        }
    }
    return done;
}

}  // namespace

int64_t decoder_read_looped_float(Decoder* d, float* out, int64_t frames, LoopSpec loop, bool* ended) {
    const int ch = d->info.channels;
    return read_looped(d, frames, loop, ended,
                       [&](int64_t at, int64_t n) { return decoder_read_float(d, out + at * ch, n); });
}

int64_t decoder_read_looped_pcm16(Decoder* d, int16_t* out, int64_t frames, bool mono, LoopSpec loop, bool* ended) {
    // The offset into out is counted in output channels, so a mono mix advances one sample per
    // frame even for a stereo source.
    const int ch = mono ? 1 : d->info.channels;
    return read_looped(d, frames, loop, ended,
                       [&](int64_t at, int64_t n) { return decoder_read_pcm16(d, out + at * ch, n, mono); });
}

}  // namespace kit
