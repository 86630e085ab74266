#include "solver/Position.h"

#include <algorithm>
#include <cstring>

#include "cards/LocationCode.h"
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
    return top == Position::NO_CARD
               ? Rules::StartsFoundation(ValueOf(face))
               : Rules::StacksOnFoundation(ValueOf(face), SuitOf(face), ValueOf(top), SuitOf(top));
}

/// Whether `face` may go onto a column whose last card is `top`; an empty column takes any card.
bool TakesOnColumn(std::uint8_t top, std::uint8_t face) {
    return top == Position::NO_CARD ||
           Rules::StacksOnColumn(ValueOf(face), ColourOf(face), ValueOf(top), ColourOf(top));
}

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
    std::array<std::array<std::uint64_t, 14>, 4> home{};
};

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
constexpr std::uint8_t TABLE = 52;

}  // namespace

std::optional<Position> Position::FromPiles(const std::vector<std::vector<int>>& columns,
                                            const std::vector<int>& cells,
                                            const std::vector<std::vector<int>>& foundations) {
    if (columns.size() != 8 || cells.size() != 4 || foundations.size() != 4) return std::nullopt;
    Position position;
    std::array<bool, 52> seen{};
    const auto take = [&seen](int face) {
        if (face < 0 || face > 51 || seen[static_cast<std::size_t>(face)]) return false;
        seen[static_cast<std::size_t>(face)] = true;
        return true;
    };
    for (std::size_t c = 0; c < 8; ++c) {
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
    if (std::count(seen.begin(), seen.end(), true) != 52) return std::nullopt;
    position._hash = position.ComputeHash();
    return position;
}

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

bool Position::IsLegal(const SolverMove& move) const {
    if (move.count < 1) return false;
    if (IsColumn(move.from)) {
        const int height = _heights[move.from];
        if (move.count > RunLength(move.from) || _columns[move.from][height - move.count] != move.face)
            return false;
    } else if (IsCell(move.from)) {
        if (_cells[move.from - 10] != move.face || move.count != 1) return false;
    } else {
        return false;
    }
    if (IsFoundation(move.to))
        return move.count == 1 &&
               TakesOnFoundation(_foundations[LocationCode::FoundationOf(move.to)], move.face);
    if (IsCell(move.to))
        return move.count == 1 && move.to != move.from &&
               _cells[LocationCode::FreeCellOf(move.to)] == NO_CARD;
    if (!IsColumn(move.to) || move.to == move.from) return false;
    const int emptyColumns = EmptyColumns() - (_heights[move.to] == 0 ? 1 : 0);
    return move.count <= Rules::TravelLimit(EmptyCells(), emptyColumns) &&
           TakesOnColumn(Top(move.to), move.face);
}

void Position::RemoveFrom(int code, int count) {
    if (IsColumn(code)) {
        _heights[code] = static_cast<std::uint8_t>(_heights[code] - count);
    } else {
        _cells[code - 10] = NO_CARD;
    }
}

void Position::AddTo(int code, const std::uint8_t* cards, int count) {
    if (IsColumn(code)) {
        std::copy(cards, cards + count, _columns[code].begin() + _heights[code]);
        _heights[code] = static_cast<std::uint8_t>(_heights[code] + count);
    } else if (IsCell(code)) {
        _cells[code - 10] = cards[0];
    } else {
        _foundations[code - 20] = cards[0];
        _home[SuitOf(cards[0])] = static_cast<std::uint8_t>(ValueOf(cards[0]));
    }
}

void Position::Apply(const SolverMove& move) {
    // Only the moving run's first card changes what it lies on: the hash swaps that one link.
    std::array<std::uint8_t, MAX_COLUMN> moving{};
    if (IsColumn(move.from)) {
        const auto& column = _columns[move.from];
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
        _hash += KEYS.home[suit][_home[suit] + 1] - KEYS.home[suit][_home[suit]];
    }
    RemoveFrom(move.from, move.count);
    AddTo(move.to, moving.data(), move.count);
}

std::vector<SolverMove> Position::LegalMoves() const {
    std::vector<SolverMove> moves;
    const auto consider = [&](std::uint8_t face, int from, int to, int count) {
        const SolverMove move{face, static_cast<std::uint8_t>(from), static_cast<std::uint8_t>(to),
                              static_cast<std::uint8_t>(count)};
        if (IsLegal(move)) moves.push_back(move);
    };
    std::vector<std::pair<std::uint8_t, int>> sources;
    for (int c = 0; c < 8; ++c) {
        if (_heights[c] > 0) sources.emplace_back(Top(c), c);
    }
    for (int i = 0; i < 4; ++i) {
        if (_cells[i] != NO_CARD) sources.emplace_back(_cells[i], i + 10);
    }
    for (const auto& [face, from] : sources) {
        for (int f = 0; f < 4; ++f) consider(face, from, f + 20, 1);
        for (int i = 0; i < 4; ++i) consider(face, from, i + 10, 1);
    }
    for (int from = 0; from < 8; ++from) {
        for (int count = 1; count <= RunLength(from); ++count) {
            const std::uint8_t head = _columns[from][_heights[from] - count];
            for (int to = 0; to < 8; ++to) consider(head, from, to, count);
        }
    }
    for (int i = 0; i < 4; ++i) {
        if (_cells[i] == NO_CARD) continue;
        for (int to = 0; to < 8; ++to) consider(_cells[i], i + 10, to, 1);
    }
    return moves;
}

std::uint64_t Position::ComputeHash() const {
    std::uint64_t hash = 0;
    for (int c = 0; c < 8; ++c) {
        for (int d = 0; d < _heights[c]; ++d)
            hash += KEYS.onCard[_columns[c][d]][d == 0 ? TABLE : _columns[c][d - 1]];
    }
    for (std::uint8_t cell : _cells) {
        if (cell != NO_CARD) hash += KEYS.inCell[cell];
    }
    for (std::size_t suit = 0; suit < 4; ++suit) hash += KEYS.home[suit][_home[suit]];
    return hash;
}

bool Position::operator==(const Position& other) const {
    if (_heights != other._heights || _cells != other._cells || _foundations != other._foundations)
        return false;
    for (int c = 0; c < 8; ++c) {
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
    for (int c = 0; c < 8; ++c) {
        std::memcpy(at, _columns[c].data(), MAX_COLUMN);
        at += _heights[c];
    }
    std::memcpy(packed.bytes.data() + 52, _heights.data(), 8);
    std::memcpy(packed.bytes.data() + 60, _cells.data(), 4);
    std::memcpy(packed.bytes.data() + 64, _foundations.data(), 4);
    packed.hash = _hash;
    return packed;
}

Position Position::Unpack(const PackedPosition& packed) {
    Position position;
    std::memcpy(position._heights.data(), packed.bytes.data() + 52, 8);
    std::memcpy(position._cells.data(), packed.bytes.data() + 60, 4);
    std::memcpy(position._foundations.data(), packed.bytes.data() + 64, 4);
    const std::uint8_t* at = packed.bytes.data();
    for (int c = 0; c < 8; ++c) {
        std::memcpy(position._columns[c].data(), at, MAX_COLUMN);
        at += position._heights[c];
    }
    for (std::uint8_t top : position._foundations) {
        if (top != NO_CARD) position._home[SuitOf(top)] = static_cast<std::uint8_t>(ValueOf(top));
    }
    position._hash = packed.hash;
    return position;
}

std::string Position::ToString() const {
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
    for (int c = 0; c < 8; ++c) {
        text.append("\n").append(std::to_string(c)).append(":");
        for (int d = 0; d < _heights[c]; ++d) add(_columns[c][d]);
    }
    return text + "\n";
}

}  // namespace velmora
