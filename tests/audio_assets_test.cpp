// The baked sound effects and music: every file the tables name is in the store, effects are
// clean, music tracks loop without a seam, and the bake is reproducible.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "audio_harmony.h"
#include "audio_mix.h"
#include "audio_music.h"
#include "audio_render.h"
#include "audio_songs.h"
#include "audio_store.h"
#include "bake.h"
#include "services/music_tracks.h"
#include "services/sound_table.h"

namespace {

using audio::Decoded;

std::vector<uint8_t> read_from_store(const std::string& path) { return audio::read_store_file(VEL_STORE, path); }

// Decodes `count` frames from `from` (all of them by default); `frames` is the file's length.
Decoded decode(const std::vector<uint8_t>& bytes, int64_t from = 0, int64_t count = -1) {
    return audio::decode_sound(bytes, from, count);
}

std::set<std::string> effect_paths() {
    std::set<std::string> paths;
    for (int id = 1; id < SOUND_EFFECT_COUNT; ++id) paths.insert(SOUND_EFFECTS[id].path);
    for (int id = 1; id < POSITIONAL_SOUND_COUNT; ++id) paths.insert(POSITIONAL_SOUNDS[id]);
    return paths;
}

float peak_of(const Decoded& d) {
    float p = 0;
    for (float s : d.samples) p = std::max(p, std::fabs(s));
    return p;
}

}  // namespace

TEST(AudioAssets, EverySoundAndTrackTheTablesNameIsInTheStore) {
    std::set<std::string> paths = effect_paths();
    for (const MusicTrack& t : MUSIC_TRACKS) paths.insert(t.path);
    for (const std::string& p : paths) EXPECT_FALSE(read_from_store(p).empty()) << p;
}

TEST(AudioAssets, EffectsAreShortCleanMonoAndNeverClip) {
    constexpr float MINUS_1_DBFS = 0.8913f + 1.0f / 32768;
    for (const std::string& path : effect_paths()) {
        SCOPED_TRACE(path);
        Decoded d = decode(read_from_store(path));
        ASSERT_EQ(d.channels, 1);
        ASSERT_EQ(d.rate, 44100);
        const double seconds = static_cast<double>(d.frames) / d.rate;
        EXPECT_GE(seconds, 0.05);
        EXPECT_LE(seconds, 4.5);
        EXPECT_LE(peak_of(d), MINUS_1_DBFS);
        EXPECT_GT(peak_of(d), 0.1f);  // not silent
        // Faded at both ends, so starting or cutting it never clicks.
        EXPECT_LT(std::fabs(d.samples.front()), 0.01f);
        EXPECT_LT(std::fabs(d.samples.back()), 0.01f);
    }
}

// The player jumps from the last frame back to the loop start, so what precedes the loop start
// must be what precedes the end (compared as the mix report does, below the codec's smearing).
TEST(AudioAssets, MusicTracksLoopWithoutASeam) {
    // libsndfile lands off by hundreds of frames when it seeks into a Vorbis file's last pages,
    // so the end is read on from ten seconds before it.
    constexpr int64_t RUN_UP = 10 * 44100;
    auto before = [&](const std::vector<uint8_t>& bytes, int64_t end) {
        const int64_t from = std::max<int64_t>(0, end - RUN_UP);
        return std::pair{decode(bytes, from, end - from), end - from};
    };
    for (const MusicTrack& t : MUSIC_TRACKS) {
        SCOPED_TRACE(t.path);
        const std::vector<uint8_t> bytes = read_from_store(t.path);
        Decoded head = decode(bytes, 0, 1);
        ASSERT_EQ(head.channels, 2);
        ASSERT_EQ(head.rate, MUSIC_SAMPLE_RATE);
        const int64_t start = music_loop_start_frame(t.loop_start_ms), frames = head.frames;
        ASSERT_GT(frames, start + 20 * head.rate) << "the loop body is shorter than 20 s";
        if (start == 0) continue;  // the whole file loops; see ALoopingBodyRingsIntoItsOwnStart
        const auto [end, end_at] = before(bytes, frames);
        const auto [lead_in, lead_in_at] = before(bytes, start);
        EXPECT_LT(audio::lead_in_mismatch_db(end, end_at, lead_in, lead_in_at), audio::SEAM_MISMATCH_DB)
            << "the frames before the loop start differ from the end";
    }
}

// Every effect as the game plays it sits near the others, survives a small speaker and never
// clips; full-level music matches by loudness; every loop seam is clean (see the mix report).
TEST(AudioAssets, TheMixMeetsItsGoalsAsTheGamePlaysIt) {
    char* text = nullptr;
    size_t size = 0;
    std::FILE* out = open_memstream(&text, &size);
    ASSERT_NE(out, nullptr);
    const bool met = audio::print_mix_report(audio::measure_mix(VEL_STORE), out);
    std::fclose(out);
    EXPECT_TRUE(met) << text;
    std::free(text);
}

// A pad chord held over the whole of a track that loops whole: its release must ring on into
// the track's first frames, so the jump from the last frame to the first is as small as any step.
TEST(AudioAssets, ALoopingBodyRingsIntoItsOwnStart) {
    audio::Song s = audio::song_for_track(TRACK_ROAD_2);
    s.themes = {};
    s.body = {};
    s.body[0] = {.bars = 2, .chords = "i", .parts = audio::P_PAD};
    audio::TrackAudio a = audio::render_song(s, 0);
    ASSERT_EQ(a.loop_start, 0u);
    ASSERT_EQ(a.frames, static_cast<size_t>(44100 * 60 / 118.0 * 8 + 0.5));
    auto at = [&](size_t frame, int c) { return a.stereo[2 * frame + static_cast<size_t>(c)]; };
    auto rms = [&](size_t from, int c) {
        double acc = 0;
        for (size_t i = from; i < from + 512; ++i) acc += double(at(i, c)) * at(i, c);
        return std::sqrt(acc / 512);
    };
    for (int c = 0; c < 2; ++c) {
        const double at_end = rms(a.frames - 512, c);
        ASSERT_GT(at_end, 0.01) << "the pad should be sounding at the end";
        EXPECT_NEAR(rms(0, c) / at_end, 1.0, 0.3) << "the first frames miss the ringing tail";
        float largest_step = 0;
        for (size_t i = a.frames - 2000; i + 1 < a.frames; ++i) largest_step = std::max(largest_step, std::fabs(at(i + 1, c) - at(i, c)));
        EXPECT_LE(std::fabs(at(0, c) - at(a.frames - 1, c)), 1.5f * largest_step);
    }
}

TEST(AudioAssets, LoopStartsFallOnTheFrameThePlayerSeeks) {
    // 14 505 ms at 44.1 kHz is 639 670.5 frames: both sides truncate.
    EXPECT_EQ(music_loop_start_frame(14505), 639670);
    EXPECT_EQ(music_loop_start_frame(0), 0);
    for (const MusicTrack& t : MUSIC_TRACKS) {
        const audio::Song& s = audio::song_for_track(static_cast<int>(&t - MUSIC_TRACKS));
        EXPECT_EQ(t.loop_start_ms == 0, s.intro_bars == 0) << t.path;
    }
}

TEST(AudioAssets, RebakingGivesTheStoredBytes) {
    bake::Store a, b;
    bake::bake_sounds(a);
    bake::bake_sounds(b);
    ASSERT_EQ(a.files.size(), b.files.size());
    for (size_t i = 0; i < a.files.size(); ++i) {
        EXPECT_EQ(a.files[i].bytes, b.files[i].bytes) << a.files[i].path;
        EXPECT_EQ(a.files[i].bytes, read_from_store(a.files[i].path)) << a.files[i].path << " (store is stale?)";
    }
    // Music: nothing random (such as an Ogg stream serial) may reach the file. The shortest track
    // is rebaked in this process and compared with the store's, baked by another.
    EXPECT_EQ(bake::bake_music_track(TRACK_GAME_OVER), read_from_store(MUSIC_TRACKS[TRACK_GAME_OVER].path));
}

TEST(AudioAssets, ASongThatCannotMeetItsLoopPointIsRefused) {
    audio::Song s = audio::song_for_track(TRACK_TITLE);
    EXPECT_THROW(audio::render_song(s, 0), std::invalid_argument);  // intro bars but no loop start
    s.body = {};
    EXPECT_THROW(audio::render_song(s, 14505), std::invalid_argument);
}

// Songs spell their chords as Roman numerals; a misspelt one must stop the bake, not play wrong.
TEST(AudioAssets, ChordNumeralsReadAsWritten) {
    struct Case {
        const char* token;
        int root;
        std::vector<int> tones;
    };
    const Case cases[] = {
        {"I", 0, {0, 4, 7}},        {"vi", 9, {0, 3, 7}},       {"bVII", 10, {0, 4, 7}},
        {"V7", 7, {0, 4, 7, 10}},   {"iio", 2, {0, 3, 6}},      {"IVsus", 5, {0, 5, 7}},
        {"IM7", 0, {0, 4, 7, 11}},  {"#iv", 6, {0, 3, 7}},      {"Iadd9", 0, {0, 4, 7, 14}},
    };
    for (const Case& c : cases) {
        audio::Chord chord = audio::parse_chord(c.token);
        EXPECT_EQ(chord.root, c.root) << c.token;
        EXPECT_EQ(chord.tones, c.tones) << c.token;
    }
    for (const char* bad : {"", "X", "Vi", "V9", "bb"}) EXPECT_THROW(audio::parse_chord(bad), std::invalid_argument) << bad;
    // A bar split in halves, and a held chord merged rather than struck again.
    auto spans = audio::chord_spans("I I IV.V", 3, 16);
    ASSERT_EQ(spans.size(), 3u);
    EXPECT_EQ(spans[0].end, 32);
    EXPECT_EQ(spans[1].start, 32);
    EXPECT_EQ(spans[2].start, 40);
}
