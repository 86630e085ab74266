#include "art/RankArt.h"

#include <array>
#include <cmath>

#include "art/FontRasterizer.h"
#include "art/RankStrokes.h"

namespace velmora {

namespace {

/// Corner labels are set slightly condensed, and "10" much more so, to sit in a narrow column.
constexpr float CONDENSED = 0.9f;
constexpr float CONDENSED_TEN = 0.64f;

}  // namespace

const char* RankArt::Label(int rank) {
    static constexpr std::array<const char*, 13> LABELS{"A", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K"};
    return rank >= 1 && rank <= 13 ? LABELS[static_cast<std::size_t>(rank - 1)] : "";
}

void RankArt::Paint(Raster& raster, int rank, Vector2 centre, float capHeight, float maxWidth, Color color,
                    bool upsideDown) {
    const FontRasterizer& font = FontRasterizer::Shared();
    const float unitCap = font.CapHeight(100, FontWeight::Bold);
    if (unitCap <= 0 || capHeight <= 0) {
        PaintStrokes(raster, rank, centre, capHeight, maxWidth, color, upsideDown);
        return;
    }
    const float pixelHeight = capHeight * 100 / unitCap;
    float widthScale = rank == 10 ? CONDENSED_TEN : CONDENSED;
    TextMask mask = font.RenderMask(Label(rank), pixelHeight, FontWeight::Bold, widthScale);
    if (static_cast<float>(mask.image.width) > maxWidth && maxWidth > 0) {
        widthScale *= maxWidth / static_cast<float>(mask.image.width);
        mask = font.RenderMask(Label(rank), pixelHeight, FontWeight::Bold, widthScale);
    }
    if (mask.image.Empty()) {
        return;
    }
    // Place the ink as it sits upright around `centre`, then turn that rectangle if asked.
    const float left = centre.x - 0.5f * static_cast<float>(mask.image.width);
    const float top = centre.y + 0.5f * capHeight + static_cast<float>(mask.top);
    const float drawLeft = upsideDown ? 2 * centre.x - left - static_cast<float>(mask.image.width) : left;
    const float drawTop = upsideDown ? 2 * centre.y - top - static_cast<float>(mask.image.height) : top;
    raster.DrawMask(mask.image, static_cast<int>(std::lround(drawLeft)), static_cast<int>(std::lround(drawTop)), color,
                    upsideDown);
}

void RankArt::PaintStrokes(Raster& raster, int rank, Vector2 centre, float capHeight, float maxWidth, Color color,
                           bool upsideDown) {
    // The strokes' ink fills their unit box, so its height is the capital height.
    const float height = capHeight;
    const float aspect = RankStrokes::Aspect(rank);
    const float squeeze = maxWidth > 0 ? std::min(1.0f, maxWidth / (aspect * height)) : 1.0f;
    const float flip = upsideDown ? -1.0f : 1.0f;
    raster.FillShape(PixelBounds::Around(centre, 0.6f * aspect * height, 0.6f * height),
                     [&](Vector2 p) {
                         const Vector2 q = (p - centre) * (flip / height);
                         return RankStrokes::Distance(rank, {q.x / squeeze, q.y}) * height * squeeze;
                     },
                     color);
}

}  // namespace velmora
