// What every GL user of the kit shares once the window's context exists: the 1280x720 picture
// every frame is drawn into, the draw targets, the samplers and a white texture.
//
// Conventions for code that draws with GL (the 2D batcher, the filters, the 3D renderer):
// - Draw into gl_bind_target(g_draw.target); the picture and off-screen images are framebuffers
//   stored bottom row first as GL renders, so ordinary GL projections need no flip.
// - Flush the 2D batch (batch2d_flush) before drawing anything yourself, so order is kept.
// - Set every piece of GL state you rely on before you draw (program, VAO, blend, depth, cull);
//   leave the scissor test off and the colour mask all on when you return.
#pragma once

#include <cstdint>
#include <vector>

namespace kit {

bool gl_context_init();       // after the context is made current; false when GL objects fail
void gl_context_shutdown();   // before the context is destroyed

// width and height are the target's own coordinates, in which everything is drawn and placed;
// the picture may hold fewer pixels than that (its render scale), so viewports take pixel_width
// and pixel_height, and readers of its pixels take them too.
struct TargetInfo {
    uint32_t framebuffer = 0;
    uint32_t texture = 0;
    int width = 0, height = 0;
    bool has_alpha = false;
    int pixel_width = 0, pixel_height = 0;
};
// SCREEN_BACK or an off-screen image; anything else is the picture. Asked for the picture, it
// first does the picture's pending clear: whoever asks is about to draw into it or read it.
TargetInfo gl_target_info(int target);
// The same without touching the picture, for its sizes alone.
TargetInfo gl_target_size(int target);
TargetInfo gl_bind_target(int target);     // bind its framebuffer and set the viewport to all of it
// The target's colour alone as a framebuffer, for a plain stretch over it that needs no depth (0
// while the picture is the window's back buffer); does the picture's pending clear.
uint32_t gl_colour_framebuffer(int target);

// The picture's pixels per unit of its 1280x720 coordinates, in (0, 1]. A change is taken at the
// next clear of the picture (its content is being thrown away then), so nothing in between sees
// a picture of another size.
constexpr float MIN_PICTURE_SCALE = 0.5f;
void gl_request_picture_scale(float scale);
float gl_picture_scale();
// Background colour (transparent for an alpha image) and depth; the picture's clear waits until
// it is first drawn into or read.
void gl_clear_target(int target);
// The next draw into the target covers every pixel, opaque (and writes every depth when
// depth_too): what of a pending clear it makes useless is not done.
void gl_cover_target(int target, bool depth_too);

uint32_t gl_sampler(bool bilinear);        // clamp-to-edge sampler objects
uint32_t gl_white_texture();               // 1x1 opaque white, for untextured 2D shapes
uint32_t gl_empty_vao();                   // a VAO with no attributes, for full-screen passes

// Scale the picture into the window's framebuffer, letterboxed, and leave the default framebuffer bound.
void gl_present_picture(int drawable_width, int drawable_height);

// A whole picture the size of the window can be drawn straight into the window's back buffer,
// sparing the copy at every present, when the window keeps that buffer's pixels over a swap (so
// the last picture can still be read after it was shown) and has a depth buffer as deep as the
// picture's. The window says whether it does, and its size before each clear of the picture; the
// choice is made at that clear, once a new size has been kept for a frame (a resize reallocates
// the window's buffers).
void gl_allow_window_picture(bool allowed);
void gl_note_window_size(int drawable_width, int drawable_height);
bool gl_picture_in_window();
// The picture's pixels as a texture to read from (0 when there is none): drawn into the window,
// they are copied out first. Flush what is batched for the picture before.
uint32_t gl_picture_texture();
// A framebuffer's pixels (0 = the window's) as RGBA8, top row first.
void gl_read_framebuffer(uint32_t framebuffer, int width, int height, std::vector<uint8_t>* rgba);

}  // namespace kit
