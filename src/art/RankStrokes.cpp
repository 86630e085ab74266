/*
 * Draws each rank label as the union of a few round-capped strokes: the result is the minimum of
 * their signed distances, so the nearest stroke decides. Distance sends a rank to Digit or Letter
 * and composes 10 from two shifted digits. Glyphs live in a box of height 1 centred on the origin
 * with y down, so negative y is the upper half.
 */
#include "art/RankStrokes.h"

#include <algorithm>
#include <numbers>

#include "art/Sdf.h"

namespace velmora {

namespace {

constexpr float PI = std::numbers::pi_v<float>;
// Half the stroke's width. Centre lines end at 0.41 above and below the middle, so a cap reaches
// 0.495 and stays within the half height of 0.5.
constexpr float STROKE = 0.085f;

float Line(Vector2 p, float ax, float ay, float bx, float by) {
    return Sdf::Capsule(p, {ax, ay}, {bx, by}, STROKE);
}

// Angles are in multiples of pi and run clockwise on screen: 1.0 is left, 1.5 top, 2.0 right. `to`
// must exceed `from`, so a bow passing the right-hand side goes above 2.
float Bow(Vector2 p, float cx, float cy, float r, float from, float to) {
    return Sdf::Arc(p, {cx, cy}, r, from * PI, to * PI, STROKE);
}

/// A ring squeezed horizontally by `squeeze`; the distance is approximate but exact enough
/// near the edge for antialiasing.
float Oval(Vector2 p, float cy, float r, float squeeze) {
    // Stretching x turns the oval into a circle, and multiplying by `squeeze` undoes the stretch,
    // so the result never changes faster than the true distance. With r 0.41 and squeeze 0.62 the
    // centre line is 0.254 from the middle at the sides.
    return Sdf::Ring({p.x / squeeze, p.y}, {0, cy}, r, STROKE / squeeze) * squeeze;
}

}  // namespace

float RankStrokes::Aspect(int rank) {
    return rank == 10 ? 1.05f : rank == 12 ? 0.78f : 0.64f;
}

float RankStrokes::Distance(int rank, Vector2 p) {
    if (rank == 10) {
        // Moving the point right moves the glyph left, so the 1 sits 0.27 left of the middle and
        // the 0 sits 0.24 right of it.
        return std::min(Digit(1, {p.x + 0.27f, p.y}), Digit(0, {p.x - 0.24f, p.y}));
    }
    return rank >= 2 && rank <= 9 ? Digit(rank, p) : Letter(rank, p);
}

float RankStrokes::Digit(int digit, Vector2 p) {
    switch (digit) {
        case 0:
            return Oval(p, 0, 0.41f, 0.62f);
        case 1:
            return std::min(Line(p, 0.05f, -0.41f, 0.05f, 0.41f), Line(p, -0.17f, -0.26f, 0.05f, -0.41f));
        case 2:
            // The bow ends where the diagonal begins: at 2.22 pi, x is 0.22 * 0.77 = 0.17 and y is
            // -0.19 + 0.14 = -0.05.
            return std::min({Bow(p, 0, -0.19f, 0.22f, 1.0f, 2.22f), Line(p, 0.17f, -0.05f, -0.23f, 0.41f),
                             Line(p, -0.23f, 0.41f, 0.25f, 0.41f)});
        case 3:
            return std::min(Bow(p, 0, -0.21f, 0.2f, 1.1f, 2.5f), Bow(p, 0, 0.19f, 0.22f, 1.5f, 2.9f));
        case 4:
            return std::min({Line(p, 0.13f, 0.41f, 0.13f, -0.41f), Line(p, 0.13f, -0.41f, -0.26f, 0.17f),
                             Line(p, -0.26f, 0.17f, 0.26f, 0.17f)});
        case 5:
            return std::min({Line(p, 0.22f, -0.41f, -0.17f, -0.41f), Line(p, -0.17f, -0.41f, -0.2f, -0.05f),
                             Bow(p, 0, 0.16f, 0.24f, 1.25f, 2.8f)});
        case 6:
            return std::min(Oval(p, 0.17f, 0.24f, 1.0f), Line(p, 0.16f, -0.41f, -0.22f, 0.12f));
        case 7:
            return std::min(Line(p, -0.24f, -0.41f, 0.24f, -0.41f), Line(p, 0.24f, -0.41f, -0.06f, 0.41f));
        case 8:
            return std::min(Oval(p, -0.22f, 0.18f, 1.0f), Oval(p, 0.19f, 0.22f, 1.0f));
        case 9:
            return std::min(Oval(p, -0.17f, 0.24f, 1.0f), Line(p, 0.22f, -0.12f, -0.16f, 0.41f));
        default:
            // Far from everything, so an unknown value paints nothing.
            return 1e9f;
    }
}

float RankStrokes::Letter(int rank, Vector2 p) {
    switch (rank) {
        case 1:
            return std::min({Line(p, -0.26f, 0.41f, 0, -0.41f), Line(p, 0, -0.41f, 0.26f, 0.41f),
                             Line(p, -0.14f, 0.15f, 0.14f, 0.15f)});
        case 11:
            // The hook starts at x -0.04 + 0.2 = 0.16, the foot of the stem, and passes through
            // the bottom to the left.
            return std::min(Line(p, 0.16f, -0.41f, 0.16f, 0.19f), Bow(p, -0.04f, 0.19f, 0.2f, 0.0f, 1.0f));
        case 12:
            return std::min(Oval(p, 0, 0.41f, 0.8f), Line(p, 0.08f, 0.2f, 0.3f, 0.45f));
        case 13:
            return std::min({Line(p, -0.22f, -0.41f, -0.22f, 0.41f), Line(p, 0.24f, -0.41f, -0.18f, 0.07f),
                             Line(p, -0.03f, -0.08f, 0.25f, 0.41f)});
        default:
            return 1e9f;
    }
}

}  // namespace velmora
