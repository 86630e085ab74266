#include "solver/Solver.h"

#include <algorithm>
#include <array>
#include <cassert>

#include "cards/LocationCode.h"
#include "cards/Rules.h"
#include "solver/FaceFacts.h"

namespace velmora {

namespace {

using FaceFacts::ColourOf;
using FaceFacts::SuitOf;
using FaceFacts::ValueOf;
using namespace LocationCode;

SolverMove MakeMove(std::uint8_t face, int from, int to, int count) {
    return {face, static_cast<std::uint8_t>(from), static_cast<std::uint8_t>(to),
            static_cast<std::uint8_t>(count)};
}

constexpr std::uint32_t NO_PARENT = 0xFFFFFFFF;
/// The lowest card worth an empty column of its own from a free cell, in the first pass.
constexpr int HIGH_CARD = 8;

/// The piles a card can leave, in the table's order: the columns, then the free cells.
constexpr std::array<int, COLUMN_COUNT + FREE_CELL_COUNT> SOURCES = [] {
    std::array<int, COLUMN_COUNT + FREE_CELL_COUNT> codes{};
    for (int c = 0; c < COLUMN_COUNT; ++c) codes[static_cast<std::size_t>(c)] = c;
    for (int i = 0; i < FREE_CELL_COUNT; ++i)
        codes[static_cast<std::size_t>(COLUMN_COUNT + i)] = OfFreeCell(i);
    return codes;
}();

/// The card a pile offers: a column's exposed card or a free cell's, NO_CARD when it is empty.
std::uint8_t ExposedCard(const Position& position, int code) {
    return IsColumn(code) ? position.Top(code) : position.Cell(FreeCellOf(code));
}

}  // namespace

// The weights of a position's score (lower is better), found by measuring positions searched
// over many deals: each card still out, each card lying on a lower card of its column (it must
// move before that card can go home) and each card covering the next card of a suit to go home;
// against them, room to move: each empty free cell and empty column. Suits far apart at home
// cost a little (the laggard's cards hold the others back). Each move made costs something
// besides, so among equal positions the nearer one is searched first.
struct Solver::Weights {
    int out;
    int buried;
    int covering;
    int freeCell;
    int emptyColumn;
    int homeSpread;
    int move;
};

namespace {

constexpr Solver::Weights FIRST_PASS{8, 4, 2, 8, 7, 2, 1};
/// The deals the first weighing finds hard are mostly easy to one that makes more of the cards
/// lying on lower ones and of the moves made, and less of free cells and empty columns: a
/// second pass starts afresh with it.
constexpr Solver::Weights SECOND_PASS{4, 4, 2, 1, 3, 0, 2};
/// Lifts every score above zero: the best position scores a little below it.
constexpr int SCORE_OFFSET = 256;

/// Whether the card may go home for good now: it is next for its suit, and no card that is still
/// out could ever need it in a column. Only the two cards of the other colour one rank lower are
/// ever laid on it: once both are home, nothing is lost. Once both are next to go home
/// themselves (the other colour home to two below it) and the other suit of its colour is home
/// to three below, nothing is lost either: whatever would lie on those two could go home at once
/// instead, and so could they.
bool IsSafeHome(const Position& position, std::uint8_t face) {
    const int value = ValueOf(face);
    if (position.HomeCount(SuitOf(face)) != value - 1) return false;
    if (value <= 2) return true;
    const int other = ColourOf(face) ? 0 : 2;
    const int otherColourHome = std::min(position.HomeCount(other), position.HomeCount(other + 1));
    const int sameColourHome = position.HomeCount(SuitOf(face) ^ 1);
    return otherColourHome >= value - 1 || (otherColourHome >= value - 2 && sameColourHome >= value - 3);
}

}  // namespace

void Solver::PlaySafeMoves(Position& position, std::vector<SolverMove>* moves) {
    bool moved = true;
    while (moved) {
        moved = false;
        for (const int code : SOURCES) {
            const std::uint8_t face = ExposedCard(position, code);
            if (face == Position::NO_CARD || !IsSafeHome(position, face)) continue;
            const SolverMove move = MakeMove(face, code, OfFoundation(position.FoundationFor(face)), 1);
            position.Apply(move);
            if (moves) moves->push_back(move);
            moved = true;
        }
    }
}

std::size_t Solver::RoomFor(long budget) {
    return static_cast<std::size_t>(std::min(budget, MAX_RESERVED) + MAX_CHILDREN);
}

void Solver::Reserve(long budget) {
    _nodes.reserve(RoomFor(budget));
}

void Solver::Begin(const Position& start, long budget) {
    _start = start;
    _budget = budget;
    _earlierPositions = 0;
    _examined = 0;
    _solution.clear();
    _verdict = Verdict::searching;
    // A budget too small for both passes goes to a single one that leaves no move out.
    if (budget > FIRST_PASS_POSITIONS) {
        StartPass(FIRST_PASS, false, FIRST_PASS_POSITIONS);
    } else {
        StartPass(FIRST_PASS, true, budget);
    }
}

void Solver::StartPass(const Weights& weights, bool everyMove, long positions) {
    _weights = &weights;
    _everyMove = everyMove;
    _passEnd = _earlierPositions + positions;
    // Room for the whole budget is made before the search, so no slice ever stops to grow a table:
    // the positions' room is address space until used; the hashes' table, written whole when it
    // grows, is made for this pass alone (the first needs a few hundred KB).
    _nodes.clear();
    _nodes.reserve(RoomFor(_budget));
    _heads.fill(NO_NODE);
    _lowest = SCORES;
    _seen.Reset(RoomFor(positions));
    Position root = _start;
    PlaySafeMoves(root, nullptr);
    _seen.Insert(root.CanonicalHash());
    ColumnScores scores{};
    int score = PileScore(root);
    for (int c = 0; c < COLUMN_COUNT; ++c) {
        scores[static_cast<std::size_t>(c)] = static_cast<std::int16_t>(ColumnScore(root, c, NextHome(root)));
        score += scores[static_cast<std::size_t>(c)];
    }
    Push(root, NO_PARENT, {}, 0, score, scores);
    if (root.IsWon()) Finish(0);
}

Verdict Solver::Run() {
    while (!Step(_budget)) {
    }
    return _verdict;
}

bool Solver::Step(long positions) {
    const long until = _examined + positions;
    while (_verdict == Verdict::searching && _examined < until) {
        if (_lowest == SCORES && _everyMove) {
            _verdict = Verdict::lost;
        } else if (Positions() >= _budget) {
            _verdict = Verdict::unknown;
        } else if (_lowest == SCORES || Positions() >= _passEnd) {
            // The first pass is spent, or has searched all it could with the moves it leaves out:
            // the second starts again from the top with every move and the rest of the budget.
            _earlierPositions += static_cast<long>(_nodes.size());
            StartPass(SECOND_PASS, true, _budget - _earlierPositions);
        } else {
            Expand(PopBest());
        }
    }
    return _verdict != Verdict::searching;
}

void Solver::Expand(std::uint32_t index) {
    const Position parent = Position::Unpack(_nodes[index].position);
    const int depth = _nodes[index].depth + 1;
    const ColumnScores columnScores = _nodes[index].columnScores;
    const std::uint64_t parentNext = NextHome(parent);
    int parentColumnsScore = 0;
    for (const std::int16_t columnScore : columnScores) parentColumnsScore += columnScore;
    _moves.clear();
    CandidateMoves(parent, _moves, _everyMove);
    _examined += static_cast<long>(_moves.size());
    // The children are made first and their slots in the table sent for, so that looking them up
    // waits on memory once rather than once each.
    _children.assign(_moves.size(), parent);
    for (std::size_t k = 0; k < _moves.size(); ++k) {
        const SolverMove& move = _moves[k];
        Position& child = _children[k];
        child.Apply(move);
        // The parent had no safe move home left: only a move home or a card it uncovers can make one.
        if (IsFoundation(move.to) ||
            (IsColumn(move.from) && child.Height(move.from) > 0 && IsSafeHome(child, child.Top(move.from))))
            PlaySafeMoves(child, nullptr);
        _seen.Prefetch(child.CanonicalHash());
    }
    for (std::size_t k = 0; k < _moves.size(); ++k) {
        const SolverMove& move = _moves[k];
        const Position& child = _children[k];
        if (!_seen.Insert(child.CanonicalHash())) continue;
        // With no card gone home, no safe move was made either, so only the move's own columns
        // changed; a card home changes what every column covers.
        ColumnScores scores = columnScores;
        int score = parentColumnsScore;
        if (child.CardsHome() != parent.CardsHome()) {
            score = 0;
            const std::uint64_t next = NextHome(child);
            for (int c = 0; c < COLUMN_COUNT; ++c) {
                scores[static_cast<std::size_t>(c)] = static_cast<std::int16_t>(ColumnScore(child, c, next));
                score += scores[static_cast<std::size_t>(c)];
            }
        } else {
            for (const int c : {move.from, move.to}) {
                if (!IsColumn(c)) continue;
                const auto i = static_cast<std::size_t>(c);
                scores[i] = static_cast<std::int16_t>(ColumnScore(child, c, parentNext));
                score += scores[i] - columnScores[i];
            }
        }
        Push(child, index, move, depth, score + PileScore(child), scores);
        if (child.IsWon()) {
            Finish(static_cast<std::uint32_t>(_nodes.size() - 1));
            return;
        }
    }
}

void Solver::Push(const Position& position, std::uint32_t parent, const SolverMove& move, int depth,
                  int score, const ColumnScores& scores) {
    const auto index = static_cast<std::uint32_t>(_nodes.size());
    _nodes.push_back({position.Pack(), parent, NO_NODE, move,
                      static_cast<std::uint16_t>(std::min(depth, 0xFFFF)), scores});
    // Lower scores first; among equals the latest, which keeps a search over a level stretch going
    // deep rather than wide.
    const auto bucket =
        static_cast<std::size_t>(std::clamp(score + _weights->move * depth + SCORE_OFFSET, 0, SCORES - 1));
    _nodes.back().next = _heads[bucket];
    _heads[bucket] = index;
    _lowest = std::min(_lowest, static_cast<int>(bucket));
}

std::uint32_t Solver::PopBest() {
    const std::uint32_t index = _heads[static_cast<std::size_t>(_lowest)];
    _heads[static_cast<std::size_t>(_lowest)] = _nodes[index].next;
    while (_lowest < SCORES && _heads[static_cast<std::size_t>(_lowest)] == NO_NODE) ++_lowest;
    return index;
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

int Solver::PileScore(const Position& position) const {
    int most = 0;
    int least = Rules::KING;
    for (int suit = 0; suit < 4; ++suit) {
        most = std::max(most, position.HomeCount(suit));
        least = std::min(least, position.HomeCount(suit));
    }
    return _weights->out * (52 - position.CardsHome()) - _weights->freeCell * position.EmptyCells() -
           _weights->emptyColumn * position.EmptyColumns() + _weights->homeSpread * (most - least);
}

std::uint64_t Solver::NextHome(const Position& position) {
    std::uint64_t next = 0;
    for (int suit = 0; suit < 4; ++suit) {
        if (position.HomeCount(suit) < Rules::KING)
            next |= 1ULL << (suit * Rules::KING + position.HomeCount(suit));
    }
    return next;
}

int Solver::ColumnScore(const Position& position, int c, std::uint64_t next) const {
    const int height = position.Height(c);
    int buried = 0;
    int covering = 0;
    int lowest = Rules::KING + 1;
    for (int d = 0; d < height; ++d) {
        const std::uint8_t face = position.CardAt(c, d);
        const int value = ValueOf(face);
        buried += value > lowest;
        lowest = std::min(lowest, value);
        if ((next >> face) & 1) covering += height - d - 1;
    }
    return _weights->buried * buried + _weights->covering * covering;
}

namespace {

/// What every kind of candidate move asks of a position, worked out once: each column's height,
/// exposed card and the unbroken run that ends it, where each card that could move lies (in a free
/// cell, or in the run that ends a column), and the faces that fit on some column's last card.
struct MovableCards {
    static constexpr std::uint8_t NOWHERE = 0xFF;
    std::array<std::uint8_t, 52> place{};
    std::array<int, COLUMN_COUNT> heights{};
    std::array<std::uint8_t, COLUMN_COUNT> tops{};
    std::array<int, COLUMN_COUNT> runs{};
    /// The first empty column, or -1.
    int emptyColumn = -1;
    int freeCells = 0;
    int emptyColumns = 0;
    /// Bit `face` set when the face would go onto some column's last card.
    std::uint64_t fitting = 0;
};

/// The two faces of the other colour one rank lower than `top`, which fit on it in a column.
std::array<std::uint8_t, 2> FacesFitting(std::uint8_t top) {
    const int firstSuit = ColourOf(top) ? 0 : 2;
    const auto first = static_cast<std::uint8_t>(firstSuit * Rules::KING + ValueOf(top) - 2);
    return {first, static_cast<std::uint8_t>(first + Rules::KING)};
}

MovableCards ReadMovableCards(const Position& position) {
    MovableCards cards;
    cards.place.fill(MovableCards::NOWHERE);
    cards.freeCells = position.EmptyCells();
    cards.emptyColumns = position.EmptyColumns();
    for (int c = 0; c < COLUMN_COUNT; ++c) {
        const auto i = static_cast<std::size_t>(c);
        cards.heights[i] = position.Height(c);
        cards.tops[i] = position.Top(c);
        cards.runs[i] = position.RunLength(c);
        if (cards.heights[i] == 0 && cards.emptyColumn < 0) cards.emptyColumn = c;
        for (int k = 1; k <= cards.runs[i]; ++k)
            cards.place[position.CardAt(c, cards.heights[i] - k)] = static_cast<std::uint8_t>(c);
        if (cards.tops[i] != Position::NO_CARD && ValueOf(cards.tops[i]) != Rules::ACE) {
            for (const std::uint8_t face : FacesFitting(cards.tops[i])) cards.fitting |= 1ULL << face;
        }
    }
    for (int i = 0; i < FREE_CELL_COUNT; ++i) {
        if (position.Cell(i) != Position::NO_CARD)
            cards.place[position.Cell(i)] = static_cast<std::uint8_t>(OfFreeCell(i));
    }
    return cards;
}

void AddMovesHome(const Position& position, std::vector<SolverMove>& moves) {
    for (const int code : SOURCES) {
        const std::uint8_t face = ExposedCard(position, code);
        if (face == Position::NO_CARD || position.HomeCount(SuitOf(face)) != ValueOf(face) - 1) continue;
        moves.push_back(MakeMove(face, code, OfFoundation(position.FoundationFor(face)), 1));
    }
}

/// Onto each column's last card in turn, the two faces that fit it: from a free cell, or a run
/// from a column as far as the limit allows; cells first, then columns, each in their order.
void AddMovesOntoCards(const MovableCards& cards, std::vector<SolverMove>& moves, bool everyMove) {
    const int limit = Rules::TravelLimit(cards.freeCells, cards.emptyColumns);
    const auto rank = [&cards](std::uint8_t face) {
        const int code = cards.place[face];
        return IsFreeCell(code) ? FreeCellOf(code) : FREE_CELL_COUNT + code;
    };
    for (int to = 0; to < COLUMN_COUNT; ++to) {
        const std::uint8_t top = cards.tops[static_cast<std::size_t>(to)];
        if (top == Position::NO_CARD || ValueOf(top) == Rules::ACE) continue;
        auto faces = FacesFitting(top);
        if (rank(faces[1]) < rank(faces[0])) std::swap(faces[0], faces[1]);
        for (const std::uint8_t face : faces) {
            const int from = cards.place[face];
            if (from == MovableCards::NOWHERE || from == to) continue;
            if (IsFreeCell(from)) {
                moves.push_back(MakeMove(face, from, to, 1));
                continue;
            }
            const auto f = static_cast<std::size_t>(from);
            const int count = ValueOf(top) - ValueOf(cards.tops[f]);
            // A part of a run leaves a card that fits just as well where it lies.
            if (!everyMove && count < cards.runs[f]) continue;
            if (count <= limit) moves.push_back(MakeMove(face, from, to, count));
        }
    }
}

/// Into the first empty column: a free cell's card, or a run that does not already fill its column.
void AddMovesToEmptyColumn(const Position& position, const MovableCards& cards,
                           std::vector<SolverMove>& moves, bool everyMove) {
    if (cards.emptyColumn < 0) return;
    for (int i = 0; i < FREE_CELL_COUNT; ++i) {
        const std::uint8_t face = position.Cell(i);
        if (face != Position::NO_CARD && (everyMove || ValueOf(face) >= HIGH_CARD))
            moves.push_back(MakeMove(face, OfFreeCell(i), cards.emptyColumn, 1));
    }
    const int emptyLimit = Rules::TravelLimit(cards.freeCells, cards.emptyColumns - 1);
    for (int from = 0; from < COLUMN_COUNT; ++from) {
        const auto f = static_cast<std::size_t>(from);
        const int most = std::min({cards.runs[f], emptyLimit, cards.heights[f] - 1});
        // A lone card is better in a free cell while one is empty.
        if (!everyMove && most == 1 && cards.freeCells > 0) continue;
        const int least = everyMove ? 1 : std::max(most, 1);
        for (int count = most; count >= least; --count)
            moves.push_back(
                MakeMove(position.CardAt(from, cards.heights[f] - count), from, cards.emptyColumn, count));
    }
}

/// An exposed card into the first empty free cell.
void AddMovesToFreeCell(const Position& position, const MovableCards& cards, std::vector<SolverMove>& moves,
                        bool everyMove) {
    const int emptyCell = position.FirstEmptyCell();
    if (emptyCell < 0) return;
    for (int from = 0; from < COLUMN_COUNT; ++from) {
        const auto f = static_cast<std::size_t>(from);
        if (cards.heights[f] == 0) continue;
        if (!everyMove && (cards.runs[f] >= 2 || ((cards.fitting >> cards.tops[f]) & 1))) continue;
        moves.push_back(MakeMove(cards.tops[f], from, OfFreeCell(emptyCell), 1));
    }
}

}  // namespace

void Solver::CandidateMoves(const Position& position, std::vector<SolverMove>& moves, bool everyMove) {
    // Worked out by arithmetic for speed, each kind of move in its order; the table's judge has the
    // last word, checked in debug builds.
    [[maybe_unused]] const std::size_t first = moves.size();
    const MovableCards cards = ReadMovableCards(position);
    AddMovesHome(position, moves);
    AddMovesOntoCards(cards, moves, everyMove);
    AddMovesToEmptyColumn(position, cards, moves, everyMove);
    AddMovesToFreeCell(position, cards, moves, everyMove);
    assert(std::all_of(moves.begin() + static_cast<std::ptrdiff_t>(first), moves.end(),
                       [&position](const SolverMove& move) { return position.IsLegal(move); }));
}

}  // namespace velmora
