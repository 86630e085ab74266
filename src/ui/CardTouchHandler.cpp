#include "ui/CardTouchHandler.h"

#include <algorithm>

#include "cards/Card.h"
#include "cards/CardMatchScript.h"
#include "cards/DeckManager.h"
#include "cards/ImageHolder.h"
#include "flow/GameScript.h"
#include "flow/MasterScript.h"
#include "flow/PreferenceKeys.h"
#include "platform/Engine.h"
#include "ui/TrailCardScript.h"

namespace velmora {

void CardTouchHandler::Start() {
    _rectTransform = &GameObject();
    _card = GameObject().GetComponent<Card>();
    if (_card) _imageHolder = _card->_imageHolder;
}

void CardTouchHandler::OnPointerDown(const PointerEvent& event) {
    if (!_card) Start();
    TrailCardScript& trail = *MasterScript::Instance()->_trailHandle;
    // One finger at a time: a second touch while a card is held changes nothing.
    if (trail.cardInHand != -1) return;
    isDragging = false;
    if (!PickUp()) return;
    isDragging = true;
    _pointerId = event.pointerId;
    origPos = GameObject().localPosition;
    _lastMousePosition = {};
    trail.cardInHand = _card->sequence;
    _pickedFrom = _card->ownerDeckIndex;
    _pickedRun = trail.trailCardsList;
    // The hand follows the finger from now on, not a layout still sliding the cards.
    GetEngine().Tweens().KillAllOf(GameObject().Id());
    const DeckManager& deck = *MasterScript::Instance()->_deckManager;
    for (int cardIndex : _pickedRun) {
        if (Card* card = deck.CardAt(cardIndex)) GetEngine().Tweens().KillAllOf(card->GameObject().Id());
    }
    Effects_DragCard(true);
}

bool CardTouchHandler::PickUp() {
    GameScript& game = *GameScript::Instance();
    if (game.UndoPending()) return false;  // an undo restores the piles first
    TrailCardScript& trail = *MasterScript::Instance()->_trailHandle;
    const int code = _card->ownerDeckIndex;
    if (code >= 0 && code <= 7) {
        if (game.gameState != GameState::playing) return false;
        const int limit = game.CardsTravelCounter(-1);
        trail.TrailFormation(*_card);
        if (static_cast<int>(trail.trailCardsList.size()) > limit) {
            trail.TrailClearing();
            return false;
        }
        return !trail.trailCardsList.empty();
    }
    if (code >= 10 && code <= 13 && game.gameState == GameState::playing) {
        GameObject().SetAsLastSibling();
        return true;
    }
    return false;
}

void CardTouchHandler::OnDrag(const PointerEvent& event) {
    if (!isDragging || event.pointerId != _pointerId) return;
    Vector3 world;
    if (!GetEngine().ScreenPointToWorldPointInRectangle(*_rectTransform, event.screenPosition, world))
        world = {};
    _newPosition = world;
    if (!(_lastMousePosition == Vector3{})) GameObject().SetWorldPosition(_lastMousePosition);
    _lastMousePosition = _newPosition;
}

void CardTouchHandler::OnPointerUp(const PointerEvent& event) {
    if (!isDragging || event.pointerId != _pointerId) return;
    Release(event.canceled);
    TrailCardScript& trail = *MasterScript::Instance()->_trailHandle;
    trail.TrailClearing();
    Effects_DragCard(false);
    isDragging = false;
    trail.cardInHand = -1;
    GameScript::Instance()->CallAutoMove();
}

void CardTouchHandler::Release(bool canceled) {
    GameScript& game = *GameScript::Instance();
    CardMatchScript& match = *MasterScript::Instance()->_cardMatchHandle;
    const bool inPlay = game.gameState == GameState::playing || game.gameState == GameState::gameAuto;
    if (canceled || !inPlay || game.UndoPending() || !StillWherePickedUp()) {
        // The system took the finger away, or something moved the piles under it: the cards
        // only go back to their places.
        game.AlignCards(-1);
        return;
    }
    const float distance = (GameObject().localPosition - origPos).Length();
    if (distance > magnetOffset) {
        match.MatchCurrentCard(*_card);
    } else if (GetEngine().Store().GetInt(PreferenceKeys::TAP_MOVE, 1) == 1) {
        match.PerformTapOnCard(*_card);
    } else {
        game.AlignCards(_card->ownerDeckIndex);
    }
}

bool CardTouchHandler::StillWherePickedUp() const {
    if (_card->ownerDeckIndex != _pickedFrom) return false;
    if (_pickedFrom < 0 || _pickedFrom > 7) return true;
    const auto& column =
        MasterScript::Instance()->_deckManager->tableauDeckArray.at(static_cast<std::size_t>(_pickedFrom));
    if (_pickedRun.size() > column.size()) return false;
    return std::equal(_pickedRun.rbegin(), _pickedRun.rend(), column.rbegin());
}

void CardTouchHandler::Effects_DragCard(bool dragging) {
    if (_imageHolder) _imageHolder->Effects_LiftCard(dragging);
    if (!dragging) return;
    const DeckManager& deck = *MasterScript::Instance()->_deckManager;
    for (int cardIndex : MasterScript::Instance()->_trailHandle->trailCardsList) {
        Card* card = deck.CardAt(cardIndex);
        if (card && card != _card) card->_imageHolder->Effects_LiftCard(true);
    }
}

}  // namespace velmora
