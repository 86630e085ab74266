/*
 * Paints a square tile for a numbered design: a rounded ground with a vertical gradient, then two
 * overlapping cards, the front one bearing the design's suit. Measures are fractions of the
 * raster's shorter side and are centred, so the tile keeps its shape on any raster. The order of
 * painting makes the overlap.
 */
#include "art/GameTileArt.h"

#include <algorithm>
#include <array>

#include "art/CardBody.h"
#include "art/Sdf.h"
#include "art/SuitShapes.h"

namespace velmora {

namespace {

struct TileDesign {
    Color top;
    Color bottom;
    SuitShapes::Suit suit;
};

constexpr std::array<TileDesign, GameTileArt::DESIGN_COUNT> DESIGNS{{
    {{0.16f, 0.45f, 0.80f, 1}, {0.08f, 0.26f, 0.55f, 1}, SuitShapes::Suit::Spades},
    {{0.86f, 0.30f, 0.32f, 1}, {0.60f, 0.12f, 0.18f, 1}, SuitShapes::Suit::Hearts},
    {{0.96f, 0.66f, 0.20f, 1}, {0.80f, 0.40f, 0.08f, 1}, SuitShapes::Suit::Diamonds},
    {{0.30f, 0.66f, 0.36f, 1}, {0.12f, 0.42f, 0.20f, 1}, SuitShapes::Suit::Clubs},
}};

Color Mix(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

}  // namespace

bool GameTileArt::Paint(Raster& raster, int design) {
    // Checked before anything is painted, so a refused number leaves the raster as it was.
    if (design < 0 || design >= DESIGN_COUNT) return false;
    const TileDesign& tile = DESIGNS[static_cast<std::size_t>(design)];
    const float w = static_cast<float>(raster.Width());
    const float h = static_cast<float>(raster.Height());
    const float size = std::min(w, h);
    const Vector2 centre{w / 2, h / 2};
    // Half extents of 0.48 leave a margin of 2% on each side: 4 pixels when the size is 200.
    const Vector2 half{size * 0.48f, size * 0.48f};
    raster.FillShaded(
        raster.Whole(), [&](Vector2 p) { return Sdf::RoundBox(p, centre, half, size * 0.2f); },
        [&](Vector2 p) {
            // Runs from 0 at the top of the square to 1 at its bottom; with a size of 200, a point
            // 20 pixels above the centre gets 0.4.
            return Mix(tile.top, tile.bottom, std::clamp((p.y - centre.y) / size + 0.5f, 0.f, 1.f));
        });
    // Two cards fanned: the one behind shows the edge of its back, the front one the suit.
    const Vector2 card{size * 0.2f, size * 0.28f};
    const float corner = size * 0.04f;
    const Vector2 back = centre + Vector2{-size * 0.09f, -size * 0.04f};
    const Vector2 front = centre + Vector2{size * 0.09f, size * 0.04f};
    const Color shade{0, 0, 0, 0.25f};
    raster.FillShape(
        raster.Whole(), [&](Vector2 p) { return Sdf::RoundBox(p, back, card, corner); },
        Color{0.93f, 0.93f, 0.96f, 1});
    // Painted between the two cards, so the shadow darkens the back card and the ground while the
    // front card hides all but its lower right rim.
    raster.FillShape(
        raster.Whole(),
        [&](Vector2 p) {
            return Sdf::RoundBox(p, front + Vector2{size * 0.015f, size * 0.02f}, card, corner);
        },
        shade);
    raster.FillShape(
        raster.Whole(), [&](Vector2 p) { return Sdf::RoundBox(p, front, card, corner); }, Color::White());
    const Color ink = SuitShapes::IsRed(tile.suit) ? CardBody::INK_RED : CardBody::INK_BLACK;
    SuitShapes::Paint(raster, tile.suit, front, size * 0.26f, ink);
    return true;
}

}  // namespace velmora
