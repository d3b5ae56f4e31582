// Reading the baked sounds back: one file out of the store (a zip) and its samples decoded.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace audio {

// The bytes of `path` inside the zip at `store`; empty when either is missing.
std::vector<uint8_t> read_store_file(const std::string& store, const std::string& path);

struct Decoded {
    int channels = 0, rate = 0;
    int64_t frames = 0;            // the whole file's length
    std::vector<float> samples;    // interleaved
    float at(int64_t frame, int ch) const { return samples[static_cast<size_t>(frame * channels + ch)]; }
};

// Decodes `count` frames from `from` (all of them by default) of a WAV or Ogg Vorbis file;
// channels stays 0 when the bytes are not a sound.
Decoded decode_sound(const std::vector<uint8_t>& bytes, int64_t from = 0, int64_t count = -1);

}  // namespace audio
