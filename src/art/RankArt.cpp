/*
 * Paints a card's rank label at a given capital height, squeezed to a maximum width where needed.
 * Paint and Width both get their mask from FittedMask, so the width measured is that of the ink
 * painted. FittedMask has LabelMask render the text from the shared font, and when that yields
 * nothing both fall back on the shapes of RankStrokes.
 */
#include "art/RankArt.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "art/FontRasterizer.h"
#include "art/RankStrokes.h"

namespace velmora {

namespace {

/// Labels are set slightly condensed, and the two digits of "10" close together, as printed
/// decks do, so every label fits a narrow corner column.
constexpr float CONDENSED = 0.9f;
// A fraction of the capital height, narrowed along with the digits: capitals of 100 pixels at a
// width scale of 0.9 give 5.4, rounded to 5.
constexpr float TEN_GAP = 0.06f;

}  // namespace

const char* RankArt::Label(int rank) {
    static constexpr std::array<const char*, 13> LABELS{"A", "2", "3",  "4", "5", "6", "7",
                                                        "8", "9", "10", "J", "Q", "K"};
    // A rank outside 1 to 13 gives an empty string rather than reading past the table.
    return rank >= 1 && rank <= 13 ? LABELS[static_cast<std::size_t>(rank - 1)] : "";
}

void RankArt::Paint(Raster& raster, int rank, Vector2 centre, float capHeight, float maxWidth, Color color,
                    bool upsideDown) {
    const TextMask mask = FittedMask(rank, capHeight, maxWidth);
    if (mask.image.Empty()) {
        PaintStrokes(raster, rank, centre, capHeight, maxWidth, color, upsideDown);
        return;
    }
    // Place the ink as it sits upright around `centre`, then turn that rectangle if asked.
    const float left = centre.x - 0.5f * static_cast<float>(mask.image.width);
    // The baseline lies half a capital height below the centre, and mask.top is counted from it:
    // with capitals of 40, a top of -40 starts the ink 20 above the centre.
    const float top = centre.y + 0.5f * capHeight + static_cast<float>(mask.top);
    // After a half turn the old right and bottom edges become the left and top ones. With the
    // centre at y = 50, ink from 28 to 68 moves to 32 to 72.
    const float drawLeft = upsideDown ? 2 * centre.x - left - static_cast<float>(mask.image.width) : left;
    const float drawTop = upsideDown ? 2 * centre.y - top - static_cast<float>(mask.image.height) : top;
    raster.DrawMask(mask.image, static_cast<int>(std::lround(drawLeft)),
                    static_cast<int>(std::lround(drawTop)), color, upsideDown);
}

float RankArt::Width(int rank, float capHeight, float maxWidth) {
    const TextMask mask = FittedMask(rank, capHeight, maxWidth);
    if (!mask.image.Empty()) return static_cast<float>(mask.image.width);
    const float natural = RankStrokes::Aspect(rank) * capHeight;
    return maxWidth > 0 ? std::min(natural, maxWidth) : natural;
}

TextMask RankArt::FittedMask(int rank, float capHeight, float maxWidth) {
    const FontRasterizer& font = FontRasterizer::Shared();
    // Capital height is measured once at size 100 and scaled in proportion: if it is 70 there,
    // capitals of 35 need a pixel height of 50.
    const float unitCap = font.CapHeight(100, FontWeight::Bold);
    if (unitCap <= 0 || capHeight <= 0) return {};
    const float pixelHeight = capHeight * 100 / unitCap;
    TextMask mask = LabelMask(rank, pixelHeight, capHeight, CONDENSED);
    // Too wide a label is rendered again with a smaller width scale, leaving its height alone: 60
    // pixels into 45 turns 0.9 into 0.675. A maxWidth of zero or less means no limit.
    if (static_cast<float>(mask.image.width) > maxWidth && maxWidth > 0) {
        mask = LabelMask(rank, pixelHeight, capHeight,
                         CONDENSED * maxWidth / static_cast<float>(mask.image.width));
    }
    return mask;
}

TextMask RankArt::LabelMask(int rank, float pixelHeight, float capHeight, float widthScale) {
    const FontRasterizer& font = FontRasterizer::Shared();
    if (rank != 10) {
        return font.RenderMask(Label(rank), pixelHeight, FontWeight::Bold, widthScale);
    }
    const TextMask one = font.RenderMask("1", pixelHeight, FontWeight::Bold, widthScale);
    const TextMask zero = font.RenderMask("0", pixelHeight, FontWeight::Bold, widthScale);
    if (one.image.Empty() || zero.image.Empty()) {
        return {};
    }
    const int gap = static_cast<int>(std::lround(TEN_GAP * capHeight * widthScale));
    // The joint mask spans both digits' tops and bottoms, so each keeps its own height above the
    // shared baseline when pasted.
    const int top = std::min(one.top, zero.top);
    const int bottom = std::max(one.top + one.image.height, zero.top + zero.image.height);
    TextMask ten{Image(one.image.width + gap + zero.image.width, bottom - top), one.left, top};
    const auto paste = [&](const TextMask& part, int left) {
        for (int y = 0; y < part.image.height; ++y) {
            for (int x = 0; x < part.image.width; ++x) {
                std::uint8_t* px = ten.image.Pixel(left + x, part.top - top + y);
                // Colour is plain white throughout; only the alpha channel carries the glyph's
                // coverage.
                px[0] = px[1] = px[2] = 255;
                px[3] = part.image.Pixel(x, y)[3];
            }
        }
    };
    paste(one, 0);
    paste(zero, one.image.width + gap);
    return ten;
}

void RankArt::PaintStrokes(Raster& raster, int rank, Vector2 centre, float capHeight, float maxWidth,
                           Color color, bool upsideDown) {
    // The strokes' ink fills their unit box, so its height is the capital height.
    const float height = capHeight;
    const float aspect = RankStrokes::Aspect(rank);
    const float squeeze = maxWidth > 0 ? std::min(1.0f, maxWidth / (aspect * height)) : 1.0f;
    const float flip = upsideDown ? -1.0f : 1.0f;
    // The bounds reach 0.6 of the size each way, leaving a margin around ink that ends at 0.5.
    raster.FillShape(
        PixelBounds::Around(centre, 0.6f * aspect * height, 0.6f * height),
        [&](Vector2 p) {
            // A negative flip turns the point half round the centre. Dividing x by squeeze narrows
            // the label but overstates sideways distances, so the result is multiplied by squeeze
            // again: at 0.5, a doubled distance is halved back.
            const Vector2 q = (p - centre) * (flip / height);
            return RankStrokes::Distance(rank, {q.x / squeeze, q.y}) * height * squeeze;
        },
        color);
}

}  // namespace velmora
