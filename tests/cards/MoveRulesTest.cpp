#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "cards/Card.h"
#include "cards/CardMatchScript.h"
#include "cards/DeckManager.h"
#include "flow/GameScript.h"
#include "flow/MasterScript.h"
#include "support/GameFixture.h"
#include "ui/TrailCardScript.h"

namespace velmora {
namespace {

// Portrait places in table units: column i at x = 90 i - 315, y = -165, each card of a column
// 35 lower; foundations at x = -315, -227, -139, -51 and free cells at 51, 139, 227, 315, y = -25.

class MoveRulesTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        StartPlaying();
    }

    /// A hand-made table with no history of its own.
    void Lay(const TableSetup& setup) {
        Arrange(setup);
        game().undoData.clear();
    }

    CardMatchScript& rules() { return master().CardMatch(); }
    TrailCardScript& trail() { return master().Trail(); }

    /// The card and the run on it in hand, as a finger holding it leaves the trail.
    Card& Hold(std::string_view face) {
        Card& card = CardOf(face);
        trail().TrailFormation(card);
        return card;
    }

    /// The card released with its pivot at `at`.
    Card& ReleaseAt(std::string_view face, Vector3 at) {
        Card& card = Hold(face);
        card.GameObject().localPosition = at;
        return card;
    }

    std::size_t Entries() { return game().undoData.size(); }
};

TEST_F(MoveRulesTest, AFoundationTakesAnAceWhenEmptyAndThenOneHigherOfItsSuit) {
    struct Case {
        std::vector<int> tops;
        const char* card;
        int foundation;
        bool moves;
    };
    // Foundations hold clubs, spades, diamonds and hearts from the ace up to the top given.
    const Case cases[] = {
        {{0, 0, 0, 0}, "AH", 3, true},
        {{0, 0, 0, 0}, "AH", 0, true},  // an empty foundation takes any suit's ace
        {{0, 0, 0, 0}, "2H", 0, false},
        {{0, 0, 0, 1}, "2H", 3, true},
        {{0, 0, 1, 0}, "2H", 2, false},  // the ace of diamonds: same colour, other suit
        {{0, 0, 0, 1}, "3H", 3, false},
        {{0, 0, 0, 12}, "KH", 3, true},
        {{1, 0, 0, 0}, "AS", 0, false},
    };
    for (const Case& c : cases) {
        Lay({.columns = {{c.card}}, .foundationTops = c.tops});
        Card& card = Hold(c.card);
        EXPECT_EQ(rules().CanPlayToFoundation(card, c.foundation), c.moves ? 1 : 0)
            << c.card << " to " << c.foundation;
        EXPECT_EQ(card.ownerDeckIndex, c.moves ? 20 + c.foundation : 0) << c.card;
        EXPECT_EQ(Entries(), c.moves ? 1u : 0u) << c.card;
        EXPECT_EQ(TableInvariantViolation(), "");
    }
}

TEST_F(MoveRulesTest, AColumnTakesOneLowerOfTheOtherColourOrAnythingWhenEmpty) {
    struct Case {
        const char* last;
        const char* card;
        bool moves;
    };  // "" for an empty column
    const Case cases[] = {
        {"7C", "6H", true},  {"7S", "6D", true}, {"7D", "6H", false}, {"8C", "6H", false},
        {"5C", "6H", false}, {"", "QS", true},   {"", "2D", true},    {"", "KH", true},
    };
    for (const Case& c : cases) {
        std::vector<std::string> target;
        if (*c.last) target.push_back(c.last);
        Lay({.columns = {{"KD", c.card}, target}});
        Card& card = Hold(c.card);
        EXPECT_EQ(rules().CanPlayToBottom(card, 1), c.moves ? 1 : 0) << c.card << " on " << c.last;
        EXPECT_EQ(card.ownerDeckIndex, c.moves ? 1 : 0) << c.card << " on " << c.last;
        EXPECT_EQ(deck().tableauDeckArray[1].size(), target.size() + (c.moves ? 1 : 0));
    }
}

TEST_F(MoveRulesTest, TheTravelLimitDoublesPerEmptyColumnOtherThanTheDestination) {
    struct Case {
        int emptyCells;
        std::vector<int> emptyColumns;
        int destination;
        int limit;
    };
    const Case cases[] = {
        {0, {}, -1, 1},
        {4, {}, -1, 5},
        {2, {3}, -1, 6},
        {2, {3}, 3, 3},
        {1, {2, 5}, -1, 8},
        {1, {2, 5}, 5, 4},
        {1, {2, 5}, 0, 8},  // a destination that holds cards counts nothing out
        {4, {0, 1, 2, 3, 4, 5, 6, 7}, -1, 1280},
        {4, {0, 1, 2, 3, 4, 5, 6, 7}, 7, 640},
    };
    const char* fillers[] = {"2D", "3D", "4D", "5D", "6D", "7D", "8D", "9D", "2S", "3S", "4S", "5S"};
    for (const Case& c : cases) {
        TableSetup setup;
        for (int column = 0; column < 8; ++column) {
            const bool empty =
                std::find(c.emptyColumns.begin(), c.emptyColumns.end(), column) != c.emptyColumns.end();
            setup.columns.push_back(empty ? std::vector<std::string>{}
                                          : std::vector<std::string>{fillers[column]});
        }
        for (int cell = 0; cell < 4; ++cell)
            setup.freeCells.push_back(cell < 4 - c.emptyCells ? fillers[8 + cell] : "");
        Lay(setup);
        EXPECT_EQ(game().CardsTravelCounter(c.destination), c.limit)
            << c.emptyCells << " empty cells, " << c.emptyColumns.size() << " empty columns, destination "
            << c.destination;
    }
}

TEST_F(MoveRulesTest, ARunIsRefusedWhenLongerThanTheLimitForItsDestination) {
    // One empty free cell and column 7 the only empty column: limit 2 into column 7, 4 onto column 1.
    struct Case {
        const char* head;
        int target;
        bool moves;
    };
    const Case cases[] = {{"8H", 7, false}, {"7C", 7, false}, {"6D", 7, true}, {"8H", 1, true}};
    for (const Case& c : cases) {
        Lay({.columns = {{"KC", "8H", "7C", "6D", "5S"}, {"9C"}, {"2H"}, {"3H"}, {"4H"}, {"5H"}, {"6H"}, {}},
             .freeCells = {"AC", "AS", "AD", ""}});
        Card& head = Hold(c.head);
        const std::size_t run = trail().trailCardsList.size();
        EXPECT_EQ(rules().CanPlayToBottom(head, c.target), c.moves ? 1 : 0)
            << c.head << " (" << run << " cards) to " << c.target;
        EXPECT_EQ(deck().tableauDeckArray[0].size(), c.moves ? 5 - run : 5u) << c.head;
        EXPECT_EQ(TableInvariantViolation(), "");
    }
}

TEST_F(MoveRulesTest, AFreeCellTakesACardFromAColumnOrAnotherCellOnlyWhenEmpty) {
    struct Case {
        const char* card;
        int cell;
        bool moves;
    };
    const Case cases[] = {
        {"5H", 3, false}, {"5H", 1, true}, {"9D", 0, true}, {"9D", 3, false}, {"AC", 0, false}};
    for (const Case& c : cases) {
        Lay({.columns = {{"KC", "5H"}}, .freeCells = {"", "", "9D", "4S"}, .foundationTops = {1, 0, 0, 0}});
        Card& card = CardOf(c.card);
        const int before = card.ownerDeckIndex;
        EXPECT_EQ(rules().CanPlayToFree(card, c.cell), c.moves ? 1 : 0) << c.card << " to cell " << c.cell;
        EXPECT_EQ(card.ownerDeckIndex, c.moves ? 10 + c.cell : before) << c.card;
        if (c.moves) {
            EXPECT_EQ(deck().freeDeckArray[static_cast<std::size_t>(c.cell)], card.sequence);
        }
        EXPECT_EQ(TableInvariantViolation(), "");
    }
}

TEST_F(MoveRulesTest, ACardOnAFoundationStaysThereWhateverTheRulesAreAsked) {
    // The ace of clubs would fit the red two, the empty column, a free cell and, were it free,
    // the empty foundation of hearts.
    Lay({.columns = {{"2D"}, {}}, .foundationTops = {1, 1, 1, 0}});
    Card& ace = CardOf("AC");
    EXPECT_EQ(rules().CanPlayToFoundation(ace, 3), 0);
    EXPECT_EQ(rules().CanPlayToBottom(ace, 0), 0);
    EXPECT_EQ(rules().CanPlayToBottom(ace, 1), 0);
    EXPECT_EQ(rules().CanPlayToFree(ace, 0), 0);
    // With every foundation taken, a tap tries the columns and the cells.
    Lay({.columns = {{"2D"}, {}}, .foundationTops = {1, 1, 1, 1}});
    rules().PerformTapOnCard(CardOf("AC"));
    EXPECT_EQ(CardOf("AC").ownerDeckIndex, 20);
    EXPECT_EQ(Entries(), 0u);
    EXPECT_EQ(TableInvariantViolation(), "");
}

TEST_F(MoveRulesTest, ACardWithABrokenRunOnItGoesNowhere) {
    // The nine of hearts carries the two of clubs, no run: it may not leave with it.
    Lay({.columns = {{"9H", "2C"}, {"10C"}, {}}});
    Card& nine = CardOf("9H");
    EXPECT_EQ(rules().CanPlayToBottom(nine, 1), 0);
    EXPECT_EQ(rules().CanPlayToBottom(nine, 2), 0);
    EXPECT_EQ(rules().CanPlayToFree(nine, 0), 0);
    EXPECT_EQ(deck().tableauDeckArray[0].size(), 2u);
    EXPECT_EQ(Entries(), 0u);
}

TEST_F(MoveRulesTest, APlaceCatchesOnlyInsideItsOpenRectangle) {
    // The ace of hearts fits foundation 0 only; foundations 1 to 3 hold the other aces, so a
    // move happens exactly when foundation 0's area holds the released card.
    struct Case {
        float dx;
        float dy;
        bool caught;
    };
    const Case cases[] = {
        {0, 0, true},     {79, 0, true},         {80, 0, false},   {-79, 0, true},
        {-80, 0, false},  {0, 99, true},         {0, 100, false},  {0, -99, true},
        {0, -100, false}, {79.5f, -99.5f, true}, {80, 100, false},
    };
    for (const Case& c : cases) {
        Lay({.columns = {{"AH"}}, .foundationTops = {0, 1, 1, 1}, .foundationSuits = {3, 0, 1, 2}});
        const Vector3 place = deck().GetObjectiveDeckY(0);
        Card& card = ReleaseAt("AH", place + Vector3{c.dx, c.dy, 0});
        EXPECT_EQ(rules().GetOffsetFoundation(card), c.caught ? 1 : 0)
            << "released at " << c.dx << ", " << c.dy;
    }
}

TEST_F(MoveRulesTest, OnlyTheFirstColumnWhoseAreaHoldsTheCardIsTriedAndNeverItsOwn) {
    // Column 0 ends with the 9 of diamonds (no place for the 6 of hearts), column 1 with the
    // 7 of spades (a place); both last cards lie at y = -165, 90 units apart.
    struct Case {
        const char* from;
        float x;
        bool moves;
    };
    const Case cases[] = {
        {"KC", -270, false},  // in both areas: column 0 refuses, column 1 is not tried
        {"KC", -230, true},   // in column 1's area only
        {"", -270, true},     // the card's own column 0 is left out, so column 1 is tried
    };
    for (const Case& c : cases) {
        TableSetup setup{.columns = {{"9D"}, {"7S"}, {}, {"KC", "6H"}}};
        if (!*c.from) setup.columns = {{"KH", "6H"}, {"7S"}};
        Lay(setup);
        Card& card = ReleaseAt("6H", {c.x, -165, 0});
        EXPECT_EQ(rules().GetOffsetBottom(card), c.moves ? 1 : 0) << "released at x " << c.x;
        EXPECT_EQ(card.ownerDeckIndex, c.moves ? 1 : (*c.from ? 3 : 0)) << "released at x " << c.x;
    }
}

TEST_F(MoveRulesTest, OnlyAnExposedCardIsTakenByAFoundationOrAFreeCell) {
    // The 2 of hearts heads the run 2H AS; the ace of hearts waits on foundation 3.
    struct Case {
        const char* card;
        bool toFoundation;
        bool moves;
    };
    const Case cases[] = {{"2H", true, false}, {"2H", false, false}, {"AS", true, true}, {"AS", false, true}};
    for (const Case& c : cases) {
        Lay({.columns = {{"KC", "2H", "AS"}}, .foundationTops = {0, 0, 0, 1}});
        const Vector3 place =
            c.toFoundation ? deck().GetObjectiveDeckY(c.card[0] == 'A' ? 1 : 3) : deck().GetFreeDeckY(0);
        Card& card = ReleaseAt(c.card, place);
        const int result = c.toFoundation ? rules().GetOffsetFoundation(card) : rules().GetOffsetFree(card);
        EXPECT_EQ(result, c.moves ? 1 : 0)
            << c.card << (c.toFoundation ? " over a foundation" : " over a free cell");
        EXPECT_EQ(Entries(), c.moves ? 1u : 0u) << c.card;
    }
}

}  // namespace
}  // namespace velmora
