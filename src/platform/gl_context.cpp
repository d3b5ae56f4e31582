// The picture, draw targets, samplers and the letterboxed present.
#include "platform/gl_context.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstring>

#include "platform/gl_filters.h"
#include "platform/gl_textures.h"
#include "platform/images.h"
#include "platform/kit_state.h"

namespace kit {

namespace {

struct GlShared {
    GlTarget picture;
    int picture_w = 0, picture_h = 0;   // its pixels
    float scale = 1.0f, requested_scale = 1.0f;
    bool window_allowed = false;    // the window keeps its back buffer and has the depth
    bool in_window = false;         // this frame's picture is the window's back buffer
    int window_w = 0, window_h = 0;
    bool window_settled = false;    // the same size at the clear before: a resize has reached the buffers
    uint32_t clear_bits = 0;        // what a clear of the picture still has to do
    float clear_rgba[4] = {0, 0, 0, 1};
    uint32_t samplers[2] = {0, 0};  // nearest, bilinear
    uint32_t white = 0;
    uint32_t empty_vao = 0;
};
GlShared g_gl;

uint32_t make_sampler(GLint filter) {
    GLuint s = 0;
    glGenSamplers(1, &s);
    glSamplerParameteri(s, GL_TEXTURE_MIN_FILTER, filter);
    glSamplerParameteri(s, GL_TEXTURE_MAG_FILTER, filter);
    glSamplerParameteri(s, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glSamplerParameteri(s, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return s;
}

// The largest rectangle of the picture's shape that fits the window, centred.
void letterbox(int window_w, int window_h, int pic_w, int pic_h, int* x, int* y, int* w, int* h) {
    // The tighter side decides: an 800 x 600 picture in a 1920 x 1080 window gets min(2.4, 1.8) =
    // 1.8, so 1440 x 1080 with bars of 240 left and right.
    double scale = std::min(static_cast<double>(window_w) / pic_w, static_cast<double>(window_h) / pic_h);
    *w = std::max(1, static_cast<int>(pic_w * scale + 0.5));
    *h = std::max(1, static_cast<int>(pic_h * scale + 0.5));
    *x = (window_w - *w) / 2;
    *y = (window_h - *h) / 2;
}

// Drawn into the window, the off-screen picture only receives copies for those who read it.
uint32_t picture_framebuffer() { return g_gl.in_window ? 0 : g_gl.picture.framebuffer; }

// Rounds to nearest and never gives 0, which would make an empty target.
int scaled(int size, float scale) { return std::max(1, static_cast<int>(static_cast<float>(size) * scale + 0.5f)); }

bool make_picture(float scale) {
    GlTarget made;
    int w = scaled(g_config.width, scale), h = scaled(g_config.height, scale);
    // The new target is made before the old one is deleted, so a failure leaves the old picture
    // usable. The old contents are not carried over.
    if (!gl_create_target(w, h, &made)) return false;
    gl_delete_target(&g_gl.picture);
    g_gl.picture = made;
    g_gl.picture_w = w;
    g_gl.picture_h = h;
    g_gl.scale = scale;
    return true;
}

// The picture's clear, put off until it is drawn into or read: a frame whose first layer covers
// every pixel then never pays for it. Whatever framebuffer, viewport and depth mask were in use
// stay so.
void settle_picture() {
    if (!g_gl.clear_bits) return;
    GLint framebuffer = 0, viewport[4] = {0, 0, 0, 0};
    GLboolean depth_mask = GL_TRUE;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &framebuffer);
    glGetIntegerv(GL_VIEWPORT, viewport);
    glGetBooleanv(GL_DEPTH_WRITEMASK, &depth_mask);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, picture_framebuffer());
    glViewport(0, 0, g_gl.picture_w, g_gl.picture_h);
    glClearColor(g_gl.clear_rgba[0], g_gl.clear_rgba[1], g_gl.clear_rgba[2], g_gl.clear_rgba[3]);
    glClearDepth(1.0);
    glDepthMask(GL_TRUE);
    glClear(g_gl.clear_bits);
    g_gl.clear_bits = 0;
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(framebuffer));
    glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
    glDepthMask(depth_mask);
}

// Any target that is not a screen image with a framebuffer of its own counts as the picture, an
// index with no image included. gl_target_size makes the same choice.
bool is_picture(int target) {
    const Image* im = image_at(target);
    return !(im && im->is_screen && im->gl.framebuffer);
}

}  // namespace

bool gl_context_init() {
    // A scale asked for before start-up is honoured here.
    g_gl.requested_scale = std::clamp(g_gl.requested_scale, MIN_PICTURE_SCALE, 1.0f);
    if (!make_picture(g_gl.requested_scale)) return false;
    g_gl.samplers[0] = make_sampler(GL_NEAREST);
    g_gl.samplers[1] = make_sampler(GL_LINEAR);
    const uint8_t white[4] = {255, 255, 255, 255};
    // Multiplying by a white texel changes nothing, so plain coloured shapes can go through a
    // textured shader.
    g_gl.white = gl_texture_from_rgba(white, 1, 1);
    // A core profile context needs a vertex array bound to draw, even when the shader reads no
    // attributes.
    glGenVertexArrays(1, &g_gl.empty_vao);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    // A scissor left on would clip clears and the final blit.
    glDisable(GL_SCISSOR_TEST);
    return true;
}

void gl_context_shutdown() {
    gl_delete_target(&g_gl.picture);
    glDeleteSamplers(2, g_gl.samplers);
    gl_delete_texture(&g_gl.white);
    if (g_gl.empty_vao) glDeleteVertexArrays(1, &g_gl.empty_vao);
    // The wanted scale outlives the reset, so a later init makes the picture at the same scale.
    float requested = g_gl.requested_scale;
    g_gl = GlShared{};
    g_gl.requested_scale = requested;
}

// Only notes the wish; the picture is remade at its next clear, when its contents are due to go
// anyway.
void gl_request_picture_scale(float scale) { g_gl.requested_scale = std::clamp(scale, MIN_PICTURE_SCALE, 1.0f); }
float gl_picture_scale() { return g_gl.picture.framebuffer ? g_gl.scale : g_gl.requested_scale; }

// For callers about to draw into or read the target: a postponed clear is carried out first.
// gl_target_size gives the same answer but leaves the clear waiting.
TargetInfo gl_target_info(int target) {
    if (is_picture(target)) settle_picture();
    return gl_target_size(target);
}

TargetInfo gl_target_size(int target) {
    if (const Image* im = image_at(target); im && im->is_screen && im->gl.framebuffer)
        return TargetInfo{im->gl.framebuffer, im->gl.texture, im->width, im->height, im->has_alpha, im->width, im->height};
    return TargetInfo{picture_framebuffer(), g_gl.picture.texture, g_config.width, g_config.height, false,
                      g_gl.picture_w, g_gl.picture_h};
}

uint32_t gl_colour_framebuffer(int target) {
    if (const Image* im = image_at(target); im && im->is_screen && im->gl.framebuffer) return im->gl.colour_framebuffer;
    settle_picture();
    return g_gl.in_window ? 0 : g_gl.picture.colour_framebuffer;
}

TargetInfo gl_bind_target(int target) {
    TargetInfo t = gl_target_info(target);
    glBindFramebuffer(GL_FRAMEBUFFER, t.framebuffer);
    glViewport(0, 0, t.pixel_width, t.pixel_height);
    return t;
}

void gl_clear_target(int target) {
    bool picture = is_picture(target);
    // A failed remake keeps the picture it had.
    if (picture && g_gl.requested_scale != g_gl.scale && !make_picture(g_gl.requested_scale))
        g_gl.requested_scale = g_gl.scale;
    if (picture) {
        // The picture's content is thrown away here, so it may move in or out of the window.
        g_gl.in_window = g_gl.window_allowed && g_gl.window_settled && g_gl.scale == 1.0f &&
                         g_gl.window_w == g_config.width && g_gl.window_h == g_config.height;
        g_gl.clear_bits = GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT;
        const float rgba[4] = {g_draw.background_r / 255.0f, g_draw.background_g / 255.0f, g_draw.background_b / 255.0f, 1.0f};
        std::copy(rgba, rgba + 4, g_gl.clear_rgba);
        return;
    }
    TargetInfo t = gl_bind_target(target);
    if (t.has_alpha) glClearColor(0, 0, 0, 0);
    else glClearColor(g_draw.background_r / 255.0f, g_draw.background_g / 255.0f, g_draw.background_b / 255.0f, 1.0f);
    glClearDepth(1.0);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
}

// The caller promises to overwrite every pixel, so the postponed colour clear is dropped; with
// depth_too the depth and stencil clears go as well. It must come before the target is bound,
// since binding carries the clear out.
void gl_cover_target(int target, bool depth_too) {
    if (!is_picture(target)) return;
    g_gl.clear_bits &= depth_too ? 0u : ~static_cast<uint32_t>(GL_COLOR_BUFFER_BIT);
}

uint32_t gl_sampler(bool bilinear) { return g_gl.samplers[bilinear ? 1 : 0]; }
uint32_t gl_white_texture() { return g_gl.white; }
uint32_t gl_empty_vao() { return g_gl.empty_vao; }

void gl_allow_window_picture(bool allowed) {
    g_gl.window_allowed = allowed;
    if (!allowed) g_gl.in_window = false;
}

void gl_note_window_size(int drawable_width, int drawable_height) {
    g_gl.window_settled = drawable_width == g_gl.window_w && drawable_height == g_gl.window_h;
    g_gl.window_w = drawable_width;
    g_gl.window_h = drawable_height;
}

bool gl_picture_in_window() { return g_gl.in_window; }

uint32_t gl_picture_texture() {
    settle_picture();
    if (g_gl.in_window) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, g_gl.picture.framebuffer);
        glBlitFramebuffer(0, 0, g_gl.picture_w, g_gl.picture_h, 0, 0, g_gl.picture_w, g_gl.picture_h, GL_COLOR_BUFFER_BIT,
                          GL_NEAREST);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }
    return g_gl.picture.texture;
}

void gl_present_picture(int drawable_width, int drawable_height) {
    settle_picture();
    if (g_gl.in_window) {
        // Already there, unless the window changed size since the clear: then it goes out and
        // back, letterboxed, like any picture (what the resize kept of it, for this one frame).
        if (drawable_width == g_gl.picture_w && drawable_height == g_gl.picture_h) {
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
            return;
        }
        gl_picture_texture();
        g_gl.in_window = false;
    }
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glViewport(0, 0, std::max(drawable_width, 1), std::max(drawable_height, 1));
    int x = 0, y = 0, w = 0, h = 0;
    if (drawable_width > 0 && drawable_height > 0)
        letterbox(drawable_width, drawable_height, g_config.width, g_config.height, &x, &y, &w, &h);
    // Only the bars need clearing: a full-window clear costs a whole pass on a software rasteriser.
    if (w != drawable_width || h != drawable_height) {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    // A minimised window has no pixels to fill.
    if (drawable_width <= 0 || drawable_height <= 0) return;
    // One to one needs no filtering, and a plain copy is much cheaper on a software rasteriser.
    bool same_size = w == g_gl.picture_w && h == g_gl.picture_h;
    if (!same_size && gl_stretch_texture(g_gl.picture.texture, 0, x, y, w, h)) return;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, g_gl.picture.framebuffer);
    glBlitFramebuffer(0, 0, g_gl.picture_w, g_gl.picture_h, x, y, x + w, y + h, GL_COLOR_BUFFER_BIT,
                      same_size ? GL_NEAREST : GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void gl_read_framebuffer(uint32_t framebuffer, int width, int height, std::vector<uint8_t>* rgba) {
    // Widened before multiplying, so a large image does not overflow int.
    rgba->resize(static_cast<size_t>(width) * height * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // A row length left set by other code would space the rows apart and write past the buffer.
    glPixelStorei(GL_PACK_ROW_LENGTH, 0);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba->data());
    // GL reads bottom row first; images are top row first.
    size_t row = static_cast<size_t>(width) * 4;
    std::vector<uint8_t> swap(row);
    // Swaps rows from the outside in. With 5 rows, 0 trades with 4 and 1 with 3, and the middle
    // one stays.
    for (int i = 0; i < height / 2; ++i) {
        uint8_t* a = rgba->data() + row * i;
        uint8_t* b = rgba->data() + row * (height - 1 - i);
        std::memcpy(swap.data(), a, row);
        std::memcpy(a, b, row);
        std::memcpy(b, swap.data(), row);
    }
}

}  // namespace kit
