// Melodic themes: rhythm cells arranged in a repeating phrase form, pitches moving mostly by step
// along an arch and coming home to the tonic, written as scale degrees so any chords can carry them.
#pragma once
#include "audio_song.h"

#include <vector>

namespace audio {

struct ThemeNote {
    int step;      // from the theme's start, in 16ths
    int len;       // in 16ths
    int degree;    // scale degree, 0 = tonic
    bool strong;   // falls on a cell's start or is held long: it takes a chord tone
};

std::vector<ThemeNote> make_theme(const Theme& theme, int beats, uint64_t song_seed);

}  // namespace audio
