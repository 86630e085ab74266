#include "art/LogoArt.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "art/CardArt.h"
#include "art/CardLayout.h"
#include "art/Sdf.h"

namespace velmora {

namespace {

constexpr float DEGREE = std::numbers::pi_v<float> / 180;
/// Ace of spades, hearts, clubs, diamonds: colours alternate across the fan.
constexpr std::array<int, 4> ACES{13, 39, 0, 26};
constexpr std::array<float, 4> ANGLES{-27 * DEGREE, -9 * DEGREE, 9 * DEGREE, 27 * DEGREE};
constexpr float CARD_ASPECT = CardLayout::DESIGN_WIDTH / CardLayout::DESIGN_HEIGHT;
/// Cards turn about a pivot this far below their centres, in card heights.
constexpr float REACH = 0.9f;
constexpr float FILL = 0.8f;

/// Where card `i` of a fan of unit card height centres, its pivot at the origin.
Vector2 CardCentre(std::size_t i) {
    return Vector2{std::sin(ANGLES[i]), -std::cos(ANGLES[i])} * REACH;
}

/// The fan's bounding box for unit card height, as {left, top, right, bottom}.
PixelBounds FanBounds() {
    PixelBounds box{1e9f, 1e9f, -1e9f, -1e9f};
    for (std::size_t i = 0; i < ANGLES.size(); ++i) {
        for (const Vector2 corner : {Vector2{-1, -1}, Vector2{1, -1}, Vector2{-1, 1}, Vector2{1, 1}}) {
            const Vector2 p =
                CardCentre(i) + Sdf::Rotate(corner * Vector2{0.5f * CARD_ASPECT, 0.5f}, ANGLES[i]);
            box = {std::min(box.left, p.x), std::min(box.top, p.y), std::max(box.right, p.x),
                   std::max(box.bottom, p.y)};
        }
    }
    return box;
}

}  // namespace

void LogoArt::Paint(Raster& raster) {
    const float w = static_cast<float>(raster.Width());
    const float h = static_cast<float>(raster.Height());
    const PixelBounds fan = FanBounds();
    const float cardHeight = std::min(FILL * w / (fan.right - fan.left), FILL * h / (fan.bottom - fan.top));
    const int cw = static_cast<int>(std::lround(cardHeight * CARD_ASPECT));
    const int ch = static_cast<int>(std::lround(cardHeight));
    if (cw < 4 || ch < 4) {
        return;
    }
    const Vector2 middle{0.5f * w, 0.5f * h};
    const Vector2 pivot = middle - Vector2{fan.left + fan.right, fan.top + fan.bottom} * (0.5f * cardHeight);

    // The glow sits a little above the fan's middle, where the cards' faces gather.
    const Vector2 glowCentre = middle - Vector2{0, 0.08f * cardHeight};
    const Vector2 glowHalf{0.5f * w, 0.5f * h};
    raster.FillShaded(
        raster.Whole(), [](Vector2) { return -1.0f; },
        [&](Vector2 p) {
            const float dx = (p.x - glowCentre.x) / glowHalf.x;
            const float dy = (p.y - glowCentre.y) / glowHalf.y;
            const float t = std::clamp(1.0f - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f);
            return Color{1.0f, 0.9f, 0.6f, 0.8f * t * std::sqrt(t)};
        });

    const Image shadow =
        CardArt::Shadow(static_cast<int>(std::lround(cw * 1.25f)), static_cast<int>(std::lround(ch * 1.18f)));
    for (std::size_t i = 0; i < ACES.size(); ++i) {
        const Vector2 centre = pivot + CardCentre(i) * cardHeight;
        raster.DrawImage(shadow, centre + Vector2{0.015f, 0.02f} * cardHeight, 1, ANGLES[i], 0.8f);
        raster.DrawImage(CardArt::Face(0, ACES[i], cw, ch), centre, 1, ANGLES[i]);
    }
}

}  // namespace velmora
