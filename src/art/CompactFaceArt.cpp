#include "art/CompactFaceArt.h"

#include "art/CardBody.h"
#include "art/CardIndexArt.h"
#include "art/CardLayout.h"
#include "art/RankArt.h"
#include "cards/CardIndex.h"

namespace velmora {

namespace {

// Below the strip, where a short column or the exposed card shows it: the rank and suit again,
// large, readable at a glance.
constexpr float BIG_Y = 76;
constexpr float BIG_RANK_X = 25;
constexpr float BIG_RANK_CAP = 34;
constexpr float BIG_RANK_WIDTH = 40;
constexpr float BIG_PIP_X = 63;
constexpr float BIG_PIP = 32;

}  // namespace

void CompactFaceArt::Paint(Raster& raster, int rank, SuitShapes::Suit suit, Color ink) {
    const CardLayout layout(raster.Width(), raster.Height());
    CardIndexArt::Paint(raster, layout, rank, suit, ink, CardIndex::COMPACT_FACES);
    RankArt::Paint(raster, rank, layout.At(BIG_RANK_X, BIG_Y), layout.Size(BIG_RANK_CAP),
                   layout.Size(BIG_RANK_WIDTH), ink);
    SuitShapes::Paint(raster, suit, layout.At(BIG_PIP_X, BIG_Y), layout.Size(BIG_PIP), ink);
}

}  // namespace velmora
