// The kit's sound: the clock bookkeeping the game relies on, and the real output rendered
// through a loopback device (voices, sample-exact loops, streaming, volume, positional fall-off,
// the spectrum of the data).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "core/settings.h"
#include "platform/kit.h"
#include "platform/kit_dev.h"
#include "sound_fixtures.h"
#include "test_support.h"

namespace {

using fixtures::RATE;
constexpr int FRAME_MS = 17;
constexpr int FRAMES_PER_TICK = 750;  // about one 17 ms game frame of audio

// A temporary Vel/ store with the headless kit on it, optionally with loopback output.
struct SoundKit {
    TempDir dir;
    bool device = false;
    std::vector<float> out;  // everything rendered, interleaved stereo

    std::string path(const std::string& name) const { return dir.file("Vel/" + name); }
    void add(const std::string& name, const std::vector<float>& samples, int channels, bool ogg) {
        ASSERT_TRUE(fixtures::write_sound(path(name), samples, channels, ogg));
    }
    void start(bool with_device) {
        start_headless_kit(dir.file("user"), dir.file("Vel"));
        device = with_device && kit_audio_open_loopback(RATE);
        ASSERT_EQ(device, with_device);
    }
    ~SoundKit() { stop_kit(); }

    void render(int frames) {
        size_t at = out.size();
        out.resize(at + static_cast<size_t>(frames) * 2);
        ASSERT_TRUE(kit_audio_render(out.data() + at, frames));
    }
    // One game frame: the pump (which refills streams), the audio of the frame, the clock.
    void frame() {
        process_messages();
        if (device) render(FRAMES_PER_TICK);
        wait_frame_end(now_ms());
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) frame();
    }
};

double rms(const std::vector<float>& out, size_t from_frame, size_t to_frame, int channel) {
    double sum = 0;
    for (size_t i = from_frame; i < to_frame; ++i) sum += out[i * 2 + channel] * out[i * 2 + channel];
    return std::sqrt(sum / static_cast<double>(to_frame - from_frame));
}

double peak(const std::vector<float>& out, size_t from_frame) {
    double p = 0;
    for (size_t i = from_frame * 2; i < out.size(); ++i) p = std::max(p, static_cast<double>(std::fabs(out[i])));
    return p;
}

}  // namespace

// --- The clock: what the game asks, with no device at all -------------------------------------

TEST(SoundClock, OnceSoundsPlayForTheirLengthAndLoopsReturnToTheirLoopStart) {
    SoundKit k;
    k.add("sound/one_second.wav", fixtures::noise(RATE, 1, 0.3f), 1, false);
    k.start(false);
    int once = load_sound("Vel/sound/one_second.wav");
    int loop = load_sound("Vel/sound/one_second.wav");
    ASSERT_GE(once, 0);
    EXPECT_EQ(get_sound_total_ms(once), 1000);
    set_sound_loop_start_ms(loop, 600);

    play_sound(once, PLAY_ONCE);
    play_sound(loop, PLAY_LOOP);
    k.frames(58);  // 986 ms
    EXPECT_TRUE(is_sound_playing(once));
    EXPECT_EQ(get_sound_position_ms(once), 986);
    k.frame();  // 1003 ms: over
    EXPECT_FALSE(is_sound_playing(once));
    EXPECT_EQ(get_sound_position_ms(once), 0);

    // 1003 ms into a loop of 600..1000 ms: 3 ms past the loop start.
    EXPECT_TRUE(is_sound_playing(loop));
    EXPECT_EQ(get_sound_position_ms(loop), 603);
    k.frames(24);  // 1411 ms: 411 ms past the end, 11 ms into the second pass of the 400 ms loop
    EXPECT_EQ(get_sound_position_ms(loop), 611);
    stop_sound(loop);
    EXPECT_FALSE(is_sound_playing(loop));
}

TEST(SoundClock, OverlappingPlaysTakeAFreeVoiceThenTheOldest) {
    SoundKit k;
    k.add("sound/hit.wav", fixtures::noise(RATE / 10, 1, 0.3f), 1, false);  // 100 ms
    k.start(false);
    int s = load_sound("Vel/sound/hit.wav", 3);
    for (int i = 0; i < 3; ++i) {
        play_sound(s, PLAY_ONCE);
        k.frame();
    }
    // Voices started at 0, 17 and 34 ms: the sound plays until the last one ends at 134 ms.
    EXPECT_EQ(get_sound_position_ms(s), 17);
    k.frames(4);  // 119 ms
    EXPECT_TRUE(is_sound_playing(s));
    // All three busy until 100 ms; at 119 the first is free again, and a new play takes it.
    play_sound(s, PLAY_ONCE);
    EXPECT_EQ(get_sound_position_ms(s), 0);
    k.frames(5);  // 204 ms: the new voice (from 119) plays until 219
    EXPECT_TRUE(is_sound_playing(s));
    stop_sound(s);
    EXPECT_FALSE(is_sound_playing(s));
}

TEST(SoundClock, HandlesThatAreNotSoundsAreIgnored) {
    SoundKit k;
    k.add("sound/hit.wav", fixtures::noise(RATE / 10, 1, 0.3f), 1, false);
    write_file(k.path("sound/text.wav"), std::string("RIFF but not really a sound file"));
    k.add("sound/three.wav", fixtures::noise(RATE / 10, 3, 0.3f), 3, false);
    k.start(false);
    for (const char* bad : {"Vel/sound/missing.wav", "Vel/sound/text.wav", "Vel/sound/three.wav"})
        EXPECT_EQ(load_sound(bad), -1) << bad;
    int s = load_sound("Vel/sound/hit.wav");
    delete_sound(s);
    float bins[8];
    for (int h : {-1, s, 12345}) {
        play_sound(h, PLAY_LOOP);
        EXPECT_FALSE(is_sound_playing(h));
        EXPECT_EQ(get_sound_total_ms(h), 0);
        EXPECT_FALSE(get_sound_spectrum(h, bins, 8));
    }
    // The slot is reused, but the old handle does not reach the new sound.
    int t = load_sound("Vel/sound/hit.wav");
    play_sound(s, PLAY_ONCE);
    EXPECT_FALSE(is_sound_playing(t));
}

// The game's decisions hang on is_sound_playing, so a run with speakers and one without must
// answer alike, frame by frame, for short, overlapping, looping and streamed sounds.
TEST(SoundDevice, AnswersTheSameWithAndWithoutADevice) {
    auto run = [](bool device) {
        SoundKit k;
        k.add("sound/short.wav", fixtures::noise(RATE / 5, 2, 0.2f), 2, false);
        k.add("sound/item.ogg", fixtures::noise(RATE / 3, 2, 0.2f), 2, true);
        k.add("BGM/track.ogg", fixtures::noise(RATE * 11, 2, 0.2f), 2, true);
        k.start(device);
        int a = load_sound("Vel/sound/short.wav", 3);
        int b = load_sound("Vel/sound/item.ogg", 1);
        int m = load_sound("Vel/BGM/track.ogg");
        set_sound_loop_start_ms(m, 4000);
        std::vector<int> answers;
        for (int f = 0; f < 760; ++f) {  // 12.9 s: the track has looped
            if (f % 7 == 0) play_sound(a, PLAY_ONCE);
            if (f % 40 == 5) play_sound(b, PLAY_ONCE);
            if (f == 3) play_sound(m, PLAY_LOOP);
            if (f == 700) stop_sound(m);  // 11.9 s: after the first return to the loop start
            if (f == 710) play_sound(m, PLAY_LOOP);
            for (int h : {a, b, m}) {
                answers.push_back(is_sound_playing(h));
                answers.push_back(get_sound_position_ms(h));
            }
            k.frame();
        }
        return answers;
    };
    std::vector<int> without = run(false);
    std::vector<int> with = run(true);
    ASSERT_EQ(without.size(), with.size());
    EXPECT_TRUE(without == with);
}

// --- The real output, rendered through loopback --------------------------------------------------

struct LoopCase {
    const char* name;
    double seconds;  // above ten seconds the sound is streamed
    bool ogg;
    int loop_start_ms;
};

void PrintTo(const LoopCase& c, std::ostream* os) { *os << c.name; }

class SoundLoop : public ::testing::TestWithParam<LoopCase> {};

// Rendered output from the first frame on is the file straight through, then from the loop start
// on, every sample in place: a frame lost or repeated at the seam (or in a stream's chunks) shows.
TEST_P(SoundLoop, ReturnsToTheLoopStartSampleExact) {
    const LoopCase& c = GetParam();
    SoundKit k;
    const int64_t total = static_cast<int64_t>(c.seconds * RATE);
    std::string file = std::string("BGM/loop.") + (c.ogg ? "ogg" : "wav");
    k.add(file, fixtures::noise(total, 2, 0.4f), 2, c.ogg);
    std::vector<float> ref = fixtures::decode(k.path(file));
    ASSERT_EQ(static_cast<int64_t>(ref.size()), total * 2);
    k.start(true);
    int s = load_sound(("Vel/" + file).c_str());
    set_sound_loop_start_ms(s, c.loop_start_ms);
    play_sound(s, PLAY_LOOP);
    const int64_t loop = static_cast<int64_t>(c.loop_start_ms) * RATE / 1000;
    const int64_t wanted = total + (total - loop) + RATE / 2;  // past the seam twice
    while (static_cast<int64_t>(k.out.size()) < wanted * 2) {
        k.render(FRAMES_PER_TICK);
        process_messages();
    }
    int64_t mismatches = 0, first = -1;
    for (int64_t i = 0; i < wanted; ++i) {
        int64_t src = i < total ? i : loop + (i - total) % (total - loop);
        for (int ch = 0; ch < 2; ++ch) {
            // The kit plays 16-bit samples: one step of rounding is all that may differ.
            if (std::fabs(k.out[i * 2 + ch] - ref[src * 2 + ch]) > 1.5f / 32768.0f) {
                if (first < 0) first = i;
                ++mismatches;
            }
        }
    }
    EXPECT_EQ(mismatches, 0) << "first at output frame " << first << " (loop body starts at " << total << ")";
}

INSTANTIATE_TEST_SUITE_P(Sounds, SoundLoop,
                         ::testing::Values(LoopCase{"whole_wav", 2.5, false, 1234}, LoopCase{"whole_ogg", 2.5, true, 777},
                                           LoopCase{"streamed_wav", 10.5, false, 4321},
                                           LoopCase{"streamed_ogg", 10.5, true, 9876},
                                           LoopCase{"streamed_ogg_from_zero", 10.5, true, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SoundOutput, StoppedAndFinishedSoundsFallSilent) {
    SoundKit k;
    k.add("sound/blip.wav", fixtures::noise(RATE / 10, 2, 0.4f), 2, false);
    k.add("BGM/long.ogg", fixtures::noise(RATE * 11, 2, 0.4f), 2, true);
    k.start(true);
    int blip = load_sound("Vel/sound/blip.wav");
    int track = load_sound("Vel/BGM/long.ogg");
    play_sound(blip, PLAY_ONCE);
    play_sound(track, PLAY_LOOP);
    k.frames(10);
    EXPECT_GT(rms(k.out, 0, 4000, 0), 0.1);
    stop_sound(track);
    size_t stopped = k.out.size() / 2;
    k.frames(10);  // the blip ended on its own at 100 ms
    EXPECT_EQ(peak(k.out, stopped), 0.0);
    // A once-stream ends at its end, however far ahead it was decoded.
    play_sound(track, PLAY_ONCE);
    k.frames(700);  // 11.9 s
    EXPECT_FALSE(is_sound_playing(track));
    size_t after_end = k.out.size() / 2 - 40 * FRAMES_PER_TICK;  // from 11.2 s on
    EXPECT_EQ(peak(k.out, after_end), 0.0);
}

TEST(SoundOutput, VolumeScalesTheAmplitudeFromSilentToFull) {
    SoundKit k;
    k.add("sound/tone.wav", fixtures::sines(RATE, {1000.0, 1000.0}, 0.5f), 2, false);
    std::vector<float> ref = fixtures::decode(k.path("sound/tone.wav"));
    k.start(true);
    int s = load_sound("Vel/sound/tone.wav");
    struct Case {
        int volume;
        double gain;
    };
    for (Case c : {Case{255, 1.0}, Case{128, 0.5020}, Case{64, 0.2510}, Case{0, 0.0}}) {
        k.out.clear();
        set_sound_volume(s, c.volume);
        play_sound(s, PLAY_ONCE);
        k.frames(10);
        double ratio = rms(k.out, 1000, 7000, 0) / rms(ref, 1000, 7000, 0);
        EXPECT_NEAR(ratio, c.gain, 0.002) << "volume " << c.volume;
    }
}

// Linear fall-off from the listener to silence at the radius, straight ahead of the listener.
TEST(SoundOutput, PositionalSoundsFadeLinearlyToSilenceAtTheirRadius) {
    SoundKit k;
    k.add("sound/water.wav", fixtures::noise(RATE, 1, 0.4f), 1, false);
    k.start(true);
    set_sound_3d_mode(true);
    int s = load_sound("Vel/sound/water.wav");
    set_sound_3d_mode(false);
    const Vec3 listener(12800, 200, 12800);
    set_listener(listener, Vec3(0, 0, 1));
    set_sound_radius(s, 16000);
    auto level_at = [&](float distance) {
        k.out.clear();
        set_sound_position(s, listener + Vec3(0, 0, distance));
        play_sound(s, PLAY_ONCE);
        k.frames(10);
        return rms(k.out, 1000, 7000, 0);
    };
    const double full = level_at(1.0f);
    ASSERT_GT(full, 0.05);
    for (float fraction : {0.25f, 0.5f, 0.9f})
        EXPECT_NEAR(level_at(fraction * 16000) / full, 1.0 - fraction, 0.01) << fraction;
    EXPECT_EQ(level_at(16000.0f), 0.0);
    EXPECT_EQ(level_at(25600.0f), 0.0);
}

// +y up and the game's left-handed axes: facing +z, +x is on the right.
TEST(SoundOutput, PositionalSoundsPanByWhereTheListenerFaces) {
    SoundKit k;
    k.add("sound/train.wav", fixtures::noise(RATE, 2, 0.4f), 2, false);
    k.start(true);
    set_sound_3d_mode(true);
    int s = load_sound("Vel/sound/train.wav");
    set_sound_3d_mode(false);
    set_sound_radius(s, 25600);
    set_sound_position(s, Vec3(1000, 0, 0));
    struct Case {
        Vec3 front;
        int louder;  // 0 left, 1 right
    };
    for (Case c : {Case{Vec3(0, 0, 1), 1}, Case{Vec3(0, 0, -1), 0}, Case{Vec3(1, 0, 0.01f), -1}}) {
        k.out.clear();
        set_listener(Vec3(0, 0, 0), c.front);
        play_sound(s, PLAY_ONCE);
        k.frames(10);
        double left = rms(k.out, 1000, 7000, 0), right = rms(k.out, 1000, 7000, 1);
        if (c.louder < 0) {
            EXPECT_NEAR(left / right, 1.0, 0.05) << "straight ahead";
        } else {
            EXPECT_GT((c.louder ? right / left : left / right), 2.0) << c.front.z;
        }
    }
}

// --- The spectrum of the data ---------------------------------------------------------------------

TEST(SoundSpectrum, PeaksAtEachChannelsFrequencyWithOrWithoutADevice) {
    for (bool device : {false, true}) {
        SoundKit k;
        // Bin-centred tones: bin 100 on the left, bin 300 on the right, amplitude 0.5.
        const double bin_hz = static_cast<double>(RATE) / SPECTRUM_SIZE;
        k.add("sound/tones.wav", fixtures::sines(RATE, {100 * bin_hz, 300 * bin_hz}, 0.5f), 2, false);
        k.start(device);
        int s = load_sound("Vel/sound/tones.wav");
        std::vector<float> left(SPECTRUM_SIZE + 4), right(SPECTRUM_SIZE + 4);
        ASSERT_TRUE(get_sound_spectrum_at(s, 200, 0, left.data(), static_cast<int>(left.size())));
        ASSERT_TRUE(get_sound_spectrum_at(s, 200, 1, right.data(), static_cast<int>(right.size())));
        EXPECT_EQ(std::max_element(left.begin(), left.begin() + 2049) - left.begin(), 100);
        EXPECT_EQ(std::max_element(right.begin(), right.begin() + 2049) - right.begin(), 300);
        EXPECT_NEAR(left[100], 0.5, 0.01);  // the tone's amplitude
        EXPECT_FLOAT_EQ(left[SPECTRUM_SIZE - 100], left[100]);
        EXPECT_EQ(left[SPECTRUM_SIZE], 0.0f);
    }
}

// A streamed track's spectrum comes from its data at the play position, past the loop too.
TEST(SoundSpectrum, FollowsTheTrackItIsAskedAbout) {
    SoundKit k;
    // 6 s of a 1 kHz tone, then 6 s of a 3 kHz tone; the loop starts at 2 s, in the first.
    std::vector<float> low = fixtures::sines(6 * RATE, {1000.0}, 0.5f);
    std::vector<float> high = fixtures::sines(6 * RATE, {3000.0}, 0.5f);
    low.insert(low.end(), high.begin(), high.end());
    k.add("BGM/two_tones.ogg", low, 1, true);
    k.start(false);
    int s = load_sound("Vel/BGM/two_tones.ogg");
    set_sound_loop_start_ms(s, 2000);
    auto peak_hz = [&](int position_ms) {
        std::vector<float> bins(3200);
        EXPECT_TRUE(get_sound_spectrum_at(s, position_ms, 0, bins.data(), 3200));
        auto top = std::max_element(bins.begin(), bins.begin() + 2049) - bins.begin();
        return static_cast<double>(top) * RATE / SPECTRUM_SIZE;
    };
    EXPECT_NEAR(peak_hz(1000), 1000, 11);
    EXPECT_NEAR(peak_hz(9000), 3000, 11);
    EXPECT_NEAR(peak_hz(3000), 1000, 11);  // back again: a seek, not a read onwards
    play_sound(s, PLAY_LOOP);
    std::vector<float> own(3200);
    k.frames(840);  // 14.3 s: looped back to 2 s + 2.3 s, in the low tone
    ASSERT_TRUE(get_sound_spectrum(s, own.data(), 3200));
    auto top = std::max_element(own.begin(), own.begin() + 2049) - own.begin();
    EXPECT_NEAR(static_cast<double>(top) * RATE / SPECTRUM_SIZE, 1000, 11);
}

// --- A scripted run recorded by the runner -------------------------------------------------------

// The capture holds the baked title theme as the player hears it: every sample in place, at the
// title's music volume, from the frame it starts.
TEST(SoundCapture, TheRunnerRecordsTheTitleThemeAsItPlays) {
    TempDir dir;
    write_file(dir.file("s.txt"), std::string("40 press Z\n45 release Z\n"));
    ASSERT_EQ(run_runner({"--script", dir.file("s.txt"), "--frames", "300", "--data-dir", dir.file("data"),
                          "--audio-out", dir.file("run.wav")}),
              0);
    int channels = 0;
    std::vector<float> cap = fixtures::decode(dir.file("run.wav"), &channels);
    ASSERT_EQ(channels, 2);
    EXPECT_GE(static_cast<int64_t>(cap.size() / 2), 298LL * FRAME_MS * RATE / 1000);

    start_headless_kit(dir.file("user"));
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(read_asset("Vel/BGM/title.ogg", &bytes));
    stop_kit();
    write_file(dir.file("title.ogg"), std::vector<unsigned char>(bytes.begin(), bytes.end()));
    std::vector<float> theme = fixtures::decode(dir.file("title.ogg"));
    ASSERT_GT(theme.size(), static_cast<size_t>(3 * RATE * 2));

    const float gain = sound_volume_gain(static_cast<int>(ConfigData{}.bgm_volume * 255.0f));
    // Where the theme begins in the capture: the offset that fits its first second best.
    const int64_t probe = RATE, probe_len = 256;
    int64_t start = -1;
    double best = 1e9;
    for (int64_t o = 0; (o + probe + probe_len) * 2 <= static_cast<int64_t>(cap.size()) && o < 3 * RATE; ++o) {
        double err = 0;
        for (int64_t i = probe; i < probe + probe_len && err < best; ++i) err += std::fabs(cap[(o + i) * 2] - gain * theme[i * 2]);
        if (err < best) {
            best = err;
            start = o;
        }
    }
    ASSERT_GE(start, 0);
    int64_t mismatches = 0;
    const int64_t end = std::min<int64_t>(static_cast<int64_t>(cap.size() / 2) - start, 4 * RATE);
    for (int64_t i = 0; i < end; ++i)
        for (int ch = 0; ch < 2; ++ch)
            if (std::fabs(cap[(start + i) * 2 + ch] - gain * theme[i * 2 + ch]) > 2.0f / 32768.0f) ++mismatches;
    EXPECT_EQ(mismatches, 0) << "theme starts at capture frame " << start;
}
