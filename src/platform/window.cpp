// The real window: SDL2 with an OpenGL 3.3 core context, and the GL layer set up inside it.
#include "platform/window.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <cstdio>

#include "platform/draw_profile.h"
#include "platform/draw_time.h"
#include "platform/gl3d_batch.h"
#include "platform/gl3d_models.h"
#include "platform/gl3d_scene.h"
#include "platform/gl_batch2d.h"
#include "platform/gl_context.h"
#include "platform/gl_filters.h"
#include "platform/gl_font_atlas.h"
#include "platform/image_decode.h"
#include "platform/input_devices.h"
#include "platform/kit_state.h"
#include "platform/loading.h"

namespace kit {

namespace {
SDL_Window* g_window = nullptr;
SDL_GLContext g_gl = nullptr;
// Follows the window's focus events; window_pump_events holds the game on it when it may not run
// in the background.
bool g_focus_lost = false;

constexpr double MIN_SCALE = 0.25, MAX_SCALE = 8.0;

// Size in pixels, which can differ from the screen units SDL_GetWindowSize reports.
void drawable_size(int* w, int* h) { SDL_GL_GetDrawableSize(g_window, w, h); }

// The desktop flag contains SDL's plain fullscreen bit, so testing for any common bit catches both
// kinds of fullscreen.
bool is_fullscreen() { return (SDL_GetWindowFlags(g_window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0; }

// Adaptive sync where the driver has it, plain sync otherwise, none as the last resort.
void choose_vsync() {
    if (SDL_GL_SetSwapInterval(-1) != 0) SDL_GL_SetSwapInterval(1);
}

// Stops at the first part that fails. window_create then runs the whole of gl_layer_down, so every
// shutdown there must cope with a part that was never started.
bool gl_layer_up() {
    return gl_context_init() && batch2d_init() && filters_init() && scene_init() && models_gl_init() && batch3d_init();
}

// Takes the parts down in the reverse of their set-up order, and must run while the GL context
// still exists.
void gl_layer_down() {
    loading_shutdown();
    batch3d_shutdown();
    models_gl_shutdown();
    scene_shutdown();
    atlas_shutdown();
    filters_shutdown();
    batch2d_shutdown();
    gl_context_shutdown();
}

// Whether the back buffer holds after a swap what was drawn into it before (a software
// rasteriser copies it out; a GPU flips to another buffer, whose pixels are older or undefined),
// and whether it has the picture's depth and stencil: two marks drawn and swapped must each be
// read back.
bool window_can_take_picture() {
    int depth = 0, stencil = 0;
    if (SDL_GL_GetAttribute(SDL_GL_DEPTH_SIZE, &depth) != 0 || depth < 24) return false;
    if (SDL_GL_GetAttribute(SDL_GL_STENCIL_SIZE, &stencil) != 0 || stencil < 8) return false;
    const uint8_t marks[2][3] = {{3, 5, 7}, {9, 11, 13}};
    bool kept = true;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    for (const auto& m : marks) {
        glClearColor(m[0] / 255.0f, m[1] / 255.0f, m[2] / 255.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        SDL_GL_SwapWindow(g_window);
        uint8_t seen[4] = {0, 0, 0, 0};
        glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, seen);
        kept = kept && seen[0] == m[0] && seen[1] == m[1] && seen[2] == m[2];
    }
    return kept;
}

void handle_event(const SDL_Event& e) {
    if (e.type == SDL_QUIT) g_input.quit_requested = true;
    if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) g_focus_lost = true;
    if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) g_focus_lost = false;
    input_devices_handle_event(e);
}

}  // namespace

bool window_open() { return g_window != nullptr; }

bool window_create() {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_JOYSTICK | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "SDL_Init failed: %s\n", SDL_GetError());
        return false;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    // As deep as the picture's own buffers, so that a picture can be drawn straight into the window.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    if (g_config.run_in_background) {
        SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
        SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    }

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN;
    if (g_config.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (!g_config.windowed) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    double s = std::clamp(g_config.window_scale, MIN_SCALE, MAX_SCALE);
    int width = static_cast<int>(g_config.width * s), height = static_cast<int>(g_config.height * s);
    g_window = SDL_CreateWindow(g_config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
    if (!g_window) {
        // Without the depth the picture stays off-screen; the window then only receives it.
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
        SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
        g_window = SDL_CreateWindow(g_config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
    }
    if (!g_window) {
        std::fprintf(stderr, "SDL_CreateWindow failed: %s\n", SDL_GetError());
        SDL_Quit();
        return false;
    }
    g_gl = SDL_GL_CreateContext(g_window);
    if (!g_gl || !gl_layer_up()) {
        std::fprintf(stderr, "OpenGL 3.3 set-up failed: %s\n", g_gl ? "see the messages above" : SDL_GetError());
        if (g_gl) {
            gl_layer_down();
            SDL_GL_DeleteContext(g_gl);
        }
        SDL_DestroyWindow(g_window);
        g_gl = nullptr;
        g_window = nullptr;
        SDL_Quit();
        return false;
    }
    choose_vsync();
    gl_allow_window_picture(window_can_take_picture());
    image_decode_init();
    input_devices_open();
    g_focus_lost = false;
    return true;
}

void window_destroy() {
    // Makes a second call, or one after a failed window_create, do nothing.
    if (!g_window) return;
    input_devices_close();
    gl_layer_down();
    image_decode_quit();
    SDL_GL_DeleteContext(g_gl);
    SDL_DestroyWindow(g_window);
    g_gl = nullptr;
    g_window = nullptr;
    SDL_Quit();
}

void window_pump_events() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) handle_event(e);
    // A game told not to run in the background waits here until it has the focus again.
    while (!g_config.run_in_background && g_focus_lost && !g_input.quit_requested) {
        // The timeout makes the loop test its conditions again at least every 100 ms without
        // spinning. A quit request ends the wait even while the focus is away.
        if (SDL_WaitEventTimeout(&e, 100)) handle_event(e);
    }
}

void window_clear_target() {
    DrawSpan span;
    batch2d_flush();
    int w = 0, h = 0;
    drawable_size(&w, &h);
    gl_note_window_size(w, h);
    ProfiledDraw profiled(DrawKind::CLEAR, 0);
    gl_clear_target(g_draw.target);
}

void window_present() {
    DrawSpan span;
    batch2d_flush();
    int w = 0, h = 0;
    drawable_size(&w, &h);
    ProfiledDraw profiled(DrawKind::PRESENT, 0);
    gl_present_picture(w, h);
    SDL_GL_SwapWindow(g_window);
}

void window_set_fullscreen(bool on) {
    if (g_window) SDL_SetWindowFullscreen(g_window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

void window_apply_scale(double scale) {
    // A fullscreen window takes its size from the desktop, so a scale has no meaning there.
    if (!g_window || is_fullscreen()) return;
    scale = std::clamp(scale, MIN_SCALE, MAX_SCALE);
    SDL_SetWindowSize(g_window, static_cast<int>(g_config.width * scale), static_cast<int>(g_config.height * scale));
}

double window_current_scale() {
    if (!g_window || is_fullscreen()) return 1.0;
    int w = 0, h = 0;
    // A 1920x900 window on a 1280x720 picture gives the smaller of 1.5 and 1.25, so 1.25.
    SDL_GetWindowSize(g_window, &w, &h);
    // The picture is letterboxed, so the scale that fits both sides is the one it is shown at.
    double scale = std::min(static_cast<double>(w) / g_config.width, static_cast<double>(h) / g_config.height);
    return std::clamp(scale, MIN_SCALE, MAX_SCALE);
}

bool window_read_pixels(std::vector<uint8_t>* rgba, int* width, int* height) {
    if (!g_window) return false;
    batch2d_flush();
    drawable_size(width, height);
    if (*width <= 0 || *height <= 0) return false;
    // The back buffer's contents are undefined after a swap, so the picture is laid out again
    // before reading. Nothing is swapped here, so the screen does not change.
    gl_present_picture(*width, *height);
    gl_read_framebuffer(0, *width, *height, rgba);
    return true;
}

}  // namespace kit
