#pragma once

#include <ostream>
#include <string>

#include "app/driver/Driver.h"

namespace velmora {

/// Whole won games played through the driver as a player plays them: the deal, every move of a
/// win (each the game's own hint on the bar, pressed to light the move and again to play it),
/// the win panel, New game on it, and the next deal (closing what shows over it). The lines
/// that did something may be written out as they run, so the same games replay in the window
/// (`--script`) from a store as fresh as the driver's.
class WholeWonGames {
public:
    /// `script`, when given, receives every line run, one a line, starting with the first deal.
    explicit WholeWonGames(Driver& driver, std::ostream* script = nullptr)
        : _driver(driver), _script(script) {}

    /// Plays the dealt game to its win and deals the next; false with the reason in `error`.
    bool PlayOne(std::string& error);

    /// Game time from the start to the dealt table.
    static constexpr const char* DEAL = "run 6";

private:
    /// Runs `line` and writes it to the script; the answer, empty for none.
    std::string Run(const std::string& line);
    bool Won() const;
    int MovesMade() const;
    bool PlayTheWin(std::string& error);
    void CloseWhatCoversTheDeal();

    /// Tries at a move in one game before it counts as not won.
    static constexpr int MAX_PRESSES = 400;

    Driver& _driver;
    std::ostream* _script;
    bool _dealt = false;
};

}  // namespace velmora
