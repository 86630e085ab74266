/*
 * Holds a solver's card layout as 52 face numbers spread over columns, cells and foundations, and
 * keeps a 64-bit hash in step with it. FromPiles checks outside input and computes the hash from
 * nothing; Apply then adjusts it move by move. Apply trusts its move, so a caller with a doubtful
 * one asks IsLegal first. Pack and Unpack carry a layout and its hash through a compact byte form.
 * Cards past a column's height are leftovers and must not be read as part of the layout.
 */
#include "solver/Position.h"

#include <algorithm>
#include <cstring>

#include "cards/LocationCode.h"
#include "cards/MoveJudge.h"
#include "cards/Rules.h"
#include "solver/FaceFacts.h"

namespace velmora {

namespace {

using LocationCode::IsColumn;
using LocationCode::IsFoundation;
constexpr auto IsCell = LocationCode::IsFreeCell;
using FaceFacts::ColourOf;
using FaceFacts::SuitOf;
using FaceFacts::ValueOf;

/// Whether `face` may go onto a foundation whose top card is `top`.
bool TakesOnFoundation(std::uint8_t top, std::uint8_t face) {
    // NO_CARD is not a face, so it is tested before the value and suit lookups, which are indexed
    // by face.
    return top == Position::NO_CARD
               ? Rules::StartsFoundation(ValueOf(face))
               : Rules::StacksOnFoundation(ValueOf(face), SuitOf(face), ValueOf(top), SuitOf(top));
}

// Each step can be undone (the multipliers are odd), so different inputs never give the same
// output.
constexpr std::uint64_t Mix(std::uint64_t x) {
    x += 0x9E3779B97F4A7C15ULL;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ULL;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBULL;
    return x ^ (x >> 31);
}

/// The keys the canonical hash adds up. A column is known by which card lies on which (or on the
/// table), so a hash of those links holds the columns as a set; a free card has one key wherever
/// it lies, so the cells are a set too; and each suit has a key for each count home.
struct HashKeys {
    std::array<std::array<std::uint64_t, 53>, 52> onCard{};  // [card][card beneath, 52 the table]
    std::array<std::uint64_t, 52> inCell{};
    // Indexed by suit, then by the number of that suit's cards home, 0 to 13.
    std::array<std::array<std::uint64_t, 14>, 4> home{};
};

// Consecutive seeds through Mix make all the keys distinct, and the fixed start makes them the
// same on every run. Reordering the loops would change every hash.
HashKeys MakeHashKeys() {
    HashKeys keys;
    std::uint64_t seed = 0xC3A5C85C97CB3127ULL;
    for (auto& row : keys.onCard) {
        for (auto& key : row) key = Mix(seed++);
    }
    for (auto& key : keys.inCell) key = Mix(seed++);
    for (auto& row : keys.home) {
        for (auto& key : row) key = Mix(seed++);
    }
    return keys;
}

// Made as the program starts rather than as it is compiled: in the program itself the keys would
// be 22 KB of noise that no compression shrinks, downloaded with the browser version.
const HashKeys KEYS = MakeHashKeys();
// One past the highest face, 51, so it picks the last entry of an onCard row.
constexpr std::uint8_t TABLE = 52;

}  // namespace

// Piles are listed from the bottom card up, and -1 is an empty cell. The result is empty unless
// the piles hold each of the 52 faces exactly once.
std::optional<Position> Position::FromPiles(const std::vector<std::vector<int>>& columns,
                                            const std::vector<int>& cells,
                                            const std::vector<std::vector<int>>& foundations) {
    // Checked first because the loops below index by these fixed counts.
    if (columns.size() != LocationCode::COLUMN_COUNT || cells.size() != LocationCode::FREE_CELL_COUNT ||
        foundations.size() != LocationCode::FOUNDATION_COUNT)
        return std::nullopt;
    Position position;
    std::array<bool, 52> seen{};
    // Shared by all three loops, so a face repeated in a different kind of pile is caught too.
    const auto take = [&seen](int face) {
        if (face < 0 || face > 51 || seen[static_cast<std::size_t>(face)]) return false;
        seen[static_cast<std::size_t>(face)] = true;
        return true;
    };
    for (std::size_t c = 0; c < LocationCode::COLUMN_COUNT; ++c) {
        // Columns have a fixed capacity; a longer one would be written past its end.
        if (columns[c].size() > MAX_COLUMN) return std::nullopt;
        for (int face : columns[c]) {
            if (!take(face)) return std::nullopt;
            position._columns[c][position._heights[c]++] = static_cast<std::uint8_t>(face);
        }
    }
    for (std::size_t i = 0; i < 4; ++i) {
        if (cells[i] == -1) continue;
        if (!take(cells[i])) return std::nullopt;
        position._cells[i] = static_cast<std::uint8_t>(cells[i]);
    }
    for (std::size_t f = 0; f < 4; ++f) {
        const auto& pile = foundations[f];
        for (std::size_t k = 0; k < pile.size(); ++k) {
            const int face = pile[k];
            // A foundation must rise from value 1 in one suit: the card at k = 2 must have value
            // 3. Calling take first keeps an out-of-range face away from the lookups.
            if (!take(face) || ValueOf(static_cast<std::uint8_t>(face)) != static_cast<int>(k) + 1 ||
                SuitOf(static_cast<std::uint8_t>(face)) != SuitOf(static_cast<std::uint8_t>(pile[0]))) {
                return std::nullopt;
            }
        }
        if (pile.empty()) continue;
        position._foundations[f] = static_cast<std::uint8_t>(pile.back());
        position._home[static_cast<std::size_t>(SuitOf(position._foundations[f]))] =
            static_cast<std::uint8_t>(pile.size());
    }
    // Duplicates are already refused, so this finds missing cards.
    if (std::count(seen.begin(), seen.end(), true) != 52) return std::nullopt;
    position._hash = position.ComputeHash();
    return position;
}

// Gives the lowest foundation index that accepts the face, not a location code, or -1 if none
// does.
int Position::FoundationFor(std::uint8_t face) const {
    for (int f = 0; f < 4; ++f) {
        if (TakesOnFoundation(_foundations[f], face)) return f;
    }
    return -1;
}

int Position::FirstEmptyCell() const {
    for (int i = 0; i < 4; ++i) {
        if (_cells[i] == NO_CARD) return i;
    }
    return -1;
}

// Describes the move against the position as it stands. A foundation as source matches neither
// branch below, so count keeps its default.
MoveJudge::MoveFacts Position::FactsOf(const SolverMove& move) const {
    MoveJudge::MoveFacts facts;
    facts.from = move.from;
    facts.to = move.to;
    facts.value = ValueOf(move.face);
    facts.suit = SuitOf(move.face);
    facts.colour = ColourOf(move.face);
    // A move that names a card not lying where it says moves nothing: no count.
    if (IsColumn(move.from)) {
        const int height = _heights[move.from];
        // The face named is the run's deepest card: with height 7 and count 3 it must lie at index
        // 4. The count is tested first to keep that index in range.
        if (move.count >= 1 && move.count <= height &&
            _columns[move.from][height - move.count] == move.face) {
            facts.count = move.count;
            facts.unbroken = move.count <= RunLength(move.from);
        }
    } else if (IsCell(move.from) && _cells[LocationCode::FreeCellOf(move.from)] == move.face) {
        facts.count = 1;
        facts.unbroken = true;
    }
    std::uint8_t top = NO_CARD;
    if (IsColumn(move.to)) top = Top(move.to);
    if (IsCell(move.to)) top = _cells[LocationCode::FreeCellOf(move.to)];
    if (IsFoundation(move.to)) top = _foundations[LocationCode::FoundationOf(move.to)];
    if (top != NO_CARD) facts.destination = {false, ValueOf(top), SuitOf(top), ColourOf(top)};
    facts.emptyFreeCells = EmptyCells();
    facts.emptyColumns = EmptyColumns();
    return facts;
}

bool Position::IsLegal(const SolverMove& move) const {
    return MoveJudge::IsLegal(FactsOf(move));
}

// A column only gets shorter; the card bytes stay behind. Any other code is taken as a cell.
void Position::RemoveFrom(int code, int count) {
    if (IsColumn(code)) {
        _heights[code] = static_cast<std::uint8_t>(_heights[code] - count);
    } else {
        _cells[LocationCode::FreeCellOf(code)] = NO_CARD;
    }
}

// Cards come deepest first. Cells and foundations take just the first one, and the hash is left to
// Apply.
void Position::AddTo(int code, const std::uint8_t* cards, int count) {
    if (IsColumn(code)) {
        std::copy(cards, cards + count, _columns[code].begin() + _heights[code]);
        _heights[code] = static_cast<std::uint8_t>(_heights[code] + count);
    } else if (IsCell(code)) {
        _cells[LocationCode::FreeCellOf(code)] = cards[0];
    } else {
        _foundations[LocationCode::FoundationOf(code)] = cards[0];
        _home[SuitOf(cards[0])] = static_cast<std::uint8_t>(ValueOf(cards[0]));
    }
}

void Position::Apply(const SolverMove& move) {
    // Only the moving run's first card changes what it lies on: the hash swaps that one link.
    std::array<std::uint8_t, MAX_COLUMN> moving{};
    if (IsColumn(move.from)) {
        const auto& column = _columns[move.from];
        // With height 7 and count 3, base is 4 and the link removed is to the card at index 3. A
        // base of 0 means the run lay on the table.
        const int base = _heights[move.from] - move.count;
        std::copy(column.begin() + base, column.begin() + base + move.count, moving.begin());
        _hash -= KEYS.onCard[move.face][base == 0 ? TABLE : column[base - 1]];
    } else {
        moving[0] = move.face;
        _hash -= KEYS.inCell[move.face];
    }
    if (IsColumn(move.to)) {
        _hash += KEYS.onCard[move.face][_heights[move.to] == 0 ? TABLE : Top(move.to)];
    } else if (IsCell(move.to)) {
        _hash += KEYS.inCell[move.face];
    } else {
        const auto suit = static_cast<std::size_t>(SuitOf(move.face));
        // The suit's old count key gives way to the next: a fifth card home adds key 5 and takes
        // away key 4. Unsigned wrap-around does no harm.
        _hash += KEYS.home[suit][_home[suit] + 1] - KEYS.home[suit][_home[suit]];
    }
    // The piles change only now, because the hash steps above read the old heights, tops and home
    // counts.
    RemoveFrom(move.from, move.count);
    AddTo(move.to, moving.data(), move.count);
}

// Must agree with what Apply arrives at step by step. A sum ignores order, so swapping two whole
// columns gives the same hash. Suits with nothing home still add their key for 0, which Apply
// later subtracts.
std::uint64_t Position::ComputeHash() const {
    std::uint64_t hash = 0;
    for (int c = 0; c < LocationCode::COLUMN_COUNT; ++c) {
        for (int d = 0; d < _heights[c]; ++d)
            hash += KEYS.onCard[_columns[c][d]][d == 0 ? TABLE : _columns[c][d - 1]];
    }
    for (std::uint8_t cell : _cells) {
        if (cell != NO_CARD) hash += KEYS.inCell[cell];
    }
    for (std::size_t suit = 0; suit < 4; ++suit) hash += KEYS.home[suit][_home[suit]];
    return hash;
}

// Stricter than the hash: layouts that differ only by swapped columns share a hash but compare
// unequal here.
bool Position::operator==(const Position& other) const {
    if (_heights != other._heights || _cells != other._cells || _foundations != other._foundations)
        return false;
    for (int c = 0; c < LocationCode::COLUMN_COUNT; ++c) {
        if (!std::equal(_columns[c].begin(), _columns[c].begin() + _heights[c], other._columns[c].begin()))
            return false;
    }
    return true;
}

PackedPosition Position::Pack() const {
    // Each column is copied whole, at a fixed size the compiler inlines; what lies past its end is
    // overwritten by the next column or by the heights that follow.
    PackedPosition packed;
    std::uint8_t* at = packed.bytes.data();
    for (int c = 0; c < LocationCode::COLUMN_COUNT; ++c) {
        std::memcpy(at, _columns[c].data(), MAX_COLUMN);
        // Moving on by the height alone packs columns end to end: heights 7, 7, 7 start them at 0,
        // 7 and 14.
        at += _heights[c];
    }
    // Heights take bytes 52 to 59, cells 60 to 63 and foundations 64 to 67. They are written after
    // the columns, whose copies can spill into them.
    std::memcpy(packed.bytes.data() + 52, _heights.data(), 8);
    std::memcpy(packed.bytes.data() + 60, _cells.data(), 4);
    std::memcpy(packed.bytes.data() + 64, _foundations.data(), 4);
    packed.hash = _hash;
    return packed;
}

Position Position::Unpack(const PackedPosition& packed) {
    Position position;
    // Heights are needed first, since they tell where each packed column starts.
    std::memcpy(position._heights.data(), packed.bytes.data() + 52, 8);
    std::memcpy(position._cells.data(), packed.bytes.data() + 60, 4);
    std::memcpy(position._foundations.data(), packed.bytes.data() + 64, 4);
    const std::uint8_t* at = packed.bytes.data();
    for (int c = 0; c < LocationCode::COLUMN_COUNT; ++c) {
        std::memcpy(position._columns[c].data(), at, MAX_COLUMN);
        at += position._heights[c];
    }
    // Home counts are not packed. Foundations rise from 1, so a top card of value 5 means five
    // cards home.
    for (std::uint8_t top : position._foundations) {
        if (top != NO_CARD) position._home[SuitOf(top)] = static_cast<std::uint8_t>(ValueOf(top));
    }
    position._hash = packed.hash;
    return position;
}

std::string Position::ToString() const {
    // Values run from 1 and suits from 0, so value 10 of suit 2 prints as TD.
    static constexpr char VALUES[] = "A23456789TJQK";
    static constexpr char SUITS[] = "CSDH";
    const auto name = [](std::uint8_t face) {
        return face == NO_CARD ? std::string("--")
                               : std::string{VALUES[ValueOf(face) - 1], SUITS[SuitOf(face)]};
    };
    // Appended piece by piece: gcc 12 warns falsely (-Wrestrict) about " " + std::string.
    std::string text = "home:";
    const auto add = [&text, &name](std::uint8_t face) { text.append(" ").append(name(face)); };
    for (std::uint8_t top : _foundations) add(top);
    text += "\ncells:";
    for (std::uint8_t cell : _cells) add(cell);
    for (int c = 0; c < LocationCode::COLUMN_COUNT; ++c) {
        text.append("\n").append(std::to_string(c)).append(":");
        for (int d = 0; d < _heights[c]; ++d) add(_columns[c][d]);
    }
    return text + "\n";
}

}  // namespace velmora
