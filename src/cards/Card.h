#pragma once

#include <string>
#include <string_view>

#include "cards/LocationCode.h"
#include "cards/PreferenceKeys.h"
#include "platform/Component.h"
#include "platform/Picture.h"

namespace velmora {

class CardImageManager;
class ImageHolder;

/// One playing card: what the rules know of it and which pictures it shows.
/// Two numbers name a card: `sequence`, its card index in this deal (its place in
/// DeckManager::cardsList, the number every pile holds), and `imageSeq`, its face index
/// (value = imageSeq % 13 + 1, suit = imageSeq / 13).
class Card : public Component {
public:
    static constexpr std::string_view CARD_FACE = PreferenceKeys::CARD_FACE;
    static constexpr std::string_view CARD_BACK = PreferenceKeys::CARD_BACK;

    /// Location code (LocationCode.h): a column, a free cell, a foundation, or the deal pile.
    int ownerDeckIndex = LocationCode::UNDEALT;
    float disableColor = 0;
    std::string CardInformation;
    int cardValue = 0;
    int cardSuite = 0;
    int cardColor = 0;
    int sequence = 0;
    int imageSeq = 0;
    bool frontVisible = true;
    /// The face set its front is drawn from (`CardIndex::CLASSIC_FACES` or `COMPACT_FACES`).
    int faceSet = 0;
    Picture front;
    Picture back;
    ImageHolder* _imageHolder = nullptr;
    CardImageManager* _cardImageManager = nullptr;
    float SetY = 0;

    /// Makes this the card of face index `index` and card index `seq`, face down on the deal pile.
    void SetData(int index, int seq);
    void SetCardImageManager(CardImageManager* cardImageManager) { _cardImageManager = cardImageManager; }
    void SetFaces();
    void SetBacks();
    void SetImages();
    /// Turns the card over now; the picture follows 0.1 s later.
    void Flip();

private:
    void SetCardName(int seq);
    void SetCardOverrideImage();
    Routine FlipWithDelay();
};

}  // namespace velmora
