// The image table shared by the 2D drawing, the filters and the model textures.
#pragma once

#include <cstdint>
#include <vector>

namespace kit {

struct Image {
    bool in_use = false;
    int generation = 0;          // part of the handle, so a stale handle never reaches a reused slot
    int width = 0, height = 0;
    bool is_screen = false;      // an off-screen draw target
    bool has_alpha = true;
    int parent = -1;             // derived images point into their parent
    int src_x = 0, src_y = 0;    // position inside the parent
    uint32_t texture = 0;        // GL texture when a window exists
    uint32_t framebuffer = 0;    // GL framebuffer of an off-screen image
};

constexpr int MAX_IMAGES = 4096;
constexpr int IMAGE_SLOT_BITS = 12;
extern Image g_images[MAX_IMAGES];

Image* image_at(int handle);                 // nullptr for -1, stale, out of range or free
int image_alloc();                           // a handle, -1 when the table is full
int image_slot(int handle);                  // the table index of a live handle
// Width and height from a PNG or JPEG header; false when the bytes are neither.
bool image_header_size(const std::vector<uint8_t>& bytes, int* width, int* height);

}  // namespace kit
