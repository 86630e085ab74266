#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>
#include <vector>

#include "cards/LocationCode.h"
#include "solver/Solver.h"

namespace velmora {
namespace {

/// A shuffled deck dealt round the columns, as any deal lies.
Position RandomDeal(std::mt19937& random) {
    std::vector<int> faces(52);
    std::iota(faces.begin(), faces.end(), 0);
    std::shuffle(faces.begin(), faces.end(), random);
    std::vector<std::vector<int>> columns(8);
    for (std::size_t k = 0; k < faces.size(); ++k) columns[k % 8].push_back(faces[k]);
    return *Position::FromPiles(columns, {-1, -1, -1, -1}, {{}, {}, {}, {}});
}

/// The next position of a random game: moves home are favoured, so that the walk reaches the
/// emptied columns and long runs of a late game as well as the crowded start.
SolverMove PickMove(const std::vector<SolverMove>& moves, std::mt19937& random) {
    const auto home = std::find_if(moves.begin(), moves.end(), [](const SolverMove& move) {
        return LocationCode::IsFoundation(move.to);
    });
    if (home != moves.end() && random() % 2 == 0) return *home;
    return moves[random() % moves.size()];
}

TEST(CandidateMovesTest, EveryMoveTheSolverTriesOnRandomGamesIsLegalByTheTablesJudge) {
    std::mt19937 random(2027);
    constexpr int POSITIONS = 100'000;
    constexpr int MOVES_PER_GAME = 200;
    Position position = RandomDeal(random);
    int played = 0;
    // What the walk must reach for the check to mean much: runs moved together, and empty columns.
    long runMoves = 0;
    long intoEmptyColumns = 0;
    std::vector<SolverMove> moves;
    for (int seen = 0; seen < POSITIONS; ++seen) {
        moves.clear();
        Solver::CandidateMoves(position, moves, false);
        Solver::CandidateMoves(position, moves, true);
        for (const SolverMove& move : moves) {
            ASSERT_TRUE(position.IsLegal(move))
                << "face " << int{move.face} << " from " << int{move.from} << " to " << int{move.to} << " ×"
                << int{move.count} << " on\n"
                << position.ToString();
        }
        for (const SolverMove& move : moves) {
            runMoves += move.count > 1;
            intoEmptyColumns += LocationCode::IsColumn(move.to) && position.Height(move.to) == 0;
        }
        if (moves.empty() || position.IsWon() || ++played == MOVES_PER_GAME) {
            position = RandomDeal(random);
            played = 0;
            continue;
        }
        position.Apply(PickMove(moves, random));
        if (random() % 4 == 0) Solver::PlaySafeMoves(position, nullptr);
    }
    EXPECT_GT(runMoves, POSITIONS / 10);
    EXPECT_GT(intoEmptyColumns, POSITIONS / 10);
}

}  // namespace
}  // namespace velmora
