// Scales and chords for the music sequencer: Roman-numeral chords in a key, chord tones,
// voicings that move smoothly, and fitting a melody note to the chord under it.
#pragma once
#include "audio_song.h"

#include <string_view>
#include <vector>

namespace audio {

struct Chord {
    int root = 0;                  // semitones above the tonic
    std::vector<int> tones;        // semitones above the root, ascending, root first
};

// A chord and the steps (16ths, from the section start) it covers.
struct ChordSpan {
    int start, end;
    Chord chord;
};

// Parses one numeral: optional b/#, I..VII (upper case major, lower case minor), then
// "o" diminished, "+" augmented, "sus" suspended fourth, "7" or "M7" sevenths, "add9".
// Unknown text throws std::invalid_argument naming the token.
Chord parse_chord(std::string_view token);

// The chord spans of a section of `bars` bars of `steps_per_bar` steps.
std::vector<ChordSpan> chord_spans(const char* chords, int bars, int steps_per_bar);
const Chord& chord_at(const std::vector<ChordSpan>& spans, int step);

// The seven semitone offsets of a mode.
const std::array<int, 7>& scale_of(Mode m);

// MIDI pitch of a scale degree (0 = tonic, 7 = octave above) in the given key.
int degree_pitch(Mode m, int key, int degree);

// Moves a pitch to the nearest chord tone (ties go down), or below `ceiling` when given.
int snap_to_chord(int pitch, int key, const Chord& c, int ceiling = 1000);

// Lets a passing note take the chord's chromatic tones (the raised seventh over V in minor).
int fit_to_chord(int pitch, int key, Mode m, const Chord& c);

// A close voicing of `c` near `previous` (empty: centred in the range), all notes within [low, high].
std::vector<int> voice_chord(const Chord& c, int key, const std::vector<int>& previous, int low, int high);

}  // namespace audio
