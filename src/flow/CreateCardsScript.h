#pragma once

#include <vector>

#include "platform/Component.h"

namespace velmora {

class CardImageManager;

/// Creates the 52 card objects of a deal, in the order the deal generator gives.
class CreateCardsScript : public Component {
public:
    CardImageManager* _cardImageManager = nullptr;

    void CreateCards();
    /// Creates the card objects of `order` (face indices by card index), face down on the deal pile.
    void CreateCardsInOrder(const std::vector<int>& order);
};

}  // namespace velmora
