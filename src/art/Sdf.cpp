/*
 * Measures how far a point lies from a shape's edge using pure functions that share no state. Most
 * rounded shapes come from measuring to a thin skeleton, such as a point, a segment or a circle
 * line, and subtracting a radius. Raster::FillShaded skips whole tiles on the strength of one such
 * distance, so a change here must not make a result overstate the distance to the edge.
 */
#include "art/Sdf.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace velmora {

Vector2 Sdf::Rotate(Vector2 v, float radians) {
    // A positive angle turns +x towards +y, which is clockwise on screen when y points down.
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

float Sdf::Circle(Vector2 p, Vector2 centre, float radius) {
    return Length(p - centre) - radius;
}

float Sdf::RoundBox(Vector2 p, Vector2 centre, Vector2 halfSize, float radius) {
    // Measures against the box shrunk by `radius`, then grows it back. At the centre of a half
    // size 10 by 6 with radius 2, qx is -8 and qy -4, so the result is -4 - 2 = -6.
    const float qx = std::fabs(p.x - centre.x) - halfSize.x + radius;
    const float qy = std::fabs(p.y - centre.y) - halfSize.y + radius;
    const float outside = Length({std::max(qx, 0.0f), std::max(qy, 0.0f)});
    return outside + std::min(std::max(qx, qy), 0.0f) - radius;
}

float Sdf::Capsule(Vector2 p, Vector2 a, Vector2 b, float radius) {
    const Vector2 pa = p - a;
    const Vector2 ba = b - a;
    const float lengthSquared = Dot(ba, ba);
    // The nearest spot on the segment, clamped to its ends, which makes the round caps. Equal end
    // points give a plain circle around `a`.
    const float h = lengthSquared > 0 ? std::clamp(Dot(pa, ba) / lengthSquared, 0.0f, 1.0f) : 0.0f;
    return Length(pa - ba * h) - radius;
}

float Sdf::CircleHull(Vector2 p, Vector2 c1, float r1, Vector2 c2, float r2) {
    const Vector2 axis = c2 - c1;
    const float h = Length(axis);
    // One circle contains the other, so the larger is the hull. Leaving here also keeps h above 0
    // and b strictly between -1 and 1 for the division and root below.
    if (h <= std::fabs(r1 - r2)) {
        return std::min(Circle(p, c1, r1), Circle(p, c2, r2));
    }
    // Work in a frame where the axis runs along +y from c1 and the point lies at x >= 0.
    const Vector2 dir = axis * (1.0f / h);
    const Vector2 rel = p - c1;
    const Vector2 q{std::fabs(rel.x * dir.y - rel.y * dir.x), Dot(rel, dir)};
    const float b = (r1 - r2) / h;
    const float a = std::sqrt(1.0f - b * b);
    // Position along the tangent line: below 0 the first circle is nearest, above a * h the
    // second, and between them the straight flank. With equal radii b is 0 and a is 1, so k is
    // simply the height along the axis.
    const float k = Dot(q, {-b, a});
    if (k < 0) {
        return Length(q) - r1;
    }
    if (k > a * h) {
        return Length(q - Vector2{0, h}) - r2;
    }
    return Dot(q, {a, b}) - r1;
}

float Sdf::Polygon(Vector2 p, std::span<const Vector2> vertices) {
    const std::size_t n = vertices.size();
    if (n < 3) {
        return 1e9f;
    }
    // Squared distances are compared throughout, leaving a single root for the end.
    float best = Dot(p - vertices[0], p - vertices[0]);
    bool inside = false;
    for (std::size_t i = 0, j = n - 1; i < n; j = i, ++i) {
        const Vector2 e = vertices[j] - vertices[i];
        const Vector2 w = p - vertices[i];
        // The floor on the divisor keeps repeated vertices from dividing by zero.
        const float t = std::clamp(Dot(w, e) / std::max(Dot(e, e), 1e-12f), 0.0f, 1.0f);
        const Vector2 b = w - e * t;
        best = std::min(best, Dot(b, b));
        const Vector2 vi = vertices[i];
        const Vector2 vj = vertices[j];
        // Counts edges crossed to the right of the point. Comparing with > on both ends counts a
        // shared vertex once, and it skips level edges before the division by their zero height.
        if ((vi.y > p.y) != (vj.y > p.y) && p.x < vi.x + (p.y - vi.y) * (vj.x - vi.x) / (vj.y - vi.y)) {
            inside = !inside;
        }
    }
    const float distance = std::sqrt(best);
    return inside ? -distance : distance;
}

float Sdf::Arc(Vector2 p, Vector2 centre, float radius, float from, float to, float halfWidth) {
    const Vector2 rel = p - centre;
    const float twoPi = 2 * std::numbers::pi_v<float>;
    float angle = std::atan2(rel.y, rel.x) - from;
    // Wraps the angle into one turn from `from`, so spans past 2 pi work: from 1.5 pi, a point at
    // angle 0 becomes 0.5 pi.
    angle -= twoPi * std::floor(angle / twoPi);
    if (angle <= to - from) {
        return std::fabs(Length(rel) - radius) - halfWidth;
    }
    const Vector2 start = centre + Vector2{std::cos(from), std::sin(from)} * radius;
    const Vector2 end = centre + Vector2{std::cos(to), std::sin(to)} * radius;
    return std::min(Length(p - start), Length(p - end)) - halfWidth;
}

float Sdf::Ring(Vector2 p, Vector2 centre, float radius, float halfWidth) {
    return std::fabs(Length(p - centre) - radius) - halfWidth;
}

float Sdf::SmoothUnion(float a, float b, float k) {
    if (k <= 0) {
        return std::min(a, b);
    }
    // Where both distances are equal, h is 0.5 and the result lies k / 4 below them; once they
    // differ by k or more, the smaller is returned unchanged.
    const float h = std::clamp(0.5f + 0.5f * (b - a) / k, 0.0f, 1.0f);
    return b + (a - b) * h - k * h * (1.0f - h);
}

}  // namespace velmora
