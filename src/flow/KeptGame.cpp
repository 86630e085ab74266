#include "flow/KeptGame.h"

#include <limits>
#include <nlohmann/json.hpp>

#include "cards/LocationCode.h"
#include "cards/Rules.h"
#include "flow/GameScript.h"
#include "platform/JsonReader.h"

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
// The format nests three deep (the value, a pile list, a pile); the text is checked before it
// is parsed, so no depth of nesting can exhaust the stack.
constexpr int MAX_DEPTH = 3;
constexpr int INT_MAX_VALUE = std::numeric_limits<int>::max();

bool ReadInt(const Json& value, int min, int max, int& out) {
    if (!value.is_number_integer()) return false;
    if (value.is_number_unsigned()) {
        const auto number = value.get<std::uint64_t>();
        if (number > static_cast<std::uint64_t>(max)) return false;
        out = static_cast<int>(number);
        return out >= min;
    }
    const auto number = value.get<std::int64_t>();
    if (number < min || number > max) return false;
    out = static_cast<int>(number);
    return true;
}

bool ReadIntMember(const Json& object, const char* name, int min, int max, int& out) {
    return object.contains(name) && ReadInt(object[name], min, max, out);
}

/// `count` piles, each an array of card indices.
bool ReadPiles(const Json& value, std::size_t count, std::vector<std::vector<int>>& out) {
    if (!value.is_array() || value.size() != count) return false;
    out.assign(count, {});
    for (std::size_t p = 0; p < count; ++p) {
        const Json& pile = value[p];
        if (!pile.is_array() || pile.size() > static_cast<std::size_t>(CARDS)) return false;
        for (const Json& entry : pile) {
            int cardIndex = 0;
            if (!ReadInt(entry, 0, CARDS - 1, cardIndex)) return false;
            out[p].push_back(cardIndex);
        }
    }
    return true;
}

bool ReadDeal(const Json& value, Deal& deal) {
    if (!value.is_object() || !value.contains("kind") || !value["kind"].is_string()) return false;
    const auto kind = DealKindNamed(value["kind"].get<std::string>());
    if (!kind) return false;
    deal.kind = *kind;
    const char* seedName = deal.kind == DealKind::classic ? "number" : "seed";
    if (!ReadIntMember(value, seedName, std::numeric_limits<int>::min(), INT_MAX_VALUE, deal.seed))
        return false;
    deal.fixedTable = -1;
    return !value.contains("fixed") || ReadIntMember(value, "fixed", 0, 4, deal.fixedTable);
}

/// The piles an undo entry names must exist for its kind of move.
bool UndoEntryInRange(const UndoDataScript& entry) {
    const auto column = [](int i) { return i >= 0 && i < COLUMNS; };
    const auto cell = [](int i) { return i >= 0 && i < CELLS; };
    const auto foundation = [](int i) { return i >= 0 && i < FOUNDATIONS; };
    if (entry.mode != UndoMode::ColumnToColumn && entry.count != 1) return false;
    switch (entry.mode) {
        case UndoMode::ColumnToColumn:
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

bool ReadUndo(const Json& value, std::vector<UndoDataScript>& out) {
    if (!value.is_array() || value.size() > MAX_UNDO_ENTRIES) return false;
    for (const Json& item : value) {
        int numbers[4] = {};
        if (!item.is_array() || item.size() != 4) return false;
        for (std::size_t i = 0; i < 4; ++i) {
            if (!ReadInt(item[i], 0, CARDS, numbers[i])) return false;
        }
        constexpr int FIRST_MODE = static_cast<int>(UndoMode::ColumnToColumn);
        constexpr int LAST_MODE = static_cast<int>(UndoMode::FreeCellToFoundation);
        if (numbers[0] < FIRST_MODE || numbers[0] > LAST_MODE) return false;
        const UndoDataScript entry(static_cast<UndoMode>(numbers[0]), numbers[1], numbers[2], numbers[3]);
        if (!UndoEntryInRange(entry)) return false;
        out.push_back(entry);
    }
    return true;
}

/// Every card index in exactly one pile; each foundation from the ace up in one suit.
std::string TableProblem(const KeptGame& game) {
    std::vector<int> seen(CARDS, 0);
    for (int face : game.order) {
        if (face < 0 || face >= CARDS || seen[static_cast<std::size_t>(face)]++ > 0)
            return "its order is not the 52 cards";
    }
    seen.assign(CARDS, 0);
    const auto count = [&seen](int cardIndex) { ++seen[static_cast<std::size_t>(cardIndex)]; };
    for (const auto& column : game.columns)
        for (int cardIndex : column) count(cardIndex);
    for (int cardIndex : game.freeCells)
        if (cardIndex >= 0) count(cardIndex);
    for (const auto& foundation : game.foundations)
        for (int cardIndex : foundation) count(cardIndex);
    for (int n : seen) {
        if (n != 1) return "its piles do not hold each of the 52 cards once";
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
    return {};
}

Json DealJson(const Deal& deal) {
    Json out{{"kind", DealKindName(deal.kind)},
             {deal.kind == DealKind::classic ? "number" : "seed", deal.seed}};
    if (deal.fixedTable >= 0) out["fixed"] = deal.fixedTable;
    return out;
}

}  // namespace

std::string KeptGame::ToJson() const {
    Json undoEntries = Json::array();
    for (const UndoDataScript& entry : undo)
        undoEntries.push_back({entry.mode, entry.x, entry.y, entry.count});
    const Json out{{"version", FORMAT_VERSION},
                   {"deal", DealJson(deal)},
                   {"order", order},
                   {"columns", columns},
                   {"free", freeCells},
                   {"foundations", foundations},
                   {"undo", undoEntries},
                   {"score", score},
                   {"moves", moves},
                   {"time", time},
                   {"assisted", assisted}};
    return out.dump();
}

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
    const Json value = Json::parse(text, nullptr, false);
    if (value.is_discarded() || !value.is_object()) return damaged("it is not a JSON object");
    int version = 0;
    if (!ReadIntMember(value, "version", 1, INT_MAX_VALUE, version))
        return damaged("it has no format version");
    if (version > FORMAT_VERSION) {
        problem = "it was kept by a later version of the game (format " + std::to_string(version) + ")";
        return Reading::laterFormat;
    }
    if (value.contains("dealing")) {
        if (value["dealing"] != true) return damaged("its dealing mark is not true");
        out.deal = Deal{};
        if (value.contains("classic")) {
            out.deal.kind = DealKind::classic;
            if (!ReadIntMember(value, "classic", 1, INT_MAX_VALUE, out.deal.seed))
                return damaged("its classic deal number is out of range");
        }
        return Reading::dealing;
    }
    KeptGame game;
    if (!value.contains("deal") || !ReadDeal(value["deal"], game.deal)) return damaged("its deal is unknown");
    if (!value.contains("order") || !value["order"].is_array() || value["order"].size() != CARDS)
        return damaged("its order is not 52 cards");
    for (const Json& face : value["order"]) {
        int f = 0;
        if (!ReadInt(face, 0, CARDS - 1, f)) return damaged("its order is not 52 cards");
        game.order.push_back(f);
    }
    if (!value.contains("columns") || !ReadPiles(value["columns"], COLUMNS, game.columns) ||
        !value.contains("foundations") || !ReadPiles(value["foundations"], FOUNDATIONS, game.foundations))
        return damaged("its piles are not eight columns and four foundations");
    if (!value.contains("free") || !value["free"].is_array() || value["free"].size() != CELLS)
        return damaged("its free cells are not four");
    for (const Json& cell : value["free"]) {
        int cardIndex = 0;
        if (!ReadInt(cell, -1, CARDS - 1, cardIndex)) return damaged("a free cell holds no card index");
        game.freeCells.push_back(cardIndex);
    }
    if (!value.contains("undo") || !ReadUndo(value["undo"], game.undo))
        return damaged("its undo history is out of range");
    if (!ReadIntMember(value, "score", 0, INT_MAX_VALUE, game.score) ||
        !ReadIntMember(value, "moves", static_cast<int>(game.undo.size()), INT_MAX_VALUE, game.moves) ||
        !ReadIntMember(value, "time", 0, INT_MAX_VALUE, game.time))
        return damaged("its score, moves or time are out of range");
    if (!value.contains("assisted") || !value["assisted"].is_boolean())
        return damaged("its assisted flag is not set");
    game.assisted = value["assisted"].get<bool>();
    if (std::string why = TableProblem(game); !why.empty()) {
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
    game.columns.assign(COLUMNS, {});
    for (std::size_t k = 0; k < order.size() && k < GameScript::distPat.size(); ++k)
        game.columns[static_cast<std::size_t>(GameScript::distPat[k] - 1)].push_back(static_cast<int>(k));
    game.freeCells.assign(CELLS, -1);
    game.foundations.assign(FOUNDATIONS, {});
    return game;
}

}  // namespace velmora
