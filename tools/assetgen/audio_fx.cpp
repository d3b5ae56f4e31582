#include "audio_fx.h"

#include "audio_synth.h"

#include <algorithm>
#include <cmath>

namespace audio {

namespace {

constexpr float TARGET_RMS_DB = -15.0f;
constexpr float PEAK_LIMIT = 0.891f;  // -1 dBFS
constexpr float EDGE_FADE = 0.004f;   // seconds faded in and out at the file's ends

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

void remove_dc(std::vector<float>& x) {
    OnePole hp;
    hp.set(18.0f);
    for (float& s : x) s = hp.highpass(s);
}

}  // namespace

float window_loudness(const std::vector<float>& x) {
    const size_t win = RATE / 5, hop = RATE / 50;
    double best = 0;
    for (size_t s = 0;; s += hop) {
        double acc = 0;
        const size_t end = std::min(x.size(), s + win);
        for (size_t i = s; i < end; ++i) acc += double(x[i]) * x[i];
        best = std::max(best, acc / win);  // short effects count as padded with silence
        if (end == x.size()) break;
    }
    return static_cast<float>(std::sqrt(best));
}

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

    float loud = window_loudness(out);
    float peak = 0;
    for (float s : out) peak = std::max(peak, std::fabs(s));
    if (loud <= 0 || peak <= 0) return out;
    float gain = std::min(db_gain(TARGET_RMS_DB + def.level_db) / loud, PEAK_LIMIT / peak);
    for (float& s : out) s *= gain;
    return out;
}

}  // namespace audio
