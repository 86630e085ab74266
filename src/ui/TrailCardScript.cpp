/*
 * Keeps the trail as card indices and looks each card up in the deck when it is needed. Forming a
 * trail clears the last one first; Update then raises the cards once and lines them up under the
 * first every frame. Letting go runs through PutBackHand, which leaves the work to the card's
 * touch handler where there is one.
 */
#include "ui/TrailCardScript.h"

#include "cards/Card.h"
#include "cards/DeckManager.h"
#include "cards/ImageHolder.h"
#include "flow/GameScript.h"
#include "flow/MasterScript.h"
#include "platform/Object.h"
#include "ui/CardTouchHandler.h"

namespace velmora {

void TrailCardScript::TrailFormation(Card& card) {
    TrailClearing();
    trailCardsList = MasterScript::Instance()->Deck().RunFrom(card);
}

void TrailCardScript::TrailClearing() {
    // The registry may be gone already when the scene is torn down with a run in hand.
    const DeckManager* deck = MasterScript::Instance() ? &MasterScript::Instance()->Deck() : nullptr;
    while (!trailCardsList.empty()) {
        if (Card* card = deck ? deck->CardAt(trailCardsList.back()) : nullptr)
            card->_imageHolder->Effects_LiftCard(false);
        trailCardsList.pop_back();
    }
}

void TrailCardScript::ForgetHand() {
    TrailClearing();
    cardInHand = NO_CARD_IN_HAND;
}

void TrailCardScript::PutBackHand() {
    if (cardInHand == NO_CARD_IN_HAND) return;
    const Card* card = MasterScript::Instance()->Deck().CardAt(cardInHand);
    CardTouchHandler* handler = card ? card->GameObject().GetComponent<CardTouchHandler>() : nullptr;
    if (handler) {
        handler->PutBack();
    } else {
        // With no handler to do it, the hand is emptied here; otherwise Update would try again on
        // every paused frame.
        ForgetHand();
    }
}

void TrailCardScript::OnApplicationPause(bool paused) {
    if (paused) PutBackHand();
}

void TrailCardScript::Update() {
    // This comes before the empty-trail return because a card can be in hand while the trail is
    // empty.
    if (cardInHand != NO_CARD_IN_HAND && GameScript::Instance()->IsPaused()) PutBackHand();
    if (trailCardsList.empty()) {
        canUpdatePosition = true;
        return;
    }
    const DeckManager& deck = MasterScript::Instance()->Deck();
    // One raise per trail is enough: the flag is set again only when Update finds the trail empty.
    if (canUpdatePosition) {
        canUpdatePosition = false;
        for (int cardIndex : trailCardsList) {
            if (Card* card = deck.CardAt(cardIndex)) card->GameObject().SetAsLastSibling();
        }
    }
    // Going from the front, each card is placed from one already placed this frame, so the third
    // hangs two gaps from the first, which is not moved here.
    for (std::size_t i = 0; i + 1 < trailCardsList.size(); ++i) {
        Card* above = deck.CardAt(trailCardsList[i]);
        Card* below = deck.CardAt(trailCardsList[i + 1]);
        if (!above || !below) continue;
        below->GameObject().localPosition =
            above->GameObject().localPosition + Vector3{0, static_cast<float>(DeckManager::REVEALED_GAP), 0};
    }
}

}  // namespace velmora
