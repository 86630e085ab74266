/*
 * Checks text rendering by the pixels it leaves, not by comparison with stored pictures. Most
 * tests draw through the shared rasterizer and pass the image to FindInk, whose box and pixel
 * count are then held against the requested box, alignment or font size. The fixture skips its
 * tests when the shared rasterizer is not ready. The last test builds its own instance on a folder
 * that does not exist, so it runs with or without fonts.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "art/FontRasterizer.h"

namespace velmora {
namespace {

/// The ink's extent in a rendered box: columns and rows holding any coverage.
struct InkBox {
    // The starting values lie beyond the coordinates of the images used here, so the first inked
    // pixel replaces all four. With no ink they stay as they are, which makes the box meaningless
    // while pixels is 0.
    int left = 1 << 20;
    int top = 1 << 20;
    int right = -1;
    int bottom = -1;
    int pixels = 0;

    // Both ends are pixel indices and inclusive: ink over columns 0 to 199 has its middle at 99.5,
    // not 100. The tolerances in the tests absorb that half pixel.
    float MiddleX() const { return 0.5f * static_cast<float>(left + right); }
    float MiddleY() const { return 0.5f * static_cast<float>(top + bottom); }
};

InkBox FindInk(const Image& image) {
    InkBox box;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            if (image.Pixel(x, y)[3] > 0) {
                // The initialisers read the old box before the assignment happens, so the update
                // needs no temporary. Their order has to follow the order of the fields.
                box = {std::min(box.left, x), std::min(box.top, y), std::max(box.right, x),
                       std::max(box.bottom, y), box.pixels + 1};
            }
        }
    }
    return box;
}

class FontRasterizerTest : public testing::Test {
protected:
    // A skip in SetUp also keeps the test body from running, so the bodies may take working fonts
    // for granted.
    void SetUp() override {
        if (!Font().Ready()) {
            GTEST_SKIP() << Font().LastError();
        }
    }
    static const FontRasterizer& Font() { return FontRasterizer::Shared(); }
    static TextData Text(std::string value, TextAlign align = TextAlign::Center) {
        TextData text;
        text.value = std::move(value);
        // The three channels differ so that a swapped channel shows; 0.5 becomes 128 of 255 after
        // rounding.
        text.color = {1.0f, 0.5f, 0.0f, 1};
        text.align = align;
        return text;
    }
};

TEST_F(FontRasterizerTest, ScoreLineRendersInkInItsColourAtTheBoxSize) {
    const Image image = Font().RenderTextBox(Text("Score: 120"), 200, 40, 24);
    ASSERT_EQ(image.width, 200);
    ASSERT_EQ(image.height, 40);
    const InkBox ink = FindInk(image);
    EXPECT_GT(ink.pixels, 150);
    EXPECT_NEAR(ink.MiddleX(), 100, 4);
    EXPECT_NEAR(ink.MiddleY(), 20, 3);
    int solid = 0;
    // Colour is checked in every pixel, also in those with no coverage: the text colour fills the
    // whole box and alpha alone carries the letter shapes.
    for (std::size_t i = 0; i < image.rgba.size(); i += 4) {
        EXPECT_EQ(image.rgba[i], 255);
        EXPECT_EQ(image.rgba[i + 1], 128);
        EXPECT_EQ(image.rgba[i + 2], 0);
        solid += image.rgba[i + 3] == 255 ? 1 : 0;
    }
    EXPECT_GT(solid, 30);
}

TEST_F(FontRasterizerTest, AlignmentMovesTheInkAcrossTheBox) {
    const InkBox left = FindInk(Font().RenderTextBox(Text("Time: 01:05", TextAlign::Left), 240, 30, 20));
    const InkBox centre = FindInk(Font().RenderTextBox(Text("Time: 01:05", TextAlign::Center), 240, 30, 20));
    const InkBox right = FindInk(Font().RenderTextBox(Text("Time: 01:05", TextAlign::Right), 240, 30, 20));
    EXPECT_LE(left.left, 3);
    EXPECT_GE(right.right, 236);
    EXPECT_NEAR(centre.MiddleX(), 120, 4);
    // Centring leaves half of the free space on the left and right alignment leaves all of it. Ink
    // 100 wide in a box of 240 would start at 0, 70 and 140, and 140 is twice 70.
    EXPECT_NEAR(right.left - left.left, 2 * (centre.left - left.left), 2);
}

TEST_F(FontRasterizerTest, TextWiderThanTheBoxShrinksToFit) {
    const TextData text = Text("A rather long line of text", TextAlign::Center);
    // Without this precondition the text could fit at its full size and the test would say nothing
    // about shrinking.
    ASSERT_GT(Font().Measure(text.value, 24, FontWeight::Regular).x, 100);
    const InkBox ink = FindInk(Font().RenderTextBox(text, 100, 30, 24));
    EXPECT_GE(ink.left, 0);
    // Together with the right-hand limit this also rules out shrinking too far: the ink must still
    // span nearly all of the 100 columns.
    EXPECT_LE(ink.left, 3);
    EXPECT_GE(ink.right, 96);
    EXPECT_LT(ink.bottom - ink.top, 20);
}

TEST_F(FontRasterizerTest, CoversTheSymbolsTheGameShows) {
    for (const FontWeight weight : {FontWeight::Regular, FontWeight::Bold}) {
        for (const char32_t cp : {U'—', U'★', U'é', U'ß', U'Ü', U':', U'0', U'9'}) {
            EXPECT_TRUE(Font().HasGlyph(cp, weight)) << static_cast<int>(cp);
        }
    }
    // The last two strings are malformed UTF-8: two bytes that can never occur in it, and a
    // three-byte sequence cut off after its second byte. They must still draw something instead of
    // vanishing.
    for (const char* text : {"—", "★", "Café", "\xff\xfe", "\xe2\x80"}) {
        EXPECT_GT(FindInk(Font().RenderTextBox(Text(text), 60, 30, 20)).pixels, 0) << text;
    }
}

TEST_F(FontRasterizerTest, MeasureGrowsWithTextAndReportsTheLineHeight) {
    const Vector2 one = Font().Measure("8", 30, FontWeight::Regular);
    const Vector2 three = Font().Measure("888", 30, FontWeight::Regular);
    EXPECT_FLOAT_EQ(one.y, 30);
    EXPECT_NEAR(three.x, 3 * one.x, 1);
    EXPECT_GT(Font().Measure("Menu", 30, FontWeight::Bold).x,
              Font().Measure("Menu", 30, FontWeight::Regular).x);
    EXPECT_FLOAT_EQ(Font().Measure("", 30, FontWeight::Regular).x, 0);
}

TEST_F(FontRasterizerTest, MaskIsCroppedToTheInkAndCanBeNarrowed) {
    const TextMask wide = Font().RenderMask("10", 40, FontWeight::Bold);
    const TextMask narrow = Font().RenderMask("10", 40, FontWeight::Bold, 0.6f);
    ASSERT_FALSE(wide.image.Empty());
    EXPECT_LT(wide.top, 0);
    // Narrowing scales the width alone: a mask 50 wide should come out at about 30, with its
    // height unchanged.
    EXPECT_NEAR(narrow.image.width, 0.6f * static_cast<float>(wide.image.width), 3);
    EXPECT_EQ(narrow.image.height, wide.image.height);
    const InkBox ink = FindInk(wide.image);
    // The crop is tight when ink touches all four borders, so the ink's box must equal the image's
    // own bounds.
    EXPECT_EQ(ink.left, 0);
    EXPECT_EQ(ink.top, 0);
    EXPECT_EQ(ink.right, wide.image.width - 1);
    EXPECT_EQ(ink.bottom, wide.image.height - 1);
}

TEST(FontRasterizerMissingTest, AMissingFolderGivesOneClearErrorAndTransparentText) {
    const FontRasterizer font("/nonexistent-velmora-fonts");
    EXPECT_FALSE(font.Ready());
    EXPECT_NE(font.LastError().find("DejaVuSans.ttf"), std::string::npos);
    EXPECT_NE(font.LastError().find(FontRasterizer::FONT_DIR_VARIABLE), std::string::npos);
    TextData text;
    text.value = "Score: 120";
    // A rasterizer without fonts still returns an image of the requested size, only with no
    // coverage, so callers can use the result without a special case.
    const Image image = font.RenderTextBox(text, 50, 20, 16);
    EXPECT_EQ(image.width, 50);
    EXPECT_EQ(image.height, 20);
    EXPECT_EQ(FindInk(image).pixels, 0);
    EXPECT_FLOAT_EQ(font.Measure("abc", 16, FontWeight::Bold).x, 0);
    EXPECT_TRUE(font.RenderMask("A", 16, FontWeight::Bold).image.Empty());
}

}  // namespace
}  // namespace velmora
