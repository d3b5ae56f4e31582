// The mix is kept in memory (about 10 MB a minute) and written once, atomically, at the end.
#include "platform/audio_capture.h"

#include <fcntl.h>
#include <sndfile.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/audio_device.h"
#include "platform/kit.h"
#include "platform/kit_dev.h"

namespace kit {

namespace {

// Mixes the game's sound through a loopback output into one growing float buffer, paced by the
// clock. capture_begin opens the output and fills the shared g_capture, capture_render_due appends
// the frames that have come due since its last call, and capture_finish writes the buffer as a
// 16-bit WAV and resets the state. Without a capture in progress, the last two do nothing.
constexpr int CAPTURE_RATE = 44100;

struct Capture {
    bool on = false;
    std::string path;
    std::vector<float> mix;   // interleaved stereo
    int64_t frames = 0;
};
Capture g_capture;

bool fsync_folder(const std::filesystem::path& folder) {
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return false;
    bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

bool write_wav_atomic(const std::string& path, const std::vector<float>& mix, int64_t frames) {
    std::string tmp = path + ".tmp";
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) return false;
    SF_INFO info{};
    info.samplerate = CAPTURE_RATE;
    info.channels = 2;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    SNDFILE* f = sf_open_fd(fd, SFM_WRITE, &info, SF_FALSE);
    bool ok = f && sf_writef_float(f, mix.data(), frames) == frames;
    // Closing completes the WAV header, so it must precede the fsync; SF_FALSE above left the
    // descriptor open for that.
    if (f) sf_close(f);
    ok = ok && ::fsync(fd) == 0;
    ok = ::close(fd) == 0 && ok;
    if (ok) ok = std::rename(tmp.c_str(), path.c_str()) == 0;
    if (!ok) {
        std::remove(tmp.c_str());
        return false;
    }
    // The rename itself lasts through a power cut only once the folder is synced too.
    return fsync_folder(std::filesystem::path(path).parent_path());
}

}  // namespace

bool capture_begin(const char* wav_path) {
    // The device comes last in the test, so a refused call opens nothing.
    if (g_capture.on || !wav_path || !audio_device_open_loopback(CAPTURE_RATE)) return false;
    g_capture = Capture{true, wav_path, {}, 0};
    return true;
}

void capture_render_due() {
    if (!g_capture.on) return;
    // Counting from the clock's total keeps rounding from adding up: 16 ms gives 705 frames, then
    // 33 ms gives 1455 - 705 = 750.
    int64_t due = static_cast<int64_t>(now_ms()) * CAPTURE_RATE / 1000 - g_capture.frames;
    if (due <= 0) return;
    g_capture.mix.resize(static_cast<size_t>((g_capture.frames + due) * 2));
    // data() is taken after the resize, which may move the buffer.
    audio_device_render(g_capture.mix.data() + g_capture.frames * 2, static_cast<int>(due));
    g_capture.frames += due;
}

bool capture_finish() {
    if (!g_capture.on) return true;
    bool ok = write_wav_atomic(g_capture.path, g_capture.mix, g_capture.frames);
    if (!ok) std::fprintf(stderr, "velmortane: could not write the sound capture %s\n", g_capture.path.c_str());
    g_capture = Capture{};
    return ok;
}

}  // namespace kit

bool kit_capture_audio(const char* wav_path) { return kit::capture_begin(wav_path); }
