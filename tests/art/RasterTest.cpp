/*
 * Checks the drawing surface on pictures small enough to work out by hand. Each test draws onto a
 * Raster with shapes, blends, images or masks, converts it with ToImage and compares single bytes.
 * Most tolerances of 1 or 2 allow for rounding from float colours to bytes.
 */
#include <gtest/gtest.h>

#include <numbers>

#include "art/Raster.h"
#include "art/Sdf.h"

namespace velmora {
namespace {

/// A small picture with a distinct colour in every pixel, half of them translucent.
Image Gradient(int w, int h) {
    Image image(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            std::uint8_t* px = image.Pixel(x, y);
            // The factors keep the colours distinct without wrapping a byte: the 6 by 4 picture
            // used here reaches 200 in red and 150 in green. A width above 7 or a height above 6
            // would overflow.
            px[0] = static_cast<std::uint8_t>(40 * x);
            px[1] = static_cast<std::uint8_t>(50 * y);
            px[2] = 90;
            px[3] = (x + y) % 2 == 0 ? 255 : 128;
        }
    }
    return image;
}

TEST(RasterTest, FilledCircleHasSolidInsideClearOutsideAndASoftRim) {
    Raster raster(20, 20);
    raster.FillShape(
        raster.Whole(),
        [](Vector2 p) {
            // Pixel centres lie at half coordinates, so the circle is centred on pixel (10, 10).
            // The centre of pixel (10, 4) is exactly 6 away, a distance of 0 from the edge, which
            // is why half coverage is expected there.
            return Sdf::Circle(p, {10.5f, 10.5f}, 6);
        },
        Color{1, 0, 0, 1});
    const Image image = raster.ToImage();
    EXPECT_EQ(image.Pixel(10, 10)[3], 255);
    EXPECT_EQ(image.Pixel(10, 10)[0], 255);
    EXPECT_EQ(image.Pixel(1, 1)[3], 0);
    // A pixel centre half a pixel inside the edge is half covered.
    EXPECT_NEAR(image.Pixel(10, 4)[3], 128, 2);
}

TEST(RasterTest, TranslucentLayersCompositeSourceOver) {
    Raster raster(1, 1);
    raster.Fill(Color{0, 0, 1, 1});
    raster.Blend(0, 0, Color{1, 0, 0, 0.5f}, 1);
    const Image image = raster.ToImage();
    // Half of the red layer over solid blue leaves 0.5 of each, or 128, while alpha adds up to 0.5
    // + 0.5 * 1 and stays full.
    EXPECT_NEAR(image.Pixel(0, 0)[0], 128, 1);
    EXPECT_NEAR(image.Pixel(0, 0)[2], 128, 1);
    EXPECT_EQ(image.Pixel(0, 0)[3], 255);
}

TEST(RasterTest, DrawingAnImageUnturnedCopiesItAndAHalfTurnFlipsIt) {
    const Image source = Gradient(6, 4);
    Raster copy(6, 4);
    // The position is that of the image's centre, here the middle of the raster. A half turn about
    // it therefore sends pixel (0, 0) to (5, 3) and loses nothing over the edges.
    copy.DrawImage(source, {3, 2}, 1, 0);
    Raster turned(6, 4);
    turned.DrawImage(source, {3, 2}, 1, std::numbers::pi_v<float>);
    const Image copied = copy.ToImage();
    const Image flipped = turned.ToImage();
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 6; ++x) {
            for (int k = 0; k < 4; ++k) {
                EXPECT_NEAR(copied.Pixel(x, y)[k], source.Pixel(x, y)[k], 1) << x << "," << y;
                EXPECT_NEAR(flipped.Pixel(x, y)[k], source.Pixel(5 - x, 3 - y)[k], 1) << x << "," << y;
            }
        }
    }
}

TEST(RasterTest, ClearPixelsBesideInkTakeItsColourToAvoidDarkFringes) {
    Raster raster(3, 1);
    raster.Blend(1, 0, Color{0.2f, 0.8f, 1, 1}, 1);
    const Image image = raster.ToImage();
    EXPECT_EQ(image.Pixel(0, 0)[3], 0);
    // The neighbour stays invisible but carries the ink's green. If it were black, smooth scaling
    // would mix that black into the edge.
    EXPECT_EQ(image.Pixel(0, 0)[1], image.Pixel(1, 0)[1]);
    EXPECT_EQ(image.Pixel(2, 0)[2], 255);
}

TEST(RasterTest, MasksDrawUprightOrTurnedAndClipAtTheEdges) {
    Image mask(2, 1);
    mask.Pixel(0, 0)[3] = 255;
    Raster raster(3, 2);
    raster.DrawMask(mask, 0, 0, Color::White());
    // Turned by half, the two-pixel mask has its solid pixel on the right, so it inks (2, 1) and
    // leaves (1, 1) clear. Drawn upright, it would ink (1, 1).
    raster.DrawMask(mask, 1, 1, Color::White(), true);
    // The mask's second pixel falls past the right edge, and the next call lies wholly outside;
    // both must be clipped without harm to the rest.
    raster.DrawMask(mask, 2, 1, Color::White());
    raster.DrawMask(mask, -5, -5, Color::White());
    const Image image = raster.ToImage();
    EXPECT_EQ(image.Pixel(0, 0)[3], 255);
    EXPECT_EQ(image.Pixel(1, 0)[3], 0);
    EXPECT_EQ(image.Pixel(1, 1)[3], 0);
    EXPECT_EQ(image.Pixel(2, 1)[3], 255);
}

}  // namespace
}  // namespace velmora
