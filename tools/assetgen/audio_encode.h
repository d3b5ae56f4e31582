// Encoders for the baked audio: 16-bit PCM WAV and Ogg Vorbis, both byte-for-byte reproducible.
#pragma once
#include <cstdint>
#include <vector>

namespace audio {

// Mono or interleaved samples in [-1, 1] as a 16-bit PCM WAV file at 44.1 kHz.
std::vector<uint8_t> wav_bytes(const std::vector<float>& samples, int channels);

// Ogg Vorbis at 44.1 kHz with a fixed stream serial, so two bakes give the same bytes.
std::vector<uint8_t> ogg_vorbis_bytes(const std::vector<float>& interleaved, int channels, float quality,
                                      uint32_t serial);

}  // namespace audio
