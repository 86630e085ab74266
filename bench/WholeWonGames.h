#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/driver/Driver.h"

namespace velmora {

/// Whole won games played through the driver as a player plays them: the deal, every move of a
/// win (the solver's answer for the dealt table, each dragged and left to settle), the win
/// panel, New game on it, and the next deal (closing the game's own tip where one shows). The
/// lines that did something are kept, so the same games replay in the window (`--script`) from
/// a store as fresh as the driver's.
class WholeWonGames {
public:
    explicit WholeWonGames(Driver& driver) : _driver(driver) {}

    /// Plays the dealt game to its win and deals the next; false with the reason in `error`.
    bool PlayOne(std::string& error);
    /// Every line run so far, in order, starting with the first deal.
    const std::vector<std::string>& Script() const { return _script; }

    /// Game time from the start to the dealt table, and for the cards to settle after a move.
    static constexpr const char* DEAL = "run 6";
    static constexpr const char* SETTLE = "run 0.3";

private:
    /// Runs and keeps `line`; the answer, empty for none.
    std::string Run(const std::string& line);
    bool Won() const;
    int MovesMade() const;
    /// The solver's moves from the table as it stands, or nothing (the reason in `error`).
    std::optional<std::vector<std::string>> Solve(std::string& error);
    bool PlayTheWin(std::string& error);
    void CloseWhatCoversTheDeal();

    /// Answers asked of the solver in one game before it counts as not won.
    static constexpr int MAX_ANSWERS = 60;

    Driver& _driver;
    std::vector<std::string> _script;
};

}  // namespace velmora
