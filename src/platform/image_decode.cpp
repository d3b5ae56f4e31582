/*
 * Turns a compressed picture in memory into RGBA bytes by way of two SDL surfaces, the loaded one
 * and its converted copy, freeing each as soon as it has served.
 */
#include "platform/image_decode.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

namespace kit {

namespace {
bool g_image_up = false;
}

void image_decode_init() {
    if (g_image_up) return;
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
    g_image_up = true;
}

void image_decode_quit() {
    if (!g_image_up) return;
    IMG_Quit();
    g_image_up = false;
}

bool decode_image(const std::vector<uint8_t>& bytes, DecodedImage* out) {
    *out = DecodedImage{};
    if (bytes.empty()) return false;
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    // The 1 hands rw to SDL_image, which closes it whether or not the load succeeds.
    SDL_Surface* loaded = rw ? IMG_Load_RW(rw, 1) : nullptr;
    if (!loaded) return false;
    // RGBA32 is R, G, B, A in memory on any machine, as GL_RGBA wants; a colour key becomes
    // alpha 0 in the conversion.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) return false;
    out->width = rgba->w;
    out->height = rgba->h;
    size_t row = static_cast<size_t>(rgba->w) * 4;
    out->rgba.resize(row * rgba->h);
    SDL_LockSurface(rgba);
    // SDL may pad a surface row, so pitch can exceed width * 4; copying row by row leaves the
    // padding behind.
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(out->rgba.data() + row * y, static_cast<const uint8_t*>(rgba->pixels) + rgba->pitch * y, row);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return out->width > 0 && out->height > 0;
}

}  // namespace kit
