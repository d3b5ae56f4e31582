// Sound effects described as data: each effect is a few layers (an oscillator, FM pair, noise or
// crackle source with its pitch glide, envelope, filter sweep and modulation), optionally repeated.
#pragma once
#include <array>
#include <cstdint>
#include <vector>

namespace audio {

enum class Src : uint8_t { SINE, TRIANGLE, SAW, SQUARE, PULSE, NOISE, FM, CRACKLE };
enum class Filter : uint8_t { NONE, LOWPASS, HIGHPASS, BANDPASS };

struct Layer {
    Src src = Src::SINE;
    float start = 0;           // seconds from the start of the effect
    float length = 0;          // seconds; 0 marks an unused layer
    float f0 = 440;            // Hz; for CRACKLE the mean number of crackles per second
    float f1 = 0;              // glide target in Hz (0 = no glide), reached exponentially...
    float glide = 0;           // ...after this many seconds (0 = the whole length)
    float attack = 0.002f;
    float decay = 0;           // exponential decay rate per second (0 = held)
    float release = 0.01f;     // linear fade over the last seconds of the length
    float gain = 1;
    Filter filter = Filter::NONE;
    float cut0 = 1000, cut1 = 0, q = 0.7f;  // cutoff sweeps cut0 -> cut1 over the length (cut1 0 = fixed)
    float fm_ratio = 0, fm_index = 0, fm_decay = 0;  // FM: modulator at f x ratio, index decaying per second
    float vib_rate = 0, vib_depth = 0;     // pitch LFO, depth in semitones
    float trem_rate = 0, trem_depth = 0;   // amplitude LFO, depth 0..1
    int repeats = 1;
    float every = 0;           // seconds between repeats
    float step = 0;            // semitones added per repeat
    float fade = 1;            // gain factor per repeat
    std::array<int8_t, 8> notes{};          // extra semitones for repeat i (i mod 8)
    float jitter_time = 0, jitter_pitch = 0, jitter_gain = 0;  // random spread per repeat
    float drive = 0;           // soft saturation
};

struct EffectDef {
    const char* path;
    float length;              // seconds
    float level_db = 0;        // loudness relative to the common target (a play volume under 255 lowers it further)
    float echo_time = 0, echo_gain = 0;
    std::array<Layer, 6> layers{};
};

// Renders one effect: mono, 44.1 kHz, its loudest 400 ms (BS.1770) at the common loudness plus
// its level, with peaks at most -1 dBFS.
std::vector<float> render_effect(const EffectDef& def, uint64_t seed);

}  // namespace audio
