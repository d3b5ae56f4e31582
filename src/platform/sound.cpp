// Sounds: the table, the voices and the clock bookkeeping that answers is_sound_playing.
//
// The clock is the authority. A voice started at t plays until t + length (once) or until it
// is stopped (loop), whether or not an audio device exists, in virtual and in real time; the
// OpenAL source behind a voice is only told to follow. Asking OpenAL instead would make the
// game's decisions ("effect 20 is not restarted while it plays", "start the slot if it is not
// playing") depend on device latency or on the absence of a device.
#include <algorithm>
#include <vector>

#include "platform/audio_decode.h"
#include "platform/audio_device.h"
#include "platform/audio_spectrum.h"
#include "platform/audio_stream.h"
#include "platform/audio_voices.h"
#include "platform/kit.h"
#include "platform/kit_dev.h"
#include "platform/kit_state.h"

using namespace kit;

namespace {

constexpr int MAX_VOICES = 8;

struct Voice {
    bool active = false;
    bool looping = false;
    int started_ms = 0;
    unsigned source = 0;   // OpenAL source, made on first play when a device is open
};

struct Sound {
    bool in_use = false;
    int generation = 0;
    bool positional = false;
    bool streamed = false;
    int voice_count = 1;
    Voice voices[MAX_VOICES];
    int newest = -1;           // the voice started last
    SoundInfo info;
    int total_ms = 0;
    int volume = 255;
    int64_t loop_start = 0;    // frame
    int play_count = 0;
    Vec3 position{0, 0, 0};
    float radius = 0;
    std::vector<uint8_t> bytes;  // the file as stored: the stream and the spectrum decode from it
    unsigned buffer = 0;       // the whole sound, when not streamed and a device is open
    int stream = -1;
    Decoder spectrum;          // opened on the first spectrum request
};

constexpr int MAX_SOUNDS = 512;
constexpr int SOUND_SLOT_BITS = 9;
static_assert(1 << SOUND_SLOT_BITS == MAX_SOUNDS);
Sound g_sounds[MAX_SOUNDS];
bool g_load_3d = false;

Sound* sound_at(int h) {
    if (h < 0) return nullptr;
    Sound& s = g_sounds[h & (MAX_SOUNDS - 1)];
    return (s.in_use && s.generation == (h >> SOUND_SLOT_BITS)) ? &s : nullptr;
}

void free_sound(Sound& s) {
    if (s.stream >= 0) stream_close(s.stream);
    for (Voice& v : s.voices) voice_delete(v.source);
    buffer_delete(s.buffer);
    decoder_close(&s.spectrum);
    int generation = s.generation;
    s = Sound{};
    s.generation = generation;
}

int64_t ms_to_frames(const Sound& s, int64_t ms) { return ms * s.info.rate / 1000; }

// The clock's play position of a voice, in frames, looping the way the output does.
int64_t voice_frame(const Sound& s, const Voice& v) {
    int64_t f = ms_to_frames(s, std::max(0, now_ms() - v.started_ms));
    const int64_t total = s.info.frames;
    if (!v.looping || f < total || total <= 0) return std::min(f, total);
    return s.loop_start + (f - total) % (total - s.loop_start);
}

bool voice_playing(const Sound& s, Voice& v) {
    if (v.active && !v.looping && now_ms() - v.started_ms >= s.total_ms) v.active = false;
    return v.active;
}

// Whole sounds go to one OpenAL buffer; a file that ends before its declared length is padded
// with silence, so the device never decides a length the clock does not know.
unsigned make_buffer(Sound& s) {
    Decoder d;
    if (!decoder_open(&d, &s.bytes)) return 0;
    int channels = s.positional ? 1 : s.info.channels;
    std::vector<int16_t> pcm(static_cast<size_t>(s.info.frames * channels), 0);
    decoder_read_pcm16(&d, pcm.data(), s.info.frames, s.positional);
    decoder_close(&d);
    unsigned b = buffer_create(pcm.data(), s.info.frames, channels, s.info.rate);
    buffer_set_loop(b, s.loop_start, s.info.frames);
    return b;
}

void apply_output_settings(const Sound& s, unsigned source) {
    voice_set_gain(source, sound_volume_gain(s.volume));
    if (!s.positional) return;
    voice_set_position(source, s.position);
    voice_set_radius(source, s.radius);
}

void start_output(Sound& s, Voice& v, int64_t offset) {
    if (!audio_device_open()) return;
    if (!v.source) {
        v.source = voice_create(s.positional);
        apply_output_settings(s, v.source);
    }
    if (s.stream >= 0) stream_start(s.stream, v.source, v.looping, s.loop_start);
    else voice_play_buffer(v.source, s.buffer, v.looping, offset);
}

void stop_output(Sound& s, Voice& v) {
    if (s.stream >= 0) stream_stop(s.stream);
    else voice_stop(v.source);
}

// A free voice, else the one started longest ago.
int pick_voice(Sound& s) {
    int oldest = 0;
    for (int i = 0; i < s.voice_count; ++i) {
        if (!voice_playing(s, s.voices[i])) return i;
        if (s.voices[i].started_ms < s.voices[oldest].started_ms) oldest = i;
    }
    return oldest;
}

template <typename F>
void for_each_source(const Sound& s, F f) {
    for (const Voice& v : s.voices)
        if (v.source) f(v.source);
}

}  // namespace

void set_sound_3d_mode(bool on) { g_load_3d = on; }

int load_sound(const char* path, int buffers) {
    std::vector<uint8_t> bytes;
    SoundInfo info;
    if (!path || !read_asset(path, &bytes) || !probe_sound(bytes, &info)) return -1;
    int slot = 0;
    while (slot < MAX_SOUNDS && g_sounds[slot].in_use) ++slot;
    if (slot == MAX_SOUNDS) return -1;
    Sound& s = g_sounds[slot];
    s.in_use = true;
    s.generation = (s.generation + 1) & 0x3FFFFF;
    s.positional = g_load_3d;
    s.info = info;
    s.total_ms = static_cast<int>(info.frames * 1000 / info.rate);
    s.streamed = info.frames > static_cast<int64_t>(STREAM_MIN_SECONDS) * info.rate;
    s.voice_count = s.streamed ? 1 : std::clamp(buffers, 1, MAX_VOICES);
    s.bytes = std::move(bytes);
    if (audio_device_open()) {
        // Without a stream or buffer the sound still loads and keeps time; it is only unheard.
        if (s.streamed) s.stream = stream_open(&s.bytes, s.positional);
        else s.buffer = make_buffer(s);
    }
    return slot | (s.generation << SOUND_SLOT_BITS);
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
    int i = pick_voice(*s);
    Voice& v = s->voices[i];
    v.active = true;
    v.looping = mode == PLAY_LOOP;
    v.started_ms = now_ms();
    s->newest = i;
    ++s->play_count;
    start_output(*s, v, 0);
}

void set_sound_loop_start_ms(int sound, int ms) {
    Sound* s = sound_at(sound);
    if (!s) return;
    int64_t start = ms_to_frames(*s, std::max(0, ms));
    if (start >= s->info.frames) start = 0;
    if (start == s->loop_start) return;
    s->loop_start = start;
    if (s->stream >= 0) {
        stream_set_loop_start(s->stream, start);
        return;
    }
    if (!s->buffer) return;
    // OpenAL changes loop points only on a buffer no source holds: let go, change, pick up
    // again where the clock says each voice is.
    for (Voice& v : s->voices) voice_stop(v.source);
    buffer_set_loop(s->buffer, start, s->info.frames);
    for (Voice& v : s->voices)
        if (voice_playing(*s, v)) start_output(*s, v, voice_frame(*s, v));
}

void stop_sound(int sound) {
    Sound* s = sound_at(sound);
    if (!s) return;
    for (Voice& v : s->voices) {
        if (v.active) stop_output(*s, v);
        v.active = false;
    }
}

bool is_sound_playing(int sound) {
    Sound* s = sound_at(sound);
    if (!s) return false;
    bool playing = false;
    for (int i = 0; i < s->voice_count; ++i) playing = voice_playing(*s, s->voices[i]) || playing;
    return playing;
}

void set_sound_volume(int sound, int volume) {
    Sound* s = sound_at(sound);
    if (!s) return;
    s->volume = std::clamp(volume, 0, 255);
    for_each_source(*s, [&](unsigned src) { voice_set_gain(src, sound_volume_gain(s->volume)); });
}

void set_sound_position(int sound, Vec3 pos) {
    Sound* s = sound_at(sound);
    if (!s || !s->positional) return;
    s->position = pos;
    for_each_source(*s, [&](unsigned src) { voice_set_position(src, pos); });
}

void set_sound_radius(int sound, float radius) {
    Sound* s = sound_at(sound);
    if (!s || !s->positional) return;
    s->radius = std::max(radius, 0.0f);
    for_each_source(*s, [&](unsigned src) { voice_set_radius(src, s->radius); });
}

void set_listener(Vec3 pos, Vec3 front) {
    if (audio_device_open()) listener_place(pos, front);
}

int get_sound_total_ms(int sound) {
    Sound* s = sound_at(sound);
    return s ? s->total_ms : 0;
}

int get_sound_position_ms(int sound) {
    Sound* s = sound_at(sound);
    if (!s || s->newest < 0 || !voice_playing(*s, s->voices[s->newest])) return 0;
    // To the nearest millisecond, so that a position given in ms comes back unchanged.
    return static_cast<int>((voice_frame(*s, s->voices[s->newest]) * 1000 + s->info.rate / 2) / s->info.rate);
}

bool get_sound_spectrum_at(int sound, int position_ms, int channel, float* out, int count) {
    Sound* s = sound_at(sound);
    if (!s) return false;
    if (!s->spectrum.file && !decoder_open(&s->spectrum, &s->bytes)) return false;
    return spectrum_at(&s->spectrum, ms_to_frames(*s, std::max(0, position_ms)), {true, s->loop_start}, channel, out,
                       count);
}

bool get_sound_spectrum(int sound, float* out, int count) {
    return get_sound_spectrum_at(sound, get_sound_position_ms(sound), 0, out, count);
}

int kit_sound_volume(int sound) {
    Sound* s = sound_at(sound);
    return s ? s->volume : -1;
}

int kit_sound_play_count(int sound) {
    Sound* s = sound_at(sound);
    return s ? s->play_count : 0;
}
