/*
 * Carries a card, or a run from a column, from press to release. OnPointerDown claims the shared
 * cardInHand once PickUp agrees, OnDrag moves the card, and OnPointerUp lets Release choose
 * between a drop, a tap and a return. EndHand then clears the trail and frees the hand for the
 * next touch. A cancelled touch skips Release and sends the cards back.
 */
#include "ui/CardTouchHandler.h"

#include <algorithm>
#include <cmath>

#include "cards/Card.h"
#include "cards/CardMatchScript.h"
#include "cards/DeckManager.h"
#include "cards/ImageHolder.h"
#include "cards/LocationCode.h"
#include "cards/PreferenceKeys.h"
#include "flow/GameScript.h"
#include "flow/MasterScript.h"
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
    TrailCardScript& trail = MasterScript::Instance()->Trail();
    // One finger at a time: a second touch while a card is held changes nothing.
    if (trail.cardInHand != TrailCardScript::NO_CARD_IN_HAND) return;
    // Stays false if PickUp refuses, and the later drag, release and cancel events of that touch
    // are then ignored.
    isDragging = false;
    if (!PickUp()) return;
    isDragging = true;
    _pointerId = event.pointerId;
    _downScreen = event.screenPosition;
    _fingerTravel = 0;
    origPos = GameObject().localPosition;
    _lastMousePosition = {};
    trail.cardInHand = _card->sequence;
    // The starting pile and run are noted here so that StillWherePickedUp can compare them at
    // release.
    _pickedFrom = _card->ownerDeckIndex;
    _pickedRun = trail.trailCardsList;
    // The hand follows the finger from now on, not a layout still sliding the cards.
    GetEngine().Tweens().KillAllOf(GameObject().Id());
    const DeckManager& deck = MasterScript::Instance()->Deck();
    for (int cardIndex : _pickedRun) {
        if (Card* card = deck.CardAt(cardIndex)) GetEngine().Tweens().KillAllOf(card->GameObject().Id());
    }
    Effects_DragCard(true);
}

// Decides whether the card may be lifted, forming the trail for a column card. If the limit is 3
// and the run has 4 cards, the trail is cleared again and the touch refused. A free-cell card
// needs no trail, and cards in other places can't be lifted.
bool CardTouchHandler::PickUp() {
    GameScript& game = *GameScript::Instance();
    if (game.UndoPending()) return false;  // an undo restores the piles first
    TrailCardScript& trail = MasterScript::Instance()->Trail();
    const int code = _card->ownerDeckIndex;
    if (LocationCode::IsColumn(code)) {
        if (game.gameState != GameState::playing) return false;
        const int limit = game.CardsTravelCounter(-1);
        trail.TrailFormation(*_card);
        if (static_cast<int>(trail.trailCardsList.size()) > limit) {
            trail.TrailClearing();
            return false;
        }
        return !trail.trailCardsList.empty();
    }
    if (LocationCode::IsFreeCell(code) && game.gameState == GameState::playing) {
        GameObject().SetAsLastSibling();
        return true;
    }
    return false;
}

void CardTouchHandler::OnDrag(const PointerEvent& event) {
    if (!isDragging || event.pointerId != _pointerId) return;
    TrackTravel(event.screenPosition);
    _newPosition = GetEngine().ScreenPointToWorldPointInRectangle(*_rectTransform, event.screenPosition);
    // A zero vector means that no point is recorded yet, so the first drag event only stores one.
    // Later events move the card to the point stored by the event before.
    if (!(_lastMousePosition == Vector3{})) GameObject().SetWorldPosition(_lastMousePosition);
    _lastMousePosition = _newPosition;
}

void CardTouchHandler::OnPointerUp(const PointerEvent& event) {
    if (!isDragging || event.pointerId != _pointerId) return;
    TrackTravel(event.screenPosition);
    // Release runs while the trail and the hand are still set. EndHand clears them before
    // CallAutoMove, so the automatic move starts with no card in hand.
    Release();
    EndHand();
    GameScript::Instance()->CallAutoMove();
}

void CardTouchHandler::OnPointerCancel(const PointerEvent& event) {
    if (!isDragging || event.pointerId != _pointerId) return;
    PutBack();
}

void CardTouchHandler::PutBack() {
    // Makes a call without a card in hand harmless, so the piles aren't realigned for nothing.
    if (!isDragging) return;
    EndHand();
    GameScript::Instance()->AlignCards(GameScript::EVERY_PILE);
}

void CardTouchHandler::EndHand() {
    TrailCardScript& trail = MasterScript::Instance()->Trail();
    trail.TrailClearing();
    Effects_DragCard(false);
    isDragging = false;
    trail.cardInHand = TrailCardScript::NO_CARD_IN_HAND;
}

void CardTouchHandler::Release() {
    GameScript& game = *GameScript::Instance();
    CardMatchScript& match = MasterScript::Instance()->CardMatch();
    // PickUp demands the playing state, but the game may have gone over to gameAuto while the card
    // was held, so a drop is accepted in both.
    const bool inPlay = game.gameState == GameState::playing || game.gameState == GameState::gameAuto;
    if (!inPlay || game.IsPaused() || game.UndoPending() || !StillWherePickedUp()) {
        // A panel holds the game, or something moved the piles under the finger: the cards only
        // go back to their places.
        game.AlignCards(GameScript::EVERY_PILE);
        return;
    }
    // The travel is the farthest distance reached, so a finger that goes out and returns to its
    // start still counts as a drag. Shorter travel is a tap, or just a return to the pile when tap
    // moves are off.
    if (_fingerTravel > magnetOffset) {
        match.MatchCurrentCard(*_card);
    } else if (GetEngine().Store().GetInt(PreferenceKeys::TAP_MOVE, 1) == 1) {
        match.PerformTapOnCard(*_card);
    } else {
        game.AlignCards(_card->ownerDeckIndex);
    }
}

void CardTouchHandler::TrackTravel(Vector2 screenPosition) {
    const Vector2 from = GetEngine().ScreenToWorld(_downScreen);
    const Vector2 to = GetEngine().ScreenToWorld(screenPosition);
    const Object* parent = GameObject().Parent();
    const float parentScale = parent ? parent->WorldScale().x : 1.0f;
    const Vector2 travel = to - from;
    // Dividing by the parent's scale turns world distance into the card's local units: 60 world
    // units under a scale of 0.5 count as 120.
    const float distance = std::sqrt(travel.x * travel.x + travel.y * travel.y) / parentScale;
    _fingerTravel = std::max(_fingerTravel, distance);
}

bool CardTouchHandler::StillWherePickedUp() const {
    if (_card->ownerDeckIndex != _pickedFrom) return false;
    if (!LocationCode::IsColumn(_pickedFrom)) return true;
    const auto& column =
        MasterScript::Instance()->Deck().tableauDeckArray.at(static_cast<std::size_t>(_pickedFrom));
    // This check must precede std::equal, which takes no end for the column and would read past it
    // if the run were longer.
    if (_pickedRun.size() > column.size()) return false;
    // Comparing from the back asks whether the run is still the column's tail: a run of 12, 7
    // matches a column ending in 30, 12, 7, but not one ending in 12, 7, 4.
    return std::equal(_pickedRun.rbegin(), _pickedRun.rend(), column.rbegin());
}

void CardTouchHandler::Effects_DragCard(bool dragging) {
    if (_imageHolder) _imageHolder->Effects_LiftCard(dragging);
    // Lowering stops at the held card. EndHand has called TrailClearing by then, so the trail is
    // walked only when lifting.
    if (!dragging) return;
    const DeckManager& deck = MasterScript::Instance()->Deck();
    for (int cardIndex : MasterScript::Instance()->Trail().trailCardsList) {
        Card* card = deck.CardAt(cardIndex);
        if (card && card != _card) card->_imageHolder->Effects_LiftCard(true);
    }
}

}  // namespace velmora
