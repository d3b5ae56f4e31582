// State shared by the kit's own files. Nothing outside src/platform includes this.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <glm/mat4x4.hpp>

#include "platform/kit.h"
#include "platform/kit_dev.h"

namespace kit {

// What the kit was asked for and what it got.
struct Config {
    KitOptions options;
    std::string archive_ext = "dat";
    int width = 1280, height = 720;
    bool resizable = false;
    bool windowed = true;
    std::string title = "Velmortane";
    bool bilinear = true;
    bool bilinear_3d = true;      // images drawn in 3D: billboards and image quads
    bool run_in_background = true;
    double window_scale = 1.0;
};

// The frame clock: real milliseconds, or virtual ones advanced only by wait_frame_end.
struct Clock {
    bool is_virtual = false;
    int64_t virtual_ms = 0;
    uint64_t start_ticks_ns = 0;
    int64_t frame_begin_us = 0;     // end of the last process_messages
    int64_t last_work_us = 0;       // frame_begin_us .. wait_frame_end
    int64_t last_draw_us = 0;       // of that, handing the picture to the GPU (draw_time.h)
};

// Keyboard and pad state as the game sees it (scripted input lands here too).
struct PadSlot {
    bool connected = false;
    JoyState state{};
    void* device = nullptr;          // SDL_GameController* or SDL_Joystick* when real
    bool is_controller = false;
    int32_t instance_id = -1;
};

struct Input {
    uint8_t keys[256] = {};          // real keyboard
    uint8_t injected_keys[256] = {}; // scripted keyboard
    PadSlot pads[MAX_PADS];
    bool quit_requested = false;
};

// Draw state that both backends honour.
struct DrawState {
    int blend_mode = BLEND_NONE;
    int blend_param = 255;
    int bright_r = 255, bright_g = 255, bright_b = 255;
    int target = SCREEN_BACK;
    int background_r = 0, background_g = 0, background_b = 0;
    bool depth_test = true;
    bool depth_write = true;
    bool lighting = true;
    bool fog = false;
    int fog_r = 255, fog_g = 255, fog_b = 255;
    float fog_start = 0, fog_end = 10000;
    int default_font_size = 16;
    int default_font_thickness = 6;
    std::string default_font_face = "";
    bool default_font_antialias = true;
};

// Camera: matrices kept in step with the setters, used by world_to_screen and the renderer.
struct Camera {
    glm::vec3 position{640.0f, 360.0f, -623.5f};
    glm::vec3 target{640.0f, 360.0f, 0.0f};
    glm::vec3 up{0, 1, 0};
    float fov_y = 1.0471976f;  // 60 degrees
    float near_z = 10.0f, far_z = 10000.0f;
    glm::mat4 view{1.0f};
    glm::mat4 projection{1.0f};
    glm::mat4 view_projection{1.0f};   // projection * view, kept with them
};

struct Counters {
    int64_t draw_2d = 0;
    int64_t draw_3d = 0;
    int64_t flips = 0;
    int frame_number = 0;
};

extern Config g_config;
extern Clock g_clock;
extern Input g_input;
extern DrawState g_draw;
extern Camera g_camera;
extern Counters g_counters;
extern FrameHook g_frame_hook;

bool video_on();            // a window and GL context exist
bool drawing_on();          // video_on() and the frame is drawn, not held (hold_screen)
bool audio_on();            // an OpenAL device exists
int64_t monotonic_us();     // real microseconds since kit start (for measuring only)
void update_camera_matrices();
// Temporary file in the same folder, fsync, rename over the target, fsync the folder.
bool write_file_atomic(const std::string& path, const void* data, size_t size);
int fonts_alive();          // fonts made by create_font and not deleted

}  // namespace kit
