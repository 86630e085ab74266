/*
 * Keeps the played games as one JSON document under a single store key, oldest first and cut to
 * the newest MAX_GAMES. Adding a game reads the whole list, appends to it and writes it all back.
 * Reading checks each record on its own, so a bad one is reported and left out without costing the
 * others. The writer and the record reader must agree on the field names.
 */
#include "flow/GameHistory.h"

#include <nlohmann/json.hpp>

#include "cards/PreferenceKeys.h"
#include "flow/DailyDeal.h"
#include "platform/JsonReader.h"
#include "platform/PreferenceStore.h"

namespace velmora {

namespace {

using Json = nlohmann::json;

// The document, its list and the records are kept; anything nested in a record is not.
constexpr int HISTORY_KEEP_DEPTH = 3;

// A missing field, a value ReadInt32 refuses and a negative number all give false. `out` may
// already hold the negative number by then, so it counts only on true.
bool ReadCount(const JsonValue& record, std::string_view name, int& out) {
    const JsonValue* value = record.Find(name);
    return value != nullptr && value->ReadInt32(out) && out >= 0;
}

// Takes only a JSON true or false, not 1 or "true", and leaves `out` alone on failure.
bool ReadFlag(const JsonValue& record, std::string_view name, bool& out) {
    const JsonValue* value = record.Find(name);
    if (value == nullptr || value->kind != JsonValue::Kind::Boolean) return false;
    out = value->boolean;
    return true;
}

/// Why `record` is not a game, or empty when it is one (then put in `game`).
std::string ReadRecord(const JsonValue& record, PlayedGame& game) {
    // The first check that fails gives the reason. `game` may be partly filled by then, so the
    // caller must drop it unless the returned text is empty.
    if (record.kind != JsonValue::Kind::Object) return record.Describe() + " is not a game";
    LocalDateTime day;
    if (!ReadCount(record, "date", game.date) || !DailyDeal::FromDateKey(game.date, day))
        return "its date is not a day (YYYYMMDD)";
    const JsonValue* kind = record.Find("kind");
    const auto dealKind =
        kind != nullptr && kind->kind == JsonValue::Kind::String ? DealKindNamed(kind->text) : std::nullopt;
    // A kind that is missing, is not a string or has an unknown name arrives here as nullopt, so
    // one check covers all three.
    if (!dealKind) return "its deal's kind is not one the game deals";
    // Sets the whole deal before the seed is read into it; fixedTable stays -1, as the record does
    // not carry it.
    game.deal = Deal{.kind = *dealKind};
    const JsonValue* seed = record.Find("seed");
    // Read without ReadCount's lower bound, so a negative seed is accepted.
    if (seed == nullptr || !seed->ReadInt32(game.deal.seed)) return "its seed is not a 32-bit number";
    if (!ReadFlag(record, "won", game.won) || !ReadFlag(record, "assisted", game.assisted))
        return "its won or assisted flag is not true or false";
    if (!ReadCount(record, "moves", game.moves) || !ReadCount(record, "time", game.time) ||
        !ReadCount(record, "score", game.score))
        return "its moves, time or score are not whole numbers from 0 within 32 bits";
    return {};
}

}  // namespace

std::vector<PlayedGame> GameHistory::Games(std::vector<std::string>& problems) const {
    // A key that was never written means no games yet, which is not reported as a problem.
    if (!_store.HasKey(PreferenceKeys::GAME_HISTORY)) return {};
    return FromJson(_store.GetString(PreferenceKeys::GAME_HISTORY), problems);
}

std::vector<PlayedGame> GameHistory::Games() const {
    std::vector<std::string> ignored;
    return Games(ignored);
}

void GameHistory::Add(const PlayedGame& game) {
    // Records that could not be read are missing from this list, so writing it back removes them
    // from the store.
    std::vector<PlayedGame> games = Games();
    games.push_back(game);
    // The oldest games are at the front, so the surplus goes from there. The size test must come
    // first, since with fewer games the subtraction would point before the beginning.
    if (games.size() > MAX_GAMES) games.erase(games.begin(), games.end() - MAX_GAMES);
    _store.SetString(PreferenceKeys::GAME_HISTORY, ToJson(games));
}

std::optional<GameHistory::Average> GameHistory::AverageOfLastWins(const std::vector<PlayedGame>& games) {
    // The sums are 64-bit because several 32-bit times or move counts together can pass the range
    // of an int.
    long long time = 0;
    long long moves = 0;
    long long wins = 0;
    // Walks back from the newest game until enough wins are counted; lost and assisted games are
    // skipped without using up a place.
    for (auto game = games.rbegin(); game != games.rend() && wins < static_cast<long long>(AVERAGE_WINS);
         ++game) {
        if (!game->won || game->assisted) continue;
        time += game->time;
        moves += game->moves;
        ++wins;
    }
    if (wins == 0) return std::nullopt;
    // Adding half the divisor rounds to the nearest whole number: times of 100 and 103 give (203 +
    // 1) / 2 = 102, where plain division would give 101.
    return Average{.time = static_cast<int>((time + wins / 2) / wins),
                   .moves = static_cast<int>((moves + wins / 2) / wins),
                   .wins = static_cast<int>(wins)};
}

std::string GameHistory::ToJson(const std::vector<PlayedGame>& games) {
    // Made as an array so that an empty history is written as [] and not null, which FromJson
    // would refuse as no list.
    Json list = Json::array();
    for (const PlayedGame& game : games) {
        // The kind is stored by name, so the order of the DealKind values can change without
        // altering what kept games mean.
        list.push_back(Json{{"date", game.date},
                            {"kind", DealKindName(game.deal.kind)},
                            {"seed", game.deal.seed},
                            {"won", game.won},
                            {"moves", game.moves},
                            {"time", game.time},
                            {"score", game.score},
                            {"assisted", game.assisted}});
    }
    return Json{{"version", FORMAT_VERSION}, {"games", list}}.dump();
}

std::vector<PlayedGame> GameHistory::FromJson(std::string_view text, std::vector<std::string>& problems) {
    std::string error;
    const auto document = JsonReader::Read(text, HISTORY_KEEP_DEPTH, error);
    if (!document) {
        problems.push_back("the text is not JSON: " + error);
        return {};
    }
    // Find is asked only of an object; any other document gives a null list and so the same
    // problem as one without "games".
    const JsonValue* list = document->kind == JsonValue::Kind::Object ? document->Find("games") : nullptr;
    if (list == nullptr || list->kind != JsonValue::Kind::Array) {
        problems.push_back("the text is not an object with a list of games");
        return {};
    }
    std::vector<PlayedGame> games;
    for (std::size_t i = 0; i < list->items.size(); ++i) {
        PlayedGame game;
        if (std::string why = ReadRecord(list->items[i], game); !why.empty()) {
            // The number counts from 1 over the list as stored, including records already left
            // out.
            problems.push_back("game " + std::to_string(i + 1) + " was left out: " + why);
        } else {
            games.push_back(game);
        }
    }
    // The limit applies after bad records are dropped, so they take no place from readable games,
    // and the number reported counts only the readable ones.
    if (games.size() > MAX_GAMES) {
        problems.push_back("it held " + std::to_string(games.size()) + " games; the newest " +
                           std::to_string(MAX_GAMES) + " are kept");
        games.erase(games.begin(), games.end() - MAX_GAMES);
    }
    return games;
}

}  // namespace velmora
