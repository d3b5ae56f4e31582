// How a music track is written down: key, metre, instruments, melodic themes and a list of
// sections (bars, chords, which parts play and in what style), split into the intro that plays
// once and the body that loops.
#pragma once
#include "audio_instruments.h"

#include <array>
#include <cstdint>

namespace audio {

enum class Mode : uint8_t { MAJOR, MINOR, DORIAN, HARMONIC_MINOR, PHRYGIAN_DOMINANT, LYDIAN, MIXOLYDIAN };

// The parts of an arrangement; every part but the drums has an instrument in Song::voices.
enum Part : uint8_t { LEAD, LEAD_ALT, HARMONY, PAD, COMP, ARP, BASS, TEXTURE, DRUMS, PART_COUNT };

constexpr uint16_t P_LEAD = 1 << LEAD;     // the section's theme on the lead
constexpr uint16_t P_ALT = 1 << LEAD_ALT;  // the theme on the second lead instead
constexpr uint16_t P_HARM = 1 << HARMONY;  // the theme a third below
constexpr uint16_t P_PAD = 1 << PAD;
constexpr uint16_t P_COMP = 1 << COMP;
constexpr uint16_t P_ARP = 1 << ARP;
constexpr uint16_t P_BASS = 1 << BASS;
constexpr uint16_t P_TEX = 1 << TEXTURE;
constexpr uint16_t P_DRUMS = 1 << DRUMS;

enum class Drums : uint8_t { NONE, PULSE, ROCK, DRIVE, BOSS, HALF, MARCH, WALTZ, BALLAD, TRIBAL, TIMPANI };
enum class Bass : uint8_t { WHOLE, HALF, EIGHTHS, OCTAVES, SYNCOPATED, GALLOP, WALK, WALTZ, SIXTEENTHS };
enum class Comp : uint8_t { OFFBEAT, PUSH, EIGHTHS, BLOCK, WALTZ, HALF };
enum class Arp : uint8_t { UP8, UPDOWN16, ALBERTI, BROKEN, SPARKLE, UP16 };

enum class Preset : uint8_t {
    LEAD_FM, LEAD_SAW, LEAD_SQUARE, FLUTE, EPIANO, BELL, PAD_WARM, PAD_DARK, STRINGS, BRASS, CHOIR, ORGAN,
    HARP, PLUCK, STAB, ARP_SQUARE, BASS_PLUCK, BASS_SUB, BASS_DRIVE, WIND, PRESET_COUNT
};

const Instrument& preset(Preset p);
const Instrument& drum_kit(Timbre drum);  // KICK .. SHAKER

struct Section {
    uint8_t bars = 0;           // 0 ends the list
    const char* chords = "I";   // Roman numerals, one per bar, cycled; "IV.V" splits a bar in halves
    uint16_t parts = 0;
    uint8_t theme = 0;          // 1-based index into Song::themes; 0 = no melody
    int8_t octave = 0;          // lead octave shift
    Drums drums = Drums::NONE;
    Bass bass = Bass::WHOLE;
    Comp comp = Comp::BLOCK;
    Arp arp = Arp::UP8;
    float level = 1.0f;         // section dynamics
};

struct Theme {
    uint8_t bars = 0;           // 4 or 8
    float density = 0.5f;       // 0 long notes .. 1 busy
    uint8_t seed = 0;
};

struct Song {
    int track;                  // MusicTrackId
    uint8_t beats;              // per bar: 3 or 4
    uint8_t intro_bars;         // bars before the loop point; the tempo follows from it
    float bpm;                  // the tempo of a track that loops whole (no intro)
    int key;                    // MIDI pitch of the tonic; melodies sit an octave above
    Mode mode;
    float room;                 // reverb size 0..1
    std::array<Preset, PART_COUNT - 1> voices;  // LEAD .. TEXTURE
    std::array<Theme, 3> themes;
    std::array<Section, 8> intro;
    std::array<Section, 8> body;
    float level_db = 0;         // loudness against the common target (quiet scenes sit lower)
};

}  // namespace audio
