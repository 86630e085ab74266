/*
 * Answers games-service calls from leaderboards kept as one JSON text in the preference store. A
 * report parses that text into boards, changes one and writes the whole set back; queries parse it
 * again, so the store stays the source of the scores. Sign-in has to come first, because reports
 * and LoadScores do not succeed without it. Callbacks run before the call that received them
 * returns.
 */
#include "platform/LocalGamesService.h"

#include <algorithm>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>

#include "platform/JsonReader.h"
#include "platform/Log.h"
#include "platform/PreferenceStore.h"
#include "platform/WallClock.h"

namespace velmora {

namespace {

using Json = nlohmann::json;

// The stored text is ours, but a hand-edited or damaged store may hold anything: it is read
// only when small and shallow, so reading it can neither exhaust memory nor the stack.
constexpr std::size_t MAX_STORED_BYTES = 64 * 1024;
// WriteBoards nests four deep (document, board, history list, line), so its own text stays within
// this limit.
constexpr int MAX_NESTING = 6;

}  // namespace

LocalGamesService::LocalGamesService(PreferenceStore& store, const WallClock& wall, Log& log)
    : _store(store), _wall(wall), _log(log) {}

void LocalGamesService::Authenticate(std::function<void(bool)> onResult) {
    _signedIn = true;
    // Raised only around the callback, so that a score reported from inside it is marked in the
    // history as sent at sign-in.
    _answeringSignIn = true;
    if (onResult) onResult(true);
    _answeringSignIn = false;
}

void LocalGamesService::ShowLeaderboardUI() {
    if (_signedIn && _presenter) _presenter();
}

void LocalGamesService::ReportScore(std::int64_t score, const std::string& leaderboardId,
                                    std::function<void(bool)> onResult) {
    if (!_signedIn) {
        if (onResult) onResult(false);
        return;
    }
    std::vector<Board> boards = ReadBoards();
    auto board =
        std::find_if(boards.begin(), boards.end(), [&](const Board& b) { return b.id == leaderboardId; });
    if (board == boards.end()) {
        boards.push_back({leaderboardId, score, {}});
        // push_back may move the boards, so the iterator is taken anew.
        board = boards.end() - 1;
    }
    board->best = std::max(board->best, score);
    // A report that repeats the last one (a sign-in after no new win), or of nothing yet, adds no line.
    if (score > 0 && (board->history.empty() || board->history.back().score != score)) {
        board->history.push_back({_wall.Now().Format('/'), score, _answeringSignIn});
        // Drops the oldest lines from the front. Stored text may hold more than one line too many,
        // so the whole excess goes at once.
        if (board->history.size() > HISTORY_LENGTH)
            board->history.erase(board->history.begin(),
                                 board->history.end() - static_cast<std::ptrdiff_t>(HISTORY_LENGTH));
    }
    // Written before the callback runs, so a callback that queries the board finds this report in
    // it.
    WriteBoards(boards);
    if (onResult) onResult(true);
}

// Only the query's leaderboard id counts; its scopes and rank range are not used. A signed-in
// player with no board gets success with no scores.
void LocalGamesService::LoadScores(const LeaderboardQuery& query,
                                   std::function<void(const LeaderboardScores&)> onLoaded) {
    LeaderboardScores result;
    result.success = _signedIn;
    if (_signedIn) {
        result.localUserScore = BestScore(query.leaderboardId);
        if (result.localUserScore) result.scores.push_back(*result.localUserScore);
    }
    if (onLoaded) onLoaded(result);
}

// Unlike LoadScores this does not ask for sign-in; an unknown board gives an empty list.
void LocalGamesService::LoadDefaultScores(const std::string& leaderboardId,
                                          std::function<void(const std::vector<std::int64_t>&)> onLoaded) {
    std::vector<std::int64_t> scores;
    if (const auto best = BestScore(leaderboardId)) scores.push_back(*best);
    if (onLoaded) onLoaded(scores);
}

std::optional<std::int64_t> LocalGamesService::BestScore(const std::string& leaderboardId) const {
    for (const Board& board : ReadBoards()) {
        if (board.id == leaderboardId) return board.best;
    }
    return std::nullopt;
}

std::vector<LocalGamesService::Entry> LocalGamesService::History(const std::string& leaderboardId) const {
    for (Board& board : ReadBoards()) {
        // The boards are this call's own parsed result, so the history can be moved out.
        if (board.id == leaderboardId) return std::move(board.history);
    }
    return {};
}

// Reading can also write: text that cannot be used is set aside and the stored boards are reset,
// even though the method is const.
std::vector<LocalGamesService::Board> LocalGamesService::ReadBoards() const {
    const std::string text = _store.GetString(STORE_KEY, "");
    if (text.empty()) return {};
    std::optional<JsonValue> document;
    std::string error;
    if (text.size() <= MAX_STORED_BYTES && !JsonReader::NestsDeeperThan(text, MAX_NESTING))
        document = JsonReader::Read(text, MAX_NESTING, error);
    if (!document || document->kind != JsonValue::Kind::Object) {
        // Keep what was there for whoever looks into it, and start an empty leaderboard.
        _log.Write("LocalGamesService: the stored leaderboards could not be read; kept under " +
                   std::string(DAMAGED_KEY));
        _store.SetString(DAMAGED_KEY, text);
        _store.SetString(STORE_KEY, "");
        return {};
    }
    // One board per name, the last given, in the order of the names (as they are written).
    std::map<std::string, const JsonValue*> named;
    // The pointers lead into `document`, which must stay alive and unchanged until the loop below
    // ends.
    for (const JsonMember& member : document->members) named[member.name] = &member.value;
    const auto isInteger = [](const JsonValue* value) {
        return value != nullptr && value->kind == JsonValue::Kind::Number && value->isInteger;
    };
    std::vector<Board> boards;
    for (const auto& [id, value] : named) {
        // A board without a whole-number best is skipped alone and the others survive. The next
        // report writes back only what was read, so the skipped board then leaves the store.
        if (value->kind != JsonValue::Kind::Object || !isInteger(value->Find("best"))) continue;
        Board board{id, value->Find("best")->integer, {}};
        const JsonValue* history = value->Find("history");
        if (history != nullptr && history->kind == JsonValue::Kind::Array) {
            for (const JsonValue& line : history->items) {
                const JsonValue* date = line.kind == JsonValue::Kind::Object ? line.Find("date") : nullptr;
                const JsonValue* score = line.kind == JsonValue::Kind::Object ? line.Find("score") : nullptr;
                const JsonValue* atSignIn =
                    line.kind == JsonValue::Kind::Object ? line.Find("signIn") : nullptr;
                // A line needs a text date and a whole-number score, or it alone is dropped. A
                // missing signIn reads as false, which matches WriteBoards leaving it out.
                if (date != nullptr && date->kind == JsonValue::Kind::String && isInteger(score))
                    board.history.push_back({date->text, score->integer,
                                             atSignIn != nullptr &&
                                                 atSignIn->kind == JsonValue::Kind::Boolean &&
                                                 atSignIn->boolean});
            }
        }
        boards.push_back(std::move(board));
    }
    return boards;
}

// Replaces the whole stored text, so `boards` must hold every board to be kept, not just the
// changed one.
void LocalGamesService::WriteBoards(const std::vector<Board>& boards) {
    Json document = Json::object();
    for (const Board& board : boards) {
        Json history = Json::array();
        for (const Entry& entry : board.history) {
            Json line = {{"date", entry.date}, {"score", entry.score}};
            if (entry.atSignIn) line["signIn"] = true;
            history.push_back(std::move(line));
        }
        document[board.id] = {{"best", board.best}, {"history", history}};
    }
    // Compact output. The replace handler puts a replacement character for bytes that are not
    // UTF-8, where the default handler would throw.
    _store.SetString(STORE_KEY, document.dump(-1, ' ', false, Json::error_handler_t::replace));
}

}  // namespace velmora
