// The real window: SDL2 with an OpenGL 3.3 core context.
#include "platform/window.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <cstdio>

#include "platform/input_devices.h"
#include "platform/kit_state.h"

namespace kit {

namespace {
SDL_Window* g_window = nullptr;
SDL_GLContext g_gl = nullptr;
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
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    if (g_config.run_in_background) SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN;
    if (g_config.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (!g_config.windowed) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    double s = std::clamp(g_config.window_scale, 0.25, 8.0);
    g_window = SDL_CreateWindow(g_config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                static_cast<int>(g_config.width * s), static_cast<int>(g_config.height * s), flags);
    if (!g_window) {
        std::fprintf(stderr, "SDL_CreateWindow failed: %s\n", SDL_GetError());
        SDL_Quit();
        return false;
    }
    g_gl = SDL_GL_CreateContext(g_window);
    if (!g_gl) {
        std::fprintf(stderr, "OpenGL 3.3 context failed: %s\n", SDL_GetError());
        SDL_DestroyWindow(g_window);
        g_window = nullptr;
        SDL_Quit();
        return false;
    }
    SDL_GL_SetSwapInterval(1);
    input_devices_open();
    return true;
}

void window_destroy() {
    if (!g_window) return;
    input_devices_close();
    SDL_GL_DeleteContext(g_gl);
    SDL_DestroyWindow(g_window);
    g_gl = nullptr;
    g_window = nullptr;
    SDL_Quit();
}

void window_pump_events() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT) g_input.quit_requested = true;
        else input_devices_handle_event(e);
    }
}

void window_clear_target() {
    glClearColor(g_draw.background_r / 255.0f, g_draw.background_g / 255.0f, g_draw.background_b / 255.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void window_present() { SDL_GL_SwapWindow(g_window); }

void window_set_fullscreen(bool on) {
    if (g_window) SDL_SetWindowFullscreen(g_window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

void window_apply_scale(double scale) {
    if (!g_window || (SDL_GetWindowFlags(g_window) & SDL_WINDOW_FULLSCREEN_DESKTOP)) return;
    scale = std::clamp(scale, 0.25, 8.0);
    SDL_SetWindowSize(g_window, static_cast<int>(g_config.width * scale), static_cast<int>(g_config.height * scale));
}

double window_current_scale() {
    if (!g_window) return 1.0;
    if (SDL_GetWindowFlags(g_window) & SDL_WINDOW_FULLSCREEN_DESKTOP) return 1.0;
    int w = 0, h = 0;
    SDL_GetWindowSize(g_window, &w, &h);
    // The picture is letterboxed, so the scale that fits both sides is the one it is shown at.
    return std::min(static_cast<double>(w) / g_config.width, static_cast<double>(h) / g_config.height);
}

}  // namespace kit
