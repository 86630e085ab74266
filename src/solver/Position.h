#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "cards/MoveJudge.h"
#include "solver/FaceFacts.h"

namespace velmora {

/// One step of play in the table's own terms: the card moved (its face index), where it lies and
/// where it goes, as location codes (0..7 a column, 10..13 a free cell, 20..23 a foundation),
/// and how many cards move together (a run from a column, else 1).
struct SolverMove {
    std::uint8_t face = 0;
    std::uint8_t from = 0;
    std::uint8_t to = 0;
    std::uint8_t count = 1;

    bool operator==(const SolverMove&) const = default;
};

/// A position packed for keeping many of them: the column cards back to back, then the heights,
/// the free cells and the foundation tops; and its canonical hash, kept rather than worked out again.
struct PackedPosition {
    /// 52 cards, 8 heights, 4 cells, 4 foundations, and room for a column copied whole at the end.
    std::array<std::uint8_t, 52 + 8 + 4 + 4 + 4> bytes{};
    std::uint64_t hash = 0;
};

/// A FreeCell position as a small value: eight columns, four free cells and four foundations,
/// cards named by face index (value = face % 13 + 1, suit = face / 13, red for suits 2 and 3).
/// It follows the table's rules exactly and knows nothing of scene objects, so the solver, the
/// hint and the checks all judge the same game.
class Position {
public:
    static constexpr std::uint8_t NO_CARD = 0xFF;
    /// A legal column never passes 19 cards: 7 dealt, then a run from a queen down to an ace.
    static constexpr int MAX_COLUMN = 20;

    /// The position of the table's piles given as faces, columns from the covered card to the
    /// exposed one, cells with -1 when empty, foundations from the ace up. Null when the piles
    /// are not a FreeCell position (a face twice or missing, a broken foundation, a column too
    /// long).
    static std::optional<Position> FromPiles(const std::vector<std::vector<int>>& columns,
                                             const std::vector<int>& cells,
                                             const std::vector<std::vector<int>>& foundations);

    int Height(int column) const { return _heights[column]; }
    std::uint8_t CardAt(int column, int depth) const { return _columns[column][depth]; }
    std::uint8_t Top(int column) const {
        return _heights[column] == 0 ? NO_CARD : _columns[column][_heights[column] - 1];
    }
    std::uint8_t Cell(int cell) const { return _cells[cell]; }
    /// The top card of a foundation, NO_CARD when it is empty.
    std::uint8_t FoundationTop(int foundation) const { return _foundations[foundation]; }
    /// How many cards of a suit are home.
    int HomeCount(int suit) const { return _home[suit]; }
    int CardsHome() const { return _home[0] + _home[1] + _home[2] + _home[3]; }
    bool IsWon() const { return CardsHome() == 52; }
    int EmptyCells() const {
        return (_cells[0] == NO_CARD) + (_cells[1] == NO_CARD) + (_cells[2] == NO_CARD) +
               (_cells[3] == NO_CARD);
    }
    int EmptyColumns() const {
        int empty = 0;
        for (std::uint8_t height : _heights) empty += height == 0;
        return empty;
    }

    /// The foundation that takes this card (the lowest-numbered one), or -1.
    int FoundationFor(std::uint8_t face) const;
    /// The first empty free cell, or -1.
    int FirstEmptyCell() const;
    /// How many cards lie in an unbroken run at the exposed end of a column.
    int RunLength(int column) const {
        const int height = _heights[column];
        const std::uint8_t* cards = _columns[column].data();
        int length = height == 0 ? 0 : 1;
        while (length < height && FaceFacts::StacksOn(cards[height - length], cards[height - length - 1]))
            ++length;
        return length;
    }
    /// Whether the move is legal here: the table's own judge (cards/MoveJudge.h) decides.
    bool IsLegal(const SolverMove& move) const;
    /// Carries a legal move out.
    void Apply(const SolverMove& move);

    /// A hash of the position with the columns and the free cells taken as sets and the
    /// foundations by suit, so positions that differ only in their order are one. It is kept up
    /// to date by every move, at the cost of one link.
    std::uint64_t CanonicalHash() const { return _hash; }
    /// The same cards in the same piles, in the same order (what lies beyond a column's end is no part of
    /// it).
    bool operator==(const Position& other) const;

    PackedPosition Pack() const;
    static Position Unpack(const PackedPosition& packed);

    /// The position as text, a line per column, for checks and logs.
    std::string ToString() const;

private:
    std::array<std::array<std::uint8_t, MAX_COLUMN>, 8> _columns{};
    std::array<std::uint8_t, 8> _heights{};
    std::array<std::uint8_t, 4> _cells{NO_CARD, NO_CARD, NO_CARD, NO_CARD};
    std::array<std::uint8_t, 4> _foundations{NO_CARD, NO_CARD, NO_CARD, NO_CARD};
    /// Cards home by suit, kept with the foundations.
    std::array<std::uint8_t, 4> _home{};
    std::uint64_t _hash = 0;

    std::uint64_t ComputeHash() const;
    /// What the judge needs to know of the move here.
    MoveJudge::MoveFacts FactsOf(const SolverMove& move) const;
    void RemoveFrom(int code, int count);
    void AddTo(int code, const std::uint8_t* cards, int count);
};

}  // namespace velmora
