// PNG and JPEG decoding to RGBA8 through SDL2_image. Safe to call from worker threads once
// image_decode_init has run on the main thread.
#pragma once

#include <cstdint>
#include <vector>

namespace kit {

struct DecodedImage {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;   // top row first, tightly packed
};

void image_decode_init();        // loads the decoders (main thread, before any worker decodes)
void image_decode_quit();
bool decode_image(const std::vector<uint8_t>& bytes, DecodedImage* out);  // false when undecodable

}  // namespace kit
