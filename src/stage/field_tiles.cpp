#include "stage/field_tiles.h"

#include <glm/gtc/matrix_transform.hpp>

// The tile's image runs along -x and down along +z, so these are its corners in image order.
bool tile_corners(int model, Vec3 out[4]) {
    Vec3 lo, hi;
    if (!get_model_bounds(model, &lo, &hi)) return false;
    out[0] = Vec3(hi.x, lo.y, lo.z);
    out[1] = Vec3(lo.x, lo.y, lo.z);
    out[2] = Vec3(lo.x, lo.y, hi.z);
    out[3] = Vec3(hi.x, lo.y, hi.z);
    return true;
}

// The fields keep the default light off and have no other lights, so only the tile's ambient (times
// its diffuse) and emissive light it, the same all over.
Color4 lit_tile_colour(int model, Color4 scale) {
    Color4 diffuse = get_material_diffuse(model, 0) * scale;
    Color4 light = get_material_emissive(model, 0) + get_material_ambient(model, 0) * diffuse;
    return Color4(light.r, light.g, light.b, diffuse.a);
}

bool placed_tile_corners(int model, const TileDraw& d, Vec3 out[4]) {
    if (!tile_corners(model, out)) return false;
    glm::mat4 w = glm::translate(glm::mat4(1.0f), d.position);
    w = glm::rotate(w, d.rotation.z, Vec3(0, 0, 1));
    w = glm::rotate(w, d.rotation.y, Vec3(0, 1, 0));
    w = glm::rotate(w, d.rotation.x, Vec3(1, 0, 0));
    w = glm::scale(w, d.scale);
    for (int i = 0; i < 4; ++i) out[i] = Vec3(w * glm::vec4(out[i], 1));
    return true;
}

void draw_tile_quad(int model, int image, const TileDraw& d) {
    Vec3 c[4];
    if (!placed_tile_corners(model, d, c)) return;
    draw_polygon_3d_image_colored(c[0], c[1], c[2], c[3], image, lit_tile_colour(model, d.diffuse), d.blend, d.param);
}
