// The mix as the game plays it, measured from the baked store: every effect at its play-volume
// factor through the kit's volume law, every music track by its gated loudness, and the checks
// that keep the files clean (peaks, small speakers, loop seams).
#pragma once
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace audio {

struct EffectMix {
    std::string path;
    int factor;            // play volume at full effect volume (255 without a factor)
    double gain_db;        // what the kit's law makes of it
    double own_lufs;       // loudest 400 ms of the file itself
    double played_lufs;    // own_lufs + gain_db
    double highpass_loss_db;
    double peak_dbfs;
    long clipped;          // samples at full scale
};

struct MusicMix {
    std::string path;
    float designed_db;     // the song's own offset from the common level (0 = full level)
    double integrated_lufs;
    double max_momentary_lufs;
    double peak_dbfs;
    long clipped;
    double seam_db;        // loop seam: the jump's mismatch against the music around it
    bool seam_clean;
};

struct MixReport {
    std::vector<EffectMix> effects;  // every file the effect and positional tables name, once
    std::vector<MusicMix> music;     // in track order
    double median_effect_lufs;       // of the effects as played
    double music_heard_db;           // the music's gain at the default music volume
};

MixReport measure_mix(const std::string& store);

struct Decoded;

// A loop seam of a track with an intro: how far the music leading up to frame `end_a` of `a`
// differs from that leading up to `end_b` of `b` (both stereo), as the mismatch's energy against
// the music's in dB. Compared below about 1 kHz (a triangular moving average), as the codec keeps
// the waveform of the lower bands only, and ending 1024 frames early, clear of the pre-echo it
// smears ahead of the loop start's downbeat.
double lead_in_mismatch_db(const Decoded& a, int64_t end_a, const Decoded& b, int64_t end_b);
constexpr double SEAM_MISMATCH_DB = -13.0;  // 5 % of the energy

// The report's table and its verdicts on the mix goals; false when a goal is missed.
bool print_mix_report(const MixReport& report, std::FILE* out);

// The goals the report holds the mix to.
constexpr double EFFECT_SPREAD_DB = 8.0;     // every effect as played, around the median effect
constexpr double MUSIC_SPREAD_LU = 1.5;      // full-level tracks among themselves (offsets kept)
constexpr double HIGHPASS_LOSS_DB = 6.0;     // the most a small speaker may take from an effect

}  // namespace audio
