#include "audio_render.h"

#include "audio_compose.h"
#include "audio_loudness.h"

#include "services/music_tracks.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace audio {

namespace {

constexpr size_t CROSSFADE = 4096;   // frames: the intro's end melts into the body's end...
constexpr size_t SEAM = 4096;        // ...and its last frames are the body's own, so both jumps match
constexpr float REVERB_WET = 2.2f;
constexpr float WARMUP_SECONDS = 6.0f;
// Gated loudness of a full-level track. The effects sit at -18 LUFS in their loudest 400 ms,
// so at the default music volume (-3 dB) they ride a few dB over the music.
constexpr double TARGET_LUFS = -20.0;
constexpr int LEVEL_PASSES = 3;  // the knee takes a little off hot tracks; measure again
constexpr float CLIP_KNEE = 0.6f, CLIP_CEILING = 0.85f;

struct Bus {
    std::vector<float> l, r, send;
    bool wrap;
    explicit Bus(size_t frames, bool wrap_around) : l(frames), r(frames), send(frames), wrap(wrap_around) {}
    size_t size() const { return l.size(); }
};

void mix(const std::vector<NoteEvent>& events, double step_frames, Bus& bus) {
    std::vector<float> tl, tr;
    const size_t size = bus.size();
    for (const NoteEvent& e : events) {
        const size_t start = static_cast<size_t>(std::llround(e.step * step_frames));
        if (!bus.wrap && start >= size) continue;
        const float held = static_cast<float>(e.len * step_frames * e.ins->legato / RATE);
        const size_t n = note_frames(*e.ins, held);
        tl.assign(n, 0.0f);
        tr.assign(n, 0.0f);
        render_note(*e.ins, e.midi, e.velocity, held, e.seed, tl.data(), tr.data(), n);
        const float angle = (e.ins->pan + 1) * 0.785398f;
        const float gl = std::cos(angle) * 1.41421f, gr = std::sin(angle) * 1.41421f;
        const float send = e.ins->reverb * 0.5f;
        size_t idx = start % size;
        for (size_t i = 0; i < n; ++i, ++idx) {
            if (idx == size) {
                if (!bus.wrap) break;
                idx = 0;  // the body's tails ring on into its own beginning
            }
            bus.l[idx] += tl[i] * gl;
            bus.r[idx] += tr[i] * gr;
            bus.send[idx] += (tl[i] + tr[i]) * send;
        }
    }
}

void add_reverb(Bus& bus, float room) {
    Reverb rev(room, 0.5f);
    float wl, wr;
    const size_t size = bus.size();
    if (bus.wrap) {
        // Prime the room with the body's own end so its first frames already hold the tail.
        size_t warm = std::min(size, static_cast<size_t>(WARMUP_SECONDS * RATE));
        for (size_t i = size - warm; i < size; ++i) rev.run(bus.send[i], wl, wr);
    }
    for (size_t i = 0; i < size; ++i) {
        rev.run(bus.send[i], wl, wr);
        bus.l[i] += wl * REVERB_WET;
        bus.r[i] += wr * REVERB_WET;
    }
}

float soft_clip(float x) {
    float a = std::fabs(x);
    if (a <= CLIP_KNEE) return x;
    float y = CLIP_KNEE + (CLIP_CEILING - CLIP_KNEE) * std::tanh((a - CLIP_KNEE) / (CLIP_CEILING - CLIP_KNEE));
    return x < 0 ? -y : y;
}

double loudness_of(const std::vector<float>& stereo) {
    return integrated_lufs({stereo.data(), stereo.size() / 2, 2, RATE});
}

// One gain for the whole track (so the loop stays exact), then a memoryless knee on the peaks;
// the gain is found by loudness (BS.1770, gated), so bright and dark tracks sound equally loud.
void master(std::vector<float>& x, float level_db) {
    float peak = 0;
    for (float s : x) peak = std::max(peak, std::fabs(s));
    const double raw = loudness_of(x);
    if (x.empty() || peak <= 0 || raw <= SILENT_LUFS) return;
    const double target = TARGET_LUFS + level_db;
    const float most = 1.6f * CLIP_CEILING / peak;  // past this the knee would flatten the track
    float gain = std::min(db_gain(static_cast<float>(target - raw)), most);
    std::vector<float> out(x.size());
    for (int pass = 0;; ++pass) {
        for (size_t i = 0; i < x.size(); ++i) out[i] = soft_clip(x[i] * gain);
        const float step = db_gain(static_cast<float>(target - loudness_of(out)));
        if (pass == LEVEL_PASSES || std::fabs(step - 1.0f) < 0.003f || gain >= most) break;
        gain = std::min(gain * step, most);
    }
    x = std::move(out);
}

}  // namespace

TrackAudio render_song(const Song& song, int loop_start_ms) {
    const std::string name = MUSIC_TRACKS[song.track].path;
    const size_t loop_start = static_cast<size_t>(music_loop_start_frame(loop_start_ms));
    const int spb = steps_per_bar(song);
    const int intro_steps = total_bars(song.intro) * spb;
    const int body_steps = total_bars(song.body) * spb;
    if (body_steps == 0) throw std::invalid_argument(name + ": the song has no body");
    if ((loop_start > 0) != (intro_steps > 0))
        throw std::invalid_argument(name + ": intro bars and loop start disagree");
    const double step_frames = intro_steps > 0 ? static_cast<double>(loop_start) / intro_steps
                                               : RATE * 60.0 / (song.bpm * 4);
    const size_t body_frames = static_cast<size_t>(std::llround(body_steps * step_frames));

    Bus body(body_frames, true);
    mix(compose_sections(song, song.body, 2), step_frames, body);
    add_reverb(body, song.room);

    TrackAudio out;
    out.loop_start = loop_start;
    out.frames = loop_start + body_frames;
    out.stereo.assign(out.frames * 2, 0.0f);
    if (loop_start > 0) {
        Bus intro(loop_start, false);
        mix(compose_sections(song, song.intro, 1), step_frames, intro);
        add_reverb(intro, song.room);
        // The intro's last frames become the body's last frames: the first pass into the body
        // then meets the same seam as every later jump back.
        const size_t seam = std::min(SEAM, std::min(loop_start, body_frames));
        const size_t fade = std::min(CROSSFADE, std::min(loop_start - seam, body_frames - seam));
        for (size_t i = 0; i < loop_start; ++i) {
            float l = intro.l[i], r = intro.r[i];
            const size_t from_end = loop_start - i;  // 1 .. loop_start
            if (from_end <= seam + fade) {
                const size_t j = body_frames - from_end;
                float w = from_end <= seam ? 1.0f : static_cast<float>(seam + fade - from_end) / fade;
                l += (body.l[j] - l) * w;
                r += (body.r[j] - r) * w;
            }
            out.stereo[2 * i] = l;
            out.stereo[2 * i + 1] = r;
        }
    }
    for (size_t i = 0; i < body_frames; ++i) {
        out.stereo[2 * (loop_start + i)] = body.l[i];
        out.stereo[2 * (loop_start + i) + 1] = body.r[i];
    }
    master(out.stereo, song.level_db);
    return out;
}

}  // namespace audio
