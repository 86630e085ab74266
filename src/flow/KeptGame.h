#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "flow/Deal.h"
#include "flow/UndoDataScript.h"

namespace velmora {

/// The game in progress as the store keeps it between runs, so that a game survives the
/// program being stopped at any moment. One JSON value with a format version:
///   {"version":1,"deal":{"kind":"seeded","seed":7},"order":[52 face indices by card index],
///    "columns":[[card indices]x8],"free":[4 card indices or -1],"foundations":[[...]x4],
///    "undo":[[mode,x,y,count],...],"redo":[[mode,x,y,count],...],"score":S,"moves":M,"time":T,
///    "assisted":false,"helped":false}
/// "redo", the moves undone that redo can play again (the next last), may be absent: none.
/// "helped" (a hint shown or a move undone) may be absent too: not helped.
/// A deal whose cards are not made yet is kept as {"version":1,"dealing":true} (with
/// "classic":N for a classic deal): the game is counted played, and its deal is made again
/// (without counting it twice) at the next start.
struct KeptGame {
    static constexpr int FORMAT_VERSION = 1;

    Deal deal;
    std::vector<int> order;
    std::vector<std::vector<int>> columns;
    std::vector<int> freeCells;
    std::vector<std::vector<int>> foundations;
    std::vector<UndoDataScript> undo;
    std::vector<UndoDataScript> redo;
    int score = 0;
    int moves = 0;
    int time = 0;
    bool assisted = false;
    bool helped = false;

    enum class Reading { game, dealing, laterFormat, damaged };

    std::string ToJson() const;
    /// The mark of a deal under way; `classicNumber` 0 for a deal from the store's seeds.
    static std::string DealingJson(int classicNumber);
    /// Reads and checks a kept value (for a deal under way, only `deal` is set, a classic
    /// number 1..1,000,000): 52 distinct cards each in one pile, foundations from the ace up in one suit, not
    /// all 52 home (a won game is never kept), every count and undo entry in range, a score no more than its
    /// cards home have earned, and an undo history that, taken back newest first on a copy, fits the table at
    /// every step and ends at the table `order` deals, and a redo list that, played again on a copy
    /// (the next first), fits the table at every step. `problem` says what failed.
    static Reading Read(std::string_view text, KeptGame& out, std::string& problem);
    /// The table right after `order` is dealt onto the columns (nothing moved yet).
    static KeptGame Dealt(const Deal& deal, const std::vector<int>& order);
};

}  // namespace velmora
