/*
 * Checks the signed distance functions, which are negative inside a shape and positive outside,
 * against values worked out by hand. One table pairs each shape with a point and its expected
 * distance, and a single loop evaluates them all. A second test covers the blending of two
 * distances.
 */
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <numbers>

#include "art/Sdf.h"

namespace velmora {
namespace {

constexpr float PI = std::numbers::pi_v<float>;

TEST(SdfTest, DistancesAreSignedAndExactAtKnownPoints) {
    // Static storage lets the lambdas below use the triangles without capturing them, and the
    // reversed copy shows that the sign does not depend on the order of the corners.
    static constexpr std::array<Vector2, 3> TRIANGLE{{{0, 0}, {4, 0}, {0, 4}}};
    static constexpr std::array<Vector2, 3> TRIANGLE_REVERSED{{{0, 4}, {4, 0}, {0, 0}}};
    const struct {
        const char* what;
        std::function<float(Vector2)> shape;
        Vector2 point;
        float expected;
    } cases[] = {
        {"circle outside",
         [](Vector2 p) {
             return Sdf::Circle(p, {1, 1}, 2);
         },
         {4, 5},
         3},
        {"circle centre",
         [](Vector2 p) {
             return Sdf::Circle(p, {1, 1}, 2);
         },
         {1, 1},
         -2},
        {"box side",
         [](Vector2 p) {
             return Sdf::RoundBox(p, {0, 0}, {3, 2}, 0);
         },
         {5, 0},
         2},
        {"box inside",
         [](Vector2 p) {
             return Sdf::RoundBox(p, {0, 0}, {3, 2}, 0);
         },
         {0, 1},
         -1},
        {"rounded corner",
         [](Vector2 p) {
             // The sizes are half extents, so the corner's rounding circle has its centre at (2,
             // 2). The point (5, 5) is 3 * sqrt(2) from it, less the radius of 1.
             return Sdf::RoundBox(p, {0, 0}, {3, 3}, 1);
         },
         {5, 5},
         3 * std::numbers::sqrt2_v<float> - 1},
        {"capsule side",
         [](Vector2 p) {
             return Sdf::Capsule(p, {0, 0}, {10, 0}, 1);
         },
         {5, 3},
         2},
        {"capsule cap",
         [](Vector2 p) {
             // Beyond the segment the nearest point is its end (10, 0): the offset (3, 4) has
             // length 5, less the radius of 1.
             return Sdf::Capsule(p, {0, 0}, {10, 0}, 1);
         },
         {13, 4},
         4},
        {"triangle inside", [](Vector2 p) { return Sdf::Polygon(p, TRIANGLE); }, {1, 1}, -1},
        {"triangle outside", [](Vector2 p) { return Sdf::Polygon(p, TRIANGLE); }, {-3, 2}, 3},
        {"either winding", [](Vector2 p) { return Sdf::Polygon(p, TRIANGLE_REVERSED); }, {1, 1}, -1},
        {"hull side",
         [](Vector2 p) {
             return Sdf::CircleHull(p, {0, 0}, 1, {0, 10}, 1);
         },
         {3, 5},
         2},
        {"hull end",
         [](Vector2 p) {
             // The end circles may differ in size; below the hull the first one counts, giving 5 -
             // 2.
             return Sdf::CircleHull(p, {0, 0}, 2, {0, 10}, 1);
         },
         {0, -5},
         3},
        {"arc within",
         [](Vector2 p) {
             return Sdf::Arc(p, {0, 0}, 5, 0, PI / 2, 0.5f);
         },
         {0, 7},
         1.5f},
        {"arc past its end",
         [](Vector2 p) {
             // The point is at the arc's radius but outside its sweep, so the nearer end at (5, 0)
             // decides: 5 * sqrt(2), less the half width of 0.5.
             return Sdf::Arc(p, {0, 0}, 5, 0, PI / 2, 0.5f);
         },
         {0, -5},
         5 * std::numbers::sqrt2_v<float> - 0.5f},
        {"arc wrapping zero",
         [](Vector2 p) {
             // The sweep runs past a full turn. The point's direction is angle 0, which has to be
             // recognised as 2 * PI to fall inside it, giving 6 - 5 - 0.5.
             return Sdf::Arc(p, {0, 0}, 5, 1.5f * PI, 2.5f * PI, 0.5f);
         },
         {6, 0},
         0.5f},
        {"ring",
         [](Vector2 p) {
             return Sdf::Ring(p, {0, 0}, 5, 1);
         },
         {0, 5},
         -1},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(c.shape(c.point), c.expected, 1e-4f) << c.what;
    }
}

TEST(SdfTest, SmoothUnionNeverExceedsThePlainUnion) {
    for (const auto& [a, b] : {std::pair{1.0f, 1.2f}, std::pair{-0.5f, 0.3f}, std::pair{3.0f, -2.0f}}) {
        EXPECT_LE(Sdf::SmoothUnion(a, b, 0.5f), std::min(a, b));
        // A blend width of 0 must fall back to the plain minimum and not divide by zero.
        EXPECT_FLOAT_EQ(Sdf::SmoothUnion(a, b, 0), std::min(a, b));
    }
    // The inputs are 5 apart, far more than the blend width of 0.5, so the smaller one must come
    // through unchanged.
    EXPECT_FLOAT_EQ(Sdf::SmoothUnion(0, 5, 0.5f), 0);
}

}  // namespace
}  // namespace velmora
