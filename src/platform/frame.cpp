// Start-up, the frame clock, the message pump and the window-level settings.
#include <chrono>
#include <cstdio>
#include <thread>

#include "platform/kit.h"
#include "platform/kit_dev.h"
#include "platform/draw_time.h"
#include "platform/kit_state.h"
#include "platform/window.h"
#include "platform/store.h"
#include "platform/audio_device.h"
#include "platform/font_faces.h"
#include "platform/gl_context.h"
#include "platform/render_scale.h"

namespace kit {

Config g_config;
Clock g_clock;
Input g_input;
DrawState g_draw;
Camera g_camera;
Counters g_counters;
FrameHook g_frame_hook = nullptr;

namespace {
bool g_initialised = false;
// While this is set drawing_on() is false, so clears and the next present are skipped; flip_screen
// resets it, which limits a hold to one flip.
bool g_screen_held = false;
// In milliseconds; 17 allows at most about 58.8 frames per second.
constexpr int FRAME_FLOOR_MS = 17;
RenderScaleGovernor g_scale_governor;

// A render scale of zero or less hands the choice to the governor, a positive one is fixed.
bool scale_follows_frames() { return g_config.options.render_scale <= 0.0f; }
}  // namespace

int64_t monotonic_us() {
    using namespace std::chrono;
    // The zero point is set by the first call, which is why kit_init calls this once and ignores
    // the result.
    static const auto start = steady_clock::now();
    return duration_cast<microseconds>(steady_clock::now() - start).count();
}

bool video_on() { return window_open(); }
bool drawing_on() { return window_open() && !g_screen_held; }
bool audio_on() { return audio_device_open(); }

}  // namespace kit

using namespace kit;

void set_kit_options(const KitOptions& options) { g_config.options = options; }
void set_archive_extension(const char* ext) { g_config.archive_ext = ext ? ext : ""; }
void set_graphics_mode(int width, int height, int, int) {
    g_config.width = width;
    g_config.height = height;
}
void set_window_resizable(bool on) { g_config.resizable = on; }
void set_window_mode(bool windowed) {
    g_config.windowed = windowed;
    if (g_initialised) window_set_fullscreen(!windowed);
}
void set_window_title(const char* title) { g_config.title = title ? title : ""; }
void set_bilinear_2d(bool on) { g_config.bilinear = on; }
void set_bilinear_3d(bool on) { g_config.bilinear_3d = on; }
void set_run_in_background(bool on) { g_config.run_in_background = on; }

// Returns 0 when already running and -1 only when the window cannot be created; g_initialised
// stays false then, so the call can be repeated.
int kit_init() {
    if (g_initialised) return 0;
    const KitOptions& o = g_config.options;
    g_clock.is_virtual = o.backend == Backend::HEADLESS || o.virtual_clock;
    g_clock.virtual_ms = 0;
    monotonic_us();
    // A seed of 0 means one taken from the clock; any other value makes runs repeatable.
    seed_random(o.seed ? o.seed : static_cast<uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
    if (!store_mount(g_config.archive_ext)) {
        // The game reports the missing store itself; the kit still starts so that it can.
    }
    g_scale_governor.reset();
    gl_request_picture_scale(scale_follows_frames() ? 1.0f : o.render_scale);
    if (o.backend == Backend::REAL && o.render) {
        if (!window_create()) {
            store_unmount();
            return -1;
        }
    }
    if (o.backend == Backend::REAL && o.audio) audio_device_open_default();
    update_camera_matrices();
    g_initialised = true;
    return 0;
}

void kit_end() {
    if (!g_initialised) return;
    // Sounds, models and images go first, while the audio device and the window are still there.
    delete_all_sounds();
    delete_all_models();
    delete_all_images();
    audio_device_close();
    window_destroy();
    fonts_shutdown();
    store_unmount();
    g_initialised = false;
}

bool process_messages() {
    int frame = g_counters.frame_number++;
    bool go_on = true;
    // The hook can end the loop, but events, audio and the clock are still handled for this call.
    if (g_frame_hook && !g_frame_hook(frame)) go_on = false;
    if (window_open()) window_pump_events();
    audio_refill_streams();
    // Stamped after the events and the audio refill, so their time does not count as frame work;
    // the drawing total restarts at the same point.
    g_clock.frame_begin_us = monotonic_us();
    g_draw_time.frame_us = 0;
    if (g_input.quit_requested) go_on = false;
    return go_on;
}

void clear_screen() {
    if (drawing_on()) window_clear_target();
}

void flip_screen() {
    ++g_counters.flips;
    if (drawing_on()) window_present();
    // Cleared after the present has been decided, so the held flip itself shows nothing new.
    g_screen_held = false;
}

void hold_screen() { g_screen_held = true; }

int now_ms() {
    if (g_clock.is_virtual) return static_cast<int>(g_clock.virtual_ms);
    return static_cast<int>(monotonic_us() / 1000);
}

// t0 is the now_ms() value the frame is measured from. Work and drawing times are taken before the
// wait, so idle time never reaches the governor.
void wait_frame_end(int t0) {
    g_clock.last_work_us = monotonic_us() - g_clock.frame_begin_us;
    g_clock.last_draw_us = g_draw_time.frame_us;
    if (scale_follows_frames() && window_open()) gl_request_picture_scale(g_scale_governor.note_frame(g_clock.last_work_us));
    // With t0 at 100 and the clock still at 100 it moves to 117; a clock already at 130 stays
    // there.
    if (g_clock.is_virtual) {
        // The virtual clock jumps straight to the deadline: a frame always costs exactly its floor.
        if (g_clock.virtual_ms - t0 < FRAME_FLOOR_MS) g_clock.virtual_ms = t0 + FRAME_FLOOR_MS;
        return;
    }
    // Sleep most of the wait, then yield-spin the last stretch so the floor stays exact
    // without holding a core for the whole frame.
    for (;;) {
        int left = FRAME_FLOOR_MS - (now_ms() - t0);
        if (left <= 0) return;
        // With 10 ms left this sleeps 8.5 ms; the margin absorbs a sleep that overruns a little.
        if (left > 2) std::this_thread::sleep_for(std::chrono::microseconds((left - 2) * 1000 + 500));
        else std::this_thread::yield();
    }
}

void set_window_scale(double scale) {
    g_config.window_scale = scale;
    if (window_open()) window_apply_scale(scale);
}

double get_window_scale() {
    if (window_open()) return window_current_scale();
    // Without a window the stored scale is reported, or 1.0 when fullscreen is configured.
    return g_config.windowed ? g_config.window_scale : 1.0;
}

void set_background_color(int r, int g, int b) {
    g_draw.background_r = r;
    g_draw.background_g = g;
    g_draw.background_b = b;
}

// Development hooks.
void kit_set_frame_hook(FrameHook hook) { g_frame_hook = hook; }
int kit_frame_number() { return g_counters.frame_number; }
int64_t kit_last_frame_work_us() { return g_clock.last_work_us; }
int64_t kit_last_frame_draw_us() { return g_clock.last_draw_us; }
bool kit_has_window() { return window_open(); }

void kit_set_render_scale(float scale) {
    g_config.options.render_scale = scale;
    // Past measurements belong to the former setting, so the governor starts afresh, from full
    // scale when the new value is not positive.
    g_scale_governor.reset();
    gl_request_picture_scale(scale > 0.0f ? scale : 1.0f);
}

float kit_render_scale() { return gl_picture_scale(); }

bool kit_picture_in_window() { return window_open() && gl_picture_in_window(); }
