// The game's world is left-handed (+z away from the viewer) and OpenAL's is right-handed, so
// every position and direction handed to OpenAL has its z negated.
#include "platform/audio_voices.h"

#include <AL/al.h>
#include <AL/alext.h>

#include <algorithm>
#include <cmath>

namespace kit {

namespace {

// Below this a radius would divide by nothing; such a sound is heard only at the listener's spot.
constexpr float MIN_RADIUS = 0.001f;

}  // namespace

unsigned voice_create(bool positional) {
    alGetError();
    ALuint source = 0;
    alGenSources(1, &source);
    if (alGetError() != AL_NO_ERROR) return 0;
    if (positional) {
        // Linear fall-off from full at the listener to silence at the radius.
        alSourcei(source, AL_SOURCE_RELATIVE, AL_FALSE);
        alSourcef(source, AL_REFERENCE_DISTANCE, 0.0f);
        alSourcef(source, AL_ROLLOFF_FACTOR, 1.0f);
        alSourcef(source, AL_MAX_DISTANCE, MIN_RADIUS);
    } else {
        // Plain sounds sit on the listener; stereo goes straight to the speakers, uncoloured.
        alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
        alSource3f(source, AL_POSITION, 0.0f, 0.0f, 0.0f);
        alSourcef(source, AL_ROLLOFF_FACTOR, 0.0f);
        if (alIsExtensionPresent("AL_SOFT_direct_channels")) alSourcei(source, AL_DIRECT_CHANNELS_SOFT, AL_TRUE);
    }
    return source;
}

void voice_delete(unsigned source) {
    if (!source) return;
    voice_stop(source);
    alDeleteSources(1, &source);
}

void voice_set_gain(unsigned source, float gain) {
    if (source) alSourcef(source, AL_GAIN, gain);
}

void voice_set_position(unsigned source, Vec3 pos) {
    if (source) alSource3f(source, AL_POSITION, pos.x, pos.y, -pos.z);
}

void voice_set_radius(unsigned source, float radius) {
    if (source) alSourcef(source, AL_MAX_DISTANCE, std::max(radius, MIN_RADIUS));
}

void voice_play_buffer(unsigned source, unsigned buffer, bool looping, int64_t offset) {
    if (!source || !buffer) return;
    alSourceStop(source);
    alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
    alSourcei(source, AL_LOOPING, looping ? AL_TRUE : AL_FALSE);
    // An offset set on a stopped source takes effect when it starts.
    alSourcei(source, AL_SAMPLE_OFFSET, static_cast<ALint>(offset));
    alSourcePlay(source);
}

void voice_stop(unsigned source) {
    if (!source) return;
    alSourceStop(source);
    alSourcei(source, AL_BUFFER, 0);
}

unsigned buffer_create(const int16_t* pcm, int64_t frames, int channels, int rate) {
    alGetError();
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    if (alGetError() != AL_NO_ERROR) return 0;
    buffer_fill(buffer, pcm, frames, channels, rate);
    return buffer;
}

void buffer_fill(unsigned buffer, const int16_t* pcm, int64_t frames, int channels, int rate) {
    if (!buffer) return;
    ALenum format = channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
    alBufferData(buffer, format, pcm, static_cast<ALsizei>(frames * channels * 2), rate);
}

void buffer_set_loop(unsigned buffer, int64_t start, int64_t end) {
    if (!buffer || start >= end || !alIsExtensionPresent("AL_SOFT_loop_points")) return;
    const ALint points[2] = {static_cast<ALint>(start), static_cast<ALint>(end)};
    alBufferiv(buffer, AL_LOOP_POINTS_SOFT, points);
}

void buffer_delete(unsigned buffer) {
    if (buffer) alDeleteBuffers(1, &buffer);
}

void listener_place(Vec3 pos, Vec3 front) {
    alListener3f(AL_POSITION, pos.x, pos.y, -pos.z);
    float len = std::sqrt(front.x * front.x + front.y * front.y + front.z * front.z);
    if (!(len > 1e-6f)) return;  // no direction: keep the last facing
    const ALfloat orientation[6] = {front.x / len, front.y / len, -front.z / len, 0.0f, 1.0f, 0.0f};
    alListenerfv(AL_ORIENTATION, orientation);
}

}  // namespace kit
