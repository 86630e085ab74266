/*
 * Paints the marker of an empty pile in translucent white layers: a faint fill, a stronger
 * outline, then a rank label or star for the kinds that have one. Sizes follow the picture's
 * shorter side, so the marker scales with the card.
 */
#include "art/PlaceMarkerArt.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "art/CardBody.h"
#include "art/RankArt.h"
#include "art/Sdf.h"

namespace velmora {

bool PlaceMarkerArt::Paint(Raster& raster, std::string_view kind) {
    if (kind != "foundation" && kind != "free" && kind != "column") {
        return false;
    }
    const int w = raster.Width();
    const int h = raster.Height();
    const float shorter = static_cast<float>(std::min(w, h));
    // Below a shorter side of 50 pixels the outline stops thinning and stays at 1.5.
    const float stroke = std::max(1.5f, 0.03f * shorter);
    const Vector2 centre{static_cast<float>(w) * 0.5f, static_cast<float>(h) * 0.5f};
    // The outline straddles the box's edge, so the box is drawn in by half a stroke to keep it
    // inside the picture: at 100 by 140 the stroke is 3, the half width 48.5, and the outline ends
    // at 50.
    const Vector2 half{centre.x - stroke * 0.5f, centre.y - stroke * 0.5f};
    const float radius = CardBody::CornerRadius(w, h);
    const auto box = [&](Vector2 p) { return Sdf::RoundBox(p, centre, half, radius); };
    raster.FillShape(raster.Whole(), box, Color{1, 1, 1, 0.08f});
    raster.FillShape(
        raster.Whole(), [&](Vector2 p) { return std::fabs(box(p)) - stroke * 0.5f; }, Color{1, 1, 1, 0.35f});
    const Color faint{1, 1, 1, 0.3f};
    if (kind == "foundation") {
        RankArt::Paint(raster, 1, centre, 0.34f * shorter, 0.6f * shorter, faint);
    } else if (kind == "free") {
        PaintStar(raster, faint);
    }
    return true;
}

void PlaceMarkerArt::PaintStar(Raster& raster, Color color) {
    const float shorter = static_cast<float>(std::min(raster.Width(), raster.Height()));
    const Vector2 centre{static_cast<float>(raster.Width()) * 0.5f,
                         static_cast<float>(raster.Height()) * 0.5f};
    const float outer = 0.24f * shorter;
    const float inner = 0.06f * shorter;
    std::array<Vector2, 8> points{};
    for (std::size_t i = 0; i < points.size(); ++i) {
        // Eight corners 45 degrees apart, starting straight up; even ones are tips and odd ones
        // the notches between them.
        const float angle =
            static_cast<float>(i) * std::numbers::pi_v<float> / 4 - std::numbers::pi_v<float> / 2;
        const float r = i % 2 == 0 ? outer : inner;
        points[i] = centre + Vector2{std::cos(angle), std::sin(angle)} * r;
    }
    raster.FillShape(
        PixelBounds::Around(centre, outer, outer), [&](Vector2 p) { return Sdf::Polygon(p, points); }, color);
}

}  // namespace velmora
