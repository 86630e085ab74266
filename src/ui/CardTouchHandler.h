#pragma once

#include <vector>

#include "platform/Component.h"
#include "platform/Vector.h"

namespace velmora {

class Card;
class ImageHolder;
class Object;

/// A finger on a card: pick-up at pointer down, a drag that follows the finger one event
/// behind, and at release a drop or a tap. The finger's own travel decides which: one that went
/// farther than `magnetOffset` (in the card parent's units) from where it touched down drops the
/// card, any other release is a tap, wherever the pick-up put the card under the finger.
class CardTouchHandler : public Component {
public:
    ImageHolder* _imageHolder = nullptr;
    float magnetOffset = 40;
    Vector3 origPos;
    bool isDragging = false;
    Vector3 _newPosition;
    Object* _rectTransform = nullptr;
    Vector3 _lastMousePosition;
    Card* _card = nullptr;

    void Start() override;
    bool ReceivesPointer() const override { return true; }
    void OnPointerDown(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;
    /// A touch the system took away puts the cards in hand back where they lay.
    void OnPointerCancel(const PointerEvent& event) override;

    /// Lets go of the cards in hand with nothing dropped or tapped: they go back where they lay.
    void PutBack();

    /// true lifts the card (and the run on it), false lowers it.
    void Effects_DragCard(bool dragging);

private:
    bool PickUp();
    /// Notes how far the finger has gone from where it touched down.
    void TrackTravel(Vector2 screenPosition);
    /// The card still lies where it was picked up, with the same run on it.
    bool StillWherePickedUp() const;
    void Release();
    /// Lowers and forgets the cards in hand.
    void EndHand();

    int _pickedFrom = -1;
    std::vector<int> _pickedRun;
    /// The pointer that picked the card up; only its drags and release act on the card.
    int _pointerId = -1;
    Vector2 _downScreen;
    /// The farthest the finger has been from `_downScreen`, in the card parent's units.
    float _fingerTravel = 0;
};

}  // namespace velmora
