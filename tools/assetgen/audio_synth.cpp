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

Rng::Rng(uint64_t seed) : s(hash_mix(seed, 0x5EED) | 1) {}

uint32_t Rng::next() {
    s ^= s >> 12;
    s ^= s << 25;
    s ^= s >> 27;
    return static_cast<uint32_t>((s * 0x2545F4914F6CDD1Dull) >> 32);
}

float Rng::uniform() { return static_cast<float>(next() >> 8) * (1.0f / 16777216.0f); }
float Rng::bipolar() { return uniform() * 2.0f - 1.0f; }
int Rng::below(int n) { return n <= 1 ? 0 : static_cast<int>(next() % static_cast<uint32_t>(n)); }

namespace {

constexpr int SINE_BITS = 12;
constexpr int SINE_SIZE = 1 << SINE_BITS;

const std::array<float, SINE_SIZE + 1>& sine_table() {
    static const auto table = [] {
        std::array<float, SINE_SIZE + 1> t{};
        for (int i = 0; i <= SINE_SIZE; ++i) t[i] = static_cast<float>(std::sin(TAU * i / SINE_SIZE));
        return t;
    }();
    return table;
}

// Residual that removes the step of a naive waveform at a phase wrap.
float poly_blep(double t, double dt) {
    if (t < dt) {
        t /= dt;
        return static_cast<float>(t + t - t * t - 1.0);
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return static_cast<float>(t * t + t + t + 1.0);
    }
    return 0.0f;
}

}  // namespace

float sine(double cycles) {
    const auto& t = sine_table();
    double p = cycles - std::floor(cycles);
    double x = p * SINE_SIZE;
    int i = static_cast<int>(x);
    float f = static_cast<float>(x - i);
    return t[i] + (t[i + 1] - t[i]) * f;
}

float midi_hz(float note) { return 440.0f * std::exp2((note - 69.0f) / 12.0f); }
float db_gain(float db) { return std::pow(10.0f, db / 20.0f); }

float Osc::next(Wave w, double hz) {
    double dt = std::clamp(hz / RATE, 0.0, 0.5);
    double t = phase;
    float v = 0;
    switch (w) {
        case Wave::SINE: v = sine(t); break;
        case Wave::TRIANGLE: v = static_cast<float>(t < 0.5 ? 4 * t - 1 : 3 - 4 * t); break;
        case Wave::SAW: v = static_cast<float>(2 * t - 1) - poly_blep(t, dt); break;
        case Wave::SQUARE:
        case Wave::PULSE: {
            double width = w == Wave::SQUARE ? 0.5 : 0.25;
            v = t < width ? 1.0f : -1.0f;
            v += poly_blep(t, dt);
            double t2 = t - width + (t < width ? 1.0 : 0.0);
            v -= poly_blep(t2, dt);
            if (w == Wave::PULSE) v += 0.5f;  // keep the narrow pulse centred
            break;
        }
    }
    phase += dt;
    if (phase >= 1.0) phase -= 1.0;
    return v;
}

void Svf::set(float cutoff_hz, float q) {
    float fc = std::clamp(cutoff_hz, 10.0f, RATE * 0.45f);
    g = std::tan(static_cast<float>(M_PI) * fc / RATE);
    k = 1.0f / std::max(q, 0.05f);
    a1 = 1.0f / (1.0f + g * (g + k));
    a2 = g * a1;
    a3 = g * a2;
}

Svf::Out Svf::run(float x) {
    float v3 = x - ic2;
    float v1 = a1 * ic1 + a2 * v3;
    float v2 = ic2 + a2 * ic1 + a3 * v3;
    ic1 = 2 * v1 - ic1;
    ic2 = 2 * v2 - ic2;
    return {v2, v1, x - k * v1 - v2};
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
    return sustained(held) * (1 - r / release);
}

namespace {
constexpr int COMB_TUNING[8] = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
constexpr int ALLPASS_TUNING[4] = {556, 441, 341, 225};
constexpr int STEREO_SPREAD = 23;
}  // namespace

Reverb::Reverb(float room, float damping) : feedback(0.7f + 0.28f * room), damp(damping * 0.4f) {
    for (int ch = 0; ch < 2; ++ch) {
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
