/*
 * Keeps a card's identity, the two pictures it can show and which side is up. SetData and the
 * picture manager must be in place before pictures are fetched, and SetCardOverrideImage then
 * shows the front or the back by `frontVisible`.
 */
#include "cards/Card.h"

#include "cards/CardImageManager.h"
#include "cards/CardIndex.h"
#include "cards/ImageHolder.h"
#include "cards/LocationCode.h"
#include "cards/Rules.h"
#include "platform/Engine.h"
#include "platform/Object.h"

namespace velmora {

// Leaves the picture on show as it is; SetImages must follow to fetch the pictures for the new
// face index.
void Card::SetData(int index, int seq) {
    sequence = seq;
    imageSeq = index;
    cardValue = Rules::ValueOfFace(index);
    cardSuite = Rules::SuitOfFace(index);
    cardColor = Rules::ColourOfSuit(cardSuite);
    ownerDeckIndex = LocationCode::UNDEALT;
    frontVisible = false;
    SetCardName(seq);
}

void Card::SetCardName(int seq) {
    CardInformation = "PlayCard" + std::to_string(seq);
    GameObject().SetName(CardInformation);
}

void Card::SetFaces() {
    auto& store = GetEngine().Store();
    const int storedSet = store.HasKey(CARD_FACE) ? store.GetInt(CARD_FACE) : 0;
    // The picture manager shows the classic faces for any stored set it has none of.
    faceSet = storedSet == CardIndex::COMPACT_FACES ? CardIndex::COMPACT_FACES : CardIndex::CLASSIC_FACES;
    // Any stored value but 1 keeps the two-colour deck, as for every other switch.
    const auto inks = store.GetInt(PreferenceKeys::FOUR_COLOUR, 0) == 1 ? CardImageManager::Inks::FourColour
                                                                        : CardImageManager::Inks::TwoColour;
    front = _cardImageManager->GetCardWithIndex(storedSet, imageSeq, inks);
    SetCardOverrideImage();
}

void Card::SetBacks() {
    auto& store = GetEngine().Store();
    const int backNumber = store.HasKey(CARD_BACK) ? store.GetInt(CARD_BACK) : 0;
    back = _cardImageManager->GetCardBackWithIndex(backNumber);
    SetCardOverrideImage();
}

void Card::SetImages() {
    SetFaces();
    SetBacks();
}

void Card::Flip() {
    frontVisible = !frontVisible;
    // The routine reads `frontVisible` after its wait, so two flips within 0.1 s end on the side
    // the card started with, whichever routine finishes last.
    StartRoutine(FlipWithDelay());
}

Routine Card::FlipWithDelay() {
    co_await Wait(0.1);
    SetImages();
}

void Card::SetCardOverrideImage() {
    // Without a holder to draw on, `front` and `back` still keep their pictures, and the next call
    // after one is attached shows them.
    if (!_imageHolder || !_imageHolder->overrideImage || !_imageHolder->overrideImage->image) return;
    _imageHolder->overrideImage->image->picture = frontVisible ? front : back;
}

}  // namespace velmora
