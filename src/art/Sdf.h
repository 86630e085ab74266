#pragma once

#include <cmath>
#include <span>

#include "platform/Vector.h"

namespace velmora {

/// Signed distances to simple shapes: negative inside, positive outside, in the units of the
/// point given. Unions take the minimum, cut-outs the maximum with the negated distance.
class Sdf {
public:
    static float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    static float Length(Vector2 v) { return std::sqrt(v.x * v.x + v.y * v.y); }
    static Vector2 Rotate(Vector2 v, float radians);

    static float Circle(Vector2 p, Vector2 centre, float radius);
    /// An axis-aligned box with rounded corners; `halfSize` includes the rounding.
    static float RoundBox(Vector2 p, Vector2 centre, Vector2 halfSize, float radius);
    /// A stroke of width 2 * `radius` from `a` to `b` with round caps.
    static float Capsule(Vector2 p, Vector2 a, Vector2 b, float radius);
    /// The convex hull of two circles (a cone with rounded ends when one is small).
    static float CircleHull(Vector2 p, Vector2 c1, float r1, Vector2 c2, float r2);
    /// A closed polygon of any winding; exact distance, even-odd inside test.
    static float Polygon(Vector2 p, std::span<const Vector2> vertices);
    /// A circular stroke of half-width `halfWidth` spanning angles [from, to] (radians, y down,
    /// measured clockwise on screen from +x), with round caps.
    static float Arc(Vector2 p, Vector2 centre, float radius, float from, float to, float halfWidth);
    /// The ring between radius-halfWidth and radius+halfWidth.
    static float Ring(Vector2 p, Vector2 centre, float radius, float halfWidth);
    /// Union that blends the seam over `k` units.
    static float SmoothUnion(float a, float b, float k);
};

}  // namespace velmora
