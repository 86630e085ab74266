#pragma once

#include <vector>

#include "platform/Component.h"

namespace velmora {

class Card;

/// The run of cards in the player's hand: the grabbed column card and every card on it, hung
/// straight below the grabbed one each frame.
class TrailCardScript : public Component {
public:
    bool canUpdatePosition = true;
    std::vector<int> trailCardsList;
    /// What cardInHand holds when the finger holds nothing.
    static constexpr int NO_CARD_IN_HAND = -1;
    /// The card index the finger holds (a column or free-cell card): one finger at a time.
    int cardInHand = NO_CARD_IN_HAND;

    /// A hand never outlasts a pause: when a panel holds the game, or the game goes to the
    /// background, the cards in hand go back as a cancelled touch's do.
    void Update() override;
    void OnApplicationPause(bool paused) override;
    /// Fills the trail with the card and the run on it, or leaves it empty when they are no run.
    void TrailFormation(Card& card);
    /// Lowers every card of the trail and empties it.
    void TrailClearing();
    /// Drops the hand altogether, as when the table is cleared under the finger.
    void ForgetHand();
    /// The finger lets go of the cards in hand with nothing dropped or tapped; they go back.
    void PutBackHand();
};

}  // namespace velmora
