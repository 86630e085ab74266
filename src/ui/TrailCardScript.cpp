#include "ui/TrailCardScript.h"

#include <algorithm>

#include "cards/Card.h"
#include "cards/DeckManager.h"
#include "cards/ImageHolder.h"
#include "cards/LocationCode.h"
#include "cards/Rules.h"
#include "flow/GameScript.h"
#include "flow/MasterScript.h"
#include "platform/Object.h"
#include "ui/CardTouchHandler.h"

namespace velmora {

void TrailCardScript::TrailFormation(Card& card) {
    TrailClearing();
    const int column = card.ownerDeckIndex;
    int previousValue = card.cardValue;
    int previousColor = card.cardColor;
    std::vector<int> run{card.sequence};
    if (!LocationCode::IsColumn(column)) return;
    const DeckManager& deck = MasterScript::Instance()->Deck();
    const auto& cards = deck.tableauDeckArray.at(static_cast<std::size_t>(column));
    auto position = std::find(cards.begin(), cards.end(), card.sequence);
    if (position == cards.end()) return;
    for (++position; position != cards.end(); ++position) {
        const Card* next = deck.CardAt(*position);
        if (!next || !Rules::StacksOnColumn(next->cardValue, next->cardColor, previousValue, previousColor))
            return;
        run.push_back(next->sequence);
        previousValue = next->cardValue;
        previousColor = next->cardColor;
    }
    trailCardsList.insert(trailCardsList.end(), run.begin(), run.end());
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
    cardInHand = -1;
}

void TrailCardScript::PutBackHand() {
    if (cardInHand == -1) return;
    const Card* card = MasterScript::Instance()->Deck().CardAt(cardInHand);
    CardTouchHandler* handler = card ? card->GameObject().GetComponent<CardTouchHandler>() : nullptr;
    if (handler) {
        handler->PutBack();
    } else {
        ForgetHand();
    }
}

void TrailCardScript::OnApplicationPause(bool paused) {
    if (paused) PutBackHand();
}

void TrailCardScript::Update() {
    if (cardInHand != -1 && GameScript::Instance()->IsPaused()) PutBackHand();
    if (trailCardsList.empty()) {
        canUpdatePosition = true;
        return;
    }
    const DeckManager& deck = MasterScript::Instance()->Deck();
    if (canUpdatePosition) {
        canUpdatePosition = false;
        for (int cardIndex : trailCardsList) {
            if (Card* card = deck.CardAt(cardIndex)) card->GameObject().SetAsLastSibling();
        }
    }
    for (std::size_t i = 0; i + 1 < trailCardsList.size(); ++i) {
        Card* above = deck.CardAt(trailCardsList[i]);
        Card* below = deck.CardAt(trailCardsList[i + 1]);
        if (!above || !below) continue;
        below->GameObject().localPosition =
            above->GameObject().localPosition + Vector3{0, static_cast<float>(DeckManager::REVEALED_GAP), 0};
    }
}

}  // namespace velmora
