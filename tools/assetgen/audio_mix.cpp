/*
 * Checks the finished sound files against the mix goals. measure_mix decodes each effect and music
 * track from the store, takes loudness, peak, clipping and loop-seam figures, and adds the gain at
 * which effects are played. print_mix_report then turns those figures into tables and a single
 * pass or fail. Effects are judged against their own median and music against the median of its
 * full-level tracks, so the goals are about balance, not a fixed level.
 */
#include "audio_mix.h"

#include "audio_loudness.h"
#include "audio_songs.h"
#include "audio_store.h"

#include "core/settings.h"
#include "platform/kit.h"
#include "services/music_tracks.h"
#include "services/sound_table.h"

#include <algorithm>
#include <cmath>
#include <string_view>

namespace audio {

namespace {

// The largest positive 16-bit sample as a float. Comparing with >= also catches -32767 and -32768.
constexpr float FULL_SCALE = 32767.0f / 32768.0f;

// Zero gain would give minus infinity, so it takes the same floor as silent loudness and later
// sums stay finite.
double to_db(double gain) { return gain > 0 ? 20.0 * std::log10(gain) : SILENT_LUFS; }

// Takes a copy because sorting reorders it. An even count averages the middle pair: 1, 2, 4, 9
// gives 3.
double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : 0.5 * (v[n / 2 - 1] + v[n / 2]);
}

// Counts samples rather than frames, so a frame clipped in both channels adds 2.
void peaks(const Decoded& d, double& peak_dbfs, long& clipped) {
    float peak = 0;
    clipped = 0;
    for (float s : d.samples) {
        peak = std::max(peak, std::fabs(s));
        clipped += std::fabs(s) >= FULL_SCALE;
    }
    peak_dbfs = to_db(peak);
}

// The Signal only points at d's samples, so d must outlive it. The max guards the division when a
// sound has no channels.
Signal signal_of(const Decoded& d) {
    return {d.samples.data(), static_cast<size_t>(d.samples.size() / static_cast<size_t>(std::max(d.channels, 1))),
            d.channels, d.rate};
}

// A track that loops whole: the jump from its last frame to its first against the largest
// step of its last 2000 frames, in dB.
double wrap_seam_db(const Decoded& d) {
    // `largest` starts just above zero so that a silent ending doesn't divide by zero. Both maxima
    // run over all channels: a jump of 0.03 against a step of 0.02 gives about 3.5 dB.
    double worst = 0, largest = 1e-9;
    for (int c = 0; c < d.channels; ++c) {
        worst = std::max(worst, static_cast<double>(std::fabs(d.at(0, c) - d.at(d.frames - 1, c))));
        for (int64_t i = d.frames - 2000; i + 1 < d.frames; ++i)
            largest = std::max(largest, static_cast<double>(std::fabs(d.at(i + 1, c) - d.at(i, c))));
    }
    return to_db(worst / largest);
}

constexpr double WRAP_SEAM_LIMIT_DB = 3.5;  // jump at most 1.5 times the largest step

// The result points into `path`, which has to outlive it.
const char* file_name(const std::string& path) { return path.c_str() + path.rfind('/') + 1; }

}  // namespace

// Compares the sound leading up to two points, as the energy of the difference relative to a's
// energy; lower is a closer match. It expects stereo, and both ends at least 2110 frames in: 1024
// left clear, 1024 compared and 62 more for the smoothing to reach back.
double lead_in_mismatch_db(const Decoded& a, int64_t end_a, const Decoded& b, int64_t end_b) {
    constexpr int64_t WINDOW = 1024, SMOOTH = 32, CLEAR = 1024;
    auto smoothed_before = [&](const Decoded& d, int64_t end) {
        std::vector<double> out;  // interleaved, as decoded
        for (int64_t i = end - CLEAR - WINDOW; i < end - CLEAR; ++i)
            for (int c = 0; c < 2; ++c) {
                // A triangular average over 63 frames, with weights 1 .. 32 .. 1 that add up to 32
                // * 32 = 1024, hence the divisor. It damps high frequencies, so the comparison
                // rests on the lower part of the sound.
                double acc = 0;
                for (int64_t k = 0; k < 2 * SMOOTH - 1; ++k)
                    acc += static_cast<double>(SMOOTH - std::llabs(k - (SMOOTH - 1))) * d.at(i - k, c);
                out.push_back(acc / (SMOOTH * SMOOTH));
            }
        return out;
    };
    const std::vector<double> x = smoothed_before(a, end_a), y = smoothed_before(b, end_b);
    double diff = 0, energy = 0;
    for (size_t i = 0; i < x.size(); ++i) {
        diff += (x[i] - y[i]) * (x[i] - y[i]);
        energy += x[i] * x[i];
    }
    // The small constants keep the logarithm finite: identical stretches come out strongly
    // negative, while two silent ones give 0 dB.
    return 10.0 * std::log10((diff + 1e-12) / (energy + 1e-12));
}

MixReport measure_mix(const std::string& store) {
    MixReport r;
    auto add_effect = [&](const char* path, int factor) {
        // A file used by several entries is measured once, and the first factor met stands.
        for (const EffectMix& e : r.effects)
            if (e.path == path) return;
        Decoded d = decode_sound(read_store_file(store, path));
        // The row starts out silent, so a file that yields no channels still shows in the report,
        // near -200, instead of vanishing from it.
        EffectMix e{path, factor, to_db(sound_volume_gain(factor)), SILENT_LUFS, SILENT_LUFS, 0, SILENT_LUFS, 0};
        if (d.channels > 0) {
            const Signal s = signal_of(d);
            e.own_lufs = max_momentary_lufs(s);
            e.highpass_loss_db = highpass_150_loss_db(s);
            peaks(d, e.peak_dbfs, e.clipped);
        }
        // Gain in decibels simply adds to loudness: -20 LUFS played at -6 dB is -26.
        e.played_lufs = e.own_lufs + e.gain_db;
        r.effects.push_back(e);
    };
    for (int id = 1; id < SOUND_EFFECT_COUNT; ++id)
        add_effect(SOUND_EFFECTS[id].path, SOUND_EFFECTS[id].play_volume == NO_PLAY_VOLUME ? 255 : SOUND_EFFECTS[id].play_volume);
    // These come after the effects table, so a file listed in both keeps the factor from that
    // table instead of 255.
    for (int id = 1; id < POSITIONAL_SOUND_COUNT; ++id) add_effect(POSITIONAL_SOUNDS[id], 255);
    std::vector<double> played;
    for (const EffectMix& e : r.effects) played.push_back(e.played_lufs);
    r.median_effect_lufs = median(played);

    for (int t = 0; t < MUSIC_TRACK_COUNT; ++t) {
        const MusicTrack& track = MUSIC_TRACKS[t];
        Decoded d = decode_sound(read_store_file(store, track.path));
        // seam_clean starts false, so a track that can't be decoded or lasts two seconds or less
        // fails the seam goal.
        MusicMix m{track.path, song_for_track(t).level_db, SILENT_LUFS, SILENT_LUFS, SILENT_LUFS, 0, 0, false};
        if (d.channels > 0 && d.frames > 2 * d.rate) {
            const Signal s = signal_of(d);
            m.integrated_lufs = integrated_lufs(s);
            m.max_momentary_lufs = max_momentary_lufs(s);
            peaks(d, m.peak_dbfs, m.clipped);
            const int64_t start = music_loop_start_frame(track.loop_start_ms);
            // A track with an intro jumps from its end to `start`, so what precedes the end must
            // match what precedes `start`. One that loops whole has nothing before frame 0 to
            // compare, and its jump is measured directly.
            m.seam_db = start > 0 ? lead_in_mismatch_db(d, d.frames, d, start) : wrap_seam_db(d);
            // The two seam figures are different measures, so each has its own limit.
            m.seam_clean = m.seam_db < (start > 0 ? SEAM_MISMATCH_DB : WRAP_SEAM_LIMIT_DB);
        }
        r.music.push_back(m);
    }
    // The default configured volume, scaled to the same 0 .. 255 factor the effects use and
    // truncated to a whole number.
    r.music_heard_db = to_db(sound_volume_gain(static_cast<int>(ConfigData{}.bgm_volume * 255.0f)));
    return r;
}

// Returns true only if effect spread, high-pass loss, music levels, loop seams and clipping all
// meet their goals.
bool print_mix_report(const MixReport& r, std::FILE* out) {
    bool met = true;
    double lowest = 1e9, highest = -1e9, worst_loss = 0;
    long clipped = 0;
    std::fprintf(out, "%-24s %6s %6s %7s %7s %7s %6s %6s %5s\n", "effect", "factor", "gain", "own", "played",
                 "vs med", "hp150", "peak", "clip");
    for (const EffectMix& e : r.effects) {
        const double rel = e.played_lufs - r.median_effect_lufs;
        std::fprintf(out, "%-24s %6d %6.1f %7.1f %7.1f %+7.1f %6.1f %6.1f %5ld\n", file_name(e.path), e.factor,
                     e.gain_db, e.own_lufs, e.played_lufs, rel, e.highpass_loss_db, e.peak_dbfs, e.clipped);
        lowest = std::min(lowest, rel);
        highest = std::max(highest, rel);
        // Starting from 0 means an effect that gains level through the high-pass doesn't count as
        // a loss.
        worst_loss = std::max(worst_loss, e.highpass_loss_db);
        clipped += e.clipped;
    }
    const bool spread_ok = lowest >= -EFFECT_SPREAD_DB && highest <= EFFECT_SPREAD_DB;
    const bool loss_ok = worst_loss <= HIGHPASS_LOSS_DB;
    std::fprintf(out, "effects as played (momentary max, LUFS): median %.1f, from %+.1f to %+.1f dB (goal within %.0f): %s\n",
                 r.median_effect_lufs, lowest, highest, EFFECT_SPREAD_DB, spread_ok ? "met" : "MISSED");
    std::fprintf(out, "150 Hz high-pass: worst loss %.1f dB (goal at most %.0f): %s\n", worst_loss, HIGHPASS_LOSS_DB,
                 loss_ok ? "met" : "MISSED");
    met = met && spread_ok && loss_ok;

    // Full-level tracks among themselves; the quieter ones against the same level less their offset.
    std::vector<double> full;
    for (const MusicMix& m : r.music)
        if (m.designed_db == 0) full.push_back(m.integrated_lufs);
    const double reference = median(full);
    double full_lo = 1e9, full_hi = -1e9, offset_worst = 0;
    bool seams_ok = true;
    std::vector<double> stage;
    std::fprintf(out, "\n%-24s %6s %7s %7s %7s %6s %5s %9s\n", "music", "offset", "integr", "vs lvl", "max mom",
                 "peak", "clip", "loop seam");
    for (const MusicMix& m : r.music) {
        // Taking off the designed offset puts quieter tracks on the common scale: -21.5 LUFS with
        // an offset of -6 against a reference of -16 is +0.5.
        const double rel = m.integrated_lufs - m.designed_db - reference;
        std::fprintf(out, "%-24s %6.1f %7.1f %+7.1f %7.1f %6.1f %5ld %6.1f %s\n", file_name(m.path), m.designed_db,
                     m.integrated_lufs, rel, m.max_momentary_lufs, m.peak_dbfs, m.clipped, m.seam_db,
                     m.seam_clean ? "ok" : "SEAM");
        // Full-level tracks are held to the distance between loudest and quietest, offset tracks
        // to their distance from the reference.
        if (m.designed_db == 0) {
            full_lo = std::min(full_lo, m.integrated_lufs);
            full_hi = std::max(full_hi, m.integrated_lufs);
        } else {
            offset_worst = std::max(offset_worst, std::fabs(rel));
        }
        seams_ok = seams_ok && m.seam_clean;
        clipped += m.clipped;
        const std::string_view name = file_name(m.path);
        // Stage music is picked by file name, so renaming a track can take it out of the median
        // below without changing any goal.
        if (name.starts_with("stage") && (name.find("road") != name.npos || name.find("boss") != name.npos))
            stage.push_back(m.integrated_lufs + r.music_heard_db);
    }
    const bool music_ok = full_hi - full_lo <= MUSIC_SPREAD_LU && offset_worst <= MUSIC_SPREAD_LU;
    std::fprintf(out, "full-level music (integrated, gated): %.1f to %.1f LUFS, spread %.1f LU (goal at most %.1f); "
                      "offset tracks off their design by at most %.1f LU: %s\n",
                 full_lo, full_hi, full_hi - full_lo, MUSIC_SPREAD_LU, offset_worst, music_ok ? "met" : "MISSED");
    std::fprintf(out, "loop seams: %s; clipped samples in all files: %ld\n", seams_ok ? "all clean" : "SEAM FOUND", clipped);
    // `clipped` holds effects and music together, and a single clipped sample in either fails the
    // mix.
    met = met && music_ok && seams_ok && clipped == 0;

    // Against the music as the default volumes play it (for reading, not a goal of its own).
    const double stage_music = median(stage);
    int below = 0;
    // Sets an effect's loudest 400 ms against the music's integrated level. The count is only
    // printed and leaves `met` alone.
    for (const EffectMix& e : r.effects) below += e.played_lufs < stage_music;
    std::fprintf(out, "at the default music volume (%.1f dB) the stage music runs at %.1f LUFS (median integrated); "
                      "%d of %zu effects peak below it\n",
                 r.music_heard_db, stage_music, below, r.effects.size());
    return met;
}

}  // namespace audio
