#pragma once

#include <string_view>

#include "cards/MoveJudge.h"
#include "platform/Component.h"
#include "platform/Vector.h"

namespace velmora {

class Card;
class DeckManager;
class MoveHooks;
class SoundManagerScript;

/// The rules of the table and the carrying out of moves. Each rule operation judges and acts in
/// one call: 1 when it made the move, 0 when it changed nothing. The judging is the shared judge's
/// (MoveJudge), over the facts read off the piles: the card moves with every card lying on it. Every move
/// edits the piles, sets location codes and drawing order, records one undo entry (which counts the move),
/// plays the move sound once, and lays the touched piles out again.
class CardMatchScript : public Component {
public:
    // Set by the table's building, before any move: the piles, the move sound, and the controller
    // that lays out, records and scores each move.
    DeckManager* _deckManager = nullptr;
    SoundManagerScript* _soundManager = nullptr;
    MoveHooks* _moveHooks = nullptr;

    // Rules. Despite the names, each carries the move out when it is legal (1) or changes nothing
    // (0); "Bottom" is the tableau columns.
    int CanPlayToFoundation(Card& a, int b);
    int CanPlayToBottom(Card& a, int b);
    int CanPlayToFree(Card& a, int b);

    // Drop targeting for a card released at its present position: each carries out the drop on
    // the first place whose catch area holds the card, as the rule above answers.
    int GetOffsetFoundation(Card& cardInHand);
    int GetOffsetFree(Card& cardInHand);
    int GetOffsetBottom(Card& cardInHand);
    /// The open rectangle of 80 units either side and 100 above and below a place.
    static bool InCatchArea(Vector3 place, Vector3 point);

    // Moves.
    void MatchCurrentCard(Card& cardInHand);
    void ExchangeInBottom(Card& a, int y);
    void FromFreecellToBottom(Card& a, int y);
    void ExchangeInFoundation(Card& a, int y);
    /// Takes `card` off column `x` ("Down" names the columns here) and lays the column out again.
    void RemoveFromTable(std::string_view loc, int x, Card& card);
    void AddToTable(std::string_view loc, int y, Card& card);

    /// Sends a tapped card to the first foundation, then column, then free cell that takes it.
    void PerformTapOnCard(Card& cardInHand);

private:
    DeckManager& Deck() const;
    MoveHooks& Game() const;
    /// What the judge needs to know of moving the card (with the cards on it) to a location code.
    MoveJudge::MoveFacts FactsOf(const Card& card, int to) const;
    MoveJudge::PileTop DestinationTop(int code) const;
    bool IsLegal(const Card& card, int to) const;
    void PlayMoveSound();
};

}  // namespace velmora
