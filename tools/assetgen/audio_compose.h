// Turns a song's sections into notes: the themes over the chords, pads, comping, arpeggios,
// bass lines and drum patterns, each part in the style its section names.
#pragma once
#include "audio_song.h"

#include <vector>

namespace audio {

struct NoteEvent {
    int step, len;            // 16ths from the first bar of the sections
    float midi, velocity;
    const Instrument* ins;
    uint64_t seed;            // the note's own noise and detune
};

int steps_per_bar(const Song& song);
int total_bars(const std::array<Section, 8>& sections);

// Every note of the intro or the body; `salt` keeps the two from sharing random choices.
std::vector<NoteEvent> compose_sections(const Song& song, const std::array<Section, 8>& sections, uint64_t salt);

}  // namespace audio
