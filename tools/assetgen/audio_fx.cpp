#include "audio_fx.h"

#include "audio_loudness.h"
#include "audio_synth.h"

#include <algorithm>
#include <cmath>

namespace audio {

namespace {

constexpr double TARGET_LUFS = -18.0;  // loudest 400 ms of an effect, before its own level
constexpr float PEAK_LIMIT = 0.891f;   // -1 dBFS
constexpr float EDGE_FADE = 0.004f;    // seconds faded in and out at the file's ends
// The touch of compression that lets a spiky effect reach the common loudness under the peak
// ceiling: 3:1 above 8 dB under the ceiling, rising 1 ms ahead of a peak, releasing over 80 ms.
constexpr float SQUEEZE_THRESHOLD = PEAK_LIMIT * 0.398f, SQUEEZE_RATIO = 3.0f;
constexpr float SQUEEZE_AHEAD = 0.001f, SQUEEZE_RELEASE = 0.08f;
constexpr int SQUEEZE_PASSES = 3;

float glide_value(float a, float b, float t, float span) {
    if (b <= 0 || span <= 0) return a;
    float u = std::clamp(t / span, 0.0f, 1.0f);
    return a * std::pow(b / a, u);
}

float saturate(float x, float drive) {
    if (drive <= 0) return x;
    float k = 1 + drive;
    return std::tanh(x * k) / std::tanh(k);
}

// One occurrence of a layer, added into out from sample `at`.
void render_voice(const Layer& L, float pitch_ratio, float gain, size_t at, Rng& rng, std::vector<float>& out) {
    const size_t n = static_cast<size_t>(L.length * RATE);
    const float glide_span = L.glide > 0 ? L.glide : L.length;
    Osc osc;
    double mod_phase = 0;
    double car_phase = 0;
    Svf svf;
    float crackle = 0;
    float crackle_sign = 1;
    const float release = std::max(L.release, 0.003f);
    const float attack = std::max(L.attack, 0.001f);
    for (size_t i = 0; i < n && at + i < out.size(); ++i) {
        const float t = static_cast<float>(i) / RATE;
        float hz = glide_value(L.f0, L.f1, t, glide_span) * pitch_ratio;
        if (L.vib_depth > 0) hz *= std::exp2(L.vib_depth / 12.0f * sine(L.vib_rate * t));
        float v = 0;
        switch (L.src) {
            case Src::SINE: v = osc.next(Wave::SINE, hz); break;
            case Src::TRIANGLE: v = osc.next(Wave::TRIANGLE, hz); break;
            case Src::SAW: v = osc.next(Wave::SAW, hz); break;
            case Src::SQUARE: v = osc.next(Wave::SQUARE, hz); break;
            case Src::PULSE: v = osc.next(Wave::PULSE, hz); break;
            case Src::NOISE: v = rng.bipolar(); break;
            case Src::FM: {
                float index = L.fm_index * std::exp(-L.fm_decay * t);
                v = sine(car_phase + index * sine(mod_phase));
                car_phase += hz / RATE;
                mod_phase += hz * L.fm_ratio / RATE;
                break;
            }
            case Src::CRACKLE:
                if (rng.uniform() < L.f0 / RATE) {
                    crackle = 0.3f + 0.7f * rng.uniform();
                    crackle_sign = rng.chance(0.5f) ? 1.0f : -1.0f;
                }
                v = crackle * crackle_sign * (0.5f + 0.5f * rng.uniform());
                crackle *= 0.996f;
                break;
        }
        if (L.filter != Filter::NONE) {
            if ((i & 15) == 0) svf.set(glide_value(L.cut0, L.cut1, t, L.length), L.q);
            auto f = svf.run(v);
            v = L.filter == Filter::LOWPASS ? f.lp : L.filter == Filter::HIGHPASS ? f.hp : f.bp;
        }
        float env = std::min(1.0f, t / attack);
        if (L.decay > 0) env *= std::exp(-L.decay * std::max(0.0f, t - attack));
        env *= std::clamp((L.length - t) / release, 0.0f, 1.0f);
        if (L.trem_depth > 0) env *= 1 - L.trem_depth * (0.5f + 0.5f * sine(L.trem_rate * t));
        out[at + i] += saturate(v, L.drive) * env * gain;
    }
}

void render_layer(const Layer& L, Rng& rng, std::vector<float>& out) {
    for (int r = 0; r < L.repeats; ++r) {
        float time = L.start + r * L.every + L.jitter_time * rng.uniform();
        float semis = L.step * r + L.notes[r % 8] + L.jitter_pitch * rng.bipolar();
        float gain = L.gain * std::pow(L.fade, static_cast<float>(r)) * (1 - L.jitter_gain * rng.uniform());
        render_voice(L, std::exp2(semis / 12.0f), gain, static_cast<size_t>(time * RATE), rng, out);
    }
}

void add_echo(std::vector<float>& x, float time, float gain) {
    const size_t d = static_cast<size_t>(time * RATE);
    if (d == 0 || gain <= 0) return;
    for (size_t i = d; i < x.size(); ++i) x[i] += x[i - d] * gain;
}

// The envelope never falls under the signal (it holds each peak, and rises before it in a
// backward pass), so no transient slips past the gain.
void squeeze(std::vector<float>& x) {
    const float release = std::exp(-1.0f / (SQUEEZE_RELEASE * RATE)), ahead = std::exp(-1.0f / (SQUEEZE_AHEAD * RATE));
    std::vector<float> env(x.size());
    float e = 0;
    for (size_t i = 0; i < x.size(); ++i) env[i] = e = std::max(std::fabs(x[i]), e * release);
    e = 0;
    for (size_t i = x.size(); i-- > 0;) env[i] = std::max(env[i], e = std::max(std::fabs(x[i]), e * ahead));
    for (size_t i = 0; i < x.size(); ++i)
        if (env[i] > SQUEEZE_THRESHOLD) x[i] *= std::pow(env[i] / SQUEEZE_THRESHOLD, 1 / SQUEEZE_RATIO - 1);
}

double loudness_of(const std::vector<float>& x) { return max_momentary_lufs({x.data(), x.size(), 1, RATE}); }

float peak_of(const std::vector<float>& x) {
    float peak = 0;
    for (float s : x) peak = std::max(peak, std::fabs(s));
    return peak;
}

void remove_dc(std::vector<float>& x) {
    OnePole hp;
    hp.set(18.0f);
    for (float& s : x) s = hp.highpass(s);
}

}  // namespace

std::vector<float> render_effect(const EffectDef& def, uint64_t seed) {
    std::vector<float> out(static_cast<size_t>(def.length * RATE), 0.0f);
    Rng rng(seed);
    for (const Layer& L : def.layers)
        if (L.length > 0) render_layer(L, rng, out);
    add_echo(out, def.echo_time, def.echo_gain);
    remove_dc(out);

    const size_t fade = static_cast<size_t>(EDGE_FADE * RATE);
    for (size_t i = 0; i < fade && i < out.size(); ++i) {
        float g = static_cast<float>(i) / fade;
        out[i] *= g;
        out[out.size() - 1 - i] *= g;
    }

    // To the common loudness; an effect whose peaks would pass the ceiling on the way is
    // squeezed and tried again, and what still passes it is scaled under it.
    if (peak_of(out) <= 0) return out;
    const double target = TARGET_LUFS + def.level_db;
    for (int pass = 0;; ++pass) {
        const float gain = db_gain(static_cast<float>(target - loudness_of(out)));
        for (float& s : out) s *= gain;
        if (peak_of(out) <= PEAK_LIMIT) return out;
        if (pass == SQUEEZE_PASSES) break;
        squeeze(out);
    }
    const float gain = PEAK_LIMIT / peak_of(out);
    for (float& s : out) s *= gain;
    return out;
}

}  // namespace audio
