// Screen copies and image filters as full-target shader passes. The destination is a render
// target (the picture or an off-screen image); the source may be any image, even the destination.
#pragma once

#include "platform/images.h"

namespace kit {

bool filters_init();
void filters_shutdown();

// Each writes the result at the destination's top-left corner (the copy at dst_x, dst_y); the rest
// of the destination is left as it was.
void gl_copy_region(const ImageView& src, int dst_target, int dst_x, int dst_y);
void gl_filter_gauss(const ImageView& src, int dst_target, int radius, int strength);
void gl_filter_bright_clip(const ImageView& src, int dst_target, bool greater, int threshold, bool fill,
                           const float fill_rgba[4]);
void gl_filter_downscale(const ImageView& src, int dst_target, int factor);
void gl_filter_mono(const ImageView& src, int dst_target, int cb, int cr);

// A whole texture stretched, filtered, over a rectangle of a framebuffer (0: the window's; GL's
// bottom-up pixels), replacing what is there. Into a framebuffer without depth a software
// rasteriser takes its fast path for it, a third of the cost of a drawn full-screen layer.
// False when the pass is not there to do it.
bool gl_stretch_texture(uint32_t texture, uint32_t framebuffer, int x, int y, int w, int h);

}  // namespace kit
