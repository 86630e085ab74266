/*
 * Describes the four suits as signed distances in a box of height 1 centred on the origin, y down,
 * and paints them at any size. Paint maps each pixel into that box, asks Distance for the suit's
 * shape and scales the answer back to pixels for Raster::FillShape. Hearts, spades and clubs are
 * unions of circles and hulls, while the diamond and the shared stem are polygons flattened from
 * curves. Mask runs the same path on a raster of its own.
 */
#include "art/SuitShapes.h"

#include <array>
#include <cmath>
#include <vector>

#include "art/Sdf.h"

namespace velmora {

namespace {

// Sdf::Polygon visits every edge for each sample, so more steps give smoother curves but slower
// painting; the diamond already has 4 * 6 = 24 points.
constexpr int CURVE_STEPS = 6;

/// Appends a quadratic Bezier from `a` (already present) through control `c` to `b`.
void AddCurve(std::vector<Vector2>& points, Vector2 a, Vector2 c, Vector2 b) {
    for (int i = 1; i <= CURVE_STEPS; ++i) {
        const float t = static_cast<float>(i) / CURVE_STEPS;
        const float u = 1 - t;
        points.push_back(a * (u * u) + c * (2 * u * t) + b * (t * t));
    }
}

/// A diamond with gently hollowed sides.
const std::vector<Vector2>& DiamondOutline() {
    // Built on the first call and kept, so later samples only take a reference.
    static const std::vector<Vector2> outline = [] {
        const std::array<Vector2, 4> corners{{{0, -0.5f}, {0.39f, 0}, {0, 0.5f}, {-0.39f, 0}}};
        std::vector<Vector2> points{corners[0]};
        for (std::size_t i = 0; i < corners.size(); ++i) {
            const Vector2 a = corners[i];
            const Vector2 b = corners[(i + 1) % corners.size()];
            // The control point is the side's midpoint pulled in to 86% of its distance from the
            // centre. The curve goes halfway to it, so the side's middle sits at 93%.
            AddCurve(points, a, (a + b) * 0.5f * 0.86f, b);
        }
        // The last curve ends on the first corner again, and Sdf::Polygon closes the outline
        // itself.
        points.pop_back();
        return points;
    }();
    return outline;
}

/// The flared foot shared by clubs and spades.
const std::vector<Vector2>& StemOutline() {
    static const std::vector<Vector2> outline = [] {
        const Vector2 topRight{0.035f, 0.12f};
        const Vector2 footRight{0.2f, 0.5f};
        std::vector<Vector2> points{topRight};
        AddCurve(points, topRight, {0.045f, 0.42f}, footRight);
        points.push_back({-footRight.x, footRight.y});
        AddCurve(points, {-footRight.x, footRight.y}, {-0.045f, 0.42f}, {-topRight.x, topRight.y});
        points.pop_back();
        return points;
    }();
    return outline;
}

float Heart(Vector2 p) {
    const Vector2 tip{0, 0.47f};
    const float lobe = 0.27f;
    // Each half runs from a lobe to the shared tip, whose small circle ends exactly at 0.47 + 0.03
    // = 0.5. The lobes reach 0.235 + 0.27 = 0.505 sideways, which gives the width of 1.01 in
    // Aspect.
    return std::min(Sdf::CircleHull(p, {-0.235f, -0.21f}, lobe, tip, 0.03f),
                    Sdf::CircleHull(p, {0.235f, -0.21f}, lobe, tip, 0.03f));
}

float Spade(Vector2 p) {
    const Vector2 tip{0, -0.475f};
    const float lobe = 0.245f;
    const float body = std::min(Sdf::CircleHull(p, {-0.235f, 0.09f}, lobe, tip, 0.025f),
                                Sdf::CircleHull(p, {0.235f, 0.09f}, lobe, tip, 0.025f));
    return std::min(body, Sdf::Polygon(p, StemOutline()));
}

float Club(Vector2 p) {
    const float leaf = 0.232f;
    float d = Sdf::Circle(p, {0, -0.255f}, leaf);
    d = std::min(d, Sdf::Circle(p, {-0.258f, 0.1f}, leaf));
    d = std::min(d, Sdf::Circle(p, {0.258f, 0.1f}, leaf));
    // The small middle circle fills the gap between the leaves with a soft seam. The stem joins
    // afterwards by a plain minimum and keeps its crisp edges.
    d = Sdf::SmoothUnion(d, Sdf::Circle(p, {0, 0.02f}, 0.13f), 0.05f);
    return std::min(d, Sdf::Polygon(p, StemOutline()));
}

}  // namespace

float SuitShapes::Aspect(Suit suit) {
    switch (suit) {
        case Suit::Diamonds:
            return 0.78f;
        case Suit::Hearts:
            return 1.01f;
        case Suit::Clubs:
            return 0.98f;
        case Suit::Spades:
            return 0.96f;
    }
    return 1;
}

float SuitShapes::Distance(Suit suit, Vector2 p) {
    switch (suit) {
        case Suit::Clubs:
            return Club(p);
        case Suit::Spades:
            return Spade(p);
        case Suit::Diamonds:
            return Sdf::Polygon(p, DiamondOutline());
        case Suit::Hearts:
            return Heart(p);
    }
    return 1;
}

void SuitShapes::Paint(Raster& raster, Suit suit, Vector2 centre, float height, Color color,
                       bool upsideDown) {
    // Also keeps the division by `height` below away from zero.
    if (height <= 0) {
        return;
    }
    const float flip = upsideDown ? -1.0f : 1.0f;
    // One factor both scales and turns, since negating x and y together is a half turn. At height
    // 100, a point 25 pixels below the centre maps to y 0.25, or -0.25 when upside down.
    const float inverse = flip / height;
    raster.FillShape(
        PixelBounds::Around(centre, height * 0.52f, height * 0.52f),
        [&](Vector2 p) { return Distance(suit, (p - centre) * inverse) * height; }, color);
}

Image SuitShapes::Mask(Suit suit, float height) {
    // Twice Paint's 0.52 margin plus two pixels for the soft rim: height 50 gives 52 + 2 = 54,
    // with the suit centred at 27.
    const int side = static_cast<int>(std::ceil(height * 1.04f)) + 2;
    Raster raster(side, side);
    const float middle = 0.5f * static_cast<float>(side);
    Paint(raster, suit, {middle, middle}, height, Color::White());
    return raster.ToImage();
}

}  // namespace velmora
