// Opening and closing the OpenAL Soft output: the system's default device, or a loopback
// device that mixes into memory on request (tests render exact samples through it).
#include "platform/audio_device.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include "platform/audio_capture.h"
#include "platform/audio_stream.h"
#include "platform/kit_dev.h"

namespace kit {

namespace {

ALCdevice* g_device = nullptr;
ALCcontext* g_context = nullptr;
LPALCRENDERSAMPLESSOFT g_render = nullptr;

// Every distance fall-off is the kit's audible radius: linear to silence at AL_MAX_DISTANCE,
// set per source. Nothing moves, so there is no Doppler shift.
bool start_context(const ALCint* attributes) {
    g_context = alcCreateContext(g_device, attributes);
    if (!g_context || !alcMakeContextCurrent(g_context)) {
        if (g_context) alcDestroyContext(g_context);
        g_context = nullptr;
        alcCloseDevice(g_device);
        g_device = nullptr;
        return false;
    }
    alDistanceModel(AL_LINEAR_DISTANCE_CLAMPED);
    alDopplerFactor(0.0f);
    return true;
}

}  // namespace

bool audio_device_open_default() {
    if (g_device) return true;
    g_device = alcOpenDevice(nullptr);
    if (!g_device) return false;
    return start_context(nullptr);
}

bool audio_device_open_loopback(int sample_rate) {
    if (g_device || !alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) return false;
    auto open = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    g_render = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    if (!open || !g_render) return false;
    g_device = open(nullptr);
    if (!g_device) return false;
    // Plain stereo at the given rate: no head-related filtering, so the samples can be checked.
    const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT,
                                 ALC_FREQUENCY, sample_rate, ALC_HRTF_SOFT, ALC_FALSE, 0};
    return start_context(attributes);
}

bool audio_device_open() { return g_context != nullptr; }

bool audio_device_render(float* out, int frames) {
    if (!g_context || !g_render || frames < 0) return false;
    g_render(g_device, out, frames);
    return true;
}

void audio_device_close() {
    if (!g_device) return;
    capture_finish();
    alcMakeContextCurrent(nullptr);
    if (g_context) alcDestroyContext(g_context);
    alcCloseDevice(g_device);
    g_context = nullptr;
    g_device = nullptr;
    g_render = nullptr;
}

// Whatever the output heard up to now is recorded before the streams move on.
void audio_refill_streams() {
    capture_render_due();
    refill_streams();
}

}  // namespace kit

bool kit_audio_open_loopback(int sample_rate) { return kit::audio_device_open_loopback(sample_rate); }
bool kit_audio_render(float* out, int frames) { return kit::audio_device_render(out, frames); }
