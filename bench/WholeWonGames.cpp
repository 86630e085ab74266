#include "WholeWonGames.h"

#include "flow/GameScript.h"
#include "platform/JsonReader.h"

namespace velmora {

std::string WholeWonGames::Run(const std::string& line) {
    _script.push_back(line);
    return _driver.Execute(line).value_or("");
}

bool WholeWonGames::Won() const {
    const GameScript* game = GameScript::Instance();
    return game && game->gameState == GameState::gamewon;
}

int WholeWonGames::MovesMade() const {
    const GameScript* game = GameScript::Instance();
    return game ? game->totalMoves : 0;
}

std::optional<std::vector<std::string>> WholeWonGames::Solve(std::string& error) {
    const std::string answer = _driver.Execute("solve").value_or("");
    std::string readError;
    const std::optional<JsonValue> solved = JsonReader::Read(answer, JsonReader::MAX_KEEP_DEPTH, readError);
    const JsonValue* verdict = solved ? solved->Find("verdict") : nullptr;
    const JsonValue* moves = solved ? solved->Find("moves") : nullptr;
    if (!verdict || verdict->text != "winnable" || !moves || moves->items.empty()) {
        error = "the table has no win the solver finds: " + answer;
        return std::nullopt;
    }
    std::vector<std::string> lines;
    for (const JsonValue& move : moves->items) lines.push_back(move.text);
    return lines;
}

bool WholeWonGames::PlayTheWin(std::string& error) {
    // A move the table does not take (the game moved a card home on its own first) ends the
    // answer: the rest is solved again from the table as it stands.
    for (int answers = 0; answers < MAX_ANSWERS && !Won(); ++answers) {
        const std::optional<std::vector<std::string>> moves = Solve(error);
        if (!moves) return false;
        for (const std::string& move : *moves) {
            const int before = MovesMade();
            Run(move);
            Run(SETTLE);
            if (Won()) return true;
            if (MovesMade() == before) {
                if (&move == &moves->front()) {
                    error = "the table does not take the solver's move " + move;
                    return false;
                }
                break;
            }
        }
    }
    if (!Won()) error = "the solver's moves did not win the game";
    return Won();
}

void WholeWonGames::CloseWhatCoversTheDeal() {
    // From the second game of a run a deal shows under the game's own tip, and after a win the
    // game may ask for a rating; the player closes each, in whichever order they come.
    for (const char* closer : {"AdvertCloseButton", "RateNotNowButton", "AdvertCloseButton"}) {
        const std::string line = std::string("press ") + closer;
        if (_driver.Execute(line).value_or("").find("\"error\"") != std::string::npos) continue;
        _script.push_back(line);
        Run("run 1");
    }
}

bool WholeWonGames::PlayOne(std::string& error) {
    if (_script.empty()) Run(DEAL);
    if (!PlayTheWin(error)) return false;
    Run("run 3");  // the last cards home and the win panel
    const std::string pressed = Run("press WinNewGameButton");
    if (pressed.find("\"error\"") != std::string::npos) {
        error = "no New game on the win panel: " + pressed;
        return false;
    }
    Run(DEAL);
    CloseWhatCoversTheDeal();
    return true;
}

}  // namespace velmora
