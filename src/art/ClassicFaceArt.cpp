/*
 * Paints one complete card face in two layers: the index in the strip at the top, then the body
 * laid out below that strip. The body is a court panel for ranks 11 to 13 and an arrangement of
 * pips for the lower ranks. Pip places are held as abstract columns and rows, turned first into
 * design units and then into pixels by the body's layout, so one table serves all raster sizes.
 */
#include "art/ClassicFaceArt.h"

#include <array>
#include <cmath>
#include <vector>

#include "art/CardBody.h"
#include "art/CardIndexArt.h"
#include "art/CourtPanelArt.h"
#include "cards/CardIndex.h"

namespace velmora {

namespace {

/// A pip's place: column -1, 0 or 1 and row from 0 (top) to 1 (bottom).
struct PipSpot {
    float column;
    float row;
};

// The rank is the index into the table, so it must be 0 to 10; the caller sends higher ranks to
// the court panel instead. The table is built on the first call and shared afterwards.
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

/// The index fills the strip a portrait column leaves in view and the rest of the face is drawn
/// below it.
constexpr float BODY_TOP = CardIndex::Strip(CardIndex::CLASSIC_FACES) * CardLayout::DESIGN_HEIGHT + 2;

constexpr float PIP_MIDDLE_X = 42.0f;
constexpr float PIP_COLUMN_STEP = 20.0f;
constexpr float PIP_TOP = 21.5f;
constexpr float PIP_BOTTOM = 96.5f;
constexpr float PIP = 23.0f;
constexpr float ACE_PIP = 56.0f;
constexpr float ACE_SPADE_PIP = 68.0f;

}  // namespace

void ClassicFaceArt::Paint(Raster& raster, int rank, SuitShapes::Suit suit, Color ink) {
    CardIndexArt::Paint(raster, CardLayout(raster.Width(), raster.Height()), rank, suit, ink,
                        CardIndex::CLASSIC_FACES);
    const CardLayout body = CardLayout::Below(raster.Width(), raster.Height(), BODY_TOP);
    if (rank >= 11) {
        CourtPanelArt::Paint(raster, body, rank, suit, ink);
    } else {
        PaintPips(raster, body, rank, suit, ink);
    }
}

void ClassicFaceArt::PaintPips(Raster& raster, const CardLayout& layout, int rank, SuitShapes::Suit suit,
                               Color ink) {
    if (rank == 1) {
        // The ace has a single pip at the middle of the body, 59 being halfway between PIP_TOP and
        // PIP_BOTTOM.
        const float size = suit == SuitShapes::Suit::Spades ? ACE_SPADE_PIP : ACE_PIP;
        SuitShapes::Paint(raster, suit, layout.At(PIP_MIDDLE_X, 59), layout.Size(size), ink);
        return;
    }
    // One mask is made per face and stamped at each spot. Half its width offsets both axes, so the
    // mask is taken to be square.
    const Image pip = SuitShapes::Mask(suit, layout.Size(PIP));
    const float half = 0.5f * static_cast<float>(pip.width);
    for (const PipSpot& spot : PipSpots(rank)) {
        // For example, column -1 and row 1/3 give x = 42 - 20 = 22 and y = 21.5 + 75 / 3 = 46.5 in
        // design units. A pip at row 0.5 exactly stays upright.
        const Vector2 centre = layout.At(PIP_MIDDLE_X + spot.column * PIP_COLUMN_STEP,
                                         PIP_TOP + spot.row * (PIP_BOTTOM - PIP_TOP));
        // Pips below the middle face the other end of the card, as on printed decks.
        raster.DrawMask(pip, static_cast<int>(std::lround(centre.x - half)),
                        static_cast<int>(std::lround(centre.y - half)), ink, spot.row > 0.5f);
    }
}

}  // namespace velmora
