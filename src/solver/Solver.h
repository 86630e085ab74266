#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "solver/Position.h"
#include "solver/TranspositionTable.h"

namespace velmora {

enum class Verdict { searching, winnable, lost, unknown };

/// Finds a way to win a position: a best-first search over single moves (and runs as the travel
/// limit allows), with safe moves to the foundations made at once and every position met kept
/// by its canonical hash. A position's score weighs what is left to do against the room to do
/// it, plus the moves made to reach it; the lowest is searched next, and among equals the latest.
/// It answers winnable (with the moves), lost (every reachable position was searched) or
/// unknown (the budget of positions ran out). The same position gives the same answer and moves
/// on every build: all of it is integer arithmetic in a fixed order. The search can run in
/// slices, so a frame never waits long.
class Solver {
public:
    /// Positions kept before the answer is "unknown": about 14 MB of search at most.
    static constexpr long DEFAULT_BUDGET = 100'000;
    /// More moves than any position has: room kept past the budget for the last expansion.
    static constexpr long MAX_CHILDREN = 256;
    /// The tables are sized up front for budgets up to this; larger ones grow as they go.
    static constexpr long MAX_RESERVED = 1'000'000;
    /// Positions the first pass keeps before the search starts again, weighing positions another
    /// way, with the rest of the budget (when the budget is larger than this).
    static constexpr long FIRST_PASS_POSITIONS = 12'000;
    struct Weights;

    /// Makes room for the positions of searches of up to `budget` positions, so that no slice of
    /// such a search waits on moving them. It is address space only: pages are taken as the
    /// search fills them, and the table of hashes is made at each pass's start for that pass.
    void Reserve(long budget);
    /// Starts a new search from the position, forgetting any earlier one.
    void Begin(const Position& start, long budget = DEFAULT_BUDGET);
    /// Searches on until about `positions` more positions have been looked at (met before or
    /// not), so a slice's time is bounded; true once the verdict is known.
    bool Step(long positions);
    /// Runs the whole search at once.
    Verdict Run();

    Verdict GetVerdict() const { return _verdict; }
    /// The moves from the start to the win, safe foundation moves included; empty unless winnable.
    const std::vector<SolverMove>& Solution() const { return _solution; }
    /// Distinct positions met so far.
    long Positions() const { return _earlierPositions + static_cast<long>(_nodes.size()); }
    /// The slots of the table of hashes met, each a word: what the search has written whole.
    std::size_t HashSlots() const { return _seen.Slots(); }

    /// Makes every move to a foundation that can never be needed back, appending each to `moves`.
    static void PlaySafeMoves(Position& position, std::vector<SolverMove>* moves);
    /// Appends the moves worth trying, in a fixed order; every one is legal by the table's judge.
    /// Without `everyMove`, those that seldom help are left out: a part of a run onto a fitting
    /// card or into an empty column; into an empty column a lone card while a free cell is empty,
    /// or a free card below an eight; and into a free cell a card that lies in a run or could go
    /// onto another column.
    static void CandidateMoves(const Position& position, std::vector<SolverMove>& moves, bool everyMove);

private:
    using ColumnScores = std::array<std::int16_t, 8>;
    struct Node {
        PackedPosition position;
        std::uint32_t parent;
        /// The next position waiting with the same score.
        std::uint32_t next;
        SolverMove move;
        std::uint16_t depth;
        ColumnScores columnScores;
    };

    std::vector<Node> _nodes;
    /// The positions waiting to be expanded: a stack of them for each score, and the lowest
    /// score that has any (SCORES when none is left).
    static constexpr int SCORES = 4096;
    static constexpr std::uint32_t NO_NODE = 0xFFFFFFFF;
    std::array<std::uint32_t, SCORES> _heads{};
    int _lowest = SCORES;
    TranspositionTable _seen;
    Position _start;
    long _budget = DEFAULT_BUDGET;
    /// Positions looked at so far, the measure of a slice.
    long _examined = 0;
    const Weights* _weights = nullptr;
    /// Whether this pass tries every move, and so may call a deal lost.
    bool _everyMove = true;
    /// Positions kept by the first pass, once the second has begun.
    long _earlierPositions = 0;
    /// The count of positions at which this pass gives way to the next.
    long _passEnd = 0;
    Verdict _verdict = Verdict::unknown;
    std::vector<SolverMove> _solution;
    std::vector<SolverMove> _moves;
    std::vector<Position> _children;

    /// The nodes a search of the budget may keep, with room for the last expansion.
    static std::size_t RoomFor(long budget);
    void StartPass(const Weights& weights, bool everyMove, long positions);
    void Expand(std::uint32_t index);
    std::uint32_t PopBest();
    void Push(const Position& position, std::uint32_t parent, const SolverMove& move, int depth, int score,
              const ColumnScores& scores);
    void Finish(std::uint32_t goal);
    int PileScore(const Position& position) const;
    /// A score is the sum of the columns' and the piles'; a move changes at most two columns', and
    /// the rest are kept with the position.
    int ColumnScore(const Position& position, int column, std::uint64_t nextHome) const;
    /// The next card of each suit to go home, as a set of faces (bit `face`).
    static std::uint64_t NextHome(const Position& position);
};

}  // namespace velmora
