#include <gtest/gtest.h>

#include <vector>

#include "flow/ClassicDeal.h"
#include "solver/Solver.h"

namespace velmora {
namespace {

Position ClassicPosition(int number) {
    const auto columns = ClassicDeal::Columns(number);
    return *Position::FromPiles({columns.begin(), columns.end()}, {-1, -1, -1, -1}, {{}, {}, {}, {}});
}

/// Plays the moves one by one, each checked by the rules first; true when they win.
bool PlaysToAWin(Position position, const std::vector<SolverMove>& moves) {
    for (const SolverMove& move : moves) {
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
        EXPECT_NE(verdict, Verdict::lost);
        if (verdict == Verdict::winnable) {
            EXPECT_TRUE(PlaysToAWin(ClassicPosition(number), solver.Solution()));
        }
    }
}

TEST(SolverTest, ClassicDeal11982IsProvedLost) {
    Solver solver;
    solver.Begin(ClassicPosition(11982), 1'000'000);
    EXPECT_EQ(solver.Run(), Verdict::lost);
    EXPECT_TRUE(solver.Solution().empty());
}

TEST(SolverTest, ASmallBudgetGivesUnknownNotLost) {
    Solver solver;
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
        columns[static_cast<std::size_t>(suit)].push_back(suit * 13 + 12);
    }
    Solver solver;
    const Position position = *Position::FromPiles(columns, {-1, -1, -1, -1}, foundations);
    solver.Begin(position);
    EXPECT_EQ(solver.Run(), Verdict::winnable);
    EXPECT_EQ(solver.Solution().size(), 4u);
    EXPECT_TRUE(PlaysToAWin(position, solver.Solution()));
}

}  // namespace
}  // namespace velmora
