/*
 * Checks how a canvas laid out for a reference resolution is scaled to a screen in pixels, and how
 * points are converted between the two. A table of screens covers the scaling, and a second test
 * covers the conversions at the canvas's default reference.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "platform/Canvas.h"
#include "support/CaseName.h"

namespace velmora {
namespace {

// Here `unit` is the number of pixels per canvas unit, and `size` is the whole screen measured in
// those units.
struct CanvasCase {
    const char* what;
    Vector2 reference;
    int width;
    int height;
    float unit;
    Vector2 size;
    friend void PrintTo(const CanvasCase& c, std::ostream* out) { *out << c.what; }
};

class CanvasFitTest : public ::testing::TestWithParam<CanvasCase> {};

TEST_P(CanvasFitTest, FitsByHeightUnlessThatWouldCutTheReferenceWidth) {
    const CanvasCase& c = GetParam();
    Canvas canvas;
    canvas.SetReferenceResolution(c.reference);
    EXPECT_FLOAT_EQ(canvas.UnitPixels(c.width, c.height), c.unit);
    const Vector2 size = canvas.SizeInUnits(c.width, c.height);
    EXPECT_FLOAT_EQ(size.x, c.size.x);
    EXPECT_FLOAT_EQ(size.y, c.size.y);
}

// By height, the narrow phone gives 2400 / 1280 = 1.875 and a width of 1080 / 1.875 = 576. The
// landscape square would get only 720 units of width by height, so it goes by width: 1000 / 1280 =
// 0.78125.
INSTANTIATE_TEST_SUITE_P(
    Screens, CanvasFitTest,
    ::testing::Values(
        CanvasCase{"the reference screen", {720, 1280}, 720, 1280, 1.0f, {720, 1280}},
        CanvasCase{"a narrow phone, by height all the same", {720, 1280}, 1080, 2400, 1.875f, {576, 1280}},
        CanvasCase{"a wider screen, by height", {720, 1280}, 1200, 1600, 1.25f, {960, 1280}},
        CanvasCase{"a phone on its side", {1280, 720}, 2400, 1080, 1.5f, {1600, 720}},
        CanvasCase{
            "square in landscape, bands above and below", {1280, 720}, 1000, 1000, 0.78125f, {1280, 1280}},
        CanvasCase{"a tablet on its side", {1280, 720}, 1024, 768, 0.8f, {1280, 960}},
        CanvasCase{"a minimised window stays finite", {720, 1280}, 0, 0, 1.0f, {0, 0}}),
    NameFromWhat());

TEST(CanvasTest, ScreenAndWorldPointsConvertBothWays) {
    Canvas canvas;
    // World points have their origin at the screen's centre with y upwards, and 1080 / 720 gives
    // 1.5 pixels per unit.
    const Vector2 topLeft = canvas.ScreenToWorld({0, 0}, 1080, 1920);
    EXPECT_FLOAT_EQ(topLeft.x, -360);
    EXPECT_FLOAT_EQ(topLeft.y, 640);
    const Vector2 centre = canvas.ScreenToWorld({540, 960}, 1080, 1920);
    EXPECT_FLOAT_EQ(centre.x, 0);
    EXPECT_FLOAT_EQ(centre.y, 0);
    const Vector2 back = canvas.WorldToScreen(canvas.ScreenToWorld({123, 456}, 1080, 1920), 1080, 1920);
    EXPECT_FLOAT_EQ(back.x, 123);
    EXPECT_FLOAT_EQ(back.y, 456);
}

}  // namespace
}  // namespace velmora
