// The kit: the game's only window onto the machine (window, drawing, 3D, sound, input, files, time).
// Free functions over integer handles; a handle of -1 means "failed" and every call accepts it
// and does nothing. Two backends sit behind it, chosen once by kit_init: the real one (SDL2,
// OpenGL 3.3 core, OpenAL Soft) and the headless one (no window, no GL, no audio device,
// a virtual clock and scripted input) used by the tests and the runner.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

using Vec3 = glm::vec3;
using Color4 = glm::vec4;  // r, g, b, a in 0..1

// ---------------------------------------------------------------------------------------------
// Start-up and shutdown
// ---------------------------------------------------------------------------------------------

enum class Backend { REAL, HEADLESS };

struct KitOptions {
    Backend backend = Backend::REAL;
    bool render = true;           // real backend: open a window and draw (false = headless drawing)
    bool virtual_clock = false;   // now_ms advances only through wait_frame_end
    bool audio = true;            // try to open an audio device (always falls back to bookkeeping)
    std::string user_dir;         // per-user folder override ("" = the system's per-user data folder)
    std::string store_path;       // asset store override ("" = search beside the executable)
    uint32_t seed = 0;            // random_int seed (0 = from the clock)
    float render_scale = 1.0f;    // picture pixels per unit of its 1280x720 (0.5..1); 0 = chosen
                                  // from the frame times, smaller while frames run slow
};

void set_kit_options(const KitOptions& options);  // before kit_init
void set_archive_extension(const char* ext);       // asset archives end in ext ("dat")
void set_graphics_mode(int width, int height, int bits, int hz);  // the 1280x720 picture
void set_window_resizable(bool on);                // picture scaled to fit the window
void set_window_mode(bool windowed);               // true = window, false = full screen
void set_window_title(const char* title);
void set_bilinear_2d(bool on);                     // bilinear filtering for scaled/rotated 2D drawing
void set_bilinear_3d(bool on);                     // the same for images in 3D (billboards, image quads)
void set_run_in_background(bool on);               // keep running while the window is inactive
int kit_init();                                    // 0 ok, -1 failure
void kit_end();                                    // shut everything down
bool asset_store_found();                          // kit_init found Vel.dat or a Vel/ folder
std::string asset_store_searched();                // where kit_init looked, for the error message
std::string asset_store_damaged();                 // a store file kit_init found but could not open ("" = none)
std::string store_rebake_advice(const std::string& store);  // how to bake that store again

// ---------------------------------------------------------------------------------------------
// Frame and window
// ---------------------------------------------------------------------------------------------

bool process_messages();                  // pump events; false when the program must quit
void clear_screen();                      // clear the current draw target
void flip_screen();                       // present the 1280x720 picture
// This frame shows the last picture again: drawing until the next flip_screen is counted but not
// done, and that flip presents nothing. For screens that change slower than the frame rate.
void hold_screen();
int now_ms();                             // milliseconds since start (virtual in headless)
void wait_frame_end(int t0);              // hold the frame until now_ms() - t0 >= 17
void set_window_scale(double scale);      // window size = scale x 1280x720
double get_window_scale();                // current window scale (1.0 in full screen)
void set_background_color(int r, int g, int b);  // colour clear_screen fills with

// ---------------------------------------------------------------------------------------------
// 2D drawing (screen pixels, origin top left, 1280x720)
// ---------------------------------------------------------------------------------------------

enum BlendMode { BLEND_NONE = 0, BLEND_ALPHA = 1, BLEND_ADD = 2, BLEND_SUB = 3 };
constexpr int SCREEN_BACK = -2;  // draw target: the picture itself

uint32_t get_color(int r, int g, int b);                 // packed 0xRRGGBB
// BlendMode with 0..255 (above 255 acts as 255): NONE ignores param (an image drawn transparent
// still keeps its own alpha), ALPHA uses param/255 as opacity, ADD and SUB add or subtract the
// colour times param/255. The draw bright multiplies the colour in every mode.
void set_draw_blend(int mode, int param);
void set_draw_bright(int r, int g, int b);               // colour multiplier 0..255 per channel
int load_image(const char* path);                        // PNG or JPEG from the store; -1 when missing
int make_screen(int width, int height, bool alpha);      // off-screen image usable as a draw target; clear_screen
                                                         // fills it with the background colour, or with
                                                         // transparency when it has alpha
void delete_image(int image);
void delete_all_images();                                // every image and off-screen image
bool get_image_size(int image, int* width, int* height);
int derive_image(int image, int x, int y, int w, int h); // a handle to a sub-rectangle of an image
void set_draw_target(int target);                        // SCREEN_BACK or an off-screen image (anything else:
                                                         // SCREEN_BACK); restores the default camera
// What is drawn between these two calls goes to an off-screen picture 1/divisor the size of the
// draw target, seen by the same camera; the end call stretches it, opaque, over the whole target.
// For backdrops drawn first in a frame (they cover what the target held).
void begin_reduced_backdrop(int divisor);
void end_reduced_backdrop();
void draw_image(int x, int y, int image, bool transparent);
void draw_image_f(float x, float y, int image, bool transparent);
void draw_image_rotated(float cx, float cy, double scale, double angle, int image, bool transparent,
                        bool flip_x = false);            // centred at (cx, cy)
void draw_image_rotated_xy(float cx, float cy, double scale_x, double scale_y, double angle, int image,
                           bool transparent);            // separate horizontal and vertical scale
void draw_image_stretched(int x1, int y1, int x2, int y2, int image, bool transparent);
void draw_image_region(int x, int y, int src_x, int src_y, int w, int h, int image, bool transparent);
void draw_image_region_stretched(int x1, int y1, int x2, int y2, int src_x, int src_y, int w, int h, int image,
                                 bool transparent);
void draw_image_quad(float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4, int image,
                     bool transparent);                  // corners clockwise from top left
void draw_circle_gauge(float cx, float cy, double percent, int image, double start_percent = 0.0,
                       double scale = 1.0);             // clockwise sweep from 12 o'clock
void draw_box(int x1, int y1, int x2, int y2, uint32_t color, bool filled);  // x2, y2 exclusive
void draw_box_f(float x1, float y1, float x2, float y2, uint32_t color, bool filled);
void draw_line(int x1, int y1, int x2, int y2, uint32_t color, int thickness = 1);
void draw_triangle(int x1, int y1, int x2, int y2, int x3, int y3, uint32_t color, bool filled);
void draw_circle(int x, int y, int r, uint32_t color, bool filled);

// Screen copies and filters. The source may be any image or SCREEN_BACK, even the destination; the
// destination is SCREEN_BACK or an off-screen image (anything else: nothing happens). Results land
// at the destination's top-left corner.
void copy_screen(int src, int x1, int y1, int x2, int y2, int dst);  // region of src into dst at (0,0),
                                                                     // clipped to src in place
enum FilterCompare { CMP_LESS = 0, CMP_GREATER = 1 };
void filter_gauss(int src, int dst, int radius, int strength);      // kernel cut at radius (<= 64) pixels;
                                                                     // strength 100: cut at 3 sigma, more
                                                                     // widens it up to a cut at 2 sigma
// Pixels whose brightness (0..255) is below (CMP_LESS) or above (CMP_GREATER) the threshold become
// fill_color at fill_alpha, or transparent when fill is false; the others are copied.
void filter_bright_clip(int src, int dst, int compare, int threshold, bool fill, uint32_t fill_color,
                        int fill_alpha);
void filter_downscale(int src, int dst, int factor);                 // dst is src shrunk by factor (2, 4, 8)
void filter_mono(int src, int dst, int cb, int cr);                  // brightness with the colour differences
                                                                     // cb, cr (-255..255) added back

// Fonts and text (UTF-8; "\n" breaks lines).
int create_font(const char* face, int size, int thickness, bool antialias);  // -1 on failure
void delete_font(int font);
void set_default_font_face(const char* face, bool antialias);
void set_font_size(int size, int thickness = -1);        // the default font
void draw_string(int x, int y, const char* text, uint32_t color);
void draw_string_font(int x, int y, const char* text, uint32_t color, int font);
int get_string_width(const char* text);
int get_string_width_font(const char* text, int font);

// ---------------------------------------------------------------------------------------------
// 3D (left-handed: +x right, +y up, +z away from the viewer; rotations apply x, then y, then z)
// ---------------------------------------------------------------------------------------------

int load_model(const char* path);            // glTF binary whatever the extension; -1 when missing
int duplicate_model(int model);              // shares meshes, own transform and materials
void delete_model(int model);
void delete_all_models();
void set_model_position(int model, Vec3 p);
void set_model_rotation(int model, Vec3 r);
void set_model_scale(int model, Vec3 s);
void set_model_opacity(int model, float opacity);
void set_model_diffuse_scale(int model, Color4 c);          // multiplies every material's diffuse
int get_material_count(int model);
// The rest box of the model's file, in model space; false for a bad handle or a model without a mesh.
bool get_model_bounds(int model, Vec3* lo, Vec3* hi);
// A material's colours as they stand now (as authored unless set since); all zero for a bad handle.
Color4 get_material_diffuse(int model, int material);
Color4 get_material_emissive(int model, int material);
Color4 get_material_ambient(int model, int material);
void set_material_diffuse(int model, int material, Color4 c);
void set_material_emissive(int model, int material, Color4 c);
void set_material_ambient(int model, int material, Color4 c);
void set_material_specular(int model, int material, Color4 c);
// BlendMode. A material left at BLEND_NONE blends by the draw blend mode instead; the draw bright
// tints models too, and the model's opacity multiplies the blend's.
void set_material_blend(int model, int material, int mode, int param = 255);
void set_material_outline(int model, int material, float width);             // 0 = none
void set_model_texture(int model, int texture, int image);   // replace texture slot by an image handle
void set_model_texture_scroll(int model, int texture, float u, float v);
int attach_animation(int model, int anim_index, int source_model = -1);  // -1 = the model's own; returns attach id
void detach_animation(int model, int attach);
void set_animation_time(int model, int attach, float time);   // authoring frames (60 per second)
float get_animation_total_time(int model, int attach);
void draw_model(int model);

// Primitives. Spheres and capsules are lit with the "draw material" (diffuse and ambient times the
// diffuse argument, specular times the specular argument, plus emissive; with lighting off they show
// diffuse + emissive). Triangles, lines, billboards and free quads are unlit: colour (white for
// images) times the draw bright. All blend by the draw blend mode.
void set_draw_material(Color4 diffuse, Color4 specular, Color4 ambient, Color4 emissive, float power);
void draw_sphere_3d(Vec3 centre, float r, int divisions, uint32_t diffuse, uint32_t specular, bool filled);
void draw_capsule_3d(Vec3 a, Vec3 b, float r, int divisions, uint32_t diffuse, uint32_t specular, bool filled);
// A capsule's outline as the eye sees it: a strip along the segment with half-octagon ends, turned
// to face the eye at each end, unlit like a triangle. It is the picture of a capsule lit by its own
// glow alone (a flat colour anyway) for a sixth of a one-division capsule's vertices.
void draw_capsule_outline_3d(Vec3 a, Vec3 b, float r, uint32_t color);
void draw_triangle_3d(Vec3 a, Vec3 b, Vec3 c, uint32_t color, bool filled);
void draw_line_3d(Vec3 a, Vec3 b, uint32_t color);
// Camera-facing quad of width size (height keeps the image's shape) with the image point (cx, cy) at pos
// (0.5, 0.5 = centre), turned clockwise on screen by angle.
void draw_billboard_3d(Vec3 pos, float cx, float cy, float size, float angle, int image, bool transparent);
void draw_billboard_3d_xy(Vec3 pos, float cx, float cy, float size_x, float size_y, float angle, int image,
                          bool transparent);
// Free-cornered: the quad with corners a (top left), b (top right), c (bottom right), d (bottom left).
void draw_polygon_3d_image(Vec3 a, Vec3 b, Vec3 c, Vec3 d, int image, bool transparent);
// The same quad, the image (with its alpha) times colour (0..1; alpha multiplies the opacity) and
// the draw bright, blended by its own BlendMode and param instead of the draw blend. Many quads
// sharing an image and a mode reach the GL in one draw call, unlike a model each.
void draw_polygon_3d_image_colored(Vec3 a, Vec3 b, Vec3 c, Vec3 d, int image, Color4 colour, int mode, int param);

// Camera: left-handed perspective; the default camera maps z = 0 one-to-one onto the screen.
void set_camera_position_target(Vec3 position, Vec3 target, Vec3 up = Vec3(0, 1, 0));
void set_camera_near_far(float near_z, float far_z);
void set_camera_perspective(float fov_y);    // vertical field of view in radians
void set_camera_default();                   // the default screen-aligned camera
Vec3 world_to_screen(Vec3 p);                // x, y in screen pixels; z in 0..1 when in front of the camera
Vec3 get_camera_position();

// Lighting, fog, depth.
void set_use_lighting(bool on);
void set_light_direction(Vec3 dir);           // the way the default directional light travels
void set_light_enabled(bool on);              // the default directional light (on at start); ambient stays
int create_point_light(Vec3 pos, float range, float a0, float a1, float a2);
// Extra lights fall off as 1 / (a0 + a1 d + a2 d^2) up to their range; spot angles are full cone angles.
int create_spot_light(Vec3 pos, Vec3 dir, float outer_angle, float inner_angle, float range, float a0, float a1,
                      float a2);
void delete_light(int light);
void delete_all_extra_lights();
void set_fog(bool on);
void set_fog_color(int r, int g, int b);
void set_fog_start_end(float start, float end);
void set_depth_test(bool on);
void set_depth_write(bool on);

// Geometry helper: distance from point p to the segment a-b.
float segment_point_distance(Vec3 a, Vec3 b, Vec3 p);

// ---------------------------------------------------------------------------------------------
// Sound
// ---------------------------------------------------------------------------------------------

// A sound plays on voices: play_sound takes a free one (or the oldest), so an effect can
// overlap itself up to the number of buffers it was loaded with. Sounds longer than ten seconds
// (music) are streamed from their compressed data and have one voice. Whether a sound is playing
// and where it is come from the clock: a once-sound of length L plays for L ms from its start, a
// looping one until stopped, with or without an audio device, so the game behaves the same
// everywhere; the device, when there is one, plays along.
enum PlayMode { PLAY_ONCE = 0, PLAY_LOOP = 1 };

void set_sound_3d_mode(bool on);                   // sounds loaded from now on are positional
int load_sound(const char* path, int buffers = 1); // WAV or Ogg Vorbis, mono or stereo; buffers = voices
void delete_sound(int sound);
void delete_all_sounds();
void play_sound(int sound, int mode);              // PLAY_ONCE or PLAY_LOOP, from the start
// A looping sound returns here at its end, to the sample (ms x rate / 1000, truncated); a point
// at or past the end loops the whole sound. A streamed sound takes a change at its next return.
void set_sound_loop_start_ms(int sound, int ms);
void stop_sound(int sound);                        // every voice
bool is_sound_playing(int sound);
// 0..255 scales the amplitude (gain = v/255): 255 full, 128 about -6 dB, 25 -20 dB, 0 silent.
// The game's play volumes are trims (240, 200, 180, 150) and 45 for the tick of every enemy
// volley: as amplitude they cut 0.5-4.6 dB and put the tick 15 dB down, where a square law
// would cut up to 9 dB off a boss's defeat and bury the tick 30 dB down, under any music.
void set_sound_volume(int sound, int volume);
constexpr float sound_volume_gain(int volume) {
    return static_cast<float>(volume < 0 ? 0 : volume > 255 ? 255 : volume) / 255.0f;
}
void set_sound_position(int sound, Vec3 pos);      // positional sounds only
// Audible radius: full at the listener, linear fall-off to silence at the radius (0 = silent).
void set_sound_radius(int sound, float radius);
void set_listener(Vec3 pos, Vec3 front);           // +y up
int get_sound_total_ms(int sound);
int get_sound_position_ms(int sound);              // play position of the newest voice

// Spectrum of the sound's data: the amplitude in each bin of the FFT of SPECTRUM_SIZE samples of
// one channel (0 left, 1 right; a mono sound gives its one channel) read from position_ms on as
// a looping play would read them: 2|X_k| / SPECTRUM_SIZE (|X_k| / SPECTRUM_SIZE at 0 and at
// SPECTRUM_SIZE / 2), so a sine of amplitude a centred on a bin gives a there. Bins above
// SPECTRUM_SIZE / 2 mirror the lower ones, bins from SPECTRUM_SIZE on are 0. False when the
// sound is not loaded. Works without an audio device.
constexpr int SPECTRUM_SIZE = 4096;
bool get_sound_spectrum_at(int sound, int position_ms, int channel, float* out, int count);
// The left channel at the sound's own play position.
bool get_sound_spectrum(int sound, float* out, int count);

// ---------------------------------------------------------------------------------------------
// Input
// ---------------------------------------------------------------------------------------------

struct JoyState {
    int x, y, z, rx, ry, rz;   // -1000..1000
    int slider[2];
    int pov[4];                // hundredths of a degree, -1 when centred
    uint8_t buttons[32];       // 128 = pressed
};

constexpr int MAX_PADS = 16;
enum PadBits : uint32_t {
    PAD_DOWN = 0x1, PAD_LEFT = 0x2, PAD_RIGHT = 0x4, PAD_UP = 0x8,
    PAD_1 = 0x10, PAD_2 = 0x20, PAD_3 = 0x40, PAD_4 = 0x80, PAD_5 = 0x100, PAD_6 = 0x200,
    PAD_7 = 0x400, PAD_8 = 0x800
};

int read_keyboard(uint8_t keys[256]);      // 0 ok, -1 failure; index = scan code, nonzero = down
uint32_t read_pad();                       // the first pad's direction and button bits (PadBits)
int get_pad_count();                       // connected pads
bool read_joystick(int pad, JoyState* out); // pad 0..15; false (and a released state) when absent

// ---------------------------------------------------------------------------------------------
// Files, time, chance
// ---------------------------------------------------------------------------------------------

struct DateTime {
    int32_t year, month, day, hour, minute, second;
};

std::string user_data_dir();                       // the per-user folder (created by ensure_user_data_dir)
bool ensure_user_data_dir();                       // create it and its parents; false on failure
bool read_user_file(const char* name, std::vector<uint8_t>* out, size_t max_bytes);  // false if absent
bool write_user_file_atomic(const char* name, const void* data, size_t size);        // temp + fsync + rename
// Removes the temporaries that writers of these files left when killed mid-write (plain files
// only, and only when their writer is gone); returns how many went.
int remove_stale_user_temps(const std::vector<std::string>& names);
bool asset_exists(const char* path);
// A member the store lacks, or cannot read, is named once on standard error: a load of it fails.
bool read_asset(const char* path, std::vector<uint8_t>* out);
void set_async_load(bool on);                      // loads issued from now on complete later
int pending_load_count();                          // loads still in flight
void finish_pending_loads();                       // do a slice of pending work (called by the loading loop)
DateTime local_date_time();
int random_int(int n);                             // uniform over 0..n inclusive
void seed_random(uint32_t seed);
