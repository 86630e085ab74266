#include "art/CardIndexArt.h"

#include "art/CardBody.h"
#include "art/RankArt.h"
#include "cards/CardIndex.h"

namespace velmora {

namespace {

constexpr float LEFT = 6;
/// "10" may take this many capital heights of width; every other label is narrower anyway.
constexpr float RANK_MAX_WIDTH = 1.35f;
constexpr float GAP = 0.18f;
/// The suit is drawn a little smaller than the capitals, so it looks as tall beside them.
constexpr float SUIT_HEIGHT = 0.95f;
constexpr float J_CAP = 0.85f;
constexpr float J_LIFT = 0.1f;

}  // namespace

void CardIndexArt::Paint(Raster& raster, const CardLayout& layout, int rank, SuitShapes::Suit suit, Color ink,
                         int faceSet) {
    const float stripHeight = CardIndex::Strip(faceSet) * CardLayout::DESIGN_HEIGHT;
    const float cap = layout.Size(stripHeight * CardIndex::CAP);
    const Vector2 origin = layout.At(LEFT, stripHeight * (CardIndex::TOP_MARGIN + CardIndex::CAP / 2));
    // The J of the type hangs its hook below the line: set a little smaller and higher, it stays
    // inside the strip like every other rank.
    const bool hooked = rank == 11;
    const float rankCap = hooked ? J_CAP * cap : cap;
    const float rankY = hooked ? origin.y - J_LIFT * cap : origin.y;
    const float rankWidth = RankArt::Width(rank, rankCap, RANK_MAX_WIDTH * cap);
    RankArt::Paint(raster, rank, {origin.x + rankWidth / 2, rankY}, rankCap, RANK_MAX_WIDTH * cap, ink);
    const float suitHeight = SUIT_HEIGHT * cap;
    const float suitLeft = origin.x + rankWidth + GAP * cap;
    SuitShapes::Paint(raster, suit, {suitLeft + SuitShapes::Aspect(suit) * suitHeight / 2, origin.y},
                      suitHeight, ink);
}

}  // namespace velmora
