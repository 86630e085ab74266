/*
 * Arranges small tables, taps a card on them and checks where it ends up. The destination is
 * searched in a fixed order, foundations, then columns, then free cells, each from the lowest
 * index up, and a card with others on it may only go to a column. A move must change the owner
 * code, the undo list, the move count and the sound log together; a tap that finds no destination
 * must leave all of them alone.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cards/Card.h"
#include "cards/DeckManager.h"
#include "flow/GameScript.h"
#include "flow/MasterScript.h"
#include "support/GameFixture.h"

namespace velmora {
namespace {

class TapToMoveTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        StartPlaying();
    }

    /// A tap whose finger slips 30 units sideways on the card's top strip before it lifts: still a
    /// tap (40 at most), though the pick-up moved the card farther than that.
    void SlippingTap(const Card& card) {
        // Worked out before the press, while the card still lies in its place. Taken after the
        // pick-up, the point would shift with the card and the slip would no longer be 30 units.
        const Vector2 slipped = TableToScreen(card.GameObject().localPosition + Vector3{30, 40, 0});
        Pointer("down", GripPoint(card));
        Pointer("move", slipped);
        Pointer("move", slipped);
        Pointer("up", slipped);
    }
};

TEST_F(TapToMoveTest, ATapSendsTheCardToTheFirstFoundationThenColumnThenFreeCellThatTakesIt) {
    // Location codes: columns 0..7, free cells 10..13, foundations 20..23. A case whose code is
    // the card's own code expects no move at all.
    struct Case {
        const char* name;
        TableSetup table;
        const char* tapped;
        int code;
    };
    // A foundation top is a rank, with 0 for empty, so {1} fills foundation 0 with an ace and
    // sends AH to code 21. Among columns the lowest index wins: 7C goes to empty column 1 although
    // the 8H in column 5 would take it, and reaches code 5 only once 2S blocks column 1.
    const Case cases[] = {
        {"an exposed ace goes to the lowest empty foundation",
         {.columns = {{"9S", "AH"}}, .foundationTops = {1}},
         "AH",
         21},
        {"a foundation comes before a column",
         {.columns = {{"3S"}, {"9D", "2H"}}, .foundationTops = {0, 0, 0, 1}},
         "2H",
         23},
        {"an empty column comes before a fitting card in a higher column",
         {.columns = {{"9D"}, {}, {"2D"}, {"KD", "7C"}, {"3D"}, {"8H"}, {"4D"}, {"5D"}}},
         "7C",
         1},
        {"a column comes before a free cell",
         {.columns = {{"9D"}, {"2S"}, {"2D"}, {"KD", "7C"}, {"3D"}, {"8H"}, {"4D"}, {"5D"}}},
         "7C",
         5},
        {"a run's head goes to a column, not to the foundation that takes it alone",
         {.columns = {{"KC", "2H", "AS"}, {"9D"}, {"3C"}, {"4D"}, {"5D"}, {"6D"}, {"7D"}, {"8D"}},
          .foundationTops = {0, 0, 0, 1}},
         "2H",
         2},
        {"a run's head that no column takes stays, with free cells empty",
         {.columns = {{"KC", "2H", "AS"}, {"9D"}, {"2D"}, {"4D"}, {"5D"}, {"6D"}, {"7D"}, {"8D"}},
          .foundationTops = {0, 0, 0, 1}},
         "2H",
         0},
        {"a lone king moves to the only empty column",
         {.columns = {{"9D"}, {}, {"2D"}, {"3D"}, {"KH"}, {"4D"}, {"5D"}, {"6D"}}},
         "KH",
         1},
        {"a free-cell card goes to the first other empty cell",
         {.columns = {{"2D"}, {"3D"}, {"4D"}, {"5D"}, {"6D"}, {"7D"}, {"8D"}, {"JD"}},
          .freeCells = {"", "", "", "9C"}},
         "9C",
         10},
        {"a free-cell card stays when every other cell is full",
         {.columns = {{"2D"}, {"3D"}, {"4D"}, {"5D"}, {"6D"}, {"7D"}, {"8D"}, {"JD"}},
          .freeCells = {"2S", "3S", "4S", "9C"}},
         "9C",
         13},
        {"an exposed card that no foundation or column takes goes to the lowest empty cell",
         {.columns = {{"KS", "9C"}, {"3D"}, {"4D"}, {"5D"}, {"6D"}, {"7D"}, {"8D"}, {"JD"}},
          .freeCells = {"2S"}},
         "9C",
         11},
    };
    for (const Case& c : cases) {
        Arrange(c.table);
        Card& card = CardOf(c.tapped);
        const bool moves = c.code != card.ownerDeckIndex;
        // These are taken after Arrange and before the tap, so the checks compare differences and
        // whatever earlier cases added to the counts does not matter.
        const TableSnapshot before = Snapshot();
        const Vector3 position = card.GameObject().localPosition;
        const std::size_t entries = game().undoData.size();
        const int moveCount = game().totalMoves;
        const int swaps = PlaysOf("swap");

        SlippingTap(card);
        EXPECT_EQ(card.ownerDeckIndex, c.code) << c.name;
        EXPECT_EQ(game().undoData.size(), entries + (moves ? 1 : 0)) << c.name;
        EXPECT_EQ(game().totalMoves, moveCount + (moves ? 1 : 0)) << c.name;
        EXPECT_EQ(PlaysOf("swap"), swaps + (moves ? 1 : 0)) << c.name;
        EXPECT_EQ(TableInvariantViolation(), "") << c.name;
        if (!moves) {
            EXPECT_EQ(Snapshot(), before) << c.name;
            // The table's state must be unchanged as soon as the finger lifts, but the card's
            // position is compared only after 0.3 seconds, which gives it time to travel back.
            Step(0.3);
            EXPECT_EQ(card.GameObject().localPosition, position)
                << c.name << ": the card is back in its place";
        }
    }
}

TEST_F(TapToMoveTest, TheRunOnATappedCardGoesWithItInOrder) {
    Arrange({.columns = {{"KC", "9S", "8H", "7C"}, {"2D"}, {"10D"}}});
    Do("tap " + Key("9S"));
    // Column 2 held only the 10D, which takes the black 9S, so a size of four means that three
    // cards arrived. The KC stays behind in column 0.
    const auto& column = deck().tableauDeckArray[2];
    ASSERT_EQ(column.size(), 4u);
    EXPECT_EQ(column[1], CardOf("9S").sequence);
    EXPECT_EQ(column[2], CardOf("8H").sequence);
    EXPECT_EQ(column[3], CardOf("7C").sequence);
    // The whole run is one undo entry: from column 0 to column 2, three cards.
    EXPECT_EQ(game().undoData.back(), (UndoDataScript{UndoMode::ColumnToColumn, 0, 2, 3}));
}

}  // namespace
}  // namespace velmora
