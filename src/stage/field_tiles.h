// Flat field decorations drawn as the floor tile's quad rather than a model each: many quads that
// share an image and a blend reach the GL together, where a model costs a draw call of its own.
#pragma once

#include "platform/kit.h"

// The floor tile's corners in model space, in image order (top left, top right, bottom right,
// bottom left); false for a bad handle.
bool tile_corners(int model, Vec3 out[4]);
// The colour the model path would give the tile under the fields' lighting, with a colour scale.
Color4 lit_tile_colour(int model, Color4 scale);

struct TileDraw {
    Vec3 position;
    Vec3 scale;
    Vec3 rotation;                 // about x, then y, then z, as a model turns
    Color4 diffuse{1, 1, 1, 1};    // the model's colour scale
    int blend = BLEND_ALPHA;
    int param = 255;
};

// The corners of the tile `model` placed, scaled and turned as d says, in image order.
bool placed_tile_corners(int model, const TileDraw& d, Vec3 out[4]);
// The tile `model` (a copy of the floor tile) as the model path would show it with `image`.
void draw_tile_quad(int model, int image, const TileDraw& d);
