// Sounds: loading, playing and the play-position bookkeeping that answers is_sound_playing.
#include <sndfile.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/kit.h"
#include "platform/kit_dev.h"
#include "platform/kit_state.h"

using namespace kit;

namespace {

struct Sound {
    bool in_use = false;
    int generation = 0;
    bool positional = false;
    int buffers = 1;
    int total_ms = 0;
    int volume = 255;
    int loop_start_ms = 0;
    bool playing = false;
    bool looping = false;
    int started_ms = 0;
    int play_count = 0;
    Vec3 position{0, 0, 0};
    float radius = 0;
};

constexpr int MAX_SOUNDS = 512;
constexpr int SOUND_SLOT_BITS = 9;
Sound g_sounds[MAX_SOUNDS];
bool g_load_3d = false;

Sound* sound_at(int h) {
    if (h < 0) return nullptr;
    Sound& s = g_sounds[h & (MAX_SOUNDS - 1)];
    return (s.in_use && s.generation == (h >> SOUND_SLOT_BITS)) ? &s : nullptr;
}

void free_sound(Sound& s) {
    int generation = s.generation;
    s = Sound{};
    s.generation = generation;
}

// libsndfile reading from memory.
struct MemReader {
    const std::vector<uint8_t>* bytes;
    sf_count_t pos;
};
sf_count_t mem_len(void* u) { return static_cast<sf_count_t>(static_cast<MemReader*>(u)->bytes->size()); }
sf_count_t mem_seek(sf_count_t off, int whence, void* u) {
    auto* m = static_cast<MemReader*>(u);
    sf_count_t size = static_cast<sf_count_t>(m->bytes->size());
    sf_count_t p = whence == SEEK_SET ? off : whence == SEEK_CUR ? m->pos + off : size + off;
    m->pos = std::clamp<sf_count_t>(p, 0, size);
    return m->pos;
}
sf_count_t mem_read(void* dst, sf_count_t n, void* u) {
    auto* m = static_cast<MemReader*>(u);
    sf_count_t left = static_cast<sf_count_t>(m->bytes->size()) - m->pos;
    n = std::min(n, left);
    if (n > 0) std::memcpy(dst, m->bytes->data() + m->pos, static_cast<size_t>(n));
    m->pos += n;
    return n;
}
sf_count_t mem_write(const void*, sf_count_t, void*) { return 0; }
sf_count_t mem_tell(void* u) { return static_cast<MemReader*>(u)->pos; }

// Length in milliseconds; -1 when the bytes are not a sound libsndfile can read.
int sound_length_ms(const std::vector<uint8_t>& bytes) {
    SF_VIRTUAL_IO io{mem_len, mem_seek, mem_read, mem_write, mem_tell};
    MemReader reader{&bytes, 0};
    SF_INFO info{};
    SNDFILE* f = sf_open_virtual(&io, SFM_READ, &info, &reader);
    if (!f) return -1;
    sf_close(f);
    if (info.samplerate <= 0) return -1;
    return static_cast<int>(info.frames * 1000 / info.samplerate);
}

int elapsed_ms(const Sound& s) { return now_ms() - s.started_ms; }

}  // namespace

void set_sound_3d_mode(bool on) { g_load_3d = on; }

int load_sound(const char* path, int buffers) {
    std::vector<uint8_t> bytes;
    if (!read_asset(path, &bytes)) return -1;
    int ms = sound_length_ms(bytes);
    if (ms < 0) return -1;
    for (int i = 0; i < MAX_SOUNDS; ++i) {
        if (!g_sounds[i].in_use) {
            int generation = (g_sounds[i].generation + 1) & 0x3FFFFF;
            g_sounds[i] = Sound{};
            g_sounds[i].in_use = true;
            g_sounds[i].generation = generation;
            g_sounds[i].positional = g_load_3d;
            g_sounds[i].buffers = std::max(1, buffers);
            g_sounds[i].total_ms = ms;
            return i | (generation << SOUND_SLOT_BITS);
        }
    }
    return -1;
}

void delete_sound(int sound) {
    if (Sound* s = sound_at(sound)) free_sound(*s);
}

void delete_all_sounds() {
    for (Sound& s : g_sounds)
        if (s.in_use) free_sound(s);
}

void play_sound(int sound, int mode) {
    Sound* s = sound_at(sound);
    if (!s) return;
    s->playing = true;
    s->looping = mode == PLAY_LOOP;
    s->started_ms = now_ms();
    ++s->play_count;
}

void set_sound_loop_start_ms(int sound, int ms) {
    if (Sound* s = sound_at(sound)) s->loop_start_ms = std::max(0, ms);
}

void stop_sound(int sound) {
    if (Sound* s = sound_at(sound)) s->playing = false;
}

bool is_sound_playing(int sound) {
    Sound* s = sound_at(sound);
    if (!s || !s->playing) return false;
    if (s->looping) return true;
    if (elapsed_ms(*s) >= s->total_ms) s->playing = false;
    return s->playing;
}

void set_sound_volume(int sound, int volume) {
    if (Sound* s = sound_at(sound)) s->volume = std::clamp(volume, 0, 255);
}

void set_sound_position(int sound, Vec3 pos) {
    if (Sound* s = sound_at(sound)) s->position = pos;
}

void set_sound_radius(int sound, float radius) {
    if (Sound* s = sound_at(sound)) s->radius = radius;
}

void set_listener(Vec3, Vec3) {}

int get_sound_total_ms(int sound) {
    Sound* s = sound_at(sound);
    return s ? s->total_ms : 0;
}

int get_sound_position_ms(int sound) {
    Sound* s = sound_at(sound);
    if (!s || !is_sound_playing(sound)) return 0;
    int t = elapsed_ms(*s);
    if (!s->looping || t < s->total_ms) return std::min(t, s->total_ms);
    int loop_len = s->total_ms - s->loop_start_ms;
    return loop_len > 0 ? s->loop_start_ms + (t - s->total_ms) % loop_len : s->total_ms;
}

bool get_sound_spectrum(int, float*, int) { return false; }

int kit_sound_volume(int sound) {
    Sound* s = sound_at(sound);
    return s ? s->volume : -1;
}

int kit_sound_play_count(int sound) {
    Sound* s = sound_at(sound);
    return s ? s->play_count : 0;
}
