#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "flow/ClassicDeal.h"
#include "flow/HintScript.h"
#include "solver/Solver.h"

namespace velmora {
namespace {

// A fresh deal has four empty cells, written -1, and nothing home, so the columns alone carry the
// whole deck.
Position ClassicPosition(int number) {
    const auto columns = ClassicDeal::Columns(number);
    return *Position::FromPiles({columns.begin(), columns.end()}, {-1, -1, -1, -1}, {{}, {}, {}, {}});
}

/// Plays the moves one by one, each checked by the rules first; true when they win.
bool PlaysToAWin(Position position, const std::vector<SolverMove>& moves) {
    for (const SolverMove& move : moves) {
        // Legality is asked of the position as the earlier moves left it, so a wrong order fails
        // as surely as a wrong move.
        if (!position.IsLegal(move)) return false;
        position.Apply(move);
    }
    return position.IsWon();
}

TEST(SolverTest, EveryWinnableVerdictOnASampleOfClassicDealsReplaysToAWin) {
    Solver solver;
    for (int number = 1; number <= 40; ++number) {
        SCOPED_TRACE("classic deal " + std::to_string(number));
        solver.Begin(ClassicPosition(number));
        const Verdict verdict = solver.Run();
        // Unknown is accepted, since a search may run out of budget; a lost verdict on any of
        // these deals fails the test.
        EXPECT_NE(verdict, Verdict::lost);
        if (verdict == Verdict::winnable) {
            EXPECT_TRUE(PlaysToAWin(ClassicPosition(number), solver.Solution()));
        }
    }
}

TEST(SolverTest, TheHashesTableGrowsWithThePassesNotWithTheBudget) {
    // The game's budget is made room for at the start, yet an easy deal writes a table of hashes
    // for its first pass only; a hard one grows it for its second, and it stays grown.
    Solver solver;
    solver.Reserve(HintScript::GAME_BUDGET);
    EXPECT_EQ(solver.HashSlots(), 0u);
    solver.Begin(ClassicPosition(1), HintScript::GAME_BUDGET);
    ASSERT_EQ(solver.Run(), Verdict::winnable);
    const std::size_t firstPass = solver.HashSlots();
    EXPECT_LE(firstPass * sizeof(std::uint64_t), 256u * 1024);
    solver.Begin(ClassicPosition(619), HintScript::GAME_BUDGET);
    ASSERT_EQ(solver.Run(), Verdict::winnable);
    EXPECT_GT(solver.HashSlots(), firstPass);
    const std::size_t grown = solver.HashSlots();
    solver.Begin(ClassicPosition(1), HintScript::GAME_BUDGET);
    ASSERT_EQ(solver.Run(), Verdict::winnable);
    EXPECT_EQ(solver.HashSlots(), grown);
    EXPECT_TRUE(PlaysToAWin(ClassicPosition(1), solver.Solution()));
}

TEST(SolverTest, ClassicDeal11982IsProvedLostWithinTheGamesBudget) {
    // Both passes run: the first gives up, the second searches every position there is.
    Solver solver;
    solver.Begin(ClassicPosition(11982));
    EXPECT_EQ(solver.Run(), Verdict::lost);
    // A count above the first pass's limit shows that the second pass ran and gave the verdict.
    EXPECT_GT(solver.Positions(), Solver::FIRST_PASS_POSITIONS);
    EXPECT_TRUE(solver.Solution().empty());
}

TEST(SolverTest, ADealTheFirstPassGivesUpOnIsWonByTheSecond) {
    // Deal 619 is beyond the first pass; the second wins it quickly.
    Solver solver;
    solver.Begin(ClassicPosition(619));
    ASSERT_EQ(solver.Run(), Verdict::winnable);
    EXPECT_GT(solver.Positions(), Solver::FIRST_PASS_POSITIONS);
    EXPECT_LT(solver.Positions(), 2 * Solver::FIRST_PASS_POSITIONS);
    EXPECT_TRUE(PlaysToAWin(ClassicPosition(619), solver.Solution()));
}

TEST(SolverTest, TheClassicDealsPastTheFirstBudgetAreWonWithinTheGamesOwn) {
    // The only deals of 1..32,000 that 100,000 positions leave unknown.
    Solver solver;
    for (const int number : {1998, 6240, 6361, 6842, 8436, 21554}) {
        SCOPED_TRACE("classic deal " + std::to_string(number));
        solver.Begin(ClassicPosition(number), HintScript::GAME_BUDGET);
        ASSERT_EQ(solver.Run(), Verdict::winnable);
        EXPECT_GT(solver.Positions(), Solver::DEFAULT_BUDGET);
        EXPECT_TRUE(PlaysToAWin(ClassicPosition(number), solver.Solution()));
    }
}

TEST(SolverTest, ASmallBudgetGivesUnknownNotLost) {
    Solver solver;
    // This is the deal proved lost above, so only the budget of 500 positions can account for the
    // different verdict.
    solver.Begin(ClassicPosition(11982), 500);
    EXPECT_EQ(solver.Run(), Verdict::unknown);
}

TEST(SolverTest, SlicesFindTheSameSolutionAsOneRunAndRepeatsAgree) {
    Solver whole;
    whole.Begin(ClassicPosition(5));
    ASSERT_EQ(whole.Run(), Verdict::winnable);
    Solver sliced;
    sliced.Begin(ClassicPosition(5));
    int slices = 0;
    while (!sliced.Step(7)) ++slices;
    // The count leaves out the last slice, the one that finishes, so more than 1 means at least
    // three calls to Step.
    EXPECT_GT(slices, 1);
    EXPECT_EQ(sliced.GetVerdict(), Verdict::winnable);
    EXPECT_EQ(sliced.Solution(), whole.Solution());
    EXPECT_EQ(sliced.Positions(), whole.Positions());
}

TEST(SolverTest, AWonOrNearlyWonPositionIsSolvedByItsSafeMoves) {
    // Every card home but the kings, which lie exposed in the columns.
    std::vector<std::vector<int>> foundations(4);
    std::vector<std::vector<int>> columns(8);
    for (int suit = 0; suit < 4; ++suit) {
        for (int value = 0; value < 12; ++value)
            foundations[static_cast<std::size_t>(suit)].push_back(suit * 13 + value);
        // Value 12 is the king: suit 2 gives face 2 × 13 + 12 = 38, after the twelve faces 26 to
        // 37 went home.
        columns[static_cast<std::size_t>(suit)].push_back(suit * 13 + 12);
    }
    Solver solver;
    const Position position = *Position::FromPiles(columns, {-1, -1, -1, -1}, foundations);
    solver.Begin(position);
    EXPECT_EQ(solver.Run(), Verdict::winnable);
    // One move for each king, with no detour through a cell or another column.
    EXPECT_EQ(solver.Solution().size(), 4u);
    EXPECT_TRUE(PlaysToAWin(position, solver.Solution()));
}

TEST(SolverTest, SafeMovesSendHomeOnlyCardsNoCardStillOutCouldNeed) {
    // Suits: clubs 0, spades 1 (black), diamonds 2, hearts 3 (red). The red five of hearts lies
    // exposed on column 0; every other card still out lies in columns 1..7, a high card on top.
    struct Case {
        const char* what;
        std::array<int, 4> home;
        bool goesHome;
    };
    // Only a black four could need the red five. In the second case the three of diamonds can go
    // home next and needs no black four to lie on; in the third it still waits for the two, so a
    // black four, and with it the five, may be needed.
    const std::vector<Case> cases = {
        {"both black suits home to four", {4, 4, 0, 4}, true},
        {"both blacks home to three, diamonds to two", {3, 3, 2, 4}, true},
        {"both blacks home to three, diamonds to one", {3, 3, 1, 4}, false},
        {"a black suit home only to two", {2, 3, 4, 4}, false},
    };
    constexpr int FIVE_OF_HEARTS = 3 * 13 + 4;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::vector<int>> foundations(4);
        std::vector<int> rest;
        for (int value = 0; value < 13; ++value) {
            for (int suit = 0; suit < 4; ++suit) {
                const int face = suit * 13 + value;
                // A home count of 4 takes values 0 to 3, the ace to the four.
                if (value < c.home[static_cast<std::size_t>(suit)])
                    foundations[static_cast<std::size_t>(suit)].push_back(face);
                else if (face != FIVE_OF_HEARTS)
                    rest.push_back(face);
            }
        }
        std::vector<std::vector<int>> columns(8);
        // Values were gathered from low to high, so dealing them round columns 1 to 7 leaves the
        // high ones exposed.
        for (std::size_t k = 0; k < rest.size(); ++k) columns[1 + k % 7].push_back(rest[k]);
        columns[0].push_back(FIVE_OF_HEARTS);
        Position position = *Position::FromPiles(columns, {-1, -1, -1, -1}, foundations);
        Solver::PlaySafeMoves(position, nullptr);
        EXPECT_EQ(position.HomeCount(3), c.goesHome ? 5 : 4);
    }
}

}  // namespace
}  // namespace velmora
