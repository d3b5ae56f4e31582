// The game's twenty music tracks, written as songs for the sequencer.
#include "audio_songs.h"

#include "services/music_tracks.h"

namespace audio {

namespace {

using enum Preset;
using D = Drums;
using B = Bass;
using C = Comp;
using A = Arp;
using M = Mode;

// The backing that most full sections share, to be joined with the melodic parts by OR. The bits
// are 8 for the pad, 64 for the bass and 256 for the drums, 328 in all; the drum bit lies beyond
// eight bits, so the mask has to stay a uint16_t. It only says which parts take part: the patterns
// come from the section's own drums and bass fields. The first section of TRACK_ROAD_3 names BAND
// but no bass style, for example, and so gets the default, Bass::WHOLE.
constexpr uint16_t BAND = P_PAD | P_BASS | P_DRUMS;

// Section fields: bars chords parts theme octave drums bass comp arp level.
constexpr Song SONGS[] = {
    // Title: grand and hopeful; timpani and harp open, brass carries the theme.
    {TRACK_TITLE, 4, 8, 0, 57, M::MAJOR, 0.8f,
     {BRASS, FLUTE, BRASS, PAD_WARM, STAB, HARP, BASS_SUB, WIND},
     {{{8, 0.45f, 1}, {4, 0.3f, 2}, {}}},
     {{{.bars = 4, .chords = "I IV I V", .parts = P_PAD | P_ARP | P_BASS | P_DRUMS, .drums = D::TIMPANI, .level = 0.7f},
       {.bars = 4, .chords = "vi IV I V", .parts = BAND | P_ALT | P_ARP, .theme = 2, .drums = D::HALF, .bass = B::HALF, .level = 0.85f}}},
     {{{.bars = 8, .chords = "I V vi IV", .parts = BAND | P_LEAD | P_HARM | P_ARP, .theme = 1, .drums = D::ROCK, .bass = B::EIGHTHS},
       {.bars = 8, .chords = "IV V iii vi", .parts = BAND | P_ALT | P_ARP, .theme = 2, .drums = D::HALF, .bass = B::HALF, .arp = A::ALBERTI, .level = 0.85f},
       {.bars = 8, .chords = "I V vi IV", .parts = BAND | P_LEAD | P_HARM | P_COMP | P_ARP, .theme = 1, .drums = D::ROCK, .bass = B::OCTAVES, .comp = C::PUSH},
       {.bars = 8, .chords = "ii V I vi IV V IV.V V", .parts = BAND | P_LEAD | P_HARM | P_ARP, .theme = 1, .drums = D::ROCK, .bass = B::OCTAVES}}}},
    // Victory: a brass fanfare over a march, then an easy results groove.
    {TRACK_VICTORY, 4, 8, 0, 58, M::MAJOR, 0.6f,
     {BRASS, LEAD_SQUARE, BRASS, STRINGS, STAB, ARP_SQUARE, BASS_PLUCK, WIND},
     {{{4, 0.6f, 11}, {8, 0.5f, 12}, {}}},
     {{{.bars = 4, .chords = "I IV.V I V", .parts = BAND | P_LEAD | P_HARM, .theme = 1, .drums = D::MARCH, .bass = B::HALF},
       {.bars = 4, .chords = "IV I ii V", .parts = BAND | P_LEAD | P_HARM, .theme = 1, .drums = D::MARCH, .bass = B::HALF}}},
     {{{.bars = 8, .chords = "I vi IV V", .parts = BAND | P_ALT | P_COMP | P_ARP, .theme = 2, .drums = D::PULSE, .bass = B::SYNCOPATED, .comp = C::OFFBEAT, .level = 0.8f},
       {.bars = 8, .chords = "IV V iii vi ii V IV V", .parts = BAND | P_ALT | P_COMP, .theme = 2, .drums = D::ROCK, .bass = B::SYNCOPATED, .comp = C::OFFBEAT, .level = 0.85f}}}},
    // Game over: a falling piano line, then strings and harp that keep mourning.
    {TRACK_GAME_OVER, 4, 4, 0, 57, M::MINOR, 0.85f,
     {EPIANO, STRINGS, STRINGS, PAD_DARK, EPIANO, HARP, BASS_SUB, WIND},
     {{{4, 0.3f, 21}, {}, {}}},
     {{{.bars = 4, .chords = "i bVI iv V", .parts = P_PAD | P_BASS | P_LEAD, .theme = 1, .level = 0.9f}}},
     {{{.bars = 8, .chords = "i bVI iv V", .parts = P_PAD | P_BASS | P_ARP | P_ALT, .theme = 1, .octave = -1, .level = 0.7f}}},
     -2},
    // Prologue: a gentle waltz for flute, harp and bells.
    {TRACK_PROLOGUE, 3, 8, 0, 53, M::MAJOR, 0.75f,
     {FLUTE, BELL, FLUTE, PAD_WARM, EPIANO, HARP, BASS_SUB, WIND},
     {{{8, 0.35f, 31}, {8, 0.4f, 32}, {}}},
     {{{.bars = 4, .chords = "I IV I V", .parts = P_PAD | P_ARP | P_BASS, .bass = B::WALTZ, .arp = A::BROKEN, .level = 0.7f},
       {.bars = 4, .chords = "vi IV ii V", .parts = P_PAD | P_ARP | P_BASS | P_ALT, .theme = 2, .bass = B::WALTZ, .arp = A::BROKEN, .level = 0.8f}}},
     {{{.bars = 8, .chords = "I vi IV V", .parts = BAND | P_LEAD | P_ARP, .theme = 1, .drums = D::WALTZ, .bass = B::WALTZ, .arp = A::BROKEN, .level = 0.9f},
       {.bars = 8, .chords = "IV V iii vi", .parts = BAND | P_ALT | P_COMP, .theme = 2, .drums = D::WALTZ, .bass = B::WALTZ, .comp = C::WALTZ, .level = 0.85f},
       {.bars = 8, .chords = "I vi IV V I IV ii V", .parts = BAND | P_LEAD | P_HARM | P_ARP, .theme = 1, .drums = D::WALTZ, .bass = B::WALTZ, .arp = A::BROKEN, .level = 0.9f}}},
     -2},
    // Stage-1 intro talk: light and bouncy, the journey is about to begin.
    {TRACK_STAGE1_INTRO, 4, 6, 0, 55, M::MAJOR, 0.6f,
     {LEAD_FM, EPIANO, LEAD_FM, STRINGS, PLUCK, ARP_SQUARE, BASS_PLUCK, WIND},
     {{{4, 0.55f, 41}, {4, 0.4f, 42}, {}}},
     {{{.bars = 2, .chords = "I IV", .parts = BAND | P_COMP, .drums = D::PULSE, .bass = B::SYNCOPATED, .comp = C::OFFBEAT, .level = 0.8f},
       {.bars = 4, .chords = "I vi ii V", .parts = BAND | P_COMP | P_ALT, .theme = 2, .drums = D::PULSE, .bass = B::SYNCOPATED, .comp = C::OFFBEAT}}},
     {{{.bars = 8, .chords = "I V vi IV", .parts = BAND | P_LEAD | P_COMP | P_ARP, .theme = 1, .drums = D::ROCK, .bass = B::SYNCOPATED, .comp = C::OFFBEAT},
       {.bars = 8, .chords = "IV V iii vi IV V ii V", .parts = BAND | P_ALT | P_HARM | P_COMP, .theme = 2, .drums = D::ROCK, .bass = B::SYNCOPATED, .comp = C::OFFBEAT}}}},
    // Stage-2 ambience: wind over the rails at dusk, a low drone and scattered bells.
    {TRACK_STAGE2_AMBIENCE, 4, 2, 0, 52, M::DORIAN, 0.9f,
     {FLUTE, FLUTE, FLUTE, PAD_DARK, EPIANO, BELL, BASS_SUB, WIND},
     {{{4, 0.1f, 51}, {}, {}}},
     {{{.bars = 2, .chords = "i", .parts = P_TEX | P_PAD, .level = 0.7f}}},
     {{{.bars = 4, .chords = "i bVII", .parts = P_TEX | P_PAD | P_ARP | P_BASS, .arp = A::SPARKLE, .level = 0.7f},
       {.bars = 4, .chords = "iv i", .parts = P_TEX | P_PAD | P_ARP | P_BASS | P_LEAD, .theme = 1, .arp = A::SPARKLE, .level = 0.6f},
       {.bars = 4, .chords = "bVI bVII", .parts = P_TEX | P_PAD | P_ARP, .arp = A::SPARKLE, .level = 0.7f}}},
     -5},
    // Stage-1 road: bright and adventurous, a mixolydian lift on every fourth bar.
    {TRACK_ROAD_1, 4, 6, 0, 57, M::MAJOR, 0.55f,
     {LEAD_SAW, LEAD_SQUARE, LEAD_SAW, STRINGS, STAB, ARP_SQUARE, BASS_DRIVE, WIND},
     {{{8, 0.6f, 71}, {8, 0.5f, 72}, {}}},
     {{{.bars = 2, .chords = "I bVII", .parts = P_COMP | P_BASS | P_DRUMS, .drums = D::DRIVE, .bass = B::OCTAVES, .comp = C::PUSH, .level = 0.85f},
       {.bars = 4, .chords = "IV I bVII V", .parts = BAND | P_COMP | P_ARP, .drums = D::DRIVE, .bass = B::OCTAVES, .comp = C::PUSH, .arp = A::UP16}}},
     {{{.bars = 8, .chords = "I V vi IV", .parts = BAND | P_LEAD | P_COMP, .theme = 1, .drums = D::DRIVE, .bass = B::OCTAVES, .comp = C::PUSH},
       {.bars = 8, .chords = "I V vi IV", .parts = BAND | P_LEAD | P_HARM | P_COMP | P_ARP, .theme = 1, .drums = D::DRIVE, .bass = B::OCTAVES, .comp = C::PUSH, .arp = A::UP16},
       {.bars = 8, .chords = "ii V iii vi", .parts = BAND | P_ALT | P_ARP, .theme = 2, .drums = D::ROCK, .bass = B::SYNCOPATED, .arp = A::UP16},
       {.bars = 8, .chords = "IV V I vi IV V bVII V", .parts = BAND | P_LEAD | P_HARM | P_COMP | P_ARP, .theme = 2, .drums = D::DRIVE, .bass = B::OCTAVES, .comp = C::PUSH, .arp = A::UP16}}}},
    // Stage-2 road: rails, graves and spiders; a dorian groove that loops whole.
    {TRACK_ROAD_2, 4, 0, 118, 52, M::DORIAN, 0.7f,
     {LEAD_FM, ORGAN, LEAD_FM, PAD_DARK, EPIANO, PLUCK, BASS_PLUCK, WIND},
     {{{8, 0.5f, 81}, {4, 0.35f, 82}, {}}},
     {},
     {{{.bars = 8, .chords = "i IV i IV", .parts = BAND | P_ARP, .drums = D::HALF, .bass = B::SYNCOPATED, .level = 0.8f},
       {.bars = 8, .chords = "i IV bVII i", .parts = BAND | P_LEAD | P_ARP, .theme = 1, .drums = D::ROCK, .bass = B::SYNCOPATED},
       {.bars = 8, .chords = "bVI bVII i i", .parts = BAND | P_ALT | P_COMP, .theme = 2, .drums = D::ROCK, .bass = B::SYNCOPATED, .comp = C::OFFBEAT},
       {.bars = 8, .chords = "i IV bIII bVII iv i bVI bVII", .parts = BAND | P_LEAD | P_HARM | P_ARP, .theme = 1, .drums = D::ROCK, .bass = B::SYNCOPATED}}}},
    // Stage-3 road: desert heat and falling snow, in phrygian dominant over hand drums.
    {TRACK_ROAD_3, 4, 12, 0, 50, M::PHRYGIAN_DOMINANT, 0.7f,
     {LEAD_FM, ORGAN, FLUTE, PAD_WARM, PLUCK, PLUCK, BASS_PLUCK, WIND},
     {{{8, 0.55f, 91}, {4, 0.45f, 92}, {}}},
     {{{.bars = 4, .chords = "I bII I bII", .parts = BAND | P_ARP, .drums = D::TRIBAL, .arp = A::UP16, .level = 0.8f},
       {.bars = 8, .chords = "I bII iv I bVI bII I bII", .parts = BAND | P_LEAD | P_ARP, .theme = 1, .drums = D::TRIBAL, .bass = B::SYNCOPATED, .arp = A::UP16}}},
     {{{.bars = 8, .chords = "I bII iv I", .parts = BAND | P_LEAD | P_HARM | P_COMP, .theme = 1, .drums = D::TRIBAL, .bass = B::SYNCOPATED, .comp = C::OFFBEAT},
       {.bars = 8, .chords = "iv bVI bII I", .parts = BAND | P_ALT | P_ARP, .theme = 2, .drums = D::TRIBAL, .bass = B::HALF, .arp = A::UP16},
       {.bars = 8, .chords = "I bII iv I", .parts = BAND | P_LEAD | P_COMP | P_ARP, .theme = 1, .drums = D::ROCK, .bass = B::SYNCOPATED, .comp = C::OFFBEAT, .arp = A::UP16},
       {.bars = 8, .chords = "bVI bVII I I bVI bVII bII bII", .parts = BAND | P_ALT | P_HARM, .theme = 2, .drums = D::TRIBAL, .bass = B::SYNCOPATED}}}},
    // Stage-4 road: a water garden of lotus flowers; lydian, flowing harp and flute.
    {TRACK_ROAD_4, 4, 28, 0, 51, M::LYDIAN, 0.8f,
     {FLUTE, EPIANO, FLUTE, PAD_WARM, EPIANO, HARP, BASS_SUB, WIND},
     {{{8, 0.45f, 101}, {8, 0.4f, 102}, {4, 0.6f, 103}}},
     {{{.bars = 4, .chords = "I II I II", .parts = P_PAD | P_ARP | P_BASS, .arp = A::UPDOWN16, .level = 0.7f},
       {.bars = 8, .chords = "I II IV I", .parts = BAND | P_LEAD | P_ARP, .theme = 1, .drums = D::BALLAD, .bass = B::HALF, .arp = A::UPDOWN16},
       {.bars = 8, .chords = "vi IV I V", .parts = BAND | P_ALT | P_ARP, .theme = 2, .drums = D::BALLAD, .bass = B::HALF, .arp = A::UPDOWN16},
       {.bars = 8, .chords = "I II IV I ii V IV V", .parts = BAND | P_LEAD | P_HARM | P_ARP, .theme = 1, .drums = D::ROCK, .bass = B::SYNCOPATED, .arp = A::UPDOWN16}}},
     {{{.bars = 8, .chords = "I II vi IV", .parts = BAND | P_LEAD | P_ARP, .theme = 3, .drums = D::ROCK, .bass = B::SYNCOPATED, .arp = A::UPDOWN16},
       {.bars = 8, .chords = "IV V iii vi", .parts = BAND | P_ALT | P_COMP | P_ARP, .theme = 2, .drums = D::BALLAD, .bass = B::HALF, .comp = C::OFFBEAT, .arp = A::UPDOWN16},
       {.bars = 8, .chords = "I II IV I", .parts = BAND | P_LEAD | P_HARM | P_ARP, .theme = 1, .drums = D::ROCK, .bass = B::SYNCOPATED, .arp = A::UPDOWN16},
       {.bars = 8, .chords = "vi IV I V ii IV V V", .parts = BAND | P_LEAD | P_ARP, .theme = 3, .drums = D::ROCK, .bass = B::SYNCOPATED, .arp = A::UPDOWN16}}}},
    // Stage-5 road: above the clouds; a soaring lead an octave up over racing arpeggios.
    {TRACK_ROAD_5, 4, 16, 0, 53, M::MAJOR, 0.75f,
     {LEAD_SAW, LEAD_FM, LEAD_SAW, STRINGS, STAB, ARP_SQUARE, BASS_DRIVE, WIND},
     {{{8, 0.5f, 111}, {8, 0.65f, 112}, {}}},
     {{{.bars = 8, .chords = "I iii IV V", .parts = BAND | P_ARP, .drums = D::DRIVE, .bass = B::OCTAVES, .arp = A::UP16, .level = 0.85f},
       {.bars = 8, .chords = "vi IV I V", .parts = BAND | P_ALT | P_ARP, .theme = 2, .drums = D::DRIVE, .bass = B::OCTAVES, .arp = A::UP16}}},
     {{{.bars = 8, .chords = "I V vi iii IV I ii V", .parts = BAND | P_LEAD | P_HARM | P_COMP, .theme = 1, .octave = 1, .drums = D::DRIVE, .bass = B::OCTAVES, .comp = C::PUSH},
       {.bars = 8, .chords = "IV V iii vi", .parts = BAND | P_ALT | P_ARP, .theme = 2, .drums = D::ROCK, .bass = B::SYNCOPATED, .arp = A::UP16},
       {.bars = 8, .chords = "bVI bVII I I", .parts = BAND | P_COMP | P_ARP, .drums = D::DRIVE, .bass = B::OCTAVES, .comp = C::PUSH, .arp = A::UP16},
       {.bars = 8, .chords = "IV V iii vi IV V bVII V", .parts = BAND | P_LEAD | P_HARM | P_COMP | P_ARP, .theme = 1, .octave = 1, .drums = D::DRIVE, .bass = B::OCTAVES, .comp = C::PUSH, .arp = A::UP16}}}},
    // Stage-6 road: the last ascent; brass and choir over a driving minor march.
    {TRACK_ROAD_6, 4, 12, 0, 60, M::HARMONIC_MINOR, 0.85f,
     {BRASS, CHOIR, STRINGS, STRINGS, STAB, PLUCK, BASS_DRIVE, WIND},
     {{{8, 0.5f, 121}, {4, 0.3f, 122}, {}}},
     {{{.bars = 4, .chords = "i bVI bVII i", .parts = BAND | P_ALT, .theme = 2, .drums = D::TIMPANI, .bass = B::OCTAVES, .level = 0.85f},
       {.bars = 8, .chords = "i bVI bIII bVII iv bVI V V", .parts = BAND | P_LEAD | P_COMP, .theme = 1, .drums = D::DRIVE, .bass = B::OCTAVES, .comp = C::PUSH}}},
     {{{.bars = 8, .chords = "i bVI bIII bVII", .parts = BAND | P_LEAD | P_HARM | P_COMP, .theme = 1, .drums = D::DRIVE, .bass = B::OCTAVES, .comp = C::PUSH},
       {.bars = 8, .chords = "iv bVII bIII bVI", .parts = BAND | P_ALT | P_ARP, .theme = 2, .drums = D::HALF, .bass = B::SYNCOPATED, .arp = A::UP16},
       {.bars = 8, .chords = "i bVI bIII bVII", .parts = BAND | P_LEAD | P_HARM | P_COMP | P_ARP, .theme = 1, .drums = D::DRIVE, .bass = B::OCTAVES, .comp = C::PUSH, .arp = A::UP16},
       {.bars = 8, .chords = "iv bVI V V i bVI V V", .parts = BAND | P_ALT | P_COMP, .theme = 2, .drums = D::BOSS, .bass = B::GALLOP, .comp = C::PUSH}}}},
    // Stage-1 boss: a galloping minor riff.
    {TRACK_BOSS_1, 4, 12, 0, 52, M::HARMONIC_MINOR, 0.6f,
     {LEAD_SAW, LEAD_SQUARE, LEAD_SAW, PAD_DARK, STAB, ARP_SQUARE, BASS_DRIVE, WIND},
     {{{8, 0.6f, 131}, {4, 0.75f, 132}, {}}},
     {{{.bars = 4, .chords = "i i bVI V", .parts = P_COMP | P_BASS | P_DRUMS, .drums = D::HALF, .bass = B::SIXTEENTHS, .comp = C::EIGHTHS, .level = 0.85f},
       {.bars = 8, .chords = "i bVI bVII i iv bVI V V", .parts = BAND | P_LEAD | P_COMP, .theme = 1, .drums = D::BOSS, .bass = B::GALLOP, .comp = C::PUSH}}},
     {{{.bars = 8, .chords = "i bVI bVII i", .parts = BAND | P_LEAD | P_HARM | P_COMP, .theme = 1, .drums = D::BOSS, .bass = B::GALLOP, .comp = C::PUSH},
       {.bars = 8, .chords = "iv bVI bVII V", .parts = BAND | P_ALT | P_ARP, .theme = 2, .drums = D::BOSS, .bass = B::SIXTEENTHS, .arp = A::UP16},
       {.bars = 8, .chords = "i bVI bVII i", .parts = BAND | P_LEAD | P_HARM | P_COMP | P_ARP, .theme = 1, .drums = D::BOSS, .bass = B::GALLOP, .comp = C::PUSH, .arp = A::UP16},
       {.bars = 8, .chords = "bVI bVII i i bVI bVII V V", .parts = BAND | P_ALT | P_HARM | P_COMP, .theme = 2, .drums = D::BOSS, .bass = B::GALLOP, .comp = C::EIGHTHS}}}},
    // Stage-2 boss: a long, restless build of organ and FM lead.
    {TRACK_BOSS_2, 4, 36, 0, 55, M::HARMONIC_MINOR, 0.7f,
     {LEAD_FM, ORGAN, LEAD_FM, PAD_DARK, STAB, PLUCK, BASS_DRIVE, WIND},
     {{{8, 0.55f, 141}, {8, 0.7f, 142}, {4, 0.4f, 143}}},
     {{{.bars = 4, .chords = "i bII i bII", .parts = BAND, .drums = D::HALF, .bass = B::SIXTEENTHS, .level = 0.8f},
       {.bars = 8, .chords = "i bVI bVII i", .parts = BAND | P_LEAD | P_COMP, .theme = 1, .drums = D::BOSS, .bass = B::GALLOP, .comp = C::PUSH},
       {.bars = 8, .chords = "iv i bVI V", .parts = BAND | P_ALT | P_ARP, .theme = 2, .drums = D::BOSS, .bass = B::GALLOP, .arp = A::UP16},
       {.bars = 8, .chords = "bVI bVII i i", .parts = BAND | P_ALT | P_COMP, .theme = 3, .drums = D::HALF, .bass = B::EIGHTHS, .comp = C::PUSH, .level = 0.9f},
       {.bars = 8, .chords = "i bVI bVII i iv bVI V V", .parts = BAND | P_LEAD | P_HARM | P_COMP | P_ARP, .theme = 1, .drums = D::BOSS, .bass = B::GALLOP, .comp = C::PUSH, .arp = A::UP16}}},
     {{{.bars = 8, .chords = "i bVI bVII i", .parts = BAND | P_LEAD | P_HARM | P_COMP, .theme = 1, .drums = D::BOSS, .bass = B::GALLOP, .comp = C::PUSH},
       {.bars = 8, .chords = "iv i bVI V", .parts = BAND | P_ALT | P_ARP, .theme = 2, .drums = D::BOSS, .bass = B::SIXTEENTHS, .arp = A::UP16},
       {.bars = 8, .chords = "bII i bII i", .parts = BAND | P_ALT | P_COMP, .theme = 3, .drums = D::HALF, .bass = B::EIGHTHS, .comp = C::EIGHTHS},
       {.bars = 8, .chords = "i bVI bVII i iv bVI V V", .parts = BAND | P_LEAD | P_HARM | P_COMP | P_ARP, .theme = 1, .drums = D::BOSS, .bass = B::GALLOP, .comp = C::PUSH, .arp = A::UP16}}}},
    // Stage-3 boss: hand drums meet the battle kit in D minor.
    {TRACK_BOSS_3, 4, 16, 0, 50, M::HARMONIC_MINOR, 0.65f,
     {LEAD_SQUARE, FLUTE, LEAD_SQUARE, PAD_DARK, PLUCK, ARP_SQUARE, BASS_DRIVE, WIND},
     {{{8, 0.65f, 151}, {8, 0.5f, 152}, {}}},
     {{{.bars = 8, .chords = "i bII i bII iv bII V V", .parts = BAND | P_COMP, .drums = D::TRIBAL, .bass = B::SIXTEENTHS, .comp = C::EIGHTHS, .level = 0.9f},
       {.bars = 8, .chords = "i bVI iv V", .parts = BAND | P_LEAD | P_COMP, .theme = 1, .drums = D::BOSS, .bass = B::GALLOP, .comp = C::PUSH}}},
     {{{.bars = 8, .chords = "i bVI iv V", .parts = BAND | P_LEAD | P_HARM | P_COMP, .theme = 1, .drums = D::BOSS, .bass = B::GALLOP, .comp = C::PUSH},
       {.bars = 8, .chords = "bVI bVII i i", .parts = BAND | P_ALT | P_ARP, .theme = 2, .drums = D::TRIBAL, .bass = B::SIXTEENTHS, .arp = A::UP16},
       {.bars = 8, .chords = "i bVI iv V", .parts = BAND | P_LEAD | P_HARM | P_COMP | P_ARP, .theme = 1, .drums = D::BOSS, .bass = B::GALLOP, .comp = C::PUSH, .arp = A::UP16},
       {.bars = 8, .chords = "bII i bII i bVI bVII V V", .parts = BAND | P_ALT | P_COMP, .theme = 2, .drums = D::BOSS, .bass = B::SIXTEENTHS, .comp = C::EIGHTHS}}}},
    // Stage-4 boss: strings and choir around a menacing flower.
    {TRACK_BOSS_4, 4, 24, 0, 54, M::MINOR, 0.7f,
     {LEAD_SAW, CHOIR, LEAD_SAW, STRINGS, STAB, HARP, BASS_DRIVE, WIND},
     {{{8, 0.55f, 161}, {8, 0.45f, 162}, {}}},
     {{{.bars = 8, .chords = "i iv bVII bIII", .parts = BAND | P_ARP, .drums = D::HALF, .bass = B::EIGHTHS, .arp = A::UPDOWN16, .level = 0.85f},
       {.bars = 8, .chords = "bVI bVII i i", .parts = BAND | P_ALT | P_ARP, .theme = 2, .drums = D::HALF, .bass = B::EIGHTHS, .arp = A::UPDOWN16},
       {.bars = 8, .chords = "i iv bVII bIII bVI iv V V", .parts = BAND | P_LEAD | P_COMP, .theme = 1, .drums = D::BOSS, .bass = B::GALLOP, .comp = C::PUSH}}},
     {{{.bars = 8, .chords = "i iv bVII bIII", .parts = BAND | P_LEAD | P_HARM | P_COMP, .theme = 1, .drums = D::BOSS, .bass = B::GALLOP, .comp = C::PUSH},
       {.bars = 8, .chords = "bVI bVII i i", .parts = BAND | P_ALT | P_ARP, .theme = 2, .drums = D::DRIVE, .bass = B::SYNCOPATED, .arp = A::UPDOWN16},
       {.bars = 8, .chords = "i iv bVII bIII", .parts = BAND | P_LEAD | P_HARM | P_COMP | P_ARP, .theme = 1, .drums = D::BOSS, .bass = B::GALLOP, .comp = C::PUSH, .arp = A::UPDOWN16},
       {.bars = 8, .chords = "bVI iv bVII V bVI iv V V", .parts = BAND | P_ALT | P_COMP, .theme = 2, .drums = D::BOSS, .bass = B::SIXTEENTHS, .comp = C::EIGHTHS}}}},
    // Stage-5 boss: heavy brass against a sixteenth-note bass.
    {TRACK_BOSS_5, 4, 12, 0, 49, M::HARMONIC_MINOR, 0.7f,
     {BRASS, LEAD_SAW, BRASS, PAD_DARK, STAB, ARP_SQUARE, BASS_DRIVE, WIND},
     {{{8, 0.5f, 171}, {4, 0.7f, 172}, {}}},
     {{{.bars = 4, .chords = "i bII i bII", .parts = BAND | P_COMP, .drums = D::TIMPANI, .bass = B::SIXTEENTHS, .comp = C::EIGHTHS, .level = 0.9f},
       {.bars = 8, .chords = "i bVI bIII bVII iv bVI V V", .parts = BAND | P_LEAD | P_HARM | P_COMP, .theme = 1, .drums = D::BOSS, .bass = B::GALLOP, .comp = C::PUSH}}},
     {{{.bars = 8, .chords = "i bVI bIII bVII", .parts = BAND | P_LEAD | P_HARM | P_COMP, .theme = 1, .drums = D::BOSS, .bass = B::GALLOP, .comp = C::PUSH},
       {.bars = 8, .chords = "iv bVII i bVI", .parts = BAND | P_ALT | P_ARP, .theme = 2, .drums = D::DRIVE, .bass = B::SIXTEENTHS, .arp = A::UP16},
       {.bars = 8, .chords = "i bVI bIII bVII", .parts = BAND | P_LEAD | P_HARM | P_COMP | P_ARP, .theme = 1, .drums = D::BOSS, .bass = B::GALLOP, .comp = C::PUSH, .arp = A::UP16},
       {.bars = 8, .chords = "bII i bII i iv bVI V V", .parts = BAND | P_ALT | P_COMP, .theme = 2, .drums = D::BOSS, .bass = B::SIXTEENTHS, .comp = C::EIGHTHS}}}},
    // Stage-6 boss: the final battle; choir, brass and timpani at full tilt.
    {TRACK_BOSS_6, 4, 28, 0, 59, M::HARMONIC_MINOR, 0.85f,
     {BRASS, CHOIR, STRINGS, STRINGS, STAB, PLUCK, BASS_DRIVE, WIND},
     {{{8, 0.55f, 181}, {8, 0.3f, 182}, {4, 0.75f, 183}}},
     {{{.bars = 4, .chords = "i i bVI bVI", .parts = BAND | P_ALT, .theme = 2, .drums = D::TIMPANI, .level = 0.8f},
       {.bars = 8, .chords = "i bVI bIII bVII", .parts = BAND | P_ALT | P_ARP, .theme = 2, .drums = D::HALF, .bass = B::EIGHTHS, .arp = A::UP16},
       {.bars = 8, .chords = "i bVI bVII i iv bVI V V", .parts = BAND | P_LEAD | P_HARM | P_COMP, .theme = 1, .drums = D::BOSS, .bass = B::GALLOP, .comp = C::PUSH},
       {.bars = 8, .chords = "bVI bVII i i bII bII V V", .parts = BAND | P_LEAD | P_COMP, .theme = 3, .drums = D::BOSS, .bass = B::SIXTEENTHS, .comp = C::EIGHTHS}}},
     {{{.bars = 8, .chords = "i bVI bVII i", .parts = BAND | P_LEAD | P_HARM | P_COMP, .theme = 1, .drums = D::BOSS, .bass = B::GALLOP, .comp = C::PUSH},
       {.bars = 8, .chords = "i bVI bIII bVII", .parts = BAND | P_ALT | P_ARP, .theme = 2, .drums = D::HALF, .bass = B::EIGHTHS, .arp = A::UP16},
       {.bars = 8, .chords = "iv bVI V i", .parts = BAND | P_LEAD | P_COMP | P_ARP, .theme = 3, .drums = D::BOSS, .bass = B::SIXTEENTHS, .comp = C::EIGHTHS, .arp = A::UP16},
       {.bars = 8, .chords = "i bVI bVII i iv bVI V V", .parts = BAND | P_LEAD | P_HARM | P_ALT | P_COMP, .theme = 1, .drums = D::BOSS, .bass = B::GALLOP, .comp = C::PUSH}}}},
    // Epilogue: warm and at peace; flute and strings over a soft ballad beat.
    {TRACK_EPILOGUE, 4, 8, 0, 51, M::MAJOR, 0.8f,
     {FLUTE, STRINGS, STRINGS, PAD_WARM, EPIANO, HARP, BASS_SUB, WIND},
     {{{8, 0.4f, 191}, {8, 0.35f, 192}, {}}},
     {{{.bars = 4, .chords = "I IV I IV", .parts = P_PAD | P_ARP | P_BASS, .arp = A::BROKEN, .level = 0.75f},
       {.bars = 4, .chords = "vi IV ii V", .parts = P_PAD | P_COMP | P_ARP | P_BASS, .bass = B::HALF, .comp = C::HALF, .arp = A::BROKEN, .level = 0.8f}}},
     {{{.bars = 8, .chords = "I V vi IV", .parts = BAND | P_LEAD | P_ARP, .theme = 1, .drums = D::BALLAD, .bass = B::HALF, .arp = A::BROKEN},
       {.bars = 8, .chords = "IV V iii vi IV V ii V", .parts = BAND | P_ALT | P_COMP, .theme = 2, .drums = D::BALLAD, .bass = B::WALK, .comp = C::HALF},
       {.bars = 8, .chords = "I V vi IV ii V IV V", .parts = BAND | P_LEAD | P_HARM | P_ARP, .theme = 1, .drums = D::BALLAD, .bass = B::HALF, .arp = A::BROKEN}}}},
    // Staff roll: long and lyrical; each half breathes out at its end, so the piece may also
    // start over from its first bar.
    {TRACK_STAFF_ROLL, 4, 40, 0, 50, M::MAJOR, 0.8f,
     {FLUTE, STRINGS, STRINGS, PAD_WARM, EPIANO, HARP, BASS_SUB, WIND},
     {{{8, 0.4f, 201}, {8, 0.45f, 202}, {8, 0.3f, 203}}},
     {{{.bars = 4, .chords = "I IV I V", .parts = P_PAD | P_ARP | P_BASS, .arp = A::BROKEN, .level = 0.6f},
       {.bars = 8, .chords = "I V vi IV", .parts = P_PAD | P_ARP | P_BASS | P_LEAD, .theme = 1, .bass = B::HALF, .arp = A::BROKEN, .level = 0.8f},
       {.bars = 8, .chords = "IV V iii vi", .parts = BAND | P_ALT | P_COMP, .theme = 2, .drums = D::BALLAD, .bass = B::HALF, .comp = C::HALF},
       {.bars = 8, .chords = "I V vi IV", .parts = BAND | P_LEAD | P_HARM | P_ARP, .theme = 1, .drums = D::BALLAD, .bass = B::HALF, .arp = A::BROKEN},
       {.bars = 8, .chords = "ii V I vi IV V I I", .parts = BAND | P_ALT | P_COMP, .theme = 3, .drums = D::BALLAD, .bass = B::WALK, .comp = C::BLOCK},
       {.bars = 4, .chords = "IV IV I I", .parts = P_PAD | P_ARP, .arp = A::BROKEN, .level = 0.5f}}},
     {{{.bars = 8, .chords = "I V vi IV", .parts = BAND | P_LEAD | P_ARP, .theme = 1, .drums = D::BALLAD, .bass = B::HALF, .arp = A::BROKEN},
       {.bars = 8, .chords = "IV V iii vi IV V ii V", .parts = BAND | P_ALT | P_COMP, .theme = 2, .drums = D::BALLAD, .bass = B::WALK, .comp = C::HALF},
       {.bars = 8, .chords = "vi IV I V", .parts = BAND | P_LEAD | P_HARM | P_ARP, .theme = 3, .drums = D::ROCK, .bass = B::HALF, .arp = A::BROKEN},
       {.bars = 8, .chords = "I V vi IV", .parts = BAND | P_LEAD | P_HARM | P_COMP | P_ARP, .theme = 1, .drums = D::ROCK, .bass = B::HALF, .comp = C::HALF, .arp = A::BROKEN},
       {.bars = 8, .chords = "IV V iii vi ii V I I", .parts = BAND | P_ALT | P_ARP, .theme = 2, .drums = D::BALLAD, .bass = B::WALK, .arp = A::BROKEN},
       {.bars = 4, .chords = "IV iv I I", .parts = P_PAD | P_ARP, .arp = A::BROKEN, .level = 0.55f},
       {.bars = 4, .chords = "I", .parts = P_PAD, .level = 0.4f}}}},
};

// Gives the length in bars of an intro or a body. It is constexpr so that songs_fit_the_tracks can
// call it while compiling. It goes through all eight slots and does not stop at an empty one, so
// the sum is the length of the list only while the filled sections stand at the front, as the
// brace lists above place them. Repeating chords do not count: "I V vi IV" under .bars = 8 is
// eight bars, with the four chords played twice.
constexpr int bars_of(const std::array<Section, 8>& sections) {
    // The total is an int although each section holds its bars in a uint8_t: eight sections could
    // reach 8 * 255 = 2040, which a byte would wrap. Starting from zero also gives the right
    // answer for a list with no sections, such as the intro of TRACK_ROAD_2, written as {}.
    int bars = 0;
    // Slots a song leaves out are built from the defaults of Section, where bars is 0, so they add
    // nothing. The intro of TRACK_STAFF_ROLL fills six slots and leaves two: 4 + 8 + 8 + 8 + 8 + 4
    // + 0 + 0 = 40, the number its intro_bars field states.
    for (const Section& s : sections) bars += s.bars;
    // Zero is a proper result and not an error by itself. The caller decides: an intro of zero
    // bars belongs to a track that loops whole, while a body of zero bars is refused, since
    // nothing would be left to repeat.
    return bars;
}

// Every track has its song, in track order; the intro fills the time before the loop point at a
// playable tempo, and a track that loops whole has no intro.
constexpr bool songs_fit_the_tracks() {
    // The length of SONGS comes from its entries, so a song added or removed without the same
    // change to the track list is caught here. The test has to come before the loop, which uses
    // one index for both tables up to MUSIC_TRACK_COUNT: with a song too few, the loop would read
    // past the end of SONGS, and the compiler would reject the constant expression itself instead
    // of giving the message of the static_assert.
    if (std::size(SONGS) != MUSIC_TRACK_COUNT) return false;
    // The first song that breaks a rule ends the check with false, and the index is not reported.
    // To find the culprit after a larger edit, put the changes back one song at a time. The index
    // is the track number as well as the position in both tables, which is what the first test on
    // each song relies on.
    for (int i = 0; i < MUSIC_TRACK_COUNT; ++i) {
        // The song is taken by position and not looked up by its track field, because
        // song_for_track reads the table in the same way. A check that searched for the matching
        // field would accept a table in the wrong order, and each caller would then get another
        // track's song.
        const Song& s = SONGS[i];
        // The loop point belongs to the track table and not to the song, so it is read from there,
        // in milliseconds from the start of the file. Zero means that the whole track repeats.
        // Because it is read while compiling, moving a loop point in that table tests the song's
        // intro again at the next build.
        const int ms = MUSIC_TRACKS[i].loop_start_ms;
        // Three rules in one line. The track field must equal the position, since render_song uses
        // it to name the track in its errors. The stated intro_bars must equal the sum of the
        // sections, because the tempo below is worked out from the field while render_song counts
        // the sections; for TRACK_BOSS_2 that is 4 + 8 + 8 + 8 + 8 = 36. The body needs at least
        // one bar, or render_song would throw std::invalid_argument during the bake.
        if (s.track != i || bars_of(s.intro) != s.intro_bars || bars_of(s.body) == 0) return false;
        // A loop point and an intro come together or not at all. Intro bars with a loop point of 0
        // would have no time to play in, and a later loop point without bars would leave that time
        // with nothing to fill it. render_song throws for the same disagreement, but only when the
        // track is rendered. From here on, a positive ms also means at least one intro bar, so the
        // tempo below cannot come out as zero for lack of bars.
        if ((ms == 0) != (s.intro_bars == 0)) return false;
        // Beats in the intro, times 60000 ms in a minute, over the time they have to fill. The
        // intro of TRACK_TITLE has 8 * 4 = 32 beats; a loop point at 16000 ms would make that 32 *
        // 60000 / 16000 = 120 bpm. The bpm field is not looked at in this case, which is why songs
        // with an intro write 0 there; TRACK_ROAD_2 has no intro and uses its own 118. The
        // constant is a double, so the division keeps its fraction.
        const double bpm = ms > 0 ? s.intro_bars * s.beats * 60000.0 / ms : s.bpm;
        // Both limits are allowed: exactly 60 and exactly 180 pass. For a given intro this sets a
        // window for the loop point: the 32 beats of TRACK_TITLE fit from 10667 ms (just under 180
        // bpm) to 32000 ms (60 bpm). Outside it, change the number of intro bars, in the sections
        // and in intro_bars alike, as the tempo cannot be set directly. A whole-looping song whose
        // bpm was left at 0 also fails here, before render_song could divide by it.
        if (bpm < 60 || bpm > 180) return false;
    }
    // Reached only when all songs have passed. The result covers order, bar counts, loop points
    // and tempo. It does not look at chords, parts, voices or themes, so those need care by hand:
    // a section with .theme = 3, for instance, counts on the third entry of the song's themes
    // being filled, as TRACK_ROAD_4 does with {4, 0.6f, 103}.
    return true;
}
// Runs the check at compile time, so the asset tool cannot be built with a table that fails it.
// That needs both SONGS and MUSIC_TRACKS to stay readable in constant expressions. The one message
// stands for each rule, including a wrong number of songs or a wrong order, not just the loop
// point. After moving a loop point, look at the tempo first; after adding or moving a song, look
// at the count and the track fields.
static_assert(songs_fit_the_tracks(), "a song does not fit its track's loop point");

}  // namespace

// A plain index is enough because the assertion above has proved that song i stands at position i.
// The caller must pass a track number from 0 to MUSIC_TRACK_COUNT - 1, as the value is used as it
// comes. The song is not copied: the reference leads into the constant table, stays valid for the
// whole run and may be shared freely, since nobody can change the song through it. SONGS is
// private to this file, so other code gets its songs through here.
const Song& song_for_track(int track) { return SONGS[track]; }

}  // namespace audio
