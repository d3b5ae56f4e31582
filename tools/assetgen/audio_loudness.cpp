/*
 * Measures how loud a sound is by filtering it into a per-frame power curve and averaging that
 * curve over 400 ms stretches. The public functions share one filter pass and one conversion to
 * LUFS, and differ in the averaging: a sliding window that keeps its maximum, or overlapping
 * blocks that pass through two gates. Powers stay linear until the last step, because decibels
 * can't be averaged directly. Sounds with nothing to measure come back as SILENT_LUFS.
 */
#include "audio_loudness.h"

#include <algorithm>
#include <cmath>

namespace audio {

namespace {

constexpr double PI = 3.14159265358979323846;
constexpr double BLOCK_S = 0.4, STEP_S = 0.1;
constexpr double ABSOLUTE_GATE = -70.0, RELATIVE_GATE = -10.0;

// Second-order filter whose coefficients are already divided by a0. z1 and z2 carry its history
// from sample to sample, so each channel needs an instance of its own.
struct Biquad {
    double b0, b1, b2, a1, a2;
    double z1 = 0, z2 = 0;
    double run(double x) {
        double y = b0 * x + z1;
        z1 = b1 * x - a1 * y + z2;
        z2 = b2 * x - a2 * y;
        return y;
    }
};

// The two stages of the K-weighting, derived for any rate from their analogue prototypes
// (at 48 kHz they give the coefficients the recommendation tabulates).
Biquad head_shelf(int rate) {
    const double f0 = 1681.974450955533, gain_db = 3.999843853973347, q = 0.7071752369554196;
    // The tangent pre-warps f0 for the bilinear transform, which keeps the corner in place at any
    // sample rate.
    const double k = std::tan(PI * f0 / rate);
    const double vh = std::pow(10.0, gain_db / 20.0), vb = std::pow(vh, 0.4996667741545416);
    const double a0 = 1.0 + k / q + k * k;
    return {(vh + vb * k / q + k * k) / a0, 2.0 * (k * k - vh) / a0, (vh - vb * k / q + k * k) / a0,
            2.0 * (k * k - 1.0) / a0, (1.0 - k / q + k * k) / a0};
}

Biquad low_cut(int rate, double f0, double q) {
    const double k = std::tan(PI * f0 / rate);
    const double a0 = 1.0 + k / q + k * k;
    return {1.0, -2.0, 1.0, 2.0 * (k * k - 1.0) / a0, (1.0 - k / q + k * k) / a0};
}

// The RLB stage is unnormalised, as in the recommendation; a plain Butterworth high-pass is not.
Biquad butterworth_highpass(int rate, double f0) {
    // With q = 1/sqrt(2) low_cut's a0 equals 1 / norm below, so its a1 and a2 already fit and only
    // the numerator needs scaling to unit gain at the top.
    Biquad b = low_cut(rate, f0, 1.0 / std::sqrt(2.0));
    const double k = std::tan(PI * f0 / rate), norm = 1.0 / (1.0 + std::sqrt(2.0) * k + k * k);
    b.b0 = norm;
    b.b1 = -2.0 * norm;
    b.b2 = norm;
    return b;
}

// Per frame, the K-weighted power summed over the channels, run on for `tail` frames of silence
// so that the filters' ringing counts too.
std::vector<double> weighted_power(const Signal& s, size_t tail, bool highpass_first) {
    std::vector<double> power(s.frames + tail, 0.0);
    for (int c = 0; c < s.channels; ++c) {
        Biquad pre = butterworth_highpass(s.rate, 150.0);
        Biquad shelf = head_shelf(s.rate), rlb = low_cut(s.rate, 38.13547087602444, 0.5003270373238773);
        for (size_t i = 0; i < power.size(); ++i) {
            double x = i < s.frames ? s.samples[i * static_cast<size_t>(s.channels) + static_cast<size_t>(c)] : 0.0;
            if (highpass_first) x = pre.run(x);
            double y = rlb.run(shelf.run(x));
            power[i] += y * y;
        }
    }
    return power;
}

double lufs(double mean_power) {
    return mean_power > 0 ? std::max(SILENT_LUFS, -0.691 + 10.0 * std::log10(mean_power)) : SILENT_LUFS;
}

double max_momentary(const Signal& s, bool highpass_first) {
    const size_t window = static_cast<size_t>(BLOCK_S * s.rate);
    if (s.frames == 0 || s.channels <= 0) return SILENT_LUFS;
    std::vector<double> power = weighted_power(s, window, highpass_first);
    // Windows ending at every frame; those that begin before the first frame hold silence there.
    double sum = 0, best = 0;
    // A running sum makes each window cost one addition and one subtraction. At 48 kHz a window is
    // 19200 frames, so frame 19200 enters as frame 0 leaves.
    for (size_t i = 0; i < power.size(); ++i) {
        sum += power[i];
        if (i >= window) sum -= power[i - window];
        best = std::max(best, sum);
    }
    return lufs(best / static_cast<double>(window));
}

}  // namespace

double max_momentary_lufs(const Signal& s) { return max_momentary(s, false); }

double highpass_150_loss_db(const Signal& s) {
    return max_momentary(s, false) - max_momentary(s, true);
}

// Gives SILENT_LUFS for less than one full block, and drops a last stretch too short to fill one.
// One second at 48 kHz has starts 0, 4800 .. 28800, seven blocks in all.
double integrated_lufs(const Signal& s) {
    const size_t block = static_cast<size_t>(BLOCK_S * s.rate), step = static_cast<size_t>(STEP_S * s.rate);
    if (s.frames < block || s.channels <= 0) return SILENT_LUFS;
    std::vector<double> power = weighted_power(s, 0, false);
    std::vector<double> blocks;
    for (size_t start = 0; start + block <= s.frames; start += step) {
        double sum = 0;
        for (size_t i = start; i < start + block; ++i) sum += power[i];
        blocks.push_back(sum / static_cast<double>(block));
    }
    auto gated_mean = [&](double gate) {
        double sum = 0;
        size_t n = 0;
        for (double b : blocks)
            if (lufs(b) > gate) {
                sum += b;
                ++n;
            }
        return n ? sum / static_cast<double>(n) : 0.0;
    };
    const double ungated = gated_mean(ABSOLUTE_GATE);
    if (ungated <= 0) return SILENT_LUFS;
    // The second gate hangs on the first result: an ungated mean of -20 LUFS keeps only blocks
    // above -30, so quiet passages don't pull the figure down.
    return lufs(gated_mean(lufs(ungated) + RELATIVE_GATE));
}

}  // namespace audio
