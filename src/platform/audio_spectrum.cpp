// One FFTW single-precision plan, made on first use, serves every sound.
#include "platform/audio_spectrum.h"

#include <fftw3.h>

#include <algorithm>
#include <cmath>

#include "platform/kit.h"

namespace kit {

namespace {

constexpr int N = SPECTRUM_SIZE;
constexpr int HALF = N / 2;
// Reading forward beats seeking (an Ogg seek decodes from a page start) within this distance.
constexpr int64_t FORWARD_READ_SECONDS = 1;

float* g_in = nullptr;
fftwf_complex* g_out = nullptr;
fftwf_plan g_plan = nullptr;
float g_frames[N * 2];

bool ensure_plan() {
    if (g_plan) return true;
    g_in = fftwf_alloc_real(N);
    g_out = fftwf_alloc_complex(HALF + 1);
    if (g_in && g_out) g_plan = fftwf_plan_dft_r2c_1d(N, g_in, g_out, FFTW_ESTIMATE);
    return g_plan != nullptr;
}

bool move_to(Decoder* d, int64_t frame) {
    int64_t ahead = frame - d->frame;
    if (ahead < 0 || ahead > FORWARD_READ_SECONDS * d->info.rate) return decoder_seek(d, frame);
    while (ahead > 0) {
        int64_t n = decoder_read_float(d, g_frames, std::min<int64_t>(ahead, N));
        if (n <= 0) return false;
        ahead -= n;
    }
    return true;
}

}  // namespace

bool spectrum_at(Decoder* d, int64_t frame, LoopSpec loop, int channel, float* out, int count) {
    if (!d->file || !out || count <= 0 || !ensure_plan()) return false;
    const int ch = d->info.channels;
    frame = std::clamp<int64_t>(frame, 0, d->info.frames);
    std::fill(g_frames, g_frames + N * ch, 0.0f);
    if (move_to(d, frame)) {
        bool ended = false;
        decoder_read_looped_float(d, g_frames, N, loop, &ended);
    }
    const int c = std::clamp(channel, 0, ch - 1);
    for (int i = 0; i < N; ++i) g_in[i] = g_frames[i * ch + c];
    fftwf_execute(g_plan);
    // Amplitudes: a sine's energy is split between bins k and N - k, so a bin inside the band
    // counts twice. A real signal's spectrum is symmetric: bin k above N/2 mirrors bin N - k.
    for (int k = 0; k < count; ++k) {
        int m = k <= HALF ? k : N - k;
        float scale = (m == 0 || m == HALF ? 1.0f : 2.0f) / static_cast<float>(N);
        out[k] = k < N ? std::hypot(g_out[m][0], g_out[m][1]) * scale : 0.0f;
    }
    return true;
}

}  // namespace kit
