/*
 * Checks how an object's rectangle, position, scale and sibling order come out once anchors,
 * pivots, offsets and a parent are taken into account. The tests build small trees through the
 * fixture and compare world values with figures worked out by hand. The bar test runs once for
 * each screen, and the rest use the fixture as it is.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "platform/EngineFixture.h"
#include "support/CaseName.h"

namespace velmora {
namespace {

void ExpectRect(const Rect& actual, const Rect& expected) {
    EXPECT_FLOAT_EQ(actual.xMin, expected.xMin);
    EXPECT_FLOAT_EQ(actual.yMin, expected.yMin);
    EXPECT_FLOAT_EQ(actual.xMax, expected.xMax);
    EXPECT_FLOAT_EQ(actual.yMax, expected.yMax);
}

// The tolerance is absolute, 0.001 units, because values that went through several scales and back
// gather rounding errors that a comparison by last digits could reject.
void ExpectNear(Vector3 actual, Vector3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
    EXPECT_NEAR(actual.z, expected.z, 1e-3f);
}

struct BarCase {
    const char* what;
    int screenWidth;
    int screenHeight;
    Rect expected;  ///< canvas 720 x 1280 units on the first, 720 x 1600 on the second
    // GoogleTest finds this by argument lookup and prints the case by its text instead of its raw
    // bytes.
    friend void PrintTo(const BarCase& c, std::ostream* out) { *out << c.what; }
};

class BottomBarTest : public EngineFixture, public ::testing::WithParamInterface<BarCase> {};

TEST_P(BottomBarTest, AStretchedBarSpansTheCanvasWidthAtTheBottom) {
    // The size is set and a frame run before the bar is made, so the bar is measured against this
    // case's screen.
    engine.GetScreen().width = GetParam().screenWidth;
    engine.GetScreen().height = GetParam().screenHeight;
    Frames(1);
    Object& bar = Make({.name = "bar", .anchorMin = {0, 0}, .anchorMax = {1, 0}});
    bar.SetOffsets({0, 0}, {0, 89});
    ExpectRect(bar.WorldRect(), GetParam().expected);
    EXPECT_FLOAT_EQ(bar.RectSize().y, 89);
}

// The second screen gives a rectangle 576 units wide, from 1280 * 1080 / 2400, centred on zero;
// the bar's top is 89 above -640 on both.
INSTANTIATE_TEST_SUITE_P(Screens, BottomBarTest,
                         ::testing::Values(BarCase{"reference phone", 720, 1280, {-360, -640, 360, -551}},
                                           BarCase{"tall phone", 1080, 2400, {-288, -640, 288, -551}}),
                         NameFromWhat());

using ObjectTest = EngineFixture;

TEST_F(ObjectTest, AnchorsAreMeasuredFromTheParentsPivot) {
    // A parent pivoted at its lower-left corner: its frame's origin is that corner.
    Object& panel = Make({.name = "panel", .size = {200, 100}, .pivot = {0, 0}});
    // The anchor is the panel's upper right corner, (200, 100). Moving by -5 puts the centre at
    // (195, 95), so a size of 10 reaches from (190, 90) to (200, 100).
    Object& corner = Make({.name = "corner",
                           .position = {-5, -5, 0},
                           .size = {10, 10},
                           .anchorMin = {1, 1},
                           .anchorMax = {1, 1}},
                          &panel);
    ExpectRect(corner.WorldRect(), {190, 90, 200, 100});
    Object& inset =
        Make({.name = "inset", .anchorMin = {0, 0}, .anchorMax = {1, 1}, .pivot = {0, 1}}, &panel);
    // The offsets are added to the two anchored corners: (0 + 10, 0 + 20) and (200 - 30, 100 -
    // 40). The pivot (0, 1) does not move the edges.
    inset.SetOffsets({10, 20}, {-30, -40});
    ExpectRect(inset.WorldRect(), {10, 20, 170, 60});
}

TEST_F(ObjectTest, ScalesMultiplyDownTheTree) {
    Object& table = Make({.name = "table", .position = {100, 50, 1}, .scale = {2, 2, 1}, .size = {300, 300}});
    Object& card =
        Make({.name = "card", .position = {10, 20, 3}, .scale = {0.5f, 1, 1}, .size = {40, 60}}, &table);
    // The parent's scale applies to the child's offset too: 100 + 2 * 10 and 50 + 2 * 20. The
    // rectangle is 40 * 1 wide and 60 * 2 tall around that point.
    ExpectNear(card.WorldPosition(), {120, 90, 4});
    ExpectNear(card.WorldScale(), {1, 2, 1});
    ExpectRect(card.WorldRect(), {100, 30, 140, 150});
}

TEST_F(ObjectTest, SetWorldPositionPutsThePivotOnThePointAndWorldToLocalReadsItBack) {
    Object& table = Make({.name = "table",
                          .position = {-40, 70, 0},
                          .scale = {1.5f, 0.5f, 1},
                          .size = {400, 600},
                          .pivot = {0.2f, 0.9f}});
    Object& card =
        Make({.name = "card", .size = {50, 80}, .anchorMin = {0, 1}, .anchorMax = {0, 1}, .pivot = {0.5f, 1}},
             &table);
    const Vector3 target{123.5f, -45.25f, 2};
    card.SetWorldPosition(target);
    ExpectNear(card.WorldPosition(), target);
    // The pivot is the origin of an object's local frame, hence zero here.
    ExpectNear(card.WorldToLocal(target), {});
    // Going to local undoes the table's scale, so the difference (163.5, -115.25, 2) becomes (109,
    // -230.5, 2).
    ExpectNear(table.WorldToLocal(target), Vector3::Scale(target - table.WorldPosition(), {1 / 1.5f, 2, 1}));
}

TEST_F(ObjectTest, SetAsLastSiblingChangesTheOrderAndKeepsTheOthers) {
    Object& a = Make({.name = "a"});
    Object& b = Make({.name = "b"});
    Object& c = Make({.name = "c"});
    a.SetAsLastSibling();
    EXPECT_EQ(b.SiblingIndex(), 0u);
    EXPECT_EQ(c.SiblingIndex(), 1u);
    EXPECT_EQ(a.SiblingIndex(), 2u);
}

}  // namespace
}  // namespace velmora
