// Angles in radians: pi as the game takes it, and an angle brought back into -pi..pi.
#pragma once

#include <cmath>

constexpr float PI_F = 3.1415926353f;
constexpr double PI = 3.1415926353;

// Two ways into -pi..pi, one per precision, because their callers' numbers were tuned on them.
// The bosses, the camera and the stems (double) step by whole turns; a non-finite angle never ends.
inline double wrap_angle(double a) {
    while (a > PI) a -= 2 * PI;
    while (a < -PI) a += 2 * PI;
    return a;
}

// The enemies and their bullets (float) take the nearest remainder, and a non-finite angle as 0.
inline float wrap_angle(float a) {
    if (!std::isfinite(a)) return 0;
    return std::remainder(a, 2 * PI_F);
}
