/*
 * Renders charts from names such as "chart/50/100w,25x,50h" and checks them by sampling single
 * pixels. Where a test needs positions inside a full chart, it parses the same name again and asks
 * the geometry for the mark centres, so the samples follow the layout instead of fixed
 * coordinates. Each sampled colour is sorted into a few kinds of ink, which keeps the checks
 * independent of exact shades.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "art/ChartArt.h"
#include "art/PictureArt.h"

namespace velmora {
namespace {

enum class Ink { band, won, lost, line };

/// What a pixel of a chart shows, by its colour.
Ink InkAt(const Image& image, float x, float y) {
    const std::uint8_t* px = image.Pixel(static_cast<int>(std::floor(x)), static_cast<int>(std::floor(y)));
    const int r = px[0], g = px[1], b = px[2], a = px[3];
    // Alpha comes first, because the colour of a mostly transparent pixel says nothing about a
    // mark.
    if (a < 128) return Ink::band;
    // The margin keeps greys out: (60, 160, 80) passes since 160 > 100 and 160 > 80, while (150,
    // 160, 150) falls through to line.
    if (g > r + 40 && g > b) return Ink::won;
    if (r > g + 60) return Ink::lost;
    return Ink::line;
}

TEST(ChartArtTest, EachGameIsMarkedWhereItsValueLiesAndHowItEndedByShape) {
    const std::string name = "chart/50/100w,25x,50h";
    constexpr int W = 300, H = 90;
    Image image;
    ASSERT_TRUE(PictureArt::Render(name, W, H, image));
    // Parse takes the name without its six-character "chart/" prefix, here "50/100w,25x,50h".
    const auto chart = ChartArt::Parse(name.substr(6));
    ASSERT_TRUE(chart);
    const auto at = ChartArt::Geometry::Of(*chart, W, H);
    const float r = at.markRadius;
    EXPECT_EQ(at.top, 100);
    EXPECT_LT(at.Y(100), at.Y(50));
    EXPECT_LT(at.X(0), at.X(1));

    // Won: a filled disc.
    EXPECT_EQ(InkAt(image, at.X(0), at.Y(100)), Ink::won);
    EXPECT_EQ(InkAt(image, at.X(0) + 0.6f * r, at.Y(100)), Ink::won);
    // Not won: a cross, ink on its diagonals and none straight beside its centre.
    EXPECT_EQ(InkAt(image, at.X(1), at.Y(25)), Ink::lost);
    EXPECT_EQ(InkAt(image, at.X(1) + 0.5f * r, at.Y(25) + 0.5f * r), Ink::lost);
    // This point lies level with the centre, between the cross's arms, so a filled red disc would
    // fail here.
    EXPECT_NE(InkAt(image, at.X(1) + 0.7f * r, at.Y(25)), Ink::lost);
    // Won with help: a ring, hollow at its centre.
    EXPECT_EQ(InkAt(image, at.X(2) - 0.8f * r, at.Y(50)), Ink::won);
    // The average is also 50, so its line runs at this height; either line or band is accepted,
    // just not the ring's ink.
    EXPECT_NE(InkAt(image, at.X(2), at.Y(50) + 0.1f * r), Ink::won);
    // The average: a dashed line across at 50, drawn from the left edge.
    EXPECT_EQ(InkAt(image, r, at.Y(50)), Ink::line);
    EXPECT_EQ(InkAt(image, r, at.Y(50) - r), Ink::band);
    EXPECT_EQ(InkAt(image, 2.7f * r, at.Y(50)), Ink::band) << "a gap between dashes";
}

TEST(ChartArtTest, NoGamesGiveAnEmptyBandAndOneGameStandsInTheMiddle) {
    Image empty;
    ASSERT_TRUE(PictureArt::Render("chart/-/", 200, 60, empty));
    for (float x : {20.0f, 100.0f, 180.0f}) EXPECT_NE(InkAt(empty, x, 20), Ink::won);
    const auto one = ChartArt::Parse("-/7x");
    ASSERT_TRUE(one);
    const auto at = ChartArt::Geometry::Of(*one, 200, 60);
    EXPECT_EQ(at.X(0), 100);
    // With 7 as the top value, the mark's centre sits one radius plus one pixel down, so the mark
    // is not cut off at the edge.
    EXPECT_FLOAT_EQ(at.Y(7), at.markRadius + 1) << "the largest value at the band's top";
    Image image;
    ASSERT_TRUE(PictureArt::Render("chart/-/7x", 200, 60, image));
    EXPECT_EQ(InkAt(image, at.X(0), at.Y(7)), Ink::lost);
}

TEST(ChartArtTest, NamesThatAreNoChartAreRefused) {
    std::string hundredAndOne = "chart/-/1w";
    for (int i = 0; i < 100; ++i) hundredAndOne += ",1w";
    std::string hundred = "chart/-/1w";
    // Starting at 1 gives exactly 100 games, the most that is accepted; the loop above adds 100 to
    // the first and makes 101.
    for (int i = 1; i < 100; ++i) hundred += ",1x";
    Image image;
    EXPECT_TRUE(PictureArt::Render(hundred, 100, 40, image));
    for (const std::string& name :
         {std::string("chart/5/12q"), std::string("chart/x/"), std::string("chart/5/1.5w"),
          std::string("chart/5/-3w"), std::string("chart/5/w"), std::string("chart/5/1w,,2w"),
          std::string("chart/99999999999/1w"), std::string("chart/5"), std::string("chart/mark/q"),
          hundredAndOne}) {
        EXPECT_FALSE(PictureArt::Render(name, 100, 40, image)) << name;
    }
}

TEST(ChartArtTest, TheLegendsMarksFillTheirPicture) {
    Image won, helped, lost;
    ASSERT_TRUE(PictureArt::Render("chart/mark/w", 24, 24, won));
    ASSERT_TRUE(PictureArt::Render("chart/mark/h", 24, 24, helped));
    ASSERT_TRUE(PictureArt::Render("chart/mark/x", 24, 24, lost));
    EXPECT_EQ(InkAt(won, 12, 12), Ink::won);
    EXPECT_EQ(InkAt(helped, 12, 12), Ink::band);
    EXPECT_EQ(InkAt(helped, 2.5f, 12), Ink::won);
    EXPECT_EQ(InkAt(lost, 12, 12), Ink::lost);
}

}  // namespace
}  // namespace velmora
