// Development hooks of the kit, for the runner, the tests and the benchmarks only.
// The game itself never includes this header.
#pragma once

#include <cstdint>
#include <vector>

// Called at the start of every process_messages with the frame number (0 = first call).
// Returning false makes that process_messages report a quit request.
using FrameHook = bool (*)(int frame);
void kit_set_frame_hook(FrameHook hook);
int kit_frame_number();              // process_messages calls so far

// Scripted input (headless keyboard and pads; with a window it is merged with the real devices).
void kit_inject_key(int scan_code, bool down);
void kit_inject_pad_connect(int pad, bool connected);
void kit_inject_pad_button(int pad, int button, bool down);
void kit_inject_pad_axis(int pad, int axis, int value);   // axis 0..5 = X Y Z Rx Ry Rz
void kit_inject_pad_hat(int pad, int hat, int angle);     // hundredths of a degree, -1 centred
void kit_inject_quit();
void kit_release_all_input();

// Counters for tests and benchmarks.
struct KitCounters {
    int64_t draw_calls_2d;    // 2D draw requests since start
    int64_t draw_calls_3d;    // 3D draw requests since start
    int64_t flips;
    int images_alive;
    int models_alive;
    int sounds_alive;
    int fonts_alive;
};
KitCounters kit_counters();
bool kit_has_window();
// The picture's pixels per unit of its 1280x720 (0.5..1), or 0 to let the frame times choose;
// taken at the next clear of the picture. kit_render_scale is the scale the picture has now.
void kit_set_render_scale(float scale);
float kit_render_scale();
// Whether this frame's picture is drawn straight into the window (a whole picture the size of a
// window that keeps its back buffer over a swap) rather than off-screen and copied at the present.
bool kit_picture_in_window();

// The last presented 1280x720 picture as PNG, written atomically (a scaled-down picture as the
// window shows it); false without a window (or on a write failure). Call it between flip_screen
// and the next drawing (the frame hook is such a place).
bool kit_save_screenshot(const char* path);
// The picture as the window shows it, letterboxed into the window's current size: RGBA, top row
// first. False without a window or while it has no pixels (minimised).
bool kit_read_window_pixels(std::vector<uint8_t>* rgba, int* width, int* height);
// The picture's pixels as RGBA, top row first (fewer than 1280x720 when scaled down). False
// without a window.
bool kit_read_picture(std::vector<uint8_t>* rgba, int* width, int* height);
// Hands everything drawn so far to the GPU and waits until it is done (nothing without a
// window): timing round it gives what a step costs to rasterise.
void kit_finish_drawing();
// The draw profile (see draw_profile.h): while on, each draw is finished and timed on its own;
// kit_draw_profile_frame counts a profiled frame; the report lists the draws by cost a frame.
// Call kit_draw_profile(false) before loading anything so the report can name what was drawn.
void kit_draw_profile(bool on);
void kit_draw_profile_frame();
bool kit_write_draw_profile(const char* path);
// Leaving layers out: while kit_leave_out_active(true), every draw whose kind letter, a space
// and its name, as the profile report shows them, hold one of the texts given to kit_leave_out is
// skipped. Give the texts before loading anything, so that the draws can be named.
void kit_leave_out(const char* text);
void kit_leave_out_active(bool on);
// GL draw calls the 2D batch has issued since start (0 without a window).
int64_t kit_gl_draw_calls_2d();
// GL draw calls the 3D batch (billboards, capsules and other primitives) has issued since start.
int64_t kit_gl_draw_calls_3d_batch();
// A model's rest-pose bounding box in its own space (lo, hi: x, y, z); false for a bad handle or
// a file without a mesh.
bool kit_model_bounds(int model, float lo[3], float hi[3]);
// The fog as last set: whether it is on, and where it starts and ends.
bool kit_fog(float* start, float* end);
// Time spent between the end of a frame's process_messages and its wait_frame_end, in microseconds.
int64_t kit_last_frame_work_us();
// Of that work, the time spent handing the picture to the GPU (flushes, model draws, filters,
// clear and present; with a software rasteriser, the rasterising it waits for). 0 headless.
int64_t kit_last_frame_draw_us();
// The volume last set on a sound (0..255) and the number of play_sound calls on it.
int kit_sound_volume(int sound);
int kit_sound_play_count(int sound);
// Sound output mixed into memory instead of a device: open before loading sounds (before or
// after kit_init); kit_audio_render mixes the next frames of everything playing (interleaved
// stereo float).
bool kit_audio_open_loopback(int sample_rate);
bool kit_audio_render(float* out, int frames);
// Records everything played into a 16-bit stereo WAV file, in step with now_ms (virtual or real),
// written when the kit ends. Call before kit_init; false when no loopback output can be opened.
bool kit_capture_audio(const char* wav_path);
