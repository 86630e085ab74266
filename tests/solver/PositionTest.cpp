#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "solver/Position.h"

namespace velmora {
namespace {

// Faces: suit × 13 + value − 1, suits clubs 0, spades 1, diamonds 2, hearts 3.
constexpr int C = 0, S = 13, D = 26, H = 39;

/// Columns 0..7 as given, the rest of the deck in the foundations so every card is present.
Position Table(std::vector<std::vector<int>> columns, std::vector<int> cells = {-1, -1, -1, -1}) {
    columns.resize(8);
    std::vector<bool> used(52);
    for (const auto& column : columns) {
        for (int face : column) used[static_cast<std::size_t>(face)] = true;
    }
    for (int face : cells) {
        if (face >= 0) used[static_cast<std::size_t>(face)] = true;
    }
    // The unnamed cards of each suit go home up to the first named one; the rest lie covered at
    // the far end of columns 7, 6, 5, ... under the named cards, where no case looks.
    std::vector<std::vector<int>> foundations(4);
    for (int suit = 0; suit < 4; ++suit) {
        for (int face = suit * 13; face < suit * 13 + 13 && !used[static_cast<std::size_t>(face)]; ++face) {
            foundations[static_cast<std::size_t>(suit)].push_back(face);
            used[static_cast<std::size_t>(face)] = true;
        }
    }
    std::size_t column = 7;
    for (int face = 0; face < 52; ++face) {
        if (used[static_cast<std::size_t>(face)]) continue;
        if (columns[column].size() >= Position::MAX_COLUMN - 1) --column;
        columns[column].insert(columns[column].begin(), face);
    }
    return *Position::FromPiles(columns, cells, foundations);
}

TEST(PositionTest, MovesFollowTheTablesRules) {
    struct Case {
        const char* what;
        std::vector<std::vector<int>> columns;
        std::vector<int> cells;
        SolverMove move;
        bool legal;
    };
    const std::vector<Case> cases = {
        {"red six onto black seven", {{S + 6}, {H + 5}}, {-1, -1, -1, -1}, {H + 5, 1, 0, 1}, true},
        {"red six onto red seven", {{D + 6}, {H + 5}}, {-1, -1, -1, -1}, {H + 5, 1, 0, 1}, false},
        {"red six onto black eight", {{S + 7}, {H + 5}}, {-1, -1, -1, -1}, {H + 5, 1, 0, 1}, false},
        {"a queen into an empty column", {{}, {H + 11}}, {-1, -1, -1, -1}, {H + 11, 1, 0, 1}, true},
        {"an occupied cell takes nothing", {{}, {H + 11}}, {C + 9, -1, -1, -1}, {H + 11, 1, 10, 1}, false},
        {"cell to cell", {{}, {}}, {-1, -1, C + 9, -1}, {C + 9, 12, 10, 1}, true},
        {"a covered card cannot leave", {{H + 11, C + 3}}, {-1, -1, -1, -1}, {H + 11, 0, 10, 1}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Table(c.columns, c.cells).IsLegal(c.move), c.legal);
    }
}

TEST(PositionTest, TheTravelLimitLeavesAnEmptyDestinationOut) {
    // A run of four (black 9 red 8 black 7 red 6) in column 0, one empty free cell, column 2 empty.
    const std::vector<std::vector<int>> columns = {
        {C + 8, H + 7, S + 6, D + 5}, {H + 9}, {}, {C + 1}, {C + 2}, {C + 3}, {C + 4}};
    const Position position = Table(columns, {S + 1, S + 2, S + 3, -1});
    EXPECT_EQ(position.RunLength(0), 4);
    EXPECT_TRUE(position.IsLegal({C + 8, 0, 1, 4}));   // onto the red ten: (1 + 1) × 2 = 4
    EXPECT_FALSE(position.IsLegal({C + 8, 0, 2, 4}));  // into the empty column: 1 + 1 = 2
    EXPECT_TRUE(position.IsLegal({S + 6, 0, 2, 2}));
}

TEST(PositionTest, FoundationsTakeAnAceThenTheNextOfItsSuitAndPackingKeepsEverything) {
    const Position position = Table({{H + 0}, {D + 1}});
    EXPECT_TRUE(
        position.IsLegal({H + 0, 0, static_cast<std::uint8_t>(20 + position.FoundationFor(H + 0)), 1}));
    EXPECT_EQ(Position::Unpack(position.Pack()), position);
    // A card that left a column is no part of it any more.
    Position moved = position;
    moved.Apply({D + 1, 1, 10, 1});
    moved.Apply({D + 1, 10, 1, 1});
    moved.Apply({H + 0, 0, 11, 1});
    moved.Apply({H + 0, 11, 0, 1});
    EXPECT_EQ(moved, position);
    EXPECT_FALSE(
        Position::FromPiles({{0, 0}, {}, {}, {}, {}, {}, {}, {}}, {-1, -1, -1, -1}, {{}, {}, {}, {}}));
}

TEST(PositionTest, TheCanonicalHashIgnoresTheOrderOfColumnsAndCells) {
    const Position a = Table({{S + 6, H + 5}, {D + 3}}, {C + 9, -1, -1, D + 10});
    const Position b = Table({{D + 3}, {}, {}, {S + 6, H + 5}}, {-1, D + 10, C + 9, -1});
    const Position c = Table({{H + 5, S + 6}, {D + 3}}, {C + 9, -1, -1, D + 10});
    EXPECT_EQ(a.CanonicalHash(), b.CanonicalHash());
    EXPECT_NE(a.CanonicalHash(), c.CanonicalHash());
}

/// The same position built afresh from its piles, so its hash is worked out from scratch.
Position Rebuilt(const Position& position) {
    std::vector<std::vector<int>> columns(8);
    for (int c = 0; c < 8; ++c) {
        for (int d = 0; d < position.Height(c); ++d)
            columns[static_cast<std::size_t>(c)].push_back(position.CardAt(c, d));
    }
    std::vector<int> cells;
    for (int i = 0; i < 4; ++i)
        cells.push_back(position.Cell(i) == Position::NO_CARD ? -1 : position.Cell(i));
    std::vector<std::vector<int>> foundations(4);
    for (int f = 0; f < 4; ++f) {
        const std::uint8_t top = position.FoundationTop(f);
        if (top == Position::NO_CARD) continue;
        for (int face = top - top % 13; face <= top; ++face)
            foundations[static_cast<std::size_t>(f)].push_back(face);
    }
    return *Position::FromPiles(columns, cells, foundations);
}

TEST(PositionTest, TheHashKeptByEachMoveIsTheHashWorkedOutAfresh) {
    // Column 0: black nine, red eight, black seven (a run); column 1: red ten; column 2: a club
    // ace under a red six; the rest home or buried far away.
    Position position = Table({{C + 8, H + 7, S + 6}, {D + 9}, {H + 5, C + 0}});
    const std::vector<std::pair<const char*, SolverMove>> moves = {
        {"a run onto a fitting card", {C + 8, 0, 1, 3}},
        {"an ace home", {C + 0, 2, static_cast<std::uint8_t>(20 + position.FoundationFor(C + 0)), 1}},
        {"a card into a free cell", {H + 5, 2, 12, 1}},
        {"a part of a run into an empty column", {H + 7, 1, 0, 2}},
        {"a free card onto a column", {H + 5, 12, 0, 1}},
    };
    for (const auto& [what, move] : moves) {
        SCOPED_TRACE(what);
        ASSERT_TRUE(position.IsLegal(move));
        position.Apply(move);
        EXPECT_EQ(position.CanonicalHash(), Rebuilt(position).CanonicalHash());
        EXPECT_EQ(Position::Unpack(position.Pack()).CanonicalHash(), position.CanonicalHash());
    }
}

}  // namespace
}  // namespace velmora
