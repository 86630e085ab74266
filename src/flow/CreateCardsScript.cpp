/*
 * Builds a deal's card objects from an order of faces, either shuffled or supplied by the caller,
 * and registers them with the deck manager.
 */
#include "flow/CreateCardsScript.h"

#include "cards/Card.h"
#include "cards/DeckManager.h"
#include "flow/MasterScript.h"
#include "flow/RandomnessScript.h"
#include "platform/Engine.h"

namespace velmora {

void CreateCardsScript::CreateCards() {
    CreateCardsInOrder(MasterScript::Instance()->Randomness().GetShuffledDeckValues());
}

void CreateCardsScript::CreateCardsInOrder(const std::vector<int>& order) {
    DeckManager& deck = MasterScript::Instance()->Deck();
    for (int k = 0; k < static_cast<int>(order.size()); ++k) {
        Object* object = GetEngine().Scene().Instantiate("card", *deck.MainCardsParent);
        if (!object) return;
        // Cards start at the deal pile's place, from which DealCards slides them to their columns.
        object->localPosition = deck.dealerDeck->localPosition;
        // k matches the card's position in cardsList only if that list was empty on entry.
        deck.dealerDeckArray.push_back(k);
        Card* card = object->GetComponent<Card>();
        card->SetCardImageManager(_cardImageManager);
        card->SetData(order[static_cast<std::size_t>(k)], k);
        card->SetFaces();
        card->SetBacks();
        deck.cardsList.push_back(card);
    }
}

}  // namespace velmora
