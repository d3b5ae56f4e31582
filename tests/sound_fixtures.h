// Small sound files written for the sound tests and benchmark: a Vel/ folder of WAV and Ogg
// Vorbis files made on the spot, and reference decodes to compare the kit's output with.
#pragma once

#include <sndfile.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace fixtures {

constexpr int RATE = 44100;

// A deterministic noise-like signal in -amp..amp: no two neighbouring frames alike, so a frame
// lost or repeated anywhere shows.
inline std::vector<float> noise(int64_t frames, int channels, float amp, uint32_t seed = 12345) {
    std::vector<float> out(static_cast<size_t>(frames * channels));
    uint32_t x = seed;
    for (float& v : out) {
        x = x * 1664525u + 1013904223u;
        v = amp * (static_cast<float>(x >> 8) / 8388608.0f - 1.0f);
    }
    return out;
}

// One sine per channel (frequencies in Hz, one per channel).
inline std::vector<float> sines(int64_t frames, const std::vector<double>& hz, float amp) {
    const int ch = static_cast<int>(hz.size());
    std::vector<float> out(static_cast<size_t>(frames * ch));
    for (int64_t i = 0; i < frames; ++i)
        for (int c = 0; c < ch; ++c)
            out[i * ch + c] = amp * static_cast<float>(std::sin(2.0 * M_PI * hz[c] * static_cast<double>(i) / RATE));
    return out;
}

// Writes interleaved samples as 16-bit WAV (ogg = false) or Ogg Vorbis, creating the folders.
inline bool write_sound(const std::string& path, const std::vector<float>& samples, int channels, bool ogg) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    SF_INFO info{};
    info.samplerate = RATE;
    info.channels = channels;
    info.format = ogg ? (SF_FORMAT_OGG | SF_FORMAT_VORBIS) : (SF_FORMAT_WAV | SF_FORMAT_PCM_16);
    SNDFILE* f = sf_open(path.c_str(), SFM_WRITE, &info);
    if (!f) return false;
    sf_count_t frames = static_cast<sf_count_t>(samples.size() / static_cast<size_t>(channels));
    bool ok = sf_writef_float(f, samples.data(), frames) == frames;
    sf_close(f);
    return ok;
}

// The whole file decoded as libsndfile reads it straight through.
inline std::vector<float> decode(const std::string& path, int* channels = nullptr) {
    SF_INFO info{};
    SNDFILE* f = sf_open(path.c_str(), SFM_READ, &info);
    if (!f) return {};
    std::vector<float> out(static_cast<size_t>(info.frames * info.channels));
    sf_readf_float(f, out.data(), info.frames);
    sf_close(f);
    if (channels) *channels = info.channels;
    return out;
}

}  // namespace fixtures
