// Every music track, rendered from its song and encoded as Ogg Vorbis.
#include "audio_encode.h"
#include "audio_music.h"
#include "audio_render.h"
#include "audio_songs.h"
#include "bake.h"

#include "services/music_tracks.h"

#include <atomic>
#include <thread>

namespace bake {

namespace {

constexpr float MUSIC_QUALITY = 0.4f;
constexpr unsigned WORKERS = 2;  // music is the longest bake; two tracks at a time

}  // namespace

std::vector<uint8_t> bake_music_track(int track) {
    const audio::TrackAudio a = audio::render_song(audio::song_for_track(track), MUSIC_TRACKS[track].loop_start_ms);
    const uint32_t serial = 0x56424700u + static_cast<uint32_t>(track);  // fixed: the bytes never vary
    return audio::ogg_vorbis_bytes(a.stereo, 2, MUSIC_QUALITY, serial);
}

void bake_music(Store& store) {
    std::vector<std::vector<uint8_t>> files(MUSIC_TRACK_COUNT);
    std::atomic<int> next{0};
    auto work = [&] {
        for (int t = next++; t < MUSIC_TRACK_COUNT; t = next++) files[static_cast<size_t>(t)] = bake_music_track(t);
    };
    std::vector<std::thread> pool;
    for (unsigned i = 1; i < WORKERS; ++i) pool.emplace_back(work);
    work();
    for (std::thread& t : pool) t.join();
    for (int t = 0; t < MUSIC_TRACK_COUNT; ++t) store.add(MUSIC_TRACKS[t].path, std::move(files[static_cast<size_t>(t)]));
}

}  // namespace bake
