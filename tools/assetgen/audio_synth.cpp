/*
 * Supplies the numeric core of the toolkit: random stream, sine table, pitch and gain conversion,
 * filter coefficients, envelope level and reverb. The filters' set() methods derive coefficients
 * and leave the running state alone, so a cutoff can move in mid-sound. The random source and the
 * reverb advance their own state on each call, so their output depends on the number and order of
 * calls.
 */
#include "audio_synth.h"

#include <algorithm>
#include <array>

namespace audio {

uint64_t hash_mix(uint64_t a, uint64_t b) {
    uint64_t z = a + 0x9E3779B97F4A7C15ull * (b + 1);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// The low bit is forced on because a xorshift state of zero would stay zero for ever.
Rng::Rng(uint64_t seed) : s(hash_mix(seed, 0x5EED) | 1) {}

uint32_t Rng::next() {
    s ^= s >> 12;
    s ^= s << 25;
    s ^= s >> 27;
    return static_cast<uint32_t>((s * 0x2545F4914F6CDD1Dull) >> 32);
}

// 24 bits fit a float exactly, so the largest result is 1 - 2^-24 and rounding cannot reach 1.
float Rng::uniform() { return static_cast<float>(next() >> 8) * (1.0f / 16777216.0f); }
float Rng::bipolar() { return uniform() * 2.0f - 1.0f; }
int Rng::below(int n) { return n <= 1 ? 0 : static_cast<int>(next() % static_cast<uint32_t>(n)); }

const float* sine_table() {
    static const auto table = [] {
        std::array<float, SINE_SIZE + 1> t{};
        // The extra last entry lets sine() interpolate towards t[i + 1] when i is 4095.
        for (int i = 0; i <= SINE_SIZE; ++i) t[i] = static_cast<float>(std::sin(TAU * i / SINE_SIZE));
        return t;
    }();
    return table.data();
}

float midi_hz(float note) { return 440.0f * std::exp2((note - 69.0f) / 12.0f); }
float db_gain(float db) { return std::pow(10.0f, db / 20.0f); }

void Svf::set(float cutoff_hz, float q) {
    // The upper clamp stays below half the sample rate, where the tangent would blow up.
    float fc = std::clamp(cutoff_hz, 10.0f, RATE * 0.45f);
    g = std::tan(static_cast<float>(M_PI) * fc / RATE);
    k = 1.0f / std::max(q, 0.05f);
    a1 = 1.0f / (1.0f + g * (g + k));
    a2 = g * a1;
    a3 = g * a2;
}

void OnePole::set(float cutoff_hz) {
    a = 1.0f - std::exp(static_cast<float>(-TAU) * std::clamp(cutoff_hz, 1.0f, RATE * 0.45f) / RATE);
}

float Adsr::at(float t, float held) const {
    if (t < 0) return 0;
    auto sustained = [&](float u) {
        if (u < attack) return u / attack;
        u -= attack;
        if (decay <= 0) return sustain;
        return sustain + (1 - sustain) * std::exp(-u / decay);
    };
    if (t < held) return sustained(t);
    float r = t - held;
    if (r >= release) return 0;
    // Release starts from the level reached at `held`: with attack 0.1 and held 0.05 it fades from
    // 0.5, not from the sustain level.
    return sustained(held) * (1 - r / release);
}

namespace {
constexpr int COMB_TUNING[8] = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
constexpr int ALLPASS_TUNING[4] = {556, 441, 341, 225};
constexpr int STEREO_SPREAD = 23;
}  // namespace

Reverb::Reverb(float room, float damping) : feedback(0.7f + 0.28f * room), damp(damping * 0.4f) {
    for (int ch = 0; ch < 2; ++ch) {
        // The right channel's delays are 23 samples longer (1116 against 1139), which decorrelates
        // the two outputs.
        for (int i = 0; i < 8; ++i) comb[ch][i].buf.assign(COMB_TUNING[i] + ch * STEREO_SPREAD, 0.0f);
        for (int i = 0; i < 4; ++i) ap[ch][i].buf.assign(ALLPASS_TUNING[i] + ch * STEREO_SPREAD, 0.0f);
    }
}

void Reverb::run(float in, float& out_l, float& out_r) {
    float x = in * 0.015f;
    float out[2];
    for (int ch = 0; ch < 2; ++ch) {
        float acc = 0;
        for (auto& c : comb[ch]) {
            float y = c.buf[c.i];
            c.store = y * (1 - damp) + c.store * damp;
            c.buf[c.i] = x + c.store * feedback;
            if (++c.i == c.buf.size()) c.i = 0;
            acc += y;
        }
        for (auto& a : ap[ch]) {
            float b = a.buf[a.i];
            a.buf[a.i] = acc + b * 0.5f;
            if (++a.i == a.buf.size()) a.i = 0;
            acc = b - acc;
        }
        out[ch] = acc;
    }
    out_l = out[0];
    out_r = out[1];
}

}  // namespace audio
