/*
 * Plays moves on arranged tables and checks what undo and redo do to the piles, the score, the
 * move count and the two histories. An undo has two stages: the press takes the newest entry from
 * undoData and charges for it at once, and the cards go back RESTORE_FRAMES later, so a test has
 * to run those frames before it compares tables. A redo takes its entry from redoData and has
 * moved the cards by the time the press command returns. Tables are compared as snapshots taken
 * before and after, mostly through commands given to the driver.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "cards/Card.h"
#include "cards/DeckManager.h"
#include "cards/PreferenceKeys.h"
#include "flow/GameScript.h"
#include "flow/MasterScript.h"
#include "support/GameFixture.h"
#include "ui/TrailCardScript.h"

namespace velmora {
namespace {

class UndoTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        StartPlaying();
    }

    // Lists positions in the order of cardsList, so two results can be compared element by
    // element. Snapshots are compared as soon as the cards are back in their piles, positions only
    // after some further time.
    std::vector<Vector3> CardPositions() {
        std::vector<Vector3> positions;
        for (const Card* card : deck().cardsList) positions.push_back(card->GameObject().localPosition);
        return positions;
    }

    // The exact moment, not an upper bound: tests run one frame fewer to show that nothing has
    // moved yet, then one more to see the cards go back.
    static constexpr long RESTORE_FRAMES = 6;  // 0.1 s at 60 fps
};

TEST_F(UndoTest, UndoingEachKindOfMoveRestoresPilesCodesAndDrawingOrderWithItsCost) {
    struct Case {
        TableSetup table;
        std::vector<const char*> moved;
        const char* target;
        int scoreAfterUndo;
    };
    // The score reads 20 when the undo is pressed.
    const Case cases[] = {
        {{.columns = {{}, {}, {"KC", "9S", "8H", "7C"}, {}, {}, {"10D"}}}, {"9S", "8H", "7C"}, "col5", 15},
        {{.columns = {{"QD", "5S"}}}, {"5S"}, "free3", 15},
        {{.freeCells = {"", "4D"}}, {"4D"}, "free3", 15},
        {{.columns = {{}, {}, {}, {}, {}, {}, {"7S"}}, .freeCells = {"", "6H"}}, {"6H"}, "col6", 15},
        {{.freeCells = {"", "", "2C"}, .foundationTops = {1}}, {"2C"}, "found0", 5},
        {{.columns = {{}, {}, {}, {}, {"JD", "2H"}}, .foundationTops = {0, 0, 0, 1}}, {"2H"}, "found3", 5},
    };
    for (const Case& c : cases) {
        Arrange(c.table);
        const std::string what = std::string(c.moved.front()) + " to " + c.target;
        const TableSnapshot before = Snapshot();
        const std::vector<Vector3> positions = CardPositions();
        // The history and the move count are compared as differences, so a row does not depend on
        // what the rows before it left there.
        const std::size_t entries = game().undoData.size();
        const int moves = game().totalMoves;
        Do("drag " + Key(c.moved.front()) + " " + c.target);
        // Without a new entry the drag was refused, and the undo below would take back something
        // else or nothing.
        ASSERT_EQ(game().undoData.size(), entries + 1) << what;
        // Set after the drag, so that whatever the move itself earned stays out of the expected
        // score.
        game().totalScore = 20;
        const int clicks = PlaysOf("click");

        game().UndoFn();
        EXPECT_EQ(game().undoData.size(), entries) << what;
        EXPECT_EQ(PlaysOf("click"), clicks + 1) << what;
        Frames(RESTORE_FRAMES);
        EXPECT_EQ(Snapshot(), before) << what;
        EXPECT_EQ(TableInvariantViolation(), "") << what;
        EXPECT_EQ(game().totalScore, c.scoreAfterUndo) << what;
        EXPECT_EQ(game().totalMoves, moves + 2) << what << ": the move and its undo both count";
        const std::vector<int> order = DrawingOrder();
        // The end of the drawing order is the top. For the run of three in an order of n cards,
        // entries n-3, n-2 and n-1 must be 9S, 8H and 7C.
        for (std::size_t i = 0; i < c.moved.size(); ++i) {
            EXPECT_EQ(order[order.size() - c.moved.size() + i], CardOf(c.moved[i]).sequence)
                << what << ": restored cards lie on top, in order";
        }
        // The piles are already right here; the extra 0.3 s gives the cards time to come to rest
        // before their exact positions are compared.
        Step(0.3);
        EXPECT_EQ(CardPositions(), positions) << what << ": every card is back in its place";
    }
}

// Right after the press the score is 12 - 5 = 7 and the drag and the undo count as two moves, yet
// the table is still the moved one. It stays so through frame 5 and changes on frame 6, when
// UndoPending turns false.
TEST_F(UndoTest, TheButtonChargesAtOnceAndTheCardsGoBackATenthOfASecondLater) {
    Arrange({.columns = {{"QD", "5S"}}});
    const TableSnapshot before = Snapshot();
    Do("drag " + Key("5S") + " free3");
    const TableSnapshot moved = Snapshot();
    game().totalScore = 12;
    Do("press UndoButton");
    EXPECT_EQ(game().totalScore, 7);
    EXPECT_EQ(game().totalMoves, 2);
    EXPECT_TRUE(game().undoData.empty());
    EXPECT_TRUE(game().UndoPending());
    Frames(RESTORE_FRAMES - 1);
    EXPECT_EQ(Snapshot(), moved) << "not before 0.1 s";
    Frames(1);
    EXPECT_EQ(Snapshot(), before);
    EXPECT_FALSE(game().UndoPending());
}

TEST_F(UndoTest, APressDoesNothingWithAnEmptyHistoryOrWhileCommandsAreRefused) {
    Arrange({.columns = {{"QD", "5S"}}});
    // Runs the full restoration time before comparing, so a press that charged nothing but still
    // scheduled a restoration would be caught too.
    const auto pressChangesNothing = [&](const char* when) {
        const TableSnapshot before = Snapshot();
        const std::size_t entries = game().undoData.size();
        const int moves = game().totalMoves;
        const int score = game().totalScore;
        const int clicks = PlaysOf("click");
        game().UndoFn();
        Frames(RESTORE_FRAMES);
        EXPECT_EQ(Snapshot(), before) << when;
        EXPECT_EQ(game().undoData.size(), entries) << when;
        EXPECT_EQ(game().totalMoves, moves) << when;
        EXPECT_EQ(game().totalScore, score) << when;
        EXPECT_EQ(PlaysOf("click"), clicks) << when << ": no sound";
    };
    // With 30 points on the board a press that charged anyway would show as 25.
    game().totalScore = 30;
    pressChangesNothing("a fresh game");

    // Puts an entry in the history, so that canPressBtns alone is left to stop the next press.
    Do("drag " + Key("5S") + " free3");
    game().canPressBtns = false;
    pressChangesNothing("commands refused");
    game().canPressBtns = true;

    // The refused press left its entry in place, so an empty history after this deal shows that
    // the new game cleared it.
    game().RestartGame();
    FinishDeal();
    EXPECT_TRUE(game().undoData.empty()) << "a new game starts with no history";
    pressChangesNothing("a new game");
}

// The presses come at frames 0 and 1 and each waits its own six frames. After 1 + 5 frames the
// first restoration has put the 7C back on column 1, and one frame later the second returns it to
// column 0. The score goes 50 - 5 - 5 = 40, and two drags with two undos make 4 moves.
TEST_F(UndoTest, TwoQuickPressesTakeTheNewestEntryFirstAndRestoreInTheOrderPressed) {
    Arrange({.columns = {{"KS", "7C"}, {"8H"}}});
    const TableSnapshot before = Snapshot();
    Do("drag " + Key("7C") + " col1");
    const TableSnapshot afterFirstMove = Snapshot();
    // Moves the same card a second time, so the table between the two restorations tells which
    // move was taken back first.
    Do("drag " + Key("7C") + " free0");
    ASSERT_EQ(game().undoData.size(), 2u);
    game().totalScore = 50;

    game().UndoFn();
    Frames(1);
    game().UndoFn();
    EXPECT_TRUE(game().undoData.empty()) << "each press took its entry at once";
    EXPECT_EQ(game().totalScore, 40);
    EXPECT_EQ(game().totalMoves, 4);
    Frames(RESTORE_FRAMES - 1);
    EXPECT_EQ(Snapshot(), afterFirstMove) << "the newer move is taken back first";
    Frames(1);
    EXPECT_EQ(Snapshot(), before);
    EXPECT_EQ(TableInvariantViolation(), "");
}

TEST_F(UndoTest, NoCardIsPickedUpBetweenAPressAndItsRestoration) {
    Arrange({.columns = {{"QD", "5S"}, {"9H"}}});
    const TableSnapshot before = Snapshot();
    Do("drag " + Key("5S") + " free3");
    game().UndoFn();
    // A finger takes another card meanwhile and holds it until after the restoration.
    Card& held = CardOf("9H");
    Pointer("down", GripPoint(held));
    // A value of -1 means that no card is held.
    EXPECT_EQ(master().Trail().cardInHand, -1);
    Frames(RESTORE_FRAMES);
    // An empty free cell would accept the nine, so a card caught late, after the restoration,
    // would show in both the snapshot and the history.
    const Vector2 freeCell = TableToScreen(deck().GetFreeDeckY(0));
    Pointer("move", freeCell);
    Pointer("move", freeCell);
    Pointer("up", freeCell);
    EXPECT_EQ(Snapshot(), before) << "only the undo changed the table";
    EXPECT_TRUE(game().undoData.empty());

    Do("drag " + Key("9H") + " free0");
    // Owner indices run through all piles: column 1 is 1, free cell 0 is 10 and foundation 0 is
    // 20.
    EXPECT_EQ(held.ownerDeckIndex, 10) << "after the restoration cards move again";
}

TEST_F(UndoTest, CardsPutBackOnAColumnAreDrawnOverTheCardTheyLieOn) {
    // The cards leave the queen of diamonds; then the queen goes to a free cell and back, so
    // that it is drawn over them; three undos take it all back.
    struct Case {
        std::vector<std::string> onQueen;
        const char* target;
    };
    // One row for each kind of destination: a run to a column, a single card to a free cell and an
    // ace to a foundation.
    const Case cases[] = {{{"5S", "4H"}, "col1"}, {{"5S"}, "free3"}, {{"AS"}, "found0"}};
    for (const Case& c : cases) {
        std::vector<std::string> column0{"QD"};
        column0.insert(column0.end(), c.onQueen.begin(), c.onQueen.end());
        Arrange({.columns = {column0, {"6D"}}});
        const TableSnapshot before = Snapshot();
        Do("drag " + Key(c.onQueen.front()) + " " + c.target);
        Do("drag " + Key("QD") + " free2");
        Do("drag " + Key("QD") + " col0");
        // Three moves need three undos. Each is run to its restoration before the next press, so
        // that none overlap.
        for (int undo = 0; undo < 3; ++undo) {
            game().UndoFn();
            Frames(RESTORE_FRAMES);
        }
        ASSERT_EQ(Snapshot(), before) << c.onQueen.front();
        const std::vector<int> order = DrawingOrder();
        // A larger index means drawn later, and so on top.
        const auto drawnAt = [&](const std::string& face) {
            return std::find(order.begin(), order.end(), CardOf(face).sequence) - order.begin();
        };
        // Climbs the column comparing neighbours: with QD, 5S and 4H it checks 5S over QD, then 4H
        // over 5S.
        std::string under = "QD";
        for (const std::string& face : c.onQueen) {
            EXPECT_GT(drawnAt(face), drawnAt(under)) << face << " over " << under;
            under = face;
        }
    }
}

// The undo is pressed 2 frames, about 0.03 s, after the tap and restores at about 0.13 s, so the
// finish step due at 0.11 s falls in between. The ace is then still on its foundation and the 2 of
// hearts could follow it, which would leave a table the undo does not put right.
TEST_F(UndoTest, AnAutomaticFinishStepDuringAnUndoMovesNothing) {
    engine().Store().SetInt(PreferenceKeys::AUTO_MOVE, 1);
    Arrange({.columns = {{"KS", "2H"}, {"QD", "AH"}}});
    const TableSnapshot before = Snapshot();
    Do("tap " + Key("AH"));  // to foundation 0; the finish takes its next step 0.11 s later
    ASSERT_EQ(CardOf("AH").ownerDeckIndex, 20);
    Frames(2);
    game().UndoFn();  // restores 0.1 s later, after the step is due
    // Long enough for several finish steps, so a finish that took up again after the restoration
    // would show as well.
    Step(0.5);
    EXPECT_EQ(Snapshot(), before) << "the 2 of hearts stayed while the ace was being taken back";
    EXPECT_EQ(TableInvariantViolation(), "");
    EXPECT_EQ(game().gameState, GameState::playing);
}

TEST_F(UndoTest, RedoAfterUndoPlaysEachKindOfMoveAgainAndKeepsTheUndosCost) {
    struct Case {
        TableSetup table;
        const char* moved;
        const char* target;
        int scoreAfterRedo;  ///< from 20 before the undo: its 5 points stay lost, a card home earns 15
    };
    const Case cases[] = {
        {{.columns = {{}, {}, {"KC", "9S", "8H", "7C"}, {}, {}, {"10D"}}}, "9S", "col5", 15},
        {{.columns = {{"QD", "5S"}}}, "5S", "free3", 15},
        {{.freeCells = {"", "4D"}}, "4D", "free3", 15},
        {{.columns = {{}, {}, {}, {}, {}, {}, {"7S"}}, .freeCells = {"", "6H"}}, "6H", "col6", 15},
        {{.freeCells = {"", "", "2C"}, .foundationTops = {1}}, "2C", "found0", 20},
        {{.columns = {{}, {}, {}, {}, {"JD", "2H"}}, .foundationTops = {0, 0, 0, 1}}, "2H", "found3", 20},
    };
    for (const Case& c : cases) {
        const std::string what = std::string(c.moved) + " to " + c.target;
        Arrange(c.table);
        const int moves = game().totalMoves;
        Do("drag " + Key(c.moved) + " " + c.target);
        const TableSnapshot moved = Snapshot();
        // A copy, because the undo removes the entry and the redo has to put an equal one back.
        const auto history = game().undoData;
        // A move to a column or cell goes from 20 to 15 and stays there on the redo. One to a
        // foundation drops to 5 and its redo earns 15, back to 20.
        game().totalScore = 20;
        Do("press UndoButton");
        Frames(RESTORE_FRAMES);
        EXPECT_EQ(game().redoData.size(), 1u) << what;

        Do("press RedoButton");
        EXPECT_EQ(Snapshot(), moved) << what;
        EXPECT_EQ(game().undoData, history) << what << ": the move is in the history again";
        EXPECT_TRUE(game().redoData.empty()) << what;
        EXPECT_EQ(game().totalScore, c.scoreAfterRedo) << what;
        EXPECT_EQ(game().totalMoves, moves + 3) << what << ": the move, its undo and its redo";
        EXPECT_EQ(TableInvariantViolation(), "") << what;
    }
}

TEST_F(UndoTest, RedoReplaysUndoneMovesNewestUndoneFirstAndANewMoveClearsThem) {
    Arrange({.columns = {{"KS", "7C"}, {"8H"}, {"QD", "5S"}}});
    const TableSnapshot start = Snapshot();
    Do("drag " + Key("7C") + " col1");
    Do("drag " + Key("5S") + " free0");
    const TableSnapshot played = Snapshot();
    // The 5S goes back first and the 7C second, so the redo list offers the 7C first and the 5S
    // after it.
    for (int undo = 0; undo < 2; ++undo) {
        Do("press UndoButton");
        Frames(RESTORE_FRAMES);
    }
    ASSERT_EQ(Snapshot(), start);
    Do("press RedoButton");
    Do("press RedoButton");
    EXPECT_EQ(Snapshot(), played);
    const TableSnapshot redone = Snapshot();
    Do("press RedoButton");
    EXPECT_EQ(Snapshot(), redone) << "nothing is left to redo";

    // Playing the move redo would replay keeps the rest; any other move starts a new line.
    for (int undo = 0; undo < 2; ++undo) {
        Do("press UndoButton");
        Frames(RESTORE_FRAMES);
    }
    Do("drag " + Key("7C") + " col1");
    EXPECT_EQ(game().redoData.size(), 1u) << "the same move as the next redo";
    // The entry left over is the 5S to free cell 0. The same card to free cell 2 differs from it
    // only in the target, and that is enough to clear the list.
    Do("drag " + Key("5S") + " free2");
    EXPECT_TRUE(game().redoData.empty()) << "a new move";
    const TableSnapshot newLine = Snapshot();
    Do("press RedoButton");
    EXPECT_EQ(Snapshot(), newLine);
}

// The redo is pressed while the undo still waits. The 7C ends on column 1 with its redo entry
// kept, so the early press neither replayed the move nor used it up.
TEST_F(UndoTest, RedoWaitsForAPendingUndoAndANewGameForgetsWhatItCouldReplay) {
    Arrange({.columns = {{"KS", "7C"}, {"8H"}}});
    Do("drag " + Key("7C") + " col1");
    Do("drag " + Key("7C") + " free0");
    Do("press UndoButton");
    Do("press RedoButton");  // the free-cell move is still on the table: nothing to replay yet
    Frames(RESTORE_FRAMES);
    EXPECT_EQ(CardOf("7C").ownerDeckIndex, 1);
    EXPECT_EQ(game().redoData.size(), 1u);

    // One entry is still waiting to be replayed here, so the empty list after the deal is the new
    // game's doing.
    game().RestartGame();
    FinishDeal();
    EXPECT_TRUE(game().redoData.empty());
}

}  // namespace
}  // namespace velmora
