// Loudness as the mix report and the baker's mastering measure it, on signals whose loudness is
// known: sines at set levels, the gating case of the recommendation's test set, a short burst.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "audio_loudness.h"

namespace {

constexpr int RATE = 44100;

struct Part {
    double seconds, dbfs;
};

// A sine of `hz` in every channel, at each part's level in turn.
std::vector<float> sine(double hz, int channels, std::vector<Part> parts) {
    std::vector<float> out;
    size_t i = 0;
    for (Part p : parts) {
        const double a = std::pow(10.0, p.dbfs / 20.0);
        for (size_t n = static_cast<size_t>(p.seconds * RATE); n > 0; --n, ++i)
            for (int c = 0; c < channels; ++c) out.push_back(static_cast<float>(a * std::sin(2 * M_PI * hz * i / RATE)));
    }
    return out;
}

audio::Signal signal(const std::vector<float>& x, int channels) {
    return {x.data(), x.size() / static_cast<size_t>(channels), channels, RATE};
}

}  // namespace

TEST(Loudness, KnownSignalsReadTheirKnownLoudness) {
    struct Case {
        const char* what;
        double hz;
        int channels;
        std::vector<Part> parts;
        double integrated, momentary;
    };
    const Case cases[] = {
        {"997 Hz at full scale, one channel", 997, 1, {{5, 0}}, -3.01, -3.01},
        {"1 kHz at -23 dBFS in both channels", 1000, 2, {{20, -23}}, -23.0, -23.0},
        // The quiet ends fall under the relative gate: only the loud middle counts.
        {"-36 / -23 / -36 dBFS for 10 / 60 / 10 s", 1000, 2, {{10, -36}, {60, -23}, {10, -36}}, -23.0, -23.0},
    };
    for (const Case& c : cases) {
        std::vector<float> x = sine(c.hz, c.channels, c.parts);
        EXPECT_NEAR(audio::integrated_lufs(signal(x, c.channels)), c.integrated, 0.1) << c.what;
        EXPECT_NEAR(audio::max_momentary_lufs(signal(x, c.channels)), c.momentary, 0.1) << c.what;
    }
}

// An effect shorter than a window is heard against the silence around it: a 100 ms burst fills a
// quarter of the loudest window, 6 dB under the steady tone; too short for a gated block at all.
TEST(Loudness, AShortBurstCountsAgainstTheSilenceAroundIt) {
    std::vector<float> x = sine(997, 1, {{0.1, 0}});
    EXPECT_NEAR(audio::max_momentary_lufs(signal(x, 1)), -3.01 - 6.02, 0.1);
    EXPECT_EQ(audio::integrated_lufs(signal(x, 1)), audio::SILENT_LUFS);
    std::vector<float> silence(RATE, 0.0f);
    EXPECT_EQ(audio::max_momentary_lufs(signal(silence, 1)), audio::SILENT_LUFS);
    EXPECT_EQ(audio::integrated_lufs(signal(silence, 1)), audio::SILENT_LUFS);
}

// A second-order high-pass at 150 Hz leaves 1 kHz alone and takes 19.1 dB from 50 Hz.
TEST(Loudness, TheSmallSpeakerHighPassTakesTheBassOnly) {
    std::vector<float> mid = sine(1000, 1, {{2, -6}}), bass = sine(50, 1, {{2, -6}});
    EXPECT_NEAR(audio::highpass_150_loss_db(signal(mid, 1)), 0.0, 0.1);
    EXPECT_NEAR(audio::highpass_150_loss_db(signal(bass, 1)), 19.1, 0.2);
}
