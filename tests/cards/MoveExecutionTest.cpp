/*
 * Carries out moves on arranged tables through simulated drags and taps, and checks what each
 * leaves behind: undo entry, move count, score, sound, pile contents, drawing order and card
 * positions. One test covers the accepted moves, one the drops that are refused and must leave no
 * trace, and one the winning move. Logical state is compared right after the input, while
 * positions are compared only after 0.3 s, when the cards have settled. Each case arranges its
 * table afresh.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cards/Card.h"
#include "cards/CardMatchScript.h"
#include "cards/DeckManager.h"
#include "cards/PreferenceKeys.h"
#include "flow/GameScript.h"
#include "flow/MasterScript.h"
#include "support/GameFixture.h"

namespace velmora {
namespace {

class MoveExecutionTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        StartPlaying();
    }

    /// Where a pile named as the driver names it ("col5", "free3", "found0") puts card `depth` of it.
    Vector3 PilePosition(const std::string& pile, std::size_t depth) {
        // Only the last character is read, so pile numbers must have one digit. Depth matters for
        // columns alone, as cells and foundations have a single place.
        const int i = pile.back() - '0';
        if (pile.starts_with("free")) return deck().GetFreeDeckY(i);
        if (pile.starts_with("found")) return deck().GetObjectiveDeckY(i);
        const Vector3 place = deck().tableauDeck[static_cast<std::size_t>(i)]->localPosition;
        // Each card lies one flipGap below the one before it: depth 0 is at the column's place and
        // depth 2 is two gaps lower.
        return place - Vector3{0, static_cast<float>(game().flipGap) * static_cast<float>(depth), 0};
    }

    std::vector<Vector3> CardPositions() {
        std::vector<Vector3> positions;
        // Follows the order of cardsList, not of the piles, so two results can be compared card by
        // card.
        for (const Card* card : deck().cardsList) positions.push_back(card->GameObject().localPosition);
        return positions;
    }
};

TEST_F(MoveExecutionTest, EveryKindOfMoveByAFingerRecordsItsEntryCountsOnceAndSoundsOnce) {
    struct Case {
        TableSetup table;
        std::vector<const char*> moved;
        const char* target;
        UndoDataScript entry;
        int points;
    };
    // The entry holds the mode, source, destination and number of cards. Piles are numbered within
    // their own kind, so a drop on "free3" records 3. Only moves to a foundation score, 15 points
    // each.
    const Case cases[] = {
        {{.columns = {{}, {}, {"KC", "9S", "8H", "7C"}, {}, {}, {"10D"}}},
         {"9S", "8H", "7C"},
         "col5",
         {UndoMode::ColumnToColumn, 2, 5, 3},
         0},
        {{.columns = {{"QD", "5S"}}}, {"5S"}, "free3", {UndoMode::ColumnToFreeCell, 0, 3, 1}, 0},
        {{.freeCells = {"", "", "", "4D"}}, {"4D"}, "free1", {UndoMode::FreeCellToFreeCell, 3, 1, 1}, 0},
        {{.columns = {{}, {}, {}, {}, {}, {}, {"7S"}}, .freeCells = {"", "6H"}},
         {"6H"},
         "col6",
         {UndoMode::FreeCellToColumn, 1, 6, 1},
         0},
        {{.freeCells = {"", "", "2C"}, .foundationTops = {1}},
         {"2C"},
         "found0",
         {UndoMode::FreeCellToFoundation, 2, 0, 1},
         15},
        {{.columns = {{}, {}, {}, {}, {"JD", "2H"}}, .foundationTops = {0, 0, 0, 1}},
         {"2H"},
         "found3",
         {UndoMode::ColumnToFoundation, 4, 3, 1},
         15},
    };
    for (const Case& c : cases) {
        Arrange(c.table);
        const std::string kind = "kind " + std::to_string(static_cast<int>(c.entry.mode));
        // The counters are read after Arrange and compared as differences, so whatever earlier
        // cases left in them does not matter.
        const std::size_t entries = game().undoData.size();
        const int moves = game().totalMoves;
        const int score = game().totalScore;
        const int swaps = PlaysOf("swap");
        // Only the head of the run is named; the cards lying on it must come along.
        Do("drag " + Key(c.moved.front()) + " " + c.target);

        ASSERT_EQ(game().undoData.size(), entries + 1) << kind;
        EXPECT_EQ(game().undoData.back(), c.entry) << kind;
        EXPECT_EQ(game().totalMoves, moves + 1) << kind;
        EXPECT_EQ(game().movesTxt->text->value, "Moves: " + std::to_string(moves + 1)) << kind;
        EXPECT_EQ(PlaysOf("swap"), swaps + 1) << kind;
        EXPECT_EQ(game().totalScore, score + c.points) << kind;
        EXPECT_EQ(TableInvariantViolation(), "") << kind;

        const std::string target = c.target;
        const int pile = target.back() - '0';
        // Owner codes put columns at 0 and up, free cells at 10 and up, and foundations at 20 and
        // up: "col5" is 5, "free3" is 13 and "found0" is 20.
        const int code = target.starts_with("col")    ? pile
                         : target.starts_with("free") ? 10 + pile
                                                      : 20 + pile;
        // Taken before time moves on, so the drawing order must be right as soon as the cards are
        // dropped.
        const std::vector<int> order = DrawingOrder();
        Step(0.3);  // the touched piles are laid out again
        // The column already includes the moved cards, so their number is taken off to find where
        // the first one lies. In the first case column 5 holds the ten and three new cards: 4 - 3
        // = 1, so the nine is at depth 1.
        const std::size_t firstDepth =
            target.starts_with("col")
                ? deck().tableauDeckArray[static_cast<std::size_t>(pile)].size() - c.moved.size()
                : 0;
        for (std::size_t i = 0; i < c.moved.size(); ++i) {
            const Card& card = CardOf(c.moved[i]);
            EXPECT_EQ(card.ownerDeckIndex, code) << kind << " " << c.moved[i];
            // The end of the order is the top of the drawing. With three cards moved, the last
            // three entries must be those cards from head to tail.
            EXPECT_EQ(order[order.size() - c.moved.size() + i], card.sequence)
                << kind << ": the moved cards lie over all others, in order";
            EXPECT_EQ(card.GameObject().localPosition, PilePosition(target, firstDepth + i))
                << kind << " " << c.moved[i];
        }
    }
}

TEST_F(MoveExecutionTest, ADropNoPileTakesChangesNothingAndTheCardsGoBack) {
    const TableSetup table{.columns = {{"KC", "9S", "8H", "7C"}, {"7D"}, {"5S"}},
                           .freeCells = {"AC"},
                           .foundationTops = {0, 0, 0, 1}};
    struct Case {
        const char* card;
        const char* over;
    };
    const Case cases[] = {
        {"9S", "col1"},   {"7C", "col1"},    // a 7 of diamonds takes neither
        {"7C", "free0"},                     // an occupied cell
        {"7C", "found3"},                    // the ace of hearts
        {"9S", "free1"},  {"9S", "found0"},  // a run's head is not exposed
        {"5S", "table"},                     // no pile near
    };
    for (const Case& c : cases) {
        Arrange(table);
        const std::string over = c.over;
        // The drop point is the target pile's own position, so a refusal comes from the rules and
        // not from a missed aim. Only "table" aims at open space.
        const Vector3 target = over == "table"            ? Vector3{250, -500, 0}
                               : over.starts_with("col")  ? deck().GetDeckMaxY(over.back() - '0')
                               : over.starts_with("free") ? deck().GetFreeDeckY(over.back() - '0')
                                                          : deck().GetObjectiveDeckY(over.back() - '0');
        const TableSnapshot before = Snapshot();
        const std::vector<Vector3> positions = CardPositions();
        const std::size_t entries = game().undoData.size();
        const int moves = game().totalMoves;
        const int swaps = PlaysOf("swap");
        DragCard(CardOf(c.card), target);
        // The piles must be unchanged as soon as the finger lets go; the positions are compared
        // further down, once the cards have had time to return.
        EXPECT_EQ(Snapshot(), before) << c.card << " over " << c.over;
        EXPECT_EQ(game().undoData.size(), entries) << c.card << " over " << c.over;
        EXPECT_EQ(game().totalMoves, moves) << c.card << " over " << c.over;
        EXPECT_EQ(PlaysOf("swap"), swaps) << c.card << " over " << c.over;
        Step(0.3);
        EXPECT_EQ(CardPositions(), positions)
            << c.card << " over " << c.over << ": the cards are back in their places";
    }
}

TEST_F(MoveExecutionTest, TheMoveThatCompletesTheFourthFoundationWinsWithTheScoreItShows) {
    // Three foundations are complete and the fourth waits for its king, so this one tap ends the
    // game.
    Arrange({.columns = {{"KH"}}, .foundationTops = {13, 13, 13, 12}});
    game().totalScore = 100;
    game().totalTime = 1000;
    Do("tap " + Key("KH"));
    ASSERT_EQ(game().gameState, GameState::gamewon);
    // Uses the clock as it stands after the move, with integer division. If it still reads 1000,
    // the bonus is 1000 and the total 100 + 15 + 1000 = 1115.
    const int expected = 100 + 15 + 1000000 / game().totalTime;
    EXPECT_EQ(game().totalScore, expected);
    EXPECT_EQ(game().scoreTxt->text->value, "Score: " + std::to_string(expected));
    // The label, the stored best, the high score list and the win panel must agree. A best stored
    // before the move's points were added would be 15 too low.
    EXPECT_EQ(PrefInt(PreferenceKeys::HIGHEST), expected) << "the win records the 15 points of its own move";
    ASSERT_EQ(master().highscoreList.list.size(), 1u);
    EXPECT_EQ(master().highscoreList.list[0].score, expected);
    EXPECT_EQ(PrefInt(PreferenceKeys::GAMES_WON), 1);
    Step(0.6);
    EXPECT_EQ(engine().Scene().FindByName("WinScoreText")->text->value, "Score: " + std::to_string(expected))
        << "the best score is the one the win panel shows";
}

}  // namespace
}  // namespace velmora
