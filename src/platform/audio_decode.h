// Decoding sound files held in memory (WAV, Ogg Vorbis) through libsndfile.
#pragma once

#include <cstdint>
#include <vector>

struct sf_private_tag;

namespace kit {

struct SoundInfo {
    int channels = 0;
    int rate = 0;
    int64_t frames = 0;
};

// An open decoder reads from bytes it does not own; it must not move while open
// (libsndfile keeps a pointer to its reader).
struct Decoder {
    sf_private_tag* file = nullptr;
    const std::vector<uint8_t>* bytes = nullptr;
    int64_t read_pos = 0;   // byte offset of the reader
    int64_t frame = 0;      // next frame the decoder delivers
    SoundInfo info;
};

// False when the bytes are not a mono or stereo sound libsndfile can read.
bool probe_sound(const std::vector<uint8_t>& bytes, SoundInfo* out);
bool decoder_open(Decoder* d, const std::vector<uint8_t>* bytes);
void decoder_close(Decoder* d);
bool decoder_seek(Decoder* d, int64_t frame);
// Interleaved float frames in -1..1; returns the frames read (fewer at the end of the data).
int64_t decoder_read_float(Decoder* d, float* out, int64_t frames);
// 16-bit frames, averaged to one channel when mono is set; returns the frames read.
int64_t decoder_read_pcm16(Decoder* d, int16_t* out, int64_t frames, bool mono);

// Where a read goes at the declared end of the data: back to start, or nowhere.
struct LoopSpec {
    bool looping = false;
    int64_t start = 0;
};
// Reads as the sound plays: up to the declared length, then on from the loop start when it
// loops. *ended is set once no more frames can come (end of a once-sound, or broken data).
int64_t decoder_read_looped_float(Decoder* d, float* out, int64_t frames, LoopSpec loop, bool* ended);
int64_t decoder_read_looped_pcm16(Decoder* d, int16_t* out, int64_t frames, bool mono, LoopSpec loop, bool* ended);

}  // namespace kit
