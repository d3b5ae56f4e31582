// Loudness as ITU-R BS.1770 measures it: K-weighting, 400 ms blocks, and for a whole programme
// the gated mean (absolute gate at -70 LUFS, relative gate 10 LU under the ungated mean).
// Mono and stereo only; each channel weighs 1, so a mono sound reads as it plays centred.
#pragma once
#include <cstddef>
#include <vector>

namespace audio {

// Below this a measurement found nothing to measure (silence, or everything gated away).
constexpr double SILENT_LUFS = -200.0;

// Samples interleaved over `channels` at `rate`.
struct Signal {
    const float* samples;
    size_t frames;
    int channels;
    int rate;
};

// The loudest 400 ms window, slid sample by sample: how loud a short effect is when it sounds.
// The signal counts as padded with silence, so an effect shorter than a window is diluted as
// the ear hears it against the quiet around it.
double max_momentary_lufs(const Signal& s);

// Gated integrated loudness over 400 ms blocks every 100 ms.
double integrated_lufs(const Signal& s);

// How much the loudest window loses through a 150 Hz second-order high-pass: what a small
// speaker that cannot move air below that leaves of the sound.
double highpass_150_loss_db(const Signal& s);

}  // namespace audio
