// Small synthesis toolkit shared by the sound effects and the music: a seeded random source,
// band-limited oscillators, envelopes, filters and a stereo reverb. Everything is deterministic.
#pragma once
#include <cmath>
#include <cstdint>
#include <vector>

namespace audio {

constexpr int RATE = 44100;
constexpr double TAU = 6.283185307179586;

// splitmix64 seeding a xorshift64*: the same seed gives the same stream on every machine.
struct Rng {
    uint64_t s;
    explicit Rng(uint64_t seed);
    uint32_t next();
    float uniform();                  // [0, 1)
    float bipolar();                  // [-1, 1)
    int below(int n);                 // 0 .. n-1
    bool chance(float p) { return uniform() < p; }
};

uint64_t hash_mix(uint64_t a, uint64_t b);

// Sine of a phase given in cycles, from a table (the music renders millions of partials).
constexpr int SINE_SIZE = 4096;
const float* sine_table();  // SINE_SIZE + 1 entries
inline float sine(double cycles) {
    static const float* const t = sine_table();
    double x = (cycles - std::floor(cycles)) * SINE_SIZE;
    int i = static_cast<int>(x);
    float f = static_cast<float>(x - i);
    return t[i] + (t[i + 1] - t[i]) * f;
}

float midi_hz(float note);
float db_gain(float db);

enum class Wave : uint8_t { SINE, TRIANGLE, SAW, SQUARE, PULSE };

// Residual that removes the step of a naive waveform at a phase wrap.
inline float poly_blep(double t, double dt) {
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

// Phase-accumulating oscillator; saw, square and pulse are band-limited with polyBLEP.
struct Osc {
    double phase = 0;
    [[gnu::always_inline]] float next(Wave w, double hz) {
        const double dt = hz < RATE * 0.5 ? hz / RATE : 0.5;
        const double t = phase;
        float v = 0;
        switch (w) {
            case Wave::SINE: v = sine(t); break;
            case Wave::TRIANGLE: v = static_cast<float>(t < 0.5 ? 4 * t - 1 : 3 - 4 * t); break;
            case Wave::SAW: v = static_cast<float>(2 * t - 1) - poly_blep(t, dt); break;
            case Wave::SQUARE:
            case Wave::PULSE: {
                const double width = w == Wave::SQUARE ? 0.5 : 0.25;
                v = t < width ? 1.0f : -1.0f;
                v += poly_blep(t, dt);
                v -= poly_blep(t - width + (t < width ? 1.0 : 0.0), dt);
                if (w == Wave::PULSE) v += 0.5f;  // keep the narrow pulse centred
                break;
            }
        }
        phase += dt;
        if (phase >= 1.0) phase -= 1.0;
        return v;
    }
};

// Zero-delay-feedback state-variable filter; set() may be called per sample or per block.
struct Svf {
    float g = 0, k = 1, a1 = 0, a2 = 0, a3 = 0;
    float ic1 = 0, ic2 = 0;
    void set(float cutoff_hz, float q);
    struct Out { float lp, bp, hp; };
    [[gnu::always_inline]] Out run(float x) {
        float v3 = x - ic2;
        float v1 = a1 * ic1 + a2 * v3;
        float v2 = ic2 + a2 * ic1 + a3 * v3;
        ic1 = 2 * v1 - ic1;
        ic2 = 2 * v2 - ic2;
        return {v2, v1, x - k * v1 - v2};
    }
};

// One-pole smoother used as a gentle low- or high-pass.
struct OnePole {
    float a = 0, z = 0;
    void set(float cutoff_hz);
    float lowpass(float x) { z += a * (x - z); return z; }
    float highpass(float x) { return x - lowpass(x); }
};

// Attack-decay-sustain-release level at time t of a note held for `held` seconds.
struct Adsr {
    float attack, decay, sustain, release;
    float at(float t, float held) const;
    float length(float held) const { return held + release; }
};

// Stereo plate built from parallel damped combs and series all-passes, tuned at 44.1 kHz.
struct Reverb {
    struct Comb { std::vector<float> buf; size_t i = 0; float store = 0; };
    struct Allpass { std::vector<float> buf; size_t i = 0; };
    Comb comb[2][8];
    Allpass ap[2][4];
    float feedback, damp;
    Reverb(float room, float damping);
    void run(float in, float& out_l, float& out_r);
};

}  // namespace audio
