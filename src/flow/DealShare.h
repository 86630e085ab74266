#pragma once

#include <string>
#include <string_view>

#include "flow/Deal.h"

namespace velmora {

/// What a player shares of the deal on the table: its link, which opens the same deal on any
/// device, and how their game stands, moves and time.
class DealShare {
public:
    /// How the shared game stands.
    struct Game {
        Deal deal{};
        int dailyDate = 0;  ///< YYYYMMDD, for a deal of the day
        int moves = 0;
        int seconds = 0;
        bool won = false;
    };

    /// `?deal=N` for a classic deal, `?daily=YYYY-MM-DD` for a deal of the day, after
    /// `pageAddress`; a deal of the player's own series has no name a link could carry, so its
    /// link is the page alone.
    static std::string Link(std::string_view pageAddress, const Game& game);
    /// The whole text, ending in the link.
    static std::string Text(std::string_view title, std::string_view pageAddress, const Game& game);

private:
    /// "deal 617", "the deal of the day of 2027-01-04", or "a deal".
    static std::string DealName(const Game& game);
    static std::string DateText(int date);
};

}  // namespace velmora
