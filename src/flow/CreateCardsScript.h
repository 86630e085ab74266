#pragma once

#include "platform/Component.h"

namespace velmora {

class CardImageManager;

/// Creates the 52 card objects of a deal, in the order the deal generator gives.
class CreateCardsScript : public Component {
public:
    CardImageManager* _cardImageManager = nullptr;

    void CreateCards();
};

}  // namespace velmora
