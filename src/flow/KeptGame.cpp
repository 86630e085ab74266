#include "flow/KeptGame.h"

#include <algorithm>
#include <limits>
#include <nlohmann/json.hpp>
#include <numeric>
#include <optional>
#include <utility>

#include "cards/DealPattern.h"
#include "cards/DeckManager.h"
#include "cards/LocationCode.h"
#include "cards/Rules.h"
#include "flow/ClassicDeal.h"
#include "flow/GameScript.h"
#include "platform/JsonReader.h"
#include "solver/Position.h"

namespace velmora {

namespace {

using Json = nlohmann::ordered_json;

constexpr int CARDS = 52;
constexpr int COLUMNS = LocationCode::COLUMN_COUNT;
constexpr int CELLS = LocationCode::FREE_CELL_COUNT;
constexpr int FOUNDATIONS = LocationCode::FOUNDATION_COUNT;
// Far beyond any game a person plays, and small enough to read in an instant.
constexpr std::size_t MAX_TEXT_BYTES = 2'000'000;
constexpr std::size_t MAX_UNDO_ENTRIES = 100'000;
// The format nests three deep (the value, a pile list, a pile); deeper text is refused before
// it is read.
constexpr int MAX_DEPTH = 3;
constexpr int INT_MAX_VALUE = std::numeric_limits<int>::max();

bool IsArray(const JsonValue* value) {
    return value != nullptr && value->kind == JsonValue::Kind::Array;
}

// Both bounds are allowed values, and out is left untouched on failure.
bool ReadInt(const JsonValue& value, int min, int max, int& out) {
    std::int32_t number = 0;
    if (!value.ReadInt32(number) || number < min || number > max) return false;
    out = number;
    return true;
}

// A missing member fails just like one out of range.
bool ReadIntMember(const JsonValue& object, const char* name, int min, int max, int& out) {
    const JsonValue* member = object.Find(name);
    return member != nullptr && ReadInt(*member, min, max, out);
}

/// `count` piles, each an array of card indices.
bool ReadPiles(const JsonValue* value, std::size_t count, std::vector<std::vector<int>>& out) {
    // The number of piles must match exactly, since the table is later indexed by pile number
    // without further checks here.
    if (!IsArray(value) || value->items.size() != count) return false;
    out.assign(count, {});
    for (std::size_t p = 0; p < count; ++p) {
        const JsonValue& pile = value->items[p];
        // Only bounds a single pile; a card that appears twice is left for TableProblem to find.
        if (!IsArray(&pile) || pile.items.size() > static_cast<std::size_t>(CARDS)) return false;
        for (const JsonValue& entry : pile.items) {
            int cardIndex = 0;
            if (!ReadInt(entry, 0, CARDS - 1, cardIndex)) return false;
            out[p].push_back(cardIndex);
        }
    }
    return true;
}

bool ReadDeal(const JsonValue* value, Deal& deal) {
    if (value == nullptr || value->kind != JsonValue::Kind::Object) return false;
    const JsonValue* kindName = value->Find("kind");
    if (kindName == nullptr || kindName->kind != JsonValue::Kind::String) return false;
    const auto kind = DealKindNamed(kindName->text);
    if (!kind) return false;
    deal.kind = *kind;
    const char* seedName = deal.kind == DealKind::classic ? "number" : "seed";
    if (!ReadIntMember(*value, seedName, std::numeric_limits<int>::min(), INT_MAX_VALUE, deal.seed))
        return false;
    if (deal.kind == DealKind::classic && !ClassicDeal::IsNumber(deal.seed)) return false;
    deal.fixedTable = -1;
    return value->Find("fixed") == nullptr || ReadIntMember(*value, "fixed", 0, 4, deal.fixedTable);
}

/// The piles an undo entry names must exist for its kind of move.
bool UndoEntryInRange(const UndoDataScript& entry) {
    // The undo code uses x and y directly as pile positions, and an entry outside its piles would
    // make the checked access there throw. x is the pile the cards left, y the one they went to.
    const auto column = [](int i) { return i >= 0 && i < COLUMNS; };
    const auto cell = [](int i) { return i >= 0 && i < CELLS; };
    const auto foundation = [](int i) { return i >= 0 && i < FOUNDATIONS; };
    // Only a move between columns can carry a run.
    if (entry.mode != UndoMode::ColumnToColumn && entry.count != 1) return false;
    switch (entry.mode) {
        case UndoMode::ColumnToColumn:
            // The count is bounded only by the deck, not by the column's length at that time;
            // UndoToBottom cuts it to the cards it finds.
            return column(entry.x) && column(entry.y) && entry.x != entry.y && entry.count >= 1 &&
                   entry.count <= CARDS;
        case UndoMode::ColumnToFreeCell:
            return column(entry.x) && cell(entry.y);
        case UndoMode::FreeCellToFreeCell:
            return cell(entry.x) && cell(entry.y) && entry.x != entry.y;
        case UndoMode::FreeCellToColumn:
            return cell(entry.x) && column(entry.y);
        case UndoMode::ColumnToFoundation:
            return column(entry.x) && foundation(entry.y);
        case UndoMode::FreeCellToFoundation:
            return cell(entry.x) && foundation(entry.y);
    }
    return false;
}

// Each entry is an array of exactly four numbers: mode, x, y and count, in the order ToJson writes
// them.
bool ReadUndo(const JsonValue* value, std::vector<UndoDataScript>& out) {
    if (!IsArray(value) || value->items.size() > MAX_UNDO_ENTRIES) return false;
    for (const JsonValue& item : value->items) {
        int numbers[4] = {};
        if (!IsArray(&item) || item.items.size() != 4) return false;
        for (std::size_t i = 0; i < 4; ++i) {
            // A rough bound shared by all four numbers; the narrower limits depend on the mode and
            // come from UndoEntryInRange.
            if (!ReadInt(item.items[i], 0, CARDS, numbers[i])) return false;
        }
        constexpr int FIRST_MODE = static_cast<int>(UndoMode::ColumnToColumn);
        constexpr int LAST_MODE = static_cast<int>(UndoMode::FreeCellToFoundation);
        // Checked before the cast, so that no number outside the listed modes becomes an UndoMode.
        if (numbers[0] < FIRST_MODE || numbers[0] > LAST_MODE) return false;
        const UndoDataScript entry(static_cast<UndoMode>(numbers[0]), numbers[1], numbers[2], numbers[3]);
        if (!UndoEntryInRange(entry)) return false;
        out.push_back(entry);
    }
    return true;
}

/// Every card index in exactly one pile; each foundation from the ace up in one suit. The order
/// is checked here; the piles, as faces, by the position's own check.
std::string TableProblem(const KeptGame& game) {
    std::vector<int> faces = game.order;
    std::sort(faces.begin(), faces.end());
    for (int face = 0; face < CARDS; ++face) {
        if (faces[static_cast<std::size_t>(face)] != face) return "its order is not the 52 cards";
    }
    const auto faceOf = [&game](int cardIndex) { return game.order[static_cast<std::size_t>(cardIndex)]; };
    for (const auto& foundation : game.foundations) {
        for (std::size_t i = 0; i < foundation.size(); ++i) {
            const int face = faceOf(foundation[i]);
            const bool inOrder =
                i == 0 ? Rules::StartsFoundation(Rules::ValueOfFace(face))
                       : Rules::StacksOnFoundation(Rules::ValueOfFace(face), Rules::SuitOfFace(face),
                                                   Rules::ValueOfFace(faceOf(foundation[i - 1])),
                                                   Rules::SuitOfFace(faceOf(foundation[i - 1])));
            if (!inOrder) return "a foundation does not run from the ace up in one suit";
        }
    }
    const auto facesOf = [&faceOf](const std::vector<std::vector<int>>& piles) {
        std::vector<std::vector<int>> out;
        for (const auto& pile : piles) {
            out.emplace_back();
            for (int cardIndex : pile) out.back().push_back(faceOf(cardIndex));
        }
        return out;
    };
    std::vector<int> cells;
    for (int cardIndex : game.freeCells)
        cells.push_back(cardIndex == DeckManager::EMPTY_CELL ? cardIndex
                                                             : faceOf(cardIndex));  // empty the same way
    if (!Position::FromPiles(facesOf(game.columns), cells, facesOf(game.foundations)))
        return "its piles do not hold each of the 52 cards once";
    return {};
}

int CardsHome(const KeptGame& game) {
    std::size_t home = 0;
    for (const auto& foundation : game.foundations) home += foundation.size();
    return static_cast<int>(home);
}

/// Puts the table back as it stood before `entry`'s move, as Undo does; false when the entry
/// does not fit the table (a pile it takes from is short, or a free cell it fills is taken).
bool TakeBack(const UndoDataScript& entry, KeptGame& table) {
    auto& cells = table.freeCells;
    const auto x = static_cast<std::size_t>(entry.x);
    const auto y = static_cast<std::size_t>(entry.y);
    const auto takeTop = [](std::vector<int>& pile, int& cardIndex) {
        if (pile.empty()) return false;
        cardIndex = pile.back();
        pile.pop_back();
        return true;
    };
    const auto takeFromCell = [&cells](std::size_t cell, int& cardIndex) {
        cardIndex = std::exchange(cells[cell], DeckManager::EMPTY_CELL);
        return cardIndex >= 0;
    };
    const auto putInCell = [&cells](std::size_t cell, int cardIndex) {
        if (cells[cell] != DeckManager::EMPTY_CELL) return false;
        cells[cell] = cardIndex;
        return true;
    };
    int cardIndex = -1;
    switch (entry.mode) {
        case UndoMode::ColumnToColumn: {
            auto& from = table.columns[y];
            const auto count = static_cast<std::size_t>(entry.count);
            if (from.size() < count) return false;
            const auto runStart = from.end() - static_cast<std::ptrdiff_t>(count);
            table.columns[x].insert(table.columns[x].end(), runStart, from.end());
            from.erase(runStart, from.end());
            return true;
        }
        case UndoMode::ColumnToFreeCell:
            if (!takeFromCell(y, cardIndex)) return false;
            table.columns[x].push_back(cardIndex);
            return true;
        case UndoMode::FreeCellToFreeCell:
            return takeFromCell(y, cardIndex) && putInCell(x, cardIndex);
        case UndoMode::FreeCellToColumn:
            return takeTop(table.columns[y], cardIndex) && putInCell(x, cardIndex);
        case UndoMode::ColumnToFoundation:
            if (!takeTop(table.foundations[y], cardIndex)) return false;
            table.columns[x].push_back(cardIndex);
            return true;
        case UndoMode::FreeCellToFoundation:
            return takeTop(table.foundations[y], cardIndex) && putInCell(x, cardIndex);
    }
    return false;
}

/// Plays `entry`'s move again on the table it left, as Redo does; false when the entry does not
/// fit the table (a pile it takes from is short, or a free cell it fills is taken). Redo itself
/// judges the move by the table's rules when it is played.
bool PlayAgain(const UndoDataScript& entry, KeptGame& table) {
    auto& cells = table.freeCells;
    const auto x = static_cast<std::size_t>(entry.x);
    const auto y = static_cast<std::size_t>(entry.y);
    int cardIndex = -1;
    if (IsFromColumn(entry.mode)) {
        auto& from = table.columns[x];
        const auto count = static_cast<std::size_t>(entry.count);
        if (from.size() < count) return false;
        if (entry.mode == UndoMode::ColumnToColumn) {
            const auto runStart = from.end() - static_cast<std::ptrdiff_t>(count);
            table.columns[y].insert(table.columns[y].end(), runStart, from.end());
            from.erase(runStart, from.end());
            return true;
        }
        cardIndex = from.back();
        from.pop_back();
    } else {
        cardIndex = std::exchange(cells[x], DeckManager::EMPTY_CELL);
        if (cardIndex < 0) return false;
    }
    switch (entry.mode) {
        case UndoMode::ColumnToFreeCell:
        case UndoMode::FreeCellToFreeCell:
            if (cells[y] != DeckManager::EMPTY_CELL) return false;
            cells[y] = cardIndex;
            return true;
        case UndoMode::FreeCellToColumn:
            table.columns[y].push_back(cardIndex);
            return true;
        case UndoMode::ColumnToFoundation:
        case UndoMode::FreeCellToFoundation:
            table.foundations[y].push_back(cardIndex);
            return true;
        case UndoMode::ColumnToColumn:
            break;
    }
    return false;
}

std::string RedoProblem(const KeptGame& game) {
    KeptGame table = game;
    for (auto entry = game.redo.rbegin(); entry != game.redo.rend(); ++entry) {
        if (!PlayAgain(*entry, table)) return "its redo list does not fit its table";
    }
    return {};
}

/// Undo must be able to take every move back: the history, taken back newest first on a copy
/// of the table, fits the table at every step and ends at the deal's own table. Each step only
/// moves cards between piles and never onto a foundation or a taken free cell, so every table
/// on the way holds each card once and its foundations in order.
std::string HistoryProblem(const KeptGame& game) {
    KeptGame table;
    table.columns = game.columns;
    table.freeCells = game.freeCells;
    table.foundations = game.foundations;
    for (auto entry = game.undo.rbegin(); entry != game.undo.rend(); ++entry) {
        if (!TakeBack(*entry, table)) return "its undo history does not fit its table";
    }
    const KeptGame dealt = KeptGame::Dealt(game.deal, game.order);
    if (table.columns != dealt.columns || table.freeCells != dealt.freeCells ||
        table.foundations != dealt.foundations)
        return "its undo history does not lead back to its deal";
    return {};
}

/// The table itself, then what it implies: a game still to play, a score its cards home have
/// earned, and a history that Undo can take back to the deal.
std::string GameProblem(const KeptGame& game) {
    if (std::string why = TableProblem(game); !why.empty()) return why;
    const int home = CardsHome(game);
    if (home == CARDS) return "all its cards are home: it is a won game, which is not kept";
    // Points come only with cards home, and Undo takes them away with the card, so no game
    // has more than those cards have earned until its win.
    if (game.score > home * GameScript::POINTS_PER_CARD_HOME)
        return "its score is more than its cards home have earned";
    if (std::string why = HistoryProblem(game); !why.empty()) return why;
    return RedoProblem(game);
}

/// The mark of a game stopped while its cards were dealt, and the deal it was: the problem, or
/// nullptr when it reads.
const char* ReadDealing(const JsonValue& dealing, const JsonValue& value, Deal& deal) {
    if (dealing.kind != JsonValue::Kind::Boolean || !dealing.boolean) return "its dealing mark is not true";
    deal = Deal{};
    if (value.Find("classic") != nullptr) {
        deal.kind = DealKind::classic;
        if (!ReadIntMember(value, "classic", ClassicDeal::FIRST, ClassicDeal::LAST, deal.seed))
            return "its classic deal number is out of range";
    }
    return nullptr;
}

/// The deal, its order, the piles and the undo and redo lists, each in its range: the problem, or
/// nullptr when they read. Whether they fit together is GameProblem's to say.
const char* ReadTable(const JsonValue& value, KeptGame& game) {
    if (!ReadDeal(value.Find("deal"), game.deal)) return "its deal is unknown";
    const JsonValue* order = value.Find("order");
    if (!IsArray(order) || order->items.size() != CARDS) return "its order is not 52 cards";
    for (const JsonValue& face : order->items) {
        int f = 0;
        if (!ReadInt(face, 0, CARDS - 1, f)) return "its order is not 52 cards";
        game.order.push_back(f);
    }
    if (!ReadPiles(value.Find("columns"), COLUMNS, game.columns) ||
        !ReadPiles(value.Find("foundations"), FOUNDATIONS, game.foundations))
        return "its piles are not eight columns and four foundations";
    const JsonValue* cells = value.Find("free");
    if (!IsArray(cells) || cells->items.size() != CELLS) return "its free cells are not four";
    for (const JsonValue& cell : cells->items) {
        int cardIndex = 0;
        if (!ReadInt(cell, DeckManager::EMPTY_CELL, CARDS - 1, cardIndex))
            return "a free cell holds no card index";
        game.freeCells.push_back(cardIndex);
    }
    if (!ReadUndo(value.Find("undo"), game.undo)) return "its undo history is out of range";
    // Kept games from before redo have no redo list.
    if (const JsonValue* redo = value.Find("redo"); redo != nullptr && !ReadUndo(redo, game.redo))
        return "its redo list is out of range";
    return nullptr;
}

Json EntriesJson(const std::vector<UndoDataScript>& entries) {
    Json out = Json::array();
    for (const UndoDataScript& entry : entries) out.push_back({entry.mode, entry.x, entry.y, entry.count});
    return out;
}

// The ordered JSON type keeps members as inserted, so the kind comes first in the text.
Json DealJson(const Deal& deal) {
    Json out{{"kind", DealKindName(deal.kind)},
             {deal.kind == DealKind::classic ? "number" : "seed", deal.seed}};
    if (deal.fixedTable >= 0) out["fixed"] = deal.fixedTable;
    return out;
}

}  // namespace

std::string KeptGame::ToJson() const {
    const Json out{{"version", FORMAT_VERSION},
                   {"deal", DealJson(deal)},
                   {"order", order},
                   {"columns", columns},
                   {"free", freeCells},
                   {"foundations", foundations},
                   {"undo", EntriesJson(undo)},
                   {"redo", EntriesJson(redo)},
                   {"score", score},
                   {"moves", moves},
                   {"time", time},
                   {"assisted", assisted},
                   {"helped", helped}};
    return out.dump();
}

// Marks a deal that has begun but has no table to keep yet. 0 means no classic number and leaves
// the member out; 617 adds "classic":617, which Read turns back into a classic deal with seed 617.
std::string KeptGame::DealingJson(int classicNumber) {
    Json mark{{"version", FORMAT_VERSION}, {"dealing", true}};
    if (classicNumber != 0) mark["classic"] = classicNumber;
    return mark.dump();
}

KeptGame::Reading KeptGame::Read(std::string_view text, KeptGame& out, std::string& problem) {
    const auto damaged = [&problem](const char* why) {
        problem = why;
        return Reading::damaged;
    };
    if (text.size() > MAX_TEXT_BYTES) return damaged("it is too long");
    if (JsonReader::NestsDeeperThan(text, MAX_DEPTH)) return damaged("it is nested deeper than a kept game");
    std::string error;
    const std::optional<JsonValue> document = JsonReader::Read(text, MAX_DEPTH, error);
    if (!document || document->kind != JsonValue::Kind::Object) return damaged("it is not a JSON object");
    const JsonValue& value = *document;
    int version = 0;
    if (!ReadIntMember(value, "version", 1, INT_MAX_VALUE, version))
        return damaged("it has no format version");
    if (version > FORMAT_VERSION) {
        problem = "it was kept by a later version of the game (format " + std::to_string(version) + ")";
        return Reading::laterFormat;
    }
    if (const JsonValue* dealing = value.Find("dealing")) {
        if (const char* why = ReadDealing(*dealing, value, out.deal)) return damaged(why);
        return Reading::dealing;
    }
    KeptGame game;
    if (const char* why = ReadTable(value, game)) return damaged(why);
    if (!ReadIntMember(value, "score", 0, INT_MAX_VALUE, game.score) ||
        !ReadIntMember(value, "moves", static_cast<int>(game.undo.size()), INT_MAX_VALUE, game.moves) ||
        !ReadIntMember(value, "time", 0, INT_MAX_VALUE, game.time))
        return damaged("its score, moves or time are out of range");
    const JsonValue* assisted = value.Find("assisted");
    if (assisted == nullptr || assisted->kind != JsonValue::Kind::Boolean)
        return damaged("its assisted flag is not set");
    game.assisted = assisted->boolean;
    // Kept games from before the history have no helped flag.
    if (const JsonValue* helped = value.Find("helped"); helped != nullptr) {
        if (helped->kind != JsonValue::Kind::Boolean) return damaged("its helped flag is not true or false");
        game.helped = helped->boolean;
    }
    if (std::string why = GameProblem(game); !why.empty()) {
        problem = why;
        return Reading::damaged;
    }
    out = std::move(game);
    return Reading::game;
}

KeptGame KeptGame::Dealt(const Deal& deal, const std::vector<int>& order) {
    KeptGame game;
    game.deal = deal;
    game.order = order;
    std::vector<int> cardIndices(order.size());
    std::iota(cardIndices.begin(), cardIndices.end(), 0);
    game.columns = DealPattern::LayOut(cardIndices);
    game.freeCells.assign(CELLS, DeckManager::EMPTY_CELL);
    game.foundations.assign(FOUNDATIONS, {});
    return game;
}

}  // namespace velmora
