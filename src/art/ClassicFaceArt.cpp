#include "art/ClassicFaceArt.h"

#include <array>
#include <cmath>
#include <vector>

#include "art/CardBody.h"
#include "art/CourtPanelArt.h"
#include "art/RankArt.h"

namespace velmora {

namespace {

/// A pip's place: column -1, 0 or 1 and row from 0 (top) to 1 (bottom).
struct PipSpot {
    float column;
    float row;
};

const std::vector<PipSpot>& PipSpots(int rank) {
    static const std::array<std::vector<PipSpot>, 11> SPOTS{{
        {},
        {{0, 0.5f}},
        {{0, 0}, {0, 1}},
        {{0, 0}, {0, 0.5f}, {0, 1}},
        {{-1, 0}, {1, 0}, {-1, 1}, {1, 1}},
        {{-1, 0}, {1, 0}, {0, 0.5f}, {-1, 1}, {1, 1}},
        {{-1, 0}, {1, 0}, {-1, 0.5f}, {1, 0.5f}, {-1, 1}, {1, 1}},
        {{-1, 0}, {1, 0}, {0, 0.25f}, {-1, 0.5f}, {1, 0.5f}, {-1, 1}, {1, 1}},
        {{-1, 0}, {1, 0}, {0, 0.25f}, {-1, 0.5f}, {1, 0.5f}, {0, 0.75f}, {-1, 1}, {1, 1}},
        {{-1, 0},
         {1, 0},
         {-1, 1 / 3.0f},
         {1, 1 / 3.0f},
         {0, 0.5f},
         {-1, 2 / 3.0f},
         {1, 2 / 3.0f},
         {-1, 1},
         {1, 1}},
        {{-1, 0},
         {1, 0},
         {0, 1 / 6.0f},
         {-1, 1 / 3.0f},
         {1, 1 / 3.0f},
         {-1, 2 / 3.0f},
         {1, 2 / 3.0f},
         {0, 5 / 6.0f},
         {-1, 1},
         {1, 1}},
    }};
    return SPOTS[static_cast<std::size_t>(rank)];
}

constexpr float INDEX_X = 9.0f;
constexpr float INDEX_RANK_Y = 12.0f;
constexpr float INDEX_RANK_CAP = 12.5f;
constexpr float INDEX_RANK_WIDTH = 14.0f;
constexpr float INDEX_PIP_Y = 26.5f;
constexpr float INDEX_PIP = 9.0f;

constexpr float PIP_MIDDLE_X = 42.0f;
constexpr float PIP_COLUMN_STEP = 16.0f;
constexpr float PIP_TOP = 21.5f;
constexpr float PIP_BOTTOM = 96.5f;
constexpr float PIP = 17.5f;
constexpr float ACE_PIP = 38.0f;
constexpr float ACE_SPADE_PIP = 48.0f;

}  // namespace

void ClassicFaceArt::Paint(Raster& raster, int rank, SuitShapes::Suit suit) {
    const CardLayout layout(raster.Width(), raster.Height());
    PaintIndex(raster, layout, rank, suit);
    if (rank >= 11) {
        CourtPanelArt::Paint(raster, layout, rank, suit);
    } else {
        PaintPips(raster, layout, rank, suit);
    }
}

void ClassicFaceArt::PaintIndex(Raster& raster, const CardLayout& layout, int rank, SuitShapes::Suit suit) {
    const Color ink = SuitShapes::IsRed(suit) ? CardBody::INK_RED : CardBody::INK_BLACK;
    const float cap = layout.Size(INDEX_RANK_CAP);
    const float width = layout.Size(INDEX_RANK_WIDTH);
    RankArt::Paint(raster, rank, layout.At(INDEX_X, INDEX_RANK_Y), cap, width, ink);
    RankArt::Paint(raster, rank, layout.Mirror(INDEX_X, INDEX_RANK_Y), cap, width, ink, true);
    SuitShapes::Paint(raster, suit, layout.At(INDEX_X, INDEX_PIP_Y), layout.Size(INDEX_PIP), ink);
    SuitShapes::Paint(raster, suit, layout.Mirror(INDEX_X, INDEX_PIP_Y), layout.Size(INDEX_PIP), ink, true);
}

void ClassicFaceArt::PaintPips(Raster& raster, const CardLayout& layout, int rank, SuitShapes::Suit suit) {
    const Color ink = SuitShapes::IsRed(suit) ? CardBody::INK_RED : CardBody::INK_BLACK;
    if (rank == 1) {
        const float size = suit == SuitShapes::Suit::Spades ? ACE_SPADE_PIP : ACE_PIP;
        SuitShapes::Paint(raster, suit, layout.At(PIP_MIDDLE_X, 59), layout.Size(size), ink);
        return;
    }
    const Image pip = SuitShapes::Mask(suit, layout.Size(PIP));
    const float half = 0.5f * static_cast<float>(pip.width);
    for (const PipSpot& spot : PipSpots(rank)) {
        const Vector2 centre = layout.At(PIP_MIDDLE_X + spot.column * PIP_COLUMN_STEP,
                                         PIP_TOP + spot.row * (PIP_BOTTOM - PIP_TOP));
        // Pips below the middle face the other end of the card, as on printed decks.
        raster.DrawMask(pip, static_cast<int>(std::lround(centre.x - half)),
                        static_cast<int>(std::lround(centre.y - half)), ink, spot.row > 0.5f);
    }
}

}  // namespace velmora
