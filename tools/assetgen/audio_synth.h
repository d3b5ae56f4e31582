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
float sine(double cycles);

float midi_hz(float note);
float db_gain(float db);

enum class Wave : uint8_t { SINE, TRIANGLE, SAW, SQUARE, PULSE };

// Phase-accumulating oscillator; saw, square and pulse are band-limited with polyBLEP.
struct Osc {
    double phase = 0;
    float next(Wave w, double hz);
};

// Zero-delay-feedback state-variable filter; set() may be called per sample or per block.
struct Svf {
    float g = 0, k = 1, a1 = 0, a2 = 0, a3 = 0;
    float ic1 = 0, ic2 = 0;
    void set(float cutoff_hz, float q);
    struct Out { float lp, bp, hp; };
    Out run(float x);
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
