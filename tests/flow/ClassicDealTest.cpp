/*
 * Compares numbered deals with written-out columns, then checks that the game's own deal pattern
 * puts the same card order into the same columns. Cards are face indices from 0 to 51, spelled as
 * value and suit for comparison.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "cards/DealPattern.h"
#include "flow/ClassicDeal.h"

namespace velmora {
namespace {

// Each suit takes thirteen faces in a row. Face 36 is 36 % 13 = 10, a jack, and 36 / 13 = 2,
// diamonds, so it reads "JD".
std::string Name(int face) {
    static constexpr char VALUES[] = "A23456789TJQK";
    static constexpr char SUITS[] = "CSDH";
    return {VALUES[face % 13], SUITS[face / 13]};
}

std::string Column(const std::vector<int>& faces) {
    std::string text;
    for (int face : faces) text.append(text.empty() ? "" : " ").append(Name(face));
    return text;
}

TEST(ClassicDealTest, NumberedDealsLayTheColumnsPlayersKnow) {
    struct Case {
        int number;
        int column;
        const char* cards;  // covered card first
    };
    const Case cases[] = {
        {1, 0, "JD KD 2S 4C 3S 6D 6S"}, {1, 1, "2D KC KS 5C TD 8S 9C"}, {1, 2, "9H 9S 9D TS 4S 8D 2H"},
        {1, 3, "JC 5S QD QH TH QS 6H"}, {1, 4, "5D AD JS 4H 8H 6C"},    {1, 5, "7H QC AS AC 2C 3D"},
        {1, 6, "7C KH AH 4D JH 8C"},    {1, 7, "5H 3H 3C 7S 7D TC"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("deal " + std::to_string(c.number) + " column " + std::to_string(c.column));
        EXPECT_EQ(Column(ClassicDeal::Columns(c.number)[static_cast<std::size_t>(c.column)]), c.cards);
    }
}

TEST(ClassicDealTest, TheGamesDealPatternLaysTheOrderIntoTheSameColumns) {
    for (int number : {1, 11982, 1'000'000}) {
        SCOPED_TRACE(number);
        const std::vector<int> order = ClassicDeal::Order(number);
        // Once sorted, place n must hold face n, which fails if a card is missing or dealt twice.
        std::vector<int> sorted = order;
        std::sort(sorted.begin(), sorted.end());
        for (int face = 0; face < 52; ++face) EXPECT_EQ(sorted[static_cast<std::size_t>(face)], face);
        const auto columns = ClassicDeal::Columns(number);
        // The columns are copied into a vector of vectors because only equal types can be compared
        // here.
        EXPECT_EQ(DealPattern::LayOut(order), std::vector<std::vector<int>>(columns.begin(), columns.end()));
    }
}

}  // namespace
}  // namespace velmora
