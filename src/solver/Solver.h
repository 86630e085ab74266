#pragma once

#include <cstdint>
#include <vector>

#include "solver/Position.h"
#include "solver/TranspositionTable.h"

namespace velmora {

enum class Verdict { searching, winnable, lost, unknown };

/// Finds a way to win a position: a best-first search over single moves (and runs as the travel
/// limit allows), with safe moves to the foundations made at once and every position met kept
/// by its canonical hash. It answers winnable (with the moves), lost (every reachable position
/// was searched) or unknown (the budget of positions ran out). The same position gives the same
/// answer and moves on every build. The search can run in slices, so a frame never waits long.
class Solver {
public:
    /// Positions kept before the answer is "unknown": about 13 MB of search at most.
    static constexpr long DEFAULT_BUDGET = 100'000;
    /// More moves than any position has: room kept past the budget for the last expansion.
    static constexpr long MAX_CHILDREN = 256;
    /// The tables are sized up front for budgets up to this; larger ones grow as they go.
    static constexpr long MAX_RESERVED = 1'000'000;

    /// Starts a new search from the position, forgetting any earlier one.
    void Begin(const Position& start, long budget = DEFAULT_BUDGET);
    /// Searches on through at most `expansions` positions; true once the verdict is known.
    bool Step(long expansions);
    /// Runs the whole search at once.
    Verdict Run();

    Verdict GetVerdict() const { return _verdict; }
    /// The moves from the start to the win, safe foundation moves included; empty unless winnable.
    const std::vector<SolverMove>& Solution() const { return _solution; }
    /// Distinct positions met so far.
    long Positions() const { return static_cast<long>(_nodes.size()); }

    /// Makes every move to a foundation that can never be needed back, appending each to `moves`.
    static void PlaySafeMoves(Position& position, std::vector<SolverMove>* moves);

private:
    struct Node {
        PackedPosition position;
        std::uint32_t parent;
        SolverMove move;
    };

    std::vector<Node> _nodes;
    /// A min-heap of (score, index): the best position to expand next, the earliest among equals.
    std::vector<std::uint64_t> _open;
    TranspositionTable _seen;
    Position _start;
    long _budget = DEFAULT_BUDGET;
    Verdict _verdict = Verdict::unknown;
    std::vector<SolverMove> _solution;

    void Expand(std::uint32_t index);
    /// Keeps the child unless it was met before; true when it is won.
    bool Offer(const Position& parent, std::uint32_t parentIndex, const SolverMove& move);
    void Push(const Position& position, std::uint32_t parent, const SolverMove& move);
    void Finish(std::uint32_t goal);
    static int Score(const Position& position);
    static void CandidateMoves(const Position& position, std::vector<SolverMove>& moves);
};

}  // namespace velmora
