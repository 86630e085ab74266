/*
 * Toggles a card between its resting and lifted look, with _isEnlarged remembering which of the
 * two is showing.
 */
#include "cards/ImageHolder.h"

#include "platform/Object.h"

namespace velmora {

void ImageHolder::Effects_LiftCard(bool increaseScale) {
    Object& card = GameObject();
    if (increaseScale && !_isEnlarged) {
        // Scaling is relative, so without the flag a second lift would compound 1.3 to 1.69.
        card.localScale = card.localScale * _transformScale;
        if (shadow) shadow->localPosition = {_shadowOffset.x, _shadowOffset.y, 0};
        _isEnlarged = true;
    } else if (!increaseScale && _isEnlarged) {
        card.localScale = card.localScale / _transformScale;
        if (shadow) shadow->localPosition = {0, 0, 0};
        _isEnlarged = false;
    }
}

}  // namespace velmora
