/*
 * Sends the cards of one pile to this place's own local position. The object's tag selects the
 * pile: 0 to 3 index the foundations directly, 4 to 7 less 4 index the free cells, and other tags
 * move nothing.
 */
#include "ui/AlignCardsX.h"

#include <string>

#include "cards/Card.h"
#include "cards/CardMotion.h"
#include "cards/DeckManager.h"
#include "flow/MasterScript.h"
#include "platform/Engine.h"
#include "ui/PlaceTag.h"

namespace velmora {

void AlignCardsX::AlignCardsHere() {
    const int tag = PlaceTag::Of(GameObject());
    const DeckManager& deck = MasterScript::Instance()->Deck();
    const Vector3 place = GameObject().localPosition;
    const double seconds = CardMotion::FlightSeconds(GetEngine(), CARD_MOVE_SECONDS);
    const auto moveHere = [&](int cardIndex) {
        if (Card* card = deck.CardAt(cardIndex)) GetEngine().DOLocalMove(card->GameObject(), place, seconds);
    };
    if (tag >= 0 && tag <= 3) {
        if (deck.objectiveDeckArray.empty()) return;
        for (int cardIndex : deck.objectiveDeckArray.at(static_cast<std::size_t>(tag))) moveHere(cardIndex);
    } else if (tag >= 4 && tag <= 7) {
        if (deck.freeDeckArray.size() < 4) return;
        const int cardIndex = deck.freeDeckArray[static_cast<std::size_t>(tag - 4)];
        // An empty cell holds -1, so there is no card to look up.
        if (cardIndex != -1) moveHere(cardIndex);
    }
}

}  // namespace velmora
