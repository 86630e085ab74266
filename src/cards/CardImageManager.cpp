/*
 * Chooses the picture for a card's face or back from the lists the component holds. A set number
 * or back index without pictures falls back to set 0 or back 0, and a flag for each kind keeps the
 * log to one message however often cards are drawn. A face index has no such fallback, so callers
 * must pass one that lies in the chosen list.
 */
#include "cards/CardImageManager.h"

#include <cassert>
#include <string>

#include "platform/Engine.h"
#include "platform/Object.h"

namespace velmora {

Picture CardImageManager::GetCardWithIndex(int faceListNumber, int index, Inks inks) {
    if (faceListNumber != 0 && faceListNumber != 1 && !_reportedBadFaceSet) {
        GetEngine().GetLog().Write("CardFace " + std::to_string(faceListNumber) +
                                   " has no face set; showing set 0");
        _reportedBadFaceSet = true;
    }
    const bool four = inks == Inks::FourColour;
    // Binding a reference avoids copying a whole list for one picture. Set 7 in four colours, for
    // example, reads FourColourFaces_1.
    const auto& faces = faceListNumber == 1 ? (four ? FourColourFaces_2 : FaceImages_SDCH_2)
                                            : (four ? FourColourFaces_1 : FaceImages_SDCH_1);
    assert(index >= 0 && static_cast<std::size_t>(index) < faces.size() && "a face index is 0..51");
    return faces[static_cast<std::size_t>(index)];
}

Picture CardImageManager::GetCardBackWithIndex(int index) {
    assert(!cardBacks.empty() && "the scene supplies at least one card back");
    if (index < 0 || static_cast<std::size_t>(index) >= cardBacks.size()) {
        if (!_reportedBadBack) {
            GetEngine().GetLog().Write("CardBack " + std::to_string(index) +
                                       " has no picture; showing back 0");
            _reportedBadBack = true;
        }
        index = 0;
    }
    return cardBacks[static_cast<std::size_t>(index)];
}

}  // namespace velmora
