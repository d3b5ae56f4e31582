// The image table shared by the 2D drawing, the filters and the model textures.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/gl_textures.h"

namespace kit {

struct Image {
    bool in_use = false;
    int generation = 0;          // part of the handle, so a stale handle never reaches a reused slot
    int width = 0, height = 0;
    bool is_screen = false;      // an off-screen draw target
    bool has_alpha = true;
    bool one_colour = false;     // every texel the same: any filter reads the same
    int parent = -1;             // derived images point into their parent
    int src_x = 0, src_y = 0;    // position inside the parent
    GlTarget gl;                 // texture of a loaded image; texture and framebuffer of a screen
    int load_job = 0;            // nonzero while an asynchronous decode is in flight
    // A loaded image with dark stretches: the brightest channel in each IMAGE_CELL-square cell,
    // its neighbouring texels counted in (bilinear sampling reaches them); empty otherwise.
    std::vector<uint8_t> cell_peak;
    int cells_x = 0, cells_y = 0;
    // For each peak p, the box of the cells that peak at p or brighter, [x0, x1) x [y0, y1) (4
    // numbers each): what a dimmed drawing of the image can still light.
    std::vector<uint16_t> lit_box_by_peak;
    // Of an image with clear margins, the cells with any texel that is not wholly clear, as above;
    // all zero when no margin is clear.
    int seen_x0 = 0, seen_y0 = 0, seen_x1 = 0, seen_y1 = 0;
};
constexpr int IMAGE_CELL = 8;

constexpr int MAX_IMAGES = 4096;
constexpr int IMAGE_SLOT_BITS = 12;
extern Image g_images[MAX_IMAGES];

Image* image_at(int handle);                 // nullptr for -1, stale, out of range or free
int image_alloc();                           // a handle, -1 when the table is full
int image_slot(int handle);                  // the table index of a live handle
// Width and height from a PNG or JPEG header; false when the bytes are neither.
bool image_header_size(const std::vector<uint8_t>& bytes, int* width, int* height);

// Where an image's pixels are on the GL: the texture, and the image's rectangle inside it.
// A derived image shows part of its parent's texture; SCREEN_BACK is the picture.
struct ImageView {
    uint32_t texture = 0;
    int texture_width = 0, texture_height = 0;
    bool bottom_up = false;      // a render target: texture row 0 is the image's bottom
    bool premultiplied = false;  // a render target with alpha holds colour already multiplied by alpha
    bool has_alpha = true;
    int x = 0, y = 0, width = 0, height = 0;  // in the texture's pixels, measured from the image top
    bool one_colour = false;     // a loaded image of one colour throughout
};
// Finishes an asynchronous load of the image first. False for -1, a stale handle, or no texture.
bool image_view(int handle, ImageView* out);

// A rectangle of an image view, in the view's pixels.
struct TexelRect {
    float x0, y0, x1, y1;
};
// Added or taken away, a texel that rounds to nothing changes no pixel. The rectangles of a view
// (a loaded image or part of one) that can change one at the given strength, the brightest channel
// of the colour times the opacity (0..255 x 0..255): runs of lit cells, merged downward while a
// row repeats the one above. False when the image keeps no cell table: draw it whole. The list is
// reused by the next call.
bool lit_view_rects(int image, const ImageView& v, int strength, const std::vector<TexelRect>** out);
// One rectangle of the view round every part of it that can change a pixel at the strength (as
// above; empty when none can); false when the image keeps no cell table.
bool lit_view_bounds(int image, const ImageView& v, int strength, TexelRect* out);
// One rectangle of the view round every part of it that is not wholly clear; false when the
// image has no clear margin to leave out.
bool seen_view_bounds(int image, const ImageView& v, TexelRect* out);

// Texture coordinates of a point given in the view's pixels (top-left origin).
inline void view_uv(const ImageView& v, float px, float py, float* u, float* t) {
    *u = (static_cast<float>(v.x) + px) / static_cast<float>(v.texture_width);
    float ty = (static_cast<float>(v.y) + py) / static_cast<float>(v.texture_height);
    *t = v.bottom_up ? 1.0f - ty : ty;
}

// Attach decoded pixels to a loaded image (main thread, window open).
void image_upload(Image& im, const uint8_t* rgba, int width, int height);

}  // namespace kit
