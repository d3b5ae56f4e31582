/*
 * Synthesises single notes, adding each one into a pair of left and right buffers. A caller asks
 * note_frames how long a note will sound, then render_note turns pitch and velocity into hertz and
 * amplitude and picks the voice for the instrument's timbre. Pitched voices share one block walker
 * that supplies the envelope, while drums run their own per-frame loop with built-in decays.
 * Voices with random parts draw them from the note's seed, so the same note comes out the same
 * again. Phases are counted in cycles rather than radians.
 */
#include "audio_instruments.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace audio {

namespace {

// Envelopes, pitch and filters move per block of frames; oscillators run per frame.
constexpr size_t BLOCK = 32;

// Drums last a fixed time whatever the held length. A timbre missing from this table counts as
// pitched and takes its length from the envelope.
struct DrumShape {
    Timbre timbre;
    float seconds;
};
constexpr DrumShape DRUM_LENGTHS[] = {
    {Timbre::KICK, 0.5f},  {Timbre::SNARE, 0.35f}, {Timbre::HAT, 0.12f},    {Timbre::OPEN_HAT, 0.5f},
    {Timbre::CRASH, 2.2f}, {Timbre::TOM, 0.6f},    {Timbre::CLAP, 0.35f},   {Timbre::TIMPANI, 2.0f},
    {Timbre::SHAKER, 0.15f},
};

// Zero means that the timbre is not a drum; note_frames relies on this.
float drum_seconds(Timbre t) {
    for (const DrumShape& d : DRUM_LENGTHS)
        if (d.timbre == t) return d.seconds;
    return 0;
}

// Vibrato is delayed: none for the first 0.25 s, then growing to full depth at 0.55 s, so short
// notes stay steady. The depth is in semitones and the rate 5.5 Hz.
float vibrato_factor(const Instrument& ins, float t) {
    if (ins.vibrato <= 0) return 1;
    float depth = ins.vibrato * std::clamp((t - 0.25f) / 0.3f, 0.0f, 1.0f);
    return std::exp2(depth * sine(5.5 * t) / 12.0f);
}

// Walks a note block by block, handing each frame its time and the envelope level.
template <typename BlockSetup, typename Frame>
void run_blocks(const Instrument& ins, float held, size_t n, BlockSetup setup, Frame frame) {
    // For each block, setup runs once before its frames, so the values it stores for the frame
    // callback hold for up to 32 frames.
    for (size_t b = 0; b < n; b += BLOCK) {
        const size_t e = std::min(n, b + BLOCK);
        const float t0 = static_cast<float>(b) / RATE, t1 = static_cast<float>(e) / RATE;
        const float env0 = ins.env.at(t0, held), env1 = ins.env.at(t1, held);
        setup(t0);
        // The envelope is interpolated between the block's ends, which avoids steps at block
        // borders. The last block may be short, hence the division by its real length.
        const float step = (env1 - env0) / static_cast<float>(e - b);
        for (size_t i = b; i < e; ++i) frame(i, env0 + step * static_cast<float>(i - b));
    }
}

void fm_voice(const Instrument& ins, float hz, float amp, float held, float* l, float* r, size_t n, bool epiano) {
    // Carrier, modulator and tine keep running phases, so a vibrato change bends the pitch without
    // a jump in the wave.
    double pc = 0, pm = 0, pt = 0;
    float f = hz, index = 0, tine = 0;
    run_blocks(
        ins, held, n,
        [&](float t) {
            f = hz * vibrato_factor(ins, t);
            // The electric piano's brightness falls quickly towards a small floor of 0.3, while
            // the lead settles at 55% of its index and so stays bright as long as it is held.
            index = epiano ? ins.fm_index * std::exp(-t * 2.5f) + 0.3f
                           : ins.fm_index * (0.55f + 0.45f * std::exp(-t / 0.25f));
            // The tine sounds at 14 times the pitch. At the 1400 Hz limit that is 19600 Hz, still
            // under half the sample rate; higher notes go without it.
            tine = epiano && hz < 1400 ? 0.12f * std::exp(-t * 18) : 0;
        },
        [&](size_t i, float env) {
            float s = sine(pc + index * sine(pm)) + tine * sine(pt);
            pc += f / RATE;
            pm += f * ins.fm_ratio / RATE;
            pt += f * 14 / RATE;
            float v = s * env * amp;
            l[i] += v;
            r[i] += v;
        });
}

void bell_voice(const Instrument& ins, float hz, float amp, float held, float* l, float* r, size_t n) {
    double pc = 0, pm = 0;
    float index = 0;
    // The index decays towards zero, so the bell starts bright and ends close to a pure sine.
    // Pitch is constant, with no vibrato.
    run_blocks(
        ins, held, n, [&](float t) { index = ins.fm_index * std::exp(-t * 1.5f); },
        [&](size_t i, float env) {
            float v = sine(pc + index * sine(pm)) * env * amp;
            pc += hz / RATE;
            pm += hz * ins.fm_ratio / RATE;
            l[i] += v;
            r[i] += v;
        });
}

// Two detuned oscillators through a low-pass with an envelope: saw and square leads, brass, basses.
void subtractive_voice(const Instrument& ins, Wave wave, float hz, float amp, float held, float* l, float* r,
                       size_t n, bool brass, float sub_mix) {
    Osc a, b, sub;
    Svf svf;
    // The detune in cents is the whole distance between the two oscillators: 10 puts one 5 cents
    // below the note and the other 5 above.
    const float spread = std::exp2(ins.detune / 2400.0f);
    float f = hz;
    run_blocks(
        ins, held, n,
        [&](float t) {
            // Brass starts 0.4 semitones flat and slides up to pitch with a 30 ms time constant.
            float semis = brass ? -0.4f * std::exp(-t / 0.03f) : 0.0f;
            f = hz * vibrato_factor(ins, t) * std::exp2(semis / 12.0f);
            // The brass filter opens over 50 ms, then relaxes from 1 towards 0.35; both branches
            // meet at 1, so there is no jump. Other timbres start fully open and close to the base
            // cutoff. The sweep is a divisor and must not be zero.
            float open = brass ? (t < 0.05f ? t / 0.05f : 0.35f + 0.65f * std::exp(-(t - 0.05f) / ins.sweep))
                               : std::exp(-t / ins.sweep);
            // The cap keeps bright settings below half the sample rate.
            svf.set(std::min(ins.cutoff + ins.env_cutoff * open, 16000.0f), 0.9f);
        },
        [&](size_t i, float env) {
            float s = 0.5f * (a.next(wave, f / spread) + b.next(wave, f * spread));
            // The extra square runs at the note's own pitch and goes through the same filter as
            // the pair.
            if (sub_mix > 0) s += sub_mix * sub.next(Wave::SQUARE, f);
            float v = svf.run(s).lp * env * amp;
            l[i] += v;
            r[i] += v;
        });
}

// PAD and STRINGS take the same path in ensemble_voice, so only their instrument settings set them
// apart. CHOIR switches to pulse waves and adds vowel-like resonances.
enum class Ensemble { PAD, STRINGS, CHOIR };

// Detuned oscillators spread left and right: pads, strings and the choir.
void ensemble_voice(const Instrument& ins, Ensemble kind, float hz, float amp, float held, uint64_t seed, float* l,
                    float* r, size_t n) {
    Rng rng(seed);
    Osc osc[5];
    // Random starting phases keep the five oscillators from lining up in one loud peak at the
    // onset.
    for (Osc& o : osc) o.phase = rng.uniform();
    // Unlike in subtractive_voice, the detune here is the distance from the note to each outer
    // oscillator, so the full spread is twice as wide.
    const float cents[5] = {-ins.detune, 0.35f * ins.detune, 0, -0.35f * ins.detune, ins.detune};
    float ratio[5];
    for (int k = 0; k < 5; ++k) ratio[k] = std::exp2(cents[k] / 1200.0f);
    // Left and right carry different signals, so each needs its own filter state.
    Svf lp[2], f1[2], f2[2];
    for (int c = 0; c < 2; ++c) {
        f1[c].set(kind == Ensemble::CHOIR ? 700.0f : 1000.0f, 3.0f);
        f2[c].set(kind == Ensemble::CHOIR ? 1150.0f : 2000.0f, 4.0f);
    }
    const Wave wave = kind == Ensemble::CHOIR ? Wave::PULSE : Wave::SAW;
    float f = hz;
    run_blocks(
        ins, held, n,
        [&](float t) {
            f = hz * vibrato_factor(ins, t);
            float cut = ins.cutoff + ins.env_cutoff * std::exp(-t / ins.sweep);
            for (Svf& s : lp) s.set(cut, 0.7f);
        },
        [&](size_t i, float env) {
            float v[5];
            for (int k = 0; k < 5; ++k) v[k] = osc[k].next(wave, f * ratio[k]);
            // Left gets the flattest oscillator and the slightly sharp one, right their mirror
            // images, and the centre one goes to both at 0.7. The detuning thus becomes stereo
            // width while both sides average the same pitch.
            float side[2] = {v[0] + v[1] + 0.7f * v[2], v[4] + v[3] + 0.7f * v[2]};
            float g = env * amp * 0.4f;
            for (int c = 0; c < 2; ++c) {
                float x = lp[c].run(side[c]).lp;
                // Both resonances are fed the low-passed signal; a little of it is also kept dry
                // so the vowel does not sound hollow.
                if (kind == Ensemble::CHOIR) x = f1[c].run(x).bp + 0.6f * f2[c].run(x).bp + 0.15f * x;
                (c == 0 ? l : r)[i] += x * g;
            }
        });
}

void flute_voice(const Instrument& ins, float hz, float amp, float held, uint64_t seed, float* l, float* r,
                 size_t n) {
    Rng rng(seed);
    double p = 0;
    Svf breath;
    // The breath noise is centred an octave above the note and set once, so it does not follow the
    // vibrato.
    breath.set(hz * 2, 2.0f);
    float f = hz;
    run_blocks(
        ins, held, n, [&](float t) { f = hz * vibrato_factor(ins, t); },
        [&](size_t i, float env) {
            float s = sine(p) + 0.12f * sine(2 * p) + 0.05f * sine(3 * p) + 0.3f * breath.run(rng.bipolar()).bp;
            p += f / RATE;
            float v = s * env * amp;
            l[i] += v;
            r[i] += v;
        });
}

void organ_voice(const Instrument& ins, float hz, float amp, float held, float* l, float* r, size_t n) {
    constexpr float DRAWBARS[4] = {0.8f, 0.5f, 0.3f, 0.2f};
    double p = 0;
    float trem = 1;
    // The tremolo moves the level between 1 and 0.85 six times a second, updated per block.
    run_blocks(
        ins, held, n, [&](float t) { trem = 1 - 0.15f * (0.5f + 0.5f * sine(6.0 * t)); },
        [&](size_t i, float env) {
            float s = 0;
            // Partials at 16 kHz or above are left out so they cannot fold back as false tones. A
            // 5000 Hz note keeps three and drops the fourth, at 20000 Hz.
            for (int h = 0; h < 4; ++h)
                if (hz * (h + 1) < 16000) s += DRAWBARS[h] * sine(p * (h + 1));
            p += hz / RATE;
            float v = s * env * amp * trem * 0.6f;
            l[i] += v;
            r[i] += v * (2 - trem) * trem;
        });
}

// Plucked string: a noise burst circulating in a damped delay line.
void harp_voice(const Instrument& ins, float hz, float amp, float held, uint64_t seed, float* l, float* r, size_t n) {
    Rng rng(seed);
    // Averaging two neighbours in the loop delays the wave by half a frame, which is taken off the
    // length here. At 440 Hz, 100.23 - 0.5 rounds to 100 frames. The minimum of 2 leaves the
    // average two distinct cells.
    const size_t period = std::max<size_t>(2, static_cast<size_t>(std::lround(RATE / hz - 0.5)));
    std::vector<float> line(period);
    OnePole tone;
    tone.set(ins.cutoff);
    // The filter darkens the initial noise, so the cutoff sets how hard the pluck sounds.
    for (float& s : line) s = tone.lowpass(rng.bipolar());
    const float ring = ins.env.decay > 0 ? ins.env.decay : 2.0f;
    // The wave passes the loop hz times a second, so this factor brings it to a thousandth, -60
    // dB, after ring seconds. For 440 Hz and 2 s that is 880 passes at about 0.992 each; the
    // averaging damps high partials faster still.
    const float loss = std::pow(0.001f, 1.0f / (hz * ring));
    size_t k = 0;
    run_blocks(
        ins, held, n, [](float) {},
        [&](size_t i, float env) {
            float y = line[k];
            size_t next = k + 1 == period ? 0 : k + 1;
            line[k] = 0.5f * (y + line[next]) * loss;
            k = next;
            // The string's own damping shapes the note. The envelope matters only while it is
            // below a quarter, at the onset and at the final fade.
            float v = y * amp * std::min(env * 4, 1.0f);
            l[i] += v;
            r[i] += v;
        });
}

void sub_bass_voice(const Instrument& ins, float hz, float amp, float held, float* l, float* r, size_t n) {
    double p = 0;
    // Three fixed harmonics need no filter, so the instrument's cutoff, sweep and detune have no
    // effect here.
    run_blocks(
        ins, held, n, [](float) {},
        [&](size_t i, float env) {
            float v = (sine(p) + 0.3f * sine(2 * p) + 0.1f * sine(3 * p)) * env * amp;
            p += hz / RATE;
            l[i] += v;
            r[i] += v;
        });
}

// Pitch here is the centre of a noise band rather than a tone. Each side filters its own random
// draws, so the two are unrelated and the wind sounds wide.
void wind_voice(const Instrument& ins, float hz, float amp, float held, uint64_t seed, float* l, float* r, size_t n) {
    Rng rng(seed);
    Svf bp[2];
    const float phase = rng.uniform();
    run_blocks(
        ins, held, n,
        [&](float t) {
            // The centre drifts between 0.55 and 1.45 times hz over about nine seconds, from a
            // random point in the cycle so that separate notes do not swell together.
            float centre = hz * (1 + 0.45f * sine(0.11 * t + phase));
            bp[0].set(centre, 1.2f);
            bp[1].set(centre * 1.13f, 1.2f);
        },
        [&](size_t i, float env) {
            l[i] += bp[0].run(rng.bipolar()).bp * env * amp;
            r[i] += bp[1].run(rng.bipolar()).bp * env * amp;
        });
}

// An exponential fall with the given time constant, one multiply per frame.
struct Decay {
    float level = 1, factor;
    // After the given seconds the level has dropped to 1/e, about 37%. The first value returned is
    // the full starting level.
    explicit Decay(float seconds) : factor(std::exp(-1.0f / (seconds * RATE))) {}
    float next() { float v = level; level *= factor; return v; }
};

// Percussion: each drum is a fixed recipe of pitched thump, filtered noise and envelope.
void drum_voice(Timbre t, float hz, float amp, uint64_t seed, float* l, float* r, size_t n) {
    // The held length and the instrument's envelope play no part in drums. Only tom and timpani
    // follow hz; the other recipes use fixed frequencies.
    Rng rng(seed);
    Svf f1, f2;
    double p = 0;
    switch (t) {
        case Timbre::SNARE: f1.set(1800, 0.7f); break;
        case Timbre::HAT: case Timbre::OPEN_HAT: f1.set(7500, 0.8f); break;
        case Timbre::CRASH: f1.set(4000, 0.7f); f2.set(7000, 1.5f); break;
        case Timbre::CLAP: f1.set(1200, 1.2f); break;
        case Timbre::SHAKER: f1.set(6000, 1.0f); break;
        case Timbre::TIMPANI: case Timbre::TOM: f1.set(800, 0.7f); break;
        default: break;
    }
    // Time constants of each drum's body, its pitch drop and its attack noise.
    const bool open = t == Timbre::OPEN_HAT;
    // The final 0.035 is the closed hat, which makes it much shorter than the open one at 0.25.
    Decay body(t == Timbre::KICK ? 0.28f : t == Timbre::SNARE ? 0.12f : t == Timbre::CRASH ? 0.9f
               : t == Timbre::TOM ? 0.22f : t == Timbre::TIMPANI ? 0.9f : t == Timbre::CLAP ? 0.1f
               : t == Timbre::SHAKER ? 0.05f : open ? 0.25f : 0.035f);
    Decay drop(t == Timbre::KICK ? 0.035f : 0.04f);
    Decay click(t == Timbre::KICK ? 0.002f : t == Timbre::SNARE ? 0.05f : t == Timbre::TIMPANI ? 0.02f : 0.03f);
    Decay burst(0.006f);
    for (size_t i = 0; i < n; ++i) {
        const float s = static_cast<float>(i) / RATE;
        const float b = body.next(), d = drop.next(), c = click.next();
        float v = 0;
        switch (t) {
            case Timbre::KICK:
                // The thump falls from 155 Hz towards 45 Hz and is near 85 Hz after 35 ms. The 2
                // ms noise click marks the beat.
                v = sine(p) * b + 0.3f * rng.bipolar() * c;
                p += (45 + 110 * d) / RATE;
                break;
            case Timbre::SNARE:
                // The 190 Hz tone uses the short click decay, so the rattle, on the longer body
                // decay, outlasts it.
                v = 0.5f * sine(p) * c + 0.8f * f1.run(rng.bipolar()).hp * b;
                p += 190.0 / RATE;
                break;
            case Timbre::HAT:
            case Timbre::OPEN_HAT: v = f1.run(rng.bipolar()).hp * b; break;
            case Timbre::CRASH: {
                float x = rng.bipolar();
                // The 2 ms ramp softens the onset of the crash.
                v = (0.7f * f1.run(x).hp + 0.5f * f2.run(x).bp) * b * std::min(1.0f, s / 0.002f);
                break;
            }
            case Timbre::TOM:
                v = sine(p) * b + 0.15f * f1.run(rng.bipolar()).lp * c;
                // The pitch starts at one and a half times hz and settles on hz as the drop dies
                // away.
                p += hz * (1 + 0.5f * d) / RATE;
                break;
            case Timbre::CLAP: {
                // Three quick slaps 11 ms apart, then the room.
                const size_t gap = static_cast<size_t>(0.011f * RATE);
                // Adding to the level, rather than resetting it, stacks each new slap on the tail
                // of the last: after 11 ms about 0.16 remains, so the second slap starts near
                // 1.16.
                if (i == gap || i == 2 * gap) burst.level += 1;
                v = f1.run(rng.bipolar()).bp * (burst.next() + 0.5f * b) * 1.5f;
                break;
            }
            case Timbre::TIMPANI:
                // The upper partials at 1.5 and 1.98 are not whole multiples, which gives the drum
                // its loose pitch. The phase is never wrapped, so scaling it causes no jumps.
                v = (sine(p) + 0.5f * sine(p * 1.5) + 0.35f * sine(p * 1.98)) * b + 0.4f * f1.run(rng.bipolar()).lp * c;
                p += hz / RATE;
                break;
            case Timbre::SHAKER: v = f1.run(rng.bipolar()).bp * std::min(1.0f, s / 0.01f) * b; break;
            default: break;
        }
        float fade = std::min(1.0f, static_cast<float>(n - i) / 64.0f);  // no click at the cut
        l[i] += v * amp * fade;
        r[i] += v * amp * fade;
    }
}

}  // namespace

// The extra frame makes up for rounding down and keeps the count above zero.
size_t note_frames(const Instrument& ins, float held_seconds) {
    float drum = drum_seconds(ins.timbre);
    float seconds = drum > 0 ? drum : ins.env.length(held_seconds);
    return static_cast<size_t>(seconds * RATE) + 1;
}

// Adds n frames to both buffers without clearing them, so notes can overlap. Both must have room
// for n frames.
void render_note(const Instrument& ins, float midi, float velocity, float held, uint64_t seed, float* l, float* r,
                 size_t n) {
    const float hz = midi_hz(midi);
    const float amp = ins.gain * velocity;
    switch (ins.timbre) {
        case Timbre::FM_LEAD: fm_voice(ins, hz, amp, held, l, r, n, false); break;
        case Timbre::EPIANO: fm_voice(ins, hz, amp, held, l, r, n, true); break;
        case Timbre::BELL: bell_voice(ins, hz, amp, held, l, r, n); break;
        case Timbre::SAW_LEAD: subtractive_voice(ins, Wave::SAW, hz, amp, held, l, r, n, false, 0); break;
        case Timbre::SQUARE_LEAD: subtractive_voice(ins, Wave::SQUARE, hz, amp, held, l, r, n, false, 0); break;
        case Timbre::BRASS: subtractive_voice(ins, Wave::SAW, hz, amp, held, l, r, n, true, 0); break;
        case Timbre::PLUCK_BASS: subtractive_voice(ins, Wave::SAW, hz, amp, held, l, r, n, false, 0.5f); break;
        case Timbre::PAD: ensemble_voice(ins, Ensemble::PAD, hz, amp, held, seed, l, r, n); break;
        case Timbre::STRINGS: ensemble_voice(ins, Ensemble::STRINGS, hz, amp, held, seed, l, r, n); break;
        case Timbre::CHOIR: ensemble_voice(ins, Ensemble::CHOIR, hz, amp, held, seed, l, r, n); break;
        case Timbre::FLUTE: flute_voice(ins, hz, amp, held, seed, l, r, n); break;
        case Timbre::ORGAN: organ_voice(ins, hz, amp, held, l, r, n); break;
        case Timbre::HARP: harp_voice(ins, hz, amp, held, seed, l, r, n); break;
        case Timbre::SUB_BASS: sub_bass_voice(ins, hz, amp, held, l, r, n); break;
        case Timbre::WIND: wind_voice(ins, hz, amp, held, seed, l, r, n); break;
        // Timbres without a case above are played as drums. A new drum needs its recipe in
        // drum_voice and also a row in DRUM_LENGTHS; a new pitched timbre needs a case here.
        default: drum_voice(ins.timbre, hz, amp, seed, l, r, n); break;
    }
}

}  // namespace audio
