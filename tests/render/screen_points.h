// Where a world point lands in the 1280 x 720 picture, and how strongly a colour shows round it.
#pragma once

#include <algorithm>

#include "platform/kit.h"
#include "render_support.h"

namespace render_test {

struct Point {
    int x, y;
};

inline Point on_screen(Vec3 world) {
    Vec3 s = world_to_screen(world);
    return {static_cast<int>(s.x), static_cast<int>(s.y)};
}

// The highest score of any pixel in the square of half-size r round a point, clipped to the picture.
template <typename Score>
int best_near(const Picture& pic, Point p, int r, Score score) {
    int best = -255;
    for (int y = std::max(0, p.y - r); y <= std::min(719, p.y + r); ++y)
        for (int x = std::max(0, p.x - r); x <= std::min(1279, p.x + r); ++x) best = std::max(best, score(pic.at(x, y)));
    return best;
}

inline int redness(Rgba c) { return c.r - std::max(c.g, c.b); }

inline int redness_near(const Picture& pic, Point p, int r) { return best_near(pic, p, r, redness); }

}  // namespace render_test
