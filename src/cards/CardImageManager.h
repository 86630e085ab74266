#pragma once

#include <vector>

#include "platform/Component.h"
#include "platform/Picture.h"

namespace velmora {

/// The card pictures of the scene: two face sets of 52 in face-index order, each in two colours
/// and in four, and the backs.
class CardImageManager : public Component {
public:
    enum class Suites { club = 0, spade = 1, diamond = 2, heart = 3 };
    enum class Inks { TwoColour, FourColour };

    std::vector<Picture> FaceImages_SDCH_1;
    std::vector<Picture> FaceImages_SDCH_2;
    /// The same two sets with each suit in its own ink.
    std::vector<Picture> FourColourFaces_1;
    std::vector<Picture> FourColourFaces_2;
    std::vector<Picture> cardBacks;

    /// Face `index` of the second set when `faceListNumber` is 1, of the first set otherwise
    /// (a stored set number other than 0 or 1 is logged once), in four colours for
    /// `Inks::FourColour`.
    Picture GetCardWithIndex(int faceListNumber, int index, Inks inks = Inks::TwoColour);
    /// Back `index`; a stored index with no picture reads as back 0 (logged once).
    Picture GetCardBackWithIndex(int index);

private:
    bool _reportedBadBack = false;
    bool _reportedBadFaceSet = false;
};

}  // namespace velmora
