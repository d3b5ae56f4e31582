// The instrument presets the songs choose from, and the drum kit.
#include "audio_song.h"

namespace audio {

namespace {

using enum Timbre;

// Field order: timbre gain pan reverb {attack decay sustain release} cutoff env_cutoff sweep detune
// vibrato fm_index fm_ratio legato.
constexpr Instrument PRESETS[] = {
    {FM_LEAD, 0.40f, 0.0f, 0.25f, {0.01f, 0.3f, 0.8f, 0.12f}, 4000, 0, 0.2f, 0, 0.18f, 1.6f, 1, 0.92f},      // LEAD_FM
    {SAW_LEAD, 0.30f, 0.0f, 0.25f, {0.01f, 0.2f, 0.8f, 0.10f}, 1800, 3000, 0.25f, 12, 0.15f, 0, 1, 0.9f},    // LEAD_SAW
    {SQUARE_LEAD, 0.26f, 0.0f, 0.25f, {0.005f, 0.2f, 0.75f, 0.08f}, 2500, 2000, 0.15f, 8, 0.12f, 0, 1, 0.85f},  // LEAD_SQUARE
    {FLUTE, 0.46f, 0.1f, 0.35f, {0.06f, 0.2f, 0.85f, 0.15f}, 4000, 0, 0.2f, 0, 0.15f, 0, 1, 0.95f},         // FLUTE
    {EPIANO, 0.30f, -0.2f, 0.25f, {0.002f, 1.4f, 0.0f, 0.25f}, 4000, 0, 0.2f, 0, 0, 1.2f, 1, 1.0f},          // EPIANO
    {BELL, 0.16f, 0.3f, 0.4f, {0.002f, 1.6f, 0.0f, 0.4f}, 4000, 0, 0.2f, 0, 0, 2.0f, 3.5f, 1.0f},           // BELL
    {PAD, 0.10f, 0.0f, 0.45f, {0.4f, 1.0f, 0.8f, 0.8f}, 1400, 600, 1.5f, 14, 0, 0, 1, 1.0f},                // PAD_WARM
    {PAD, 0.11f, 0.0f, 0.5f, {0.6f, 1.0f, 0.8f, 1.0f}, 700, 300, 2.0f, 18, 0, 0, 1, 1.0f},                  // PAD_DARK
    {STRINGS, 0.11f, 0.0f, 0.45f, {0.18f, 0.5f, 0.85f, 0.5f}, 2600, 400, 0.5f, 10, 0.08f, 0, 1, 1.0f},      // STRINGS
    {BRASS, 0.30f, -0.1f, 0.3f, {0.03f, 0.3f, 0.8f, 0.15f}, 900, 2800, 0.3f, 8, 0.08f, 0, 1, 0.9f},         // BRASS
    {CHOIR, 0.30f, 0.0f, 0.5f, {0.3f, 0.5f, 0.85f, 0.6f}, 3000, 0, 0.2f, 12, 0.12f, 0, 1, 1.0f},            // CHOIR
    {ORGAN, 0.13f, -0.2f, 0.3f, {0.01f, 0.1f, 1.0f, 0.08f}, 4000, 0, 0.2f, 0, 0, 0, 1, 0.95f},              // ORGAN
    {HARP, 0.24f, 0.25f, 0.35f, {0.001f, 2.5f, 1.0f, 0.3f}, 5000, 0, 0.2f, 0, 0, 0, 1, 1.0f},               // HARP
    {HARP, 0.22f, -0.3f, 0.25f, {0.001f, 0.8f, 1.0f, 0.12f}, 3000, 0, 0.2f, 0, 0, 0, 1, 0.9f},              // PLUCK
    {SAW_LEAD, 0.11f, -0.3f, 0.2f, {0.003f, 0.15f, 0.3f, 0.08f}, 1200, 3000, 0.08f, 15, 0, 0, 1, 0.5f},     // STAB
    {SQUARE_LEAD, 0.09f, 0.35f, 0.3f, {0.002f, 0.12f, 0.25f, 0.08f}, 2000, 3000, 0.06f, 0, 0, 0, 1, 0.6f},  // ARP_SQUARE
    {PLUCK_BASS, 0.22f, 0.0f, 0.05f, {0.003f, 0.25f, 0.6f, 0.06f}, 250, 1400, 0.12f, 6, 0, 0, 1, 0.85f},    // BASS_PLUCK
    {SUB_BASS, 0.28f, 0.0f, 0.0f, {0.005f, 0.3f, 0.85f, 0.08f}, 4000, 0, 0.2f, 0, 0, 0, 1, 0.95f},          // BASS_SUB
    {PLUCK_BASS, 0.20f, 0.0f, 0.05f, {0.002f, 0.15f, 0.55f, 0.05f}, 400, 2200, 0.09f, 10, 0, 0, 1, 0.8f},   // BASS_DRIVE
    {WIND, 0.30f, 0.0f, 0.4f, {2.0f, 1.0f, 1.0f, 2.5f}, 4000, 0, 0.2f, 0, 0, 0, 1, 1.0f},                   // WIND
};
// PRESETS takes its length from its rows, and PRESET_COUNT, the last enumerator, equals the number
// of presets, 20. A preset added on one side alone stops the build here. Only the count is
// compared, so two swapped rows still compile: keep the rows in the order of Preset by hand.
static_assert(std::size(PRESETS) == static_cast<size_t>(Preset::PRESET_COUNT));

// Rows are found by their timbre, so their order is free except for the first, which drum_kit
// falls back on. The envelope {0, 0, 1, 0} is flat: no attack or decay, full sustain, no release.
// Fields after it keep the defaults of Instrument.
constexpr Instrument DRUM_KIT[] = {
    {KICK, 0.62f, 0.0f, 0.05f, {0, 0, 1, 0}},
    {SNARE, 0.42f, 0.05f, 0.2f, {0, 0, 1, 0}},
    {HAT, 0.16f, 0.3f, 0.05f, {0, 0, 1, 0}},
    {OPEN_HAT, 0.12f, 0.3f, 0.1f, {0, 0, 1, 0}},
    {CRASH, 0.20f, -0.3f, 0.2f, {0, 0, 1, 0}},
    {TOM, 0.45f, -0.15f, 0.2f, {0, 0, 1, 0}},
    {CLAP, 0.30f, -0.05f, 0.25f, {0, 0, 1, 0}},
    {TIMPANI, 0.42f, 0.1f, 0.4f, {0, 0, 1, 0}},
    {SHAKER, 0.11f, -0.4f, 0.1f, {0, 0, 1, 0}},
};

}  // namespace

// The enum value is the row number, so p must be a real preset; PRESET_COUNT would index one past
// the last row. The reference points into a static table and stays valid for the whole run.
const Instrument& preset(Preset p) { return PRESETS[static_cast<size_t>(p)]; }

// A search rather than an index, because drum timbres share their enum with the pitched ones and
// need not start at zero.
const Instrument& drum_kit(Timbre drum) {
    // The first match wins, so a second row for the same timbre would never be reached.
    for (const Instrument& d : DRUM_KIT)
        if (d.timbre == drum) return d;
    // A timbre without a row, such as FLUTE, gets the kick, so the caller always has an instrument
    // to refer to.
    return DRUM_KIT[0];
}

}  // namespace audio
