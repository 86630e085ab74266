#include "solver/Solver.h"

#include <algorithm>
#include <array>
#include <functional>

#include "cards/Rules.h"

namespace velmora {

namespace {

int ValueOf(std::uint8_t face) {
    return Rules::ValueOfFace(face);
}
int SuitOf(std::uint8_t face) {
    return Rules::SuitOfFace(face);
}
int ColourOf(std::uint8_t face) {
    return Rules::ColourOfSuit(SuitOf(face));
}

SolverMove MakeMove(std::uint8_t face, int from, int to, int count) {
    return {face, static_cast<std::uint8_t>(from), static_cast<std::uint8_t>(to),
            static_cast<std::uint8_t>(count)};
}

/// A card may go home for good once every card that could be laid on it is home already.
bool IsSafeToSendHome(const Position& position, std::uint8_t face) {
    const int value = ValueOf(face);
    if (value <= 2) return true;
    for (int suit = 0; suit < 4; ++suit) {
        if (Rules::ColourOfSuit(suit) != ColourOf(face) && position.HomeCount(suit) < value - 1) return false;
    }
    return true;
}

constexpr std::uint32_t NO_PARENT = 0xFFFFFFFF;

}  // namespace

void Solver::PlaySafeMoves(Position& position, std::vector<SolverMove>* moves) {
    bool moved = true;
    while (moved) {
        moved = false;
        for (int code = 0; code < 14; ++code) {
            if (code == 8) code = 10;
            const std::uint8_t face = code < 8 ? position.Top(code) : position.Cell(code - 10);
            if (face == Position::NO_CARD || !IsSafeToSendHome(position, face)) continue;
            const int foundation = position.FoundationFor(face);
            if (foundation < 0) continue;
            const SolverMove move = MakeMove(face, code, foundation + 20, 1);
            position.Apply(move);
            if (moves) moves->push_back(move);
            moved = true;
        }
    }
}

void Solver::Begin(const Position& start, long budget) {
    // Room for the whole budget is made once, so no slice ever stops to grow a table.
    const auto room = static_cast<std::size_t>(std::min(budget, MAX_RESERVED) + MAX_CHILDREN);
    _nodes.clear();
    _nodes.reserve(room);
    _open.clear();
    _open.reserve(room);
    _seen.Clear();
    _solution.clear();
    _start = start;
    _budget = budget;
    _verdict = Verdict::searching;
    Position root = start;
    PlaySafeMoves(root, nullptr);
    _seen.Insert(root.CanonicalHash());
    Push(root, NO_PARENT, {});
    if (root.IsWon()) Finish(0);
}

Verdict Solver::Run() {
    while (!Step(1 << 20)) {
    }
    return _verdict;
}

bool Solver::Step(long expansions) {
    for (long i = 0; i < expansions && _verdict == Verdict::searching; ++i) {
        if (_open.empty()) {
            _verdict = Verdict::lost;
        } else if (Positions() >= _budget) {
            _verdict = Verdict::unknown;
        } else {
            std::pop_heap(_open.begin(), _open.end(), std::greater<>());
            const auto index = static_cast<std::uint32_t>(_open.back() & 0xFFFFFFFF);
            _open.pop_back();
            Expand(index);
        }
    }
    return _verdict != Verdict::searching;
}

void Solver::Expand(std::uint32_t index) {
    const Position position = Position::Unpack(_nodes[index].position);
    std::vector<SolverMove> moves;
    CandidateMoves(position, moves);
    for (const SolverMove& move : moves) {
        if (Offer(position, index, move)) return;
    }
}

bool Solver::Offer(const Position& parent, std::uint32_t parentIndex, const SolverMove& move) {
    Position child = parent;
    child.Apply(move);
    PlaySafeMoves(child, nullptr);
    if (!_seen.Insert(child.CanonicalHash())) return false;
    Push(child, parentIndex, move);
    if (!child.IsWon()) return false;
    Finish(static_cast<std::uint32_t>(_nodes.size() - 1));
    return true;
}

void Solver::Push(const Position& position, std::uint32_t parent, const SolverMove& move) {
    const auto index = static_cast<std::uint32_t>(_nodes.size());
    _nodes.push_back({position.Pack(), parent, move});
    // Lower scores first; among equals the position met first, so the order never depends on the heap.
    const auto key = static_cast<std::uint64_t>(Score(position) + (1 << 20));
    _open.push_back((key << 32) | index);
    std::push_heap(_open.begin(), _open.end(), std::greater<>());
}

void Solver::Finish(std::uint32_t goal) {
    std::vector<std::uint32_t> path;
    for (std::uint32_t at = goal; at != NO_PARENT; at = _nodes[at].parent) path.push_back(at);
    std::reverse(path.begin(), path.end());
    Position position = _start;
    PlaySafeMoves(position, &_solution);
    for (std::size_t i = 1; i < path.size(); ++i) {
        const SolverMove& move = _nodes[path[i]].move;
        position.Apply(move);
        _solution.push_back(move);
        PlaySafeMoves(position, &_solution);
    }
    _verdict = Verdict::winnable;
}

int Solver::Score(const Position& position) {
    // Cards still to go home weigh most; then cards lying on a lower card of their column (each
    // must move before that card can go home) and cards covering the next card of a suit to go
    // home; against them, room to move: free cells and, above all, empty columns.
    int buried = 0;
    int covering = 0;
    for (int c = 0; c < 8; ++c) {
        const int height = position.Height(c);
        int lowest = 14;
        for (int d = 0; d < height; ++d) {
            const std::uint8_t face = position.CardAt(c, d);
            const int value = ValueOf(face);
            if (value > lowest) ++buried;
            lowest = std::min(lowest, value);
            if (position.HomeCount(SuitOf(face)) + 1 == value) covering += height - d - 1;
        }
    }
    return 4 * (52 - position.CardsHome()) + 2 * buried + covering - position.EmptyCells() -
           3 * position.EmptyColumns();
}

void Solver::CandidateMoves(const Position& position, std::vector<SolverMove>& moves) {
    const int emptyCell = position.FirstEmptyCell();
    int emptyColumn = -1;
    for (int c = 0; c < 8 && emptyColumn < 0; ++c) {
        if (position.Height(c) == 0) emptyColumn = c;
    }
    const int freeCells = position.EmptyCells();
    const int emptyColumns = position.EmptyColumns();
    // Each column's unbroken run, counted once for all the pairs of columns below.
    std::array<int, 8> runs{};
    for (int c = 0; c < 8; ++c) runs[static_cast<std::size_t>(c)] = position.RunLength(c);
    // Home first.
    for (int code = 0; code < 14; ++code) {
        if (code == 8) code = 10;
        const std::uint8_t face = code < 8 ? position.Top(code) : position.Cell(code - 10);
        if (face == Position::NO_CARD) continue;
        const int foundation = position.FoundationFor(face);
        if (foundation >= 0) moves.push_back(MakeMove(face, code, foundation + 20, 1));
    }
    // Onto a fitting card: from a free cell, or a run from a column as far as the limit allows.
    for (int to = 0; to < 8; ++to) {
        const std::uint8_t top = position.Top(to);
        if (top == Position::NO_CARD) continue;
        for (int i = 0; i < 4; ++i) {
            const std::uint8_t face = position.Cell(i);
            if (face != Position::NO_CARD &&
                Rules::StacksOnColumn(ValueOf(face), ColourOf(face), ValueOf(top), ColourOf(top)))
                moves.push_back(MakeMove(face, i + 10, to, 1));
        }
        const int limit = Rules::TravelLimit(freeCells, emptyColumns);
        for (int from = 0; from < 8; ++from) {
            if (from == to || position.Height(from) == 0) continue;
            const int count = ValueOf(top) - ValueOf(position.Top(from));
            if (count < 1 || count > runs[static_cast<std::size_t>(from)] || count > limit) continue;
            const std::uint8_t head = position.CardAt(from, position.Height(from) - count);
            if (Rules::StacksOnColumn(ValueOf(head), ColourOf(head), ValueOf(top), ColourOf(top)))
                moves.push_back(MakeMove(head, from, to, count));
        }
    }
    // Into the first empty column: a free cell's card, or a run that does not already fill its column.
    if (emptyColumn >= 0) {
        for (int i = 0; i < 4; ++i) {
            if (position.Cell(i) != Position::NO_CARD)
                moves.push_back(MakeMove(position.Cell(i), i + 10, emptyColumn, 1));
        }
        const int limit = Rules::TravelLimit(freeCells, emptyColumns - 1);
        for (int from = 0; from < 8; ++from) {
            const int height = position.Height(from);
            const int most = std::min({runs[static_cast<std::size_t>(from)], limit, height - 1});
            for (int count = most; count >= 1; --count)
                moves.push_back(MakeMove(position.CardAt(from, height - count), from, emptyColumn, count));
        }
    }
    // Last, an exposed card into a free cell.
    if (emptyCell >= 0) {
        for (int from = 0; from < 8; ++from) {
            if (position.Height(from) > 0)
                moves.push_back(MakeMove(position.Top(from), from, emptyCell + 10, 1));
        }
    }
}

}  // namespace velmora
