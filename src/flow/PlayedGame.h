#pragma once

#include "flow/Deal.h"

namespace velmora {

/// One finished game as the history keeps it: won, or left for a new deal after a move.
struct PlayedGame {
    /// The local date the game ended, YYYYMMDD.
    int date = 0;
    /// The kind and seed of its deal (the fixed table is not kept: the seed names the deal).
    Deal deal;
    bool won = false;
    int moves = 0;
    /// Seconds played.
    int time = 0;
    int score = 0;
    /// Played with help: a hint shown, a move undone (going back too), or moves played for the
    /// player by Show me how.
    bool assisted = false;
    friend bool operator==(const PlayedGame&, const PlayedGame&) = default;
};

}  // namespace velmora
