#pragma once

#include "cards/UndoMode.h"

namespace velmora {

/// What a move carried out on the table asks of the game around it: the table's rules stand below
/// the controller, which fills this hook when the table is built. Each call comes after the piles
/// are edited, in the order the move makes them.
class MoveHooks {
public:
    /// What a card put on a foundation earns.
    static constexpr int POINTS_PER_CARD_HOME = 15;

    /// What AlignCards takes for every pile of the table at once.
    static constexpr int EVERY_PILE = -1;

    /// Lays out the cards of the pile of location code `e` again (EVERY_PILE: every pile). A
    /// foundation's code lays out nothing: a move home lays out every pile.
    virtual void AlignCards(int e) = 0;
    /// Records a move whose piles are already edited: it counts, is kept, and the hint follows it.
    virtual void SetMemoryData(UndoMode mode, int x, int y, int count) = 0;
    /// Adds `e` points to the score.
    virtual void UpdateScore(int e) = 0;
    /// Ends the game when every card is home.
    virtual void CheckGameOver() = 0;

protected:
    ~MoveHooks() = default;
};

}  // namespace velmora
