/*
 * Checks which parts of the screen must be redrawn when one draw list replaces another. Damage
 * compares the lists, collects the old and new boxes of items that changed, clips them to the
 * screen and joins those that meet; Merge does the joining and is also tested alone. Items are
 * matched between the lists by object and kind, so an image and a text of one object are followed
 * separately. Expected boxes are compared in order, not as a set.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "platform/backend/DamageTracker.h"
#include "support/CaseName.h"

namespace velmora {
namespace {

const ScreenBox SCREEN{0, 0, 200, 100};

DrawItem Image(ObjectId object, PixelRect rect, int picture = 1) {
    return {.kind = DrawItem::Kind::Image, .object = object, .rect = rect, .picture = {picture}};
}

// A label can share its object and rectangle with an image. Only the kind then tells the two
// apart.
DrawItem Label(ObjectId object, PixelRect rect, const char* text) {
    DrawItem item{.kind = DrawItem::Kind::Text, .object = object, .rect = rect};
    item.text.value = text;
    item.textPixelSize = 10;
    return item;
}

const DrawItem BACKGROUND = Image(1, {0, 0, 200, 100});
const DrawItem CARD_A = Image(2, {10, 10, 20, 30});
const DrawItem CARD_B = Image(3, {100, 10, 20, 30});

struct DamageCase {
    const char* what;
    DrawList before;
    DrawList after;
    std::vector<ScreenBox> expected;
    // GoogleTest finds this by argument-dependent lookup and prints the case's description instead
    // of the raw bytes of the struct.
    friend void PrintTo(const DamageCase& c, std::ostream* out) { *out << c.what; }
};

class DamageCases : public ::testing::TestWithParam<DamageCase> {};

TEST_P(DamageCases, FindsTheChangedBoxes) {
    const DamageCase& c = GetParam();
    EXPECT_EQ(DamageTracker::Damage(c.before, c.after, SCREEN), c.expected) << c.what;
}

// Takes the item by value, so the shared constants stay as they are. Tinted does the same.
DrawItem Moved(DrawItem item, float dx, float dy) {
    item.rect.x += dx;
    item.rect.y += dy;
    return item;
}

DrawItem Tinted(DrawItem item) {
    item.color = {1, 1, 1, 0.5f};
    return item;
}

// A nudge of 5 leaves the spans 10 to 30 and 15 to 35 overlapping, hence one box 25 wide; a move
// of 60 leaves a gap and two boxes. In the rounding case the width 20.2 becomes 20 by itself,
// where rounding the right edge 30.6 would give 21. In the clipping case 190,90 is cut to 10 by 10
// and lies inside the new box at 180,80, so only the latter remains. When two cards swap order,
// redrawing one of them is enough.
INSTANTIATE_TEST_SUITE_P(
    Lists, DamageCases,
    ::testing::Values(
        DamageCase{"nothing changed", {BACKGROUND, CARD_A, CARD_B}, {BACKGROUND, CARD_A, CARD_B}, {}},
        DamageCase{"a card moved far: its old and new boxes apart",
                   {BACKGROUND, CARD_A, CARD_B},
                   {BACKGROUND, Moved(CARD_A, 0, 60), CARD_B},
                   {{10, 10, 20, 30}, {10, 70, 20, 30}}},
        DamageCase{"a card nudged: one box over both places",
                   {BACKGROUND, CARD_A},
                   {BACKGROUND, Moved(CARD_A, 5, 0)},
                   {{10, 10, 25, 30}}},
        DamageCase{
            "a retint in place", {BACKGROUND, CARD_A}, {BACKGROUND, Tinted(CARD_A)}, {{10, 10, 20, 30}}},
        DamageCase{"another picture", {CARD_A}, {Image(2, CARD_A.rect, 7)}, {{10, 10, 20, 30}}},
        DamageCase{"an item appears", {BACKGROUND}, {BACKGROUND, CARD_B}, {{100, 10, 20, 30}}},
        DamageCase{"an item vanishes", {BACKGROUND, CARD_B}, {BACKGROUND}, {{100, 10, 20, 30}}},
        DamageCase{"a text of the same object changes, its image stays",
                   {CARD_A, Label(2, CARD_A.rect, "Moves: 1")},
                   {CARD_A, Label(2, CARD_A.rect, "Moves: 2")},
                   {{10, 10, 20, 30}}},
        DamageCase{"a card lifted above another in the drawing order",
                   {BACKGROUND, CARD_A, CARD_B},
                   {BACKGROUND, CARD_B, CARD_A},
                   {{10, 10, 20, 30}}},
        DamageCase{"the place and the size round to whole pixels apart",
                   {},
                   {Image(4, {10.4f, 10.6f, 20.2f, 9.8f})},
                   {{10, 11, 20, 10}}},
        DamageCase{"clipped to the screen; off-screen changes are no damage",
                   {Image(5, {190, 90, 20, 20}), Image(6, {300, 0, 10, 10})},
                   {Image(5, {180, 80, 20, 20}), Image(6, {320, 0, 10, 10})},
                   {{180, 80, 20, 20}}}),
    NameFromWhat());

TEST(DamageTracker, ItemsThatShareAKeyAreNeverTrustedToMatch) {
    // Two images claiming one object can't be told apart, so both count as new once anything
    // else in the list comes or goes.
    const DrawList twins{Image(9, {0, 0, 10, 10}), Image(9, {50, 0, 10, 10})};
    // The extra card makes the lists differ in length, so the twins can't be matched by place.
    // Their boxes count as damage although neither moved.
    DrawList withCard = twins;
    withCard.push_back(CARD_B);
    EXPECT_EQ(DamageTracker::Damage(twins, withCard, SCREEN),
              (std::vector<ScreenBox>{{0, 0, 10, 10}, {50, 0, 10, 10}, {100, 10, 20, 30}}));
    // In an unchanged order they are told apart by place: kept, they cost nothing; swapped, both
    // places are redrawn.
    EXPECT_EQ(DamageTracker::Damage(twins, twins, SCREEN), std::vector<ScreenBox>{});
    const DrawList swapped{twins[1], twins[0]};
    EXPECT_EQ(DamageTracker::Damage(twins, swapped, SCREEN),
              (std::vector<ScreenBox>{{0, 0, 10, 10}, {50, 0, 10, 10}}));
}

TEST(DamageTracker, MergesOverlapsAndTouchingBoxesButKeepsDistantOnesApart) {
    // Boxes that share only an edge are joined: the first two meet at x = 10 and become 20 by 10.
    // The last one reaches down to y = 15 and stretches the result to 20 by 15.
    EXPECT_EQ(DamageTracker::Merge({{0, 0, 10, 10}, {10, 0, 10, 10}, {60, 60, 5, 5}, {5, 5, 10, 10}}),
              (std::vector<ScreenBox>{{0, 0, 20, 15}, {60, 60, 5, 5}}));
    // The first box grows into the third and only then touches the second: merging repeats
    // until nothing more joins.
    EXPECT_EQ(DamageTracker::Merge({{0, 0, 10, 10}, {40, 0, 10, 10}, {10, 0, 30, 10}, {0, 200, 1, 1}}),
              (std::vector<ScreenBox>{{0, 0, 50, 10}, {0, 200, 1, 1}}));
}

TEST(DamageTracker, ManyScatteredBoxesBecomeTheirBounds) {
    std::vector<ScreenBox> boxes;
    // The <= makes one box more than MAX_BOXES. They are 2 wide and 20 apart, so none touch and
    // only the limit can bring them together.
    for (int i = 0; i <= static_cast<int>(DamageTracker::MAX_BOXES); ++i)
        boxes.push_back({i * 20, (i % 2) * 50, 2, 2});
    const auto merged = DamageTracker::Merge(boxes);
    // Asserted, not just expected, because the next line reads element 0.
    ASSERT_EQ(merged.size(), 1u);
    // The last box starts at MAX_BOXES * 20 and is 2 wide, and the lower row ends at 50 + 2 = 52.
    EXPECT_EQ(merged[0], (ScreenBox{0, 0, static_cast<int>(DamageTracker::MAX_BOXES) * 20 + 2, 52}));
}

}  // namespace
}  // namespace velmora
