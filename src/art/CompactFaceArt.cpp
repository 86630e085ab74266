#include "art/CompactFaceArt.h"

#include "art/CardBody.h"
#include "art/CardLayout.h"
#include "art/RankArt.h"

namespace velmora {

namespace {

// Rank and suit fit the top fifth of the card: that is all a landscape column leaves showing.
constexpr float RANK_X = 17;
constexpr float RANK_Y = 13;
constexpr float RANK_CAP = 19;
constexpr float RANK_WIDTH = 26;
constexpr float SMALL_PIP_Y = 48;
constexpr float SMALL_PIP = 16;
constexpr float TOP_PIP_X = 66;
constexpr float TOP_PIP_Y = 13;
constexpr float TOP_PIP = 17;
constexpr float BIG_PIP_X = 58;
constexpr float BIG_PIP_Y = 91;
constexpr float BIG_PIP = 40;

}  // namespace

void CompactFaceArt::Paint(Raster& raster, int rank, SuitShapes::Suit suit) {
    const CardLayout layout(raster.Width(), raster.Height());
    const Color ink = SuitShapes::IsRed(suit) ? CardBody::INK_RED : CardBody::INK_BLACK;
    RankArt::Paint(raster, rank, layout.At(RANK_X, RANK_Y), layout.Size(RANK_CAP), layout.Size(RANK_WIDTH),
                   ink);
    SuitShapes::Paint(raster, suit, layout.At(RANK_X, SMALL_PIP_Y), layout.Size(SMALL_PIP), ink);
    // The suit again beside the rank, so it still shows when a column covers all but a strip.
    SuitShapes::Paint(raster, suit, layout.At(TOP_PIP_X, TOP_PIP_Y), layout.Size(TOP_PIP), ink);
    SuitShapes::Paint(raster, suit, layout.At(BIG_PIP_X, BIG_PIP_Y), layout.Size(BIG_PIP), ink);
}

}  // namespace velmora
