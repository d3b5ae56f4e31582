// The sound work of one game frame: the pump's stream refill, effect requests and update_music,
// with a streamed track playing and ten effects overlapping, on real OpenAL (loopback output).
// The mixing itself runs on OpenAL's own thread with a device; it is measured apart.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "../tests/sound_fixtures.h"
#include "bench_support.h"
#include "core/game_state.h"
#include "core/settings.h"
#include "services/sound_manager.h"

namespace {

constexpr int FRAMES_PER_TICK = 750;  // one 17 ms frame of audio at 44.1 kHz
constexpr int EFFECT_IDS[10] = {1, 2, 3, 5, 6, 7, 8, 9, 10, 14};

// A 60 s stereo track with the texture of music (chords over noise) and ten half-second effects,
// for when the baked store has no title theme yet.
std::string write_fixture_store() {
    std::string root = (std::filesystem::temp_directory_path() / "velmortane-sound-bench").string();
    std::vector<float> track = fixtures::sines(60 * fixtures::RATE, {220.0, 277.2}, 0.25f);
    std::vector<float> hiss = fixtures::noise(60 * fixtures::RATE, 2, 0.05f);
    for (size_t i = 0; i < track.size(); ++i) track[i] += hiss[i];
    fixtures::write_sound(root + "/Vel/BGM/title.ogg", track, 2, true);
    for (int id : EFFECT_IDS)
        fixtures::write_sound(root + "/Vel/" + std::string(SOUND_EFFECTS[id].path).substr(4),
                              fixtures::noise(fixtures::RATE / 2, 2, 0.3f), 2, false);
    return root + "/Vel";
}

void start_kit(const std::string& store) {
    bench::start_headless_kit(store);
    kit_audio_open_loopback(fixtures::RATE);
    load_common_sounds();
}

// The baked store when it has the title theme, else the fixture.
void start_sound_scene() {
    start_kit(VEL_STORE);
    if (g_sounds.music[1] < 0) {
        start_kit(write_fixture_store());
    }
    g_game = GameState{};
    g_game.music_slot = 1;
    update_music();
}

std::vector<float> g_mix(FRAMES_PER_TICK * 2);

void BM_SoundFrame(benchmark::State& state) {
    start_sound_scene();
    int frame = 0;
    std::vector<double> cpu_us;
    for (auto _ : state) {
        std::timespec t0{}, t1{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t0);
        process_messages();
        g_game.sound_request = EFFECT_IDS[frame % 10];
        play_requested_sound();
        update_music();
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t1);
        cpu_us.push_back(static_cast<double>(t1.tv_sec - t0.tv_sec) * 1e6 + static_cast<double>(t1.tv_nsec - t0.tv_nsec) / 1e3);
        state.PauseTiming();
        kit_audio_render(g_mix.data(), FRAMES_PER_TICK);
        wait_frame_end(now_ms());
        ++frame;
        state.ResumeTiming();
    }
    // This thread's CPU time per frame: the chunk decodes show in the tail.
    std::sort(cpu_us.begin(), cpu_us.end());
    state.counters["cpu_p50_us"] = cpu_us[cpu_us.size() / 2];
    state.counters["cpu_p99_us"] = cpu_us[cpu_us.size() * 99 / 100];
    state.counters["cpu_max_us"] = cpu_us.back();
    state.counters["track_ms"] = get_sound_total_ms(g_sounds.music[1]);
    bench::end_kit();
}
BENCHMARK(BM_SoundFrame)->Iterations(3600)->Unit(benchmark::kMicrosecond);

void BM_MixOneFrame(benchmark::State& state) {
    start_sound_scene();
    int frame = 0;
    for (auto _ : state) {
        state.PauseTiming();
        process_messages();
        g_game.sound_request = EFFECT_IDS[frame % 10];
        play_requested_sound();
        update_music();
        state.ResumeTiming();
        kit_audio_render(g_mix.data(), FRAMES_PER_TICK);
        state.PauseTiming();
        wait_frame_end(now_ms());
        ++frame;
        state.ResumeTiming();
    }
    bench::end_kit();
}
BENCHMARK(BM_MixOneFrame)->Iterations(3600)->Unit(benchmark::kMicrosecond);

}  // namespace
