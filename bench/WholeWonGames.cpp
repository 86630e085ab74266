#include "WholeWonGames.h"

#include "flow/GameScript.h"

namespace velmora {

std::string WholeWonGames::Run(const std::string& line) {
    if (_script) *_script << line << '\n';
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

bool WholeWonGames::PlayTheWin(std::string& error) {
    // Each move is the bar's Hint pressed twice: the first lights the move, the second plays it.
    // While the game is still working out the table, the press finds no move: it waits a little.
    for (int presses = 0; presses < MAX_PRESSES && !Won(); ++presses) {
        const int before = MovesMade();
        Run("press HintButton");
        Run("run 0.1");
        Run("press HintButton");
        Run("run 0.4");  // the cards settle
        if (MovesMade() == before) Run("run 0.5");
    }
    if (!Won()) error = "the game's hints did not win it in " + std::to_string(MAX_PRESSES) + " tries";
    return Won();
}

void WholeWonGames::CloseWhatCoversTheDeal() {
    // From the second game of a run a deal shows under the game's own tip, and after a win the
    // game may ask for a rating; the player closes each, in whichever order they come.
    for (const char* closer : {"AdvertCloseButton", "RateNotNowButton", "AdvertCloseButton"}) {
        const std::string line = std::string("press ") + closer;
        if (_driver.Execute(line).value_or("").find("\"error\"") != std::string::npos) continue;
        if (_script) *_script << line << '\n';
        Run("run 1");
    }
}

bool WholeWonGames::PlayOne(std::string& error) {
    if (!_dealt) Run(DEAL);
    _dealt = true;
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
