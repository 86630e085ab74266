#pragma once

#include <algorithm>

namespace velmora {

/// Where a face set draws a card's corner index: rank and suit side by side in a strip along
/// the card's top, the strip a column leaves in view of each covered card. The faces' art paints
/// the index to these measures and the table's columns step by them, so the two never disagree.
/// Every length is a share of the card's height.
class CardIndex {
public:
    /// The face sets, as "CardFace" stores them.
    static constexpr int CLASSIC_FACES = 0;
    static constexpr int COMPACT_FACES = 1;
    /// The room above the capitals, as a share of the strip.
    static constexpr float TOP_MARGIN = 0.08f;
    /// The capitals' height, as a share of the strip; what is left below holds the tails of J
    /// and Q, clear of the edge of the card lying over it.
    static constexpr float CAP = 0.72f;

    /// The strip of face set `faceSet`: the classic faces fill a portrait column's step (35 of the
    /// card's 112 units); the compact faces, made for the smaller landscape cards, take 29, the
    /// least that sets their capitals 9 CSS px high on a 360x640 phone inside a notch's insets,
    /// either way up. A landscape column of up to 13 cards shows the whole strip above the bar;
    /// a longer one closes up to the room there, and its capitals show whole down to 80 % of it.
    static constexpr float Strip(int faceSet) {
        return faceSet == COMPACT_FACES ? COMPACT_STRIP : CLASSIC_STRIP;
    }
    static constexpr float CapHeight(int faceSet) { return Strip(faceSet) * CAP; }
    /// How much of the capitals' height shows when `shown` of the card's top is in view.
    static constexpr float CapInView(int faceSet, float shown) {
        return std::clamp(shown - Strip(faceSet) * TOP_MARGIN, 0.0f, CapHeight(faceSet));
    }

private:
    static constexpr float CLASSIC_STRIP = 35.0f / 112.0f;
    static constexpr float COMPACT_STRIP = 29.0f / 112.0f;
};

}  // namespace velmora
