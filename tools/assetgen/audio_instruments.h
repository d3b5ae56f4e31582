// The music's synthesised instruments: one note of any instrument rendered into a stereo pair.
#pragma once
#include "audio_synth.h"

#include <cstddef>
#include <cstdint>

namespace audio {

enum class Timbre : uint8_t {
    FM_LEAD, SAW_LEAD, SQUARE_LEAD, FLUTE, EPIANO, BELL, PAD, STRINGS, BRASS, CHOIR, ORGAN, HARP,
    PLUCK_BASS, SUB_BASS,
    KICK, SNARE, HAT, OPEN_HAT, CRASH, TOM, CLAP, TIMPANI, SHAKER, WIND,
};

struct Instrument {
    Timbre timbre;
    float gain;
    float pan;               // -1 left .. 1 right
    float reverb;            // send to the room
    Adsr env;
    float cutoff = 4000;     // Hz
    float env_cutoff = 0;    // Hz added at the attack, falling away over `sweep` seconds
    float sweep = 0.2f;
    float detune = 0;        // cents between stacked oscillators
    float vibrato = 0;       // semitones
    float fm_index = 0, fm_ratio = 1;
    float legato = 0.9f;     // share of the written length that is held
};

// Frames a note occupies, release included.
size_t note_frames(const Instrument& ins, float held_seconds);

// Adds one note (midi pitch, velocity 0..1, held for `held` seconds) into l and r, n frames each.
void render_note(const Instrument& ins, float midi, float velocity, float held, uint64_t seed, float* l, float* r,
                 size_t n);

}  // namespace audio
